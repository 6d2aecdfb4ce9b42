/*
 * Checks the stream classes through MemoryStream, FileStream and a hand-made Stream subclass.
 * Read, Write and Seek move one position. Writing past the end grows the stream and fills the gap
 * with zeros, while seeking alone never changes the size. Bad seeks, negative sizes, short reads
 * and failed opens throw EIOError; open errors carry errno, and a short read carries 0.
 * LoadFromFile, LoadFromStream, SaveToFile and CopyFrom move whole contents or counted bytes
 * between streams. File tests work inside a ScratchDir.
 */
#include <zel/platform/exception.h>
#include <zel/platform/stream.h>

#include <gtest/gtest.h>
#include <test_support.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes of S without a terminating zero, for comparing with Bytes().
Bytes Text(const std::string& S) {
    return Bytes(S.begin(), S.end());
}

TEST(MemoryStream, WriteSeekReadAndGrow) {
    zel::MemoryStream m;
    m.WriteExactly("hello", 5);
    EXPECT_EQ(m.Position(), 5);
    EXPECT_EQ(m.Size(), 5);

    // Seek returns the new position: 5 - 3 = 2.
    EXPECT_EQ(m.Seek(-3, zel::SeekFromEnd), 2);
    m.WriteExactly("LLOW", 4);  // overwrites two bytes, grows by two
    EXPECT_EQ(m.Bytes(), Text("heLLOW"));

    m.SetPosition(1);
    // From 1, moving 2 gives 3, and the three bytes left are "LOW".
    EXPECT_EQ(m.Seek(2, zel::SeekFromCurrent), 3);
    char buf[8] = {};
    EXPECT_EQ(m.Read(buf, 8), 3);  // short read at the end
    EXPECT_EQ(std::string(buf, 3), "LOW");
    EXPECT_EQ(m.Read(buf, 8), 0);
    // A negative count reads nothing and does not throw.
    EXPECT_EQ(m.Read(buf, -1), 0);
}

TEST(MemoryStream, WriteBeyondEndFillsZeros) {
    zel::MemoryStream m;
    m.WriteExactly("ab", 2);
    EXPECT_EQ(m.Seek(5, zel::SeekFromStart), 5);
    EXPECT_EQ(m.Size(), 2);  // seeking alone does not grow
    m.WriteExactly("z", 1);
    EXPECT_EQ(m.Bytes(), (Bytes{'a', 'b', 0, 0, 0, 'z'}));
}

TEST(MemoryStream, SetSizeKeepsOrClampsPosition) {
    zel::MemoryStream m;
    m.WriteExactly("abcdef", 6);
    m.SetPosition(2);
    // Shrinking to 4 keeps position 2, which is still inside. Shrinking to 1 from position 4 pulls
    // the position back to 1, and growing to 3 pads with zeros instead of restoring "bc".
    m.SetSize(4);
    EXPECT_EQ(m.Position(), 2);
    m.SetPosition(4);
    m.SetSize(1);
    EXPECT_EQ(m.Position(), 1);
    m.SetSize(3);
    EXPECT_EQ(m.Bytes(), (Bytes{'a', 0, 0}));
    EXPECT_THROW(m.SetSize(-1), zel::EIOError);
}

TEST(MemoryStream, InvalidSeeksThrowAndKeepPosition) {
    zel::MemoryStream m;
    m.WriteExactly("abc", 3);
    const std::int64_t max = INT64_MAX;
    EXPECT_THROW(m.Seek(-1, zel::SeekFromStart), zel::EIOError);
    EXPECT_THROW(m.Seek(-4, zel::SeekFromEnd), zel::EIOError);
    // 3 + INT64_MAX overflows, so the seek is refused like the negative targets and the position
    // stays 3.
    EXPECT_THROW(m.Seek(max, zel::SeekFromEnd), zel::EIOError);
    EXPECT_EQ(m.Position(), 3);
    // A position near the int64 limit is legal, but no write can end beyond the limit.
    m.Seek(max - 1, zel::SeekFromStart);
    // (INT64_MAX - 1) + 2 passes the limit, so the write throws before growing the stream.
    EXPECT_THROW(m.WriteExactly("xy", 2), zel::EIOError);
    EXPECT_EQ(m.Size(), 3);
}

