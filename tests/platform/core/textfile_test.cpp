/*
 * Checks TextFile, which reads and writes a file line by line through a buffer, against the raw
 * bytes on disk. WriteRaw and ReadRaw go through FileStream and MemoryStream instead, so the
 * expected bytes are compared without any line-ending handling. Each test works in its own
 * ScratchDir. A TextFile must be opened with OpenRead, OpenWrite or OpenAppend before use, and
 * wrong-mode or closed use throws EIOError.
 */
#include <zel/platform/exception.h>
#include <zel/platform/stream.h>
#include <zel/platform/textfile.h>

#include <gtest/gtest.h>
#include <test_support.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

void WriteRaw(const std::string& FileName, const std::string& Content) {
    zel::FileStream f(FileName, zel::fmCreate);
    f.WriteExactly(Content.data(), static_cast<std::int64_t>(Content.size()));
}

std::string ReadRaw(const std::string& FileName) {
    zel::MemoryStream m;
    m.LoadFromFile(FileName);
    return std::string(m.Bytes().begin(), m.Bytes().end());
}

// Loops until AtEnd, so a last line without an ending is still returned and an empty file gives no
// lines.
std::vector<std::string> ReadAllLines(const std::string& FileName) {
    zel::TextFile f(FileName);
    f.OpenRead();
    std::vector<std::string> lines;
    while (!f.AtEnd()) lines.push_back(f.ReadLine());
    return lines;
}

// Lines end with CR LF. The length-3 string keeps its NUL byte, and the 70000-byte write checks
// that output larger than the buffer is written whole.
TEST(TextFile, WriteLineEndsWithCrLf) {
    zel::test::ScratchDir dir;
    zel::TextFile f(dir.File("out.txt"));
    f.OpenWrite();
    f.WriteLine("first");
    f.Write('x');
    f.Write(std::string("y\0z", 3));
    f.WriteLine();
    f.Write(std::string(70000, 'q'));  // more than the buffer holds
    f.Close();
    f.Close();  // idempotent
    EXPECT_EQ(ReadRaw(dir.File("out.txt")), "first\r\nxy" + std::string(1, '\0') + "z\r\n" + std::string(70000, 'q'));
}

// A line ends only at LF, and one CR right before it is dropped; a lone CR, NUL or 0x1A byte is
// ordinary data. In the last case the CR is byte 65536, so the CR LF pair is split across two
// buffer loads.
TEST(TextFile, ReadLineEndings) {
    const std::string nul(1, '\0');
    const struct {
        std::string Content;
        std::vector<std::string> Lines;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},                   // empty line, last line without end
        {"a\rb\r\nc\r", {"a\rb", "c\r"}},                 // a lone CR is data
        {"x" + nul + "y\n\xff\x1A\n", {"x" + nul + "y", "\xff\x1A"}},
        {std::string(70000, 'a') + "\r\nb", {std::string(70000, 'a'), "b"}},  // spans buffers
        {std::string(65535, 'a') + "\r\nb", {std::string(65535, 'a'), "b"}},  // CR ends a buffer
    };
    zel::test::ScratchDir dir;
    for (const auto& c : cases) {
        WriteRaw(dir.File("in.txt"), c.Content);
        EXPECT_EQ(ReadAllLines(dir.File("in.txt")), c.Lines) << c.Content.substr(0, 20);
    }
}

TEST(TextFile, AtEndAtLineEndAndReadCharPeek) {
    zel::test::ScratchDir dir;
    WriteRaw(dir.File("in.txt"), "ab\r\nc");
    zel::TextFile f(dir.File("in.txt"));
    f.OpenRead();
    EXPECT_FALSE(f.AtLineEnd());
    EXPECT_EQ(f.ReadChar(), 'a');
    EXPECT_EQ(f.ReadChar(), 'b');
    EXPECT_TRUE(f.AtLineEnd());
    EXPECT_TRUE(f.AtLineEnd());  // looking does not consume
    EXPECT_EQ(f.ReadChar(), '\r');
    // The rest of the line after the CR is empty, so this returns "" and consumes the LF.
    EXPECT_EQ(f.ReadLine(), "");
    EXPECT_FALSE(f.AtEnd());
    EXPECT_EQ(f.ReadChar(), 'c');
    EXPECT_TRUE(f.AtEnd());
    EXPECT_TRUE(f.AtLineEnd());
    // Past the end, ReadChar keeps returning '\x1A' and ReadLine returns an empty string instead
    // of throwing.
    EXPECT_EQ(f.ReadChar(), '\x1A');
    EXPECT_EQ(f.ReadChar(), '\x1A');
    EXPECT_EQ(f.ReadLine(), "");
}

TEST(TextFile, AppendAddsAtTheEndAndCreates) {
    zel::test::ScratchDir dir;
    const std::string name = dir.File("log.txt");
    zel::TextFile f(name);
    f.OpenAppend();  // missing file: created
    f.WriteLine("one");
    f.Close();
    f.OpenAppend();
    f.WriteLine("two");
    f.Close();
    EXPECT_EQ(ReadRaw(name), "one\r\ntwo\r\n");
}

TEST(TextFile, WrongModeAndClosedFileThrow) {
    zel::test::ScratchDir dir;
    const std::string name = dir.File("f.txt");
    zel::TextFile f(name);
    // Misuse errors carry error code 0 and name the file in the message; an operating-system
    // failure carries its errno, as ENOENT below does.
    const auto expectError = [&](const char* What, auto Op) {
        try {
            Op();
            ADD_FAILURE() << What << ": no exception";
        } catch (const zel::EIOError& e) {
            EXPECT_EQ(e.ErrorCode(), 0) << What;
            EXPECT_NE(e.Message().find(name), std::string::npos) << What;
        }
    };
    expectError("read closed", [&] { f.ReadLine(); });
    expectError("write closed", [&] { f.Write('x'); });
    expectError("flush closed", [&] { f.Flush(); });
    f.OpenWrite();
    expectError("read output", [&] { f.ReadChar(); });
    expectError("eof output", [&] { f.AtEnd(); });
    expectError("rename open", [&] { f.SetFileName("other"); });
    // Reopening for reading while the file is open for writing is allowed.
    f.OpenRead();
    expectError("write input", [&] { f.WriteLine("x"); });
    f.Close();

    zel::TextFile missing(dir.File("missing.txt"));
    try {
        missing.OpenRead();
        FAIL() << "no exception";
    } catch (const zel::EIOError& e) {
        EXPECT_EQ(e.ErrorCode(), ENOENT);
    }
    // A failed open leaves the file closed.
    EXPECT_FALSE(missing.IsOpen());
}

// Data still in the buffer is written when the object is destroyed without Close.
TEST(TextFile, DestructorFlushes) {
    zel::test::ScratchDir dir;
    {
        zel::TextFile f(dir.File("d.txt"));
        f.OpenWrite();
        f.Write("kept");
    }
    EXPECT_EQ(ReadRaw(dir.File("d.txt")), "kept");
}

} // namespace