TEST(MemoryStream, ReserveAndShrinkChangeOnlyTheRoom) {
    zel::MemoryStream m;
    m.WriteExactly("abc", 3);
    m.SetPosition(1);
    m.Reserve(1000);
    EXPECT_GE(m.Capacity(), 1000);
    EXPECT_EQ(m.Bytes(), Text("abc"));
    EXPECT_EQ(m.Position(), 1);
    const std::int64_t room = m.Capacity();
    // Reserve only ever raises the room: 10 and -1 leave the capacity as it was.
    m.Reserve(10);  // never lowers
    m.Reserve(-1);
    EXPECT_EQ(m.Capacity(), room);
    // Writing within the room keeps the bytes where they are.
    const std::uint8_t* where = m.Memory();
    m.Seek(0, zel::SeekFromEnd);
    const Bytes more(900, 'x');
    m.WriteExactly(more.data(), 900);
    // 903 bytes fit in the reserved room, so the buffer was not moved.
    EXPECT_EQ(m.Memory(), where);
    EXPECT_EQ(m.Size(), 903);
    m.SetSize(3);
    m.ShrinkToSize();
    // ShrinkToSize trims the room down to the size, here 3.
    EXPECT_EQ(m.Capacity(), 3);
    EXPECT_EQ(m.Bytes(), Text("abc"));
    m.Clear();  // the room stays
    EXPECT_EQ(m.Capacity(), 3);
}

TEST(Stream, PositionAndSizeAreQueriesOfAConstStream) {
    zel::test::ScratchDir dir;
    zel::MemoryStream memory;
    zel::FileStream file(dir.File("q.bin"), zel::fmCreate);
    for (zel::Stream* s : {static_cast<zel::Stream*>(&memory), static_cast<zel::Stream*>(&file)}) {
        s->WriteExactly("hello", 5);
        s->SetPosition(2);
        const zel::Stream& view = *s;
        EXPECT_EQ(view.Size(), 5);
        EXPECT_EQ(view.Position(), 2);  // asking for the size did not move it
        // 3 past the end of 5 gives 8. The size stays 5 until something is written.
        s->Seek(3, zel::SeekFromEnd);
        EXPECT_EQ(view.Position(), 8);
        EXPECT_EQ(view.Size(), 5);
    }
}

TEST(MemoryStream, ReadBufferShortReadThrows) {
    zel::MemoryStream m;
    m.WriteExactly("abc", 3);
    m.SetPosition(0);
    char buf[4];
    try {
        m.ReadExactly(buf, 4);
        FAIL() << "no exception";
    } catch (const zel::EIOError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
        // The short read has no operating-system error behind it, so the code is 0.
        EXPECT_EQ(e.ErrorCode(), 0);
    }
}

TEST(MemoryStream, AFailedLoadKeepsTheContent) {
    // A source that claims 19 bytes and ends after 9 (a file cut while being read).
    struct CutStream : zel::Stream {
        std::int64_t Pos = 0;
        std::int64_t Read(void* Buffer, std::int64_t Count) override {
            // Reads at most up to byte 9 and never a negative count, so every read from Pos 9 on
            // returns 0 while Size still claims 19.
            const std::int64_t n = std::max<std::int64_t>(0, std::min<std::int64_t>(Count, 9 - Pos));
            std::fill_n(static_cast<char*>(Buffer), n, 'x');
            Pos += n;
            return n;
        }
        std::int64_t Write(const void*, std::int64_t) override { return 0; }
        // Every offset is taken from the start, whatever the origin.
        std::int64_t Seek(std::int64_t Offset, zel::SeekOrigin) override { return Pos = Offset; }
        std::int64_t Size() const override { return 19; }
        void SetSize(std::int64_t) override {}

    protected:
        std::int64_t CurrentPosition() const override { return Pos; }
    } cut;
    zel::MemoryStream m;
    m.WriteExactly("old", 3);
    // The load stops short of the claimed size, and the old bytes and position must survive it.
    EXPECT_THROW(m.LoadFromStream(cut), zel::EIOError);
    EXPECT_EQ(m.Bytes(), Text("old"));
    EXPECT_EQ(m.Position(), 3);
    zel::test::ScratchDir dir;
    EXPECT_THROW(m.LoadFromFile(dir.File("missing.bin")), zel::EIOError);
    EXPECT_EQ(m.Bytes(), Text("old"));
}

TEST(FileStream, RoundTripThroughMemoryStreams) {
    zel::test::ScratchDir dir;
    const std::string name = dir.File("data.bin");
    Bytes all(200000);  // larger than one copy block
    // The cast keeps the value modulo 256, and the i / 256 term shifts each block of 256, so no
    // two blocks repeat.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7 + i / 256);

    zel::MemoryStream source;
    source.WriteExactly(all.data(), static_cast<std::int64_t>(all.size()));
    source.SaveToFile(name);

    zel::MemoryStream loaded;
    loaded.LoadFromFile(name);
    EXPECT_EQ(loaded.Bytes(), all);
    // A loaded stream starts at position 0, ready to read.
    EXPECT_EQ(loaded.Position(), 0);

    zel::FileStream f(name, zel::fmOpenReadWrite | zel::fmShareDenyNone);
    EXPECT_EQ(f.Size(), 200000);
    // 10 past the end of 200000 is 200010, and one byte written there makes the size 200011.
    f.Seek(10, zel::SeekFromEnd);
    f.WriteExactly("!", 1);  // the gap of ten bytes reads back as zeros
    EXPECT_EQ(f.Size(), 200011);
    std::uint8_t tail[12] = {};
    // 200011 - 12 = 199999, the last original byte, followed by the gap and the "!".
    f.Seek(-12, zel::SeekFromEnd);
    f.ReadExactly(tail, 12);
    EXPECT_EQ(tail[0], all.back());
    EXPECT_EQ(Bytes(tail + 1, tail + 11), Bytes(10, 0));
    EXPECT_EQ(tail[11], '!');

    f.SetPosition(150);
    // As with MemoryStream, cutting the size below the position pulls the position back to 100.
    f.SetSize(100);
    EXPECT_EQ(f.Size(), 100);
    EXPECT_EQ(f.Position(), 100);
    EXPECT_THROW(f.Seek(-1, zel::SeekFromStart), zel::EIOError);
}

TEST(FileStream, OpenErrorsNameTheFileAndCarryErrno) {
    zel::test::ScratchDir dir;
    const std::string name = dir.File("missing.bin");
    try {
        zel::FileStream f(name, zel::fmOpenRead);
        FAIL() << "no exception";
    } catch (const zel::EIOError& e) {
        EXPECT_EQ(e.ErrorCode(), ENOENT);
        // The message quotes the path and appends the system's text for the errno.
        EXPECT_EQ(e.Message(), "Cannot open file \"" + name + "\": No such file or directory");
    }
    try {
        zel::FileStream f(dir.File("no/such/folder"), zel::fmCreate);
        FAIL() << "no exception";
    } catch (const zel::EIOError& e) {
        EXPECT_EQ(e.ErrorCode(), ENOENT);
        // rfind at 0 only checks that the message starts with "Cannot create file".
        EXPECT_EQ(e.Message().rfind("Cannot create file", 0), 0u);
    }
}

TEST(FileStream, ReadOnlyFileRefusesWrites) {
    zel::test::ScratchDir dir;
    const std::string name = dir.File("r.bin");
    { zel::FileStream create(name, zel::fmCreate); }
    zel::FileStream f(name, zel::fmOpenRead);
    try {
        f.WriteExactly("x", 1);
        FAIL() << "no exception";
    } catch (const zel::EIOError& e) {
        // Writing through a file opened only for reading fails with EBADF.
        EXPECT_EQ(e.ErrorCode(), EBADF);
    }
}

TEST(FileStream, FileExistsSeesFilesOnly) {
    zel::test::ScratchDir dir;
    const std::string name = dir.File("e.bin");
    EXPECT_FALSE(zel::IsExistingFile(name));
    { zel::FileStream create(name, zel::fmCreate); }
    EXPECT_TRUE(zel::IsExistingFile(name));
    // An existing folder does not count, and neither does an empty name.
    EXPECT_FALSE(zel::IsExistingFile(dir.Path().string())) << "a folder is not a file";
    EXPECT_FALSE(zel::IsExistingFile(""));
}

TEST(Stream, CopyFromWholeSourceOrCount) {
    zel::MemoryStream source;
    source.WriteExactly("0123456789", 10);
    zel::MemoryStream dest;

    // Count 0: the whole source from its start, wherever its position was.
    EXPECT_EQ(dest.CopyFrom(source, 0), 10);
    EXPECT_EQ(dest.Bytes(), Text("0123456789"));

    source.SetPosition(4);
    dest.Clear();
    // From position 4, three bytes are "456", and the source moves on to 7.
    EXPECT_EQ(dest.CopyFrom(source, 3), 3);
    EXPECT_EQ(dest.Bytes(), Text("456"));
    EXPECT_EQ(source.Position(), 7);

    // 10 - 7 = 3 bytes remain, so asking for 4 throws.
    EXPECT_THROW(dest.CopyFrom(source, 4), zel::EIOError);  // only three bytes left
}

} // namespace
