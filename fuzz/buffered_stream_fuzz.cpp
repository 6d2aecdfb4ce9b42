// The stream routines of ZEL_streams on a stream that is read like a file (blocks copied into a
// buffer, cut short in the pattern of the input's header, the unread rest given back by seeking)
// give the same results and leave the same positions as on a memory stream read in place: one
// routine (chosen by the header) run alone to the end of the data, then all of them mixed, each
// starting where the one before left the stream. The binary value readers, which rely on whole
// reads, get a stream without short reads.
#include "buffered_support.h"
#include "fuzz_target.h"

#include <bit>
#include <cstring>

namespace {

using zel::fuzz::BufferedInput;
using zel::fuzz::Check;

bool SameDouble(double A, double B) {
    return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
}

bool SameExtended(long double A, long double B) {
    // The 10 bytes of the value; the padding of the 16-byte object is not compared.
    return std::memcmp(&A, &B, 10) == 0;
}

// The two streams of one comparison: the memory stream read in place and the buffered one.
struct Pair {
    zel::MemoryStream& M;
    zel::Stream& B;
    void Same() const { Check(M.Position() == B.Position()); }
    void Seek(std::int64_t Pos) const {
        M.SetPosition(Pos);
        B.SetPosition(Pos);
    }
    bool AtEnd() const { return M.Position() >= M.Size(); }
};

void ScanFP(const Pair& P, int Selector) {
    const double a = zel::ScanStreamFPNum(P.M, (Selector & 1) != 0, Selector % 5);
    const double b = zel::ScanStreamFPNum(P.B, (Selector & 1) != 0, Selector % 5);
    Check(SameDouble(a, b));
    P.Same();
}

void ScanDecimal(const Pair& P) {
    Check(zel::ScanStreamDecimal(P.M) == zel::ScanStreamDecimal(P.B));
    P.Same();
}

bool ReadLn(const Pair& P, int Mode) {
    bool eosM = false, eosB = false;
    Check(zel::ReadLnStream(P.M, eosM, Mode) == zel::ReadLnStream(P.B, eosB, Mode));
    Check(eosM == eosB);
    P.Same();
    return eosM;
}

bool Find(const Pair& P, std::uint8_t Value) {
    const bool found = zel::FindInStream(P.M, Value);
    Check(found == zel::FindInStream(P.B, Value));
    P.Same();
    return found;
}

bool Until(const Pair& P, const std::string& Pattern) {
    int statusM = 0, statusB = 0;
    Check(zel::ReadStreamUntil(P.M, Pattern, statusM) == zel::ReadStreamUntil(P.B, Pattern, statusB));
    Check(statusM == statusB);
    P.Same();
    return statusM == 0;
}

} // namespace

ZEL_FUZZ_TARGET(buffered_stream) {
    const BufferedInput in(Data, Size);
    const int selector = static_cast<int>(in.Byte(0));
    const std::int64_t start = in.Start;
    const std::int64_t size = static_cast<std::int64_t>(in.Whole.size());
    const std::int64_t steps = 2 * size + 8;  // every loop below consumes a byte per call
    zel::MemoryStream m;
    in.Load(m);
    zel::test::ChunkedStream c(in.Whole, in.Chunks);
    const Pair p{m, c};

    // One routine alone, from the start of the data to its end (the header chooses which: all
    // of them on large inputs would make every run slow).
    // Patterns of one to four bytes from the data, so that they occur in it.
    const std::string pattern = in.Text.substr(in.Text.size() / 2, 1 + in.Byte(2) % 4);
    const unsigned alone = in.Byte(3);
    p.Seek(start);
    switch (alone % 7) {
        case 0:
            for (std::int64_t i = 0; !p.AtEnd(); ++i) {
                Check(i < steps);
                ScanFP(p, selector);
            }
            break;
        case 1:
            for (std::int64_t i = 0; !p.AtEnd(); ++i) {
                Check(i < steps);
                ScanDecimal(p);
            }
            break;
        case 2:
        case 3:
            for (std::int64_t i = 0; !ReadLn(p, static_cast<int>(alone / 7 % 7) - 1); ++i) Check(i < steps);
            break;
        case 4:
            for (std::int64_t i = 0; Find(p, static_cast<std::uint8_t>(in.Byte(1))); ++i) Check(i < steps);
            break;
        case 5:
            for (std::int64_t i = 0; Until(p, pattern); ++i) Check(i < steps);
            break;
        default: {
            const int lines = zel::CountLinesInStream(m);
            Check(lines == zel::CountLinesInStream(c));
            Check(lines == static_cast<int>(std::count(in.Text.begin(), in.Text.end(), '\n')));
            p.Same();
            p.Seek(start);
            Check(zel::StreamAsByteString(m) == in.Text && zel::StreamAsByteString(c) == in.Text);
            p.Seek(start);
            Check(zel::StreamAsString(m) == zel::StreamAsString(c));
            p.Same();
            break;
        }
    }

    // Mixed: the operation of each step comes from the header, so every routine starts where
    // another one left the stream (or a few bytes before, after a seek back).
    p.Seek(start);
    for (std::int64_t i = 0; !p.AtEnd() && i < steps; ++i) {
        const unsigned op = (in.Byte(static_cast<std::size_t>(i) % zel::fuzz::HeaderSize) + static_cast<unsigned>(i / 4)) % 6;
        switch (op) {
            case 0: ReadLn(p, static_cast<int>(i % 6)); break;
            case 1: ScanFP(p, selector + static_cast<int>(i)); break;
            case 2: ScanDecimal(p); break;
            case 3: Find(p, static_cast<std::uint8_t>(in.Byte(1))); break;
            case 4: Until(p, pattern); break;
            default: {
                const std::int64_t back = std::min<std::int64_t>(m.Position() - start, 1 + i % 3);
                p.Seek(m.Position() - back);
                break;
            }
        }
    }

    // The binary readers on whole reads: value, error and position alike.
    zel::test::ChunkedStream whole(in.Whole);
    const Pair w{m, whole};
    w.Seek(start);
    for (std::int64_t i = 0; !w.AtEnd(); ++i) {
        Check(i < steps);
        bool errorM = false, errorB = false;
        switch ((selector + i) % 4) {
            case 0: Check(zel::ReadLongintFromStream(m, errorM) == zel::ReadLongintFromStream(whole, errorB)); break;
            case 1: {
                const float a = zel::ReadSingleFromStream(m, errorM), b = zel::ReadSingleFromStream(whole, errorB);
                Check(std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b));
                break;
            }
            case 2: Check(SameDouble(zel::ReadDoubleFromStream(m, errorM), zel::ReadDoubleFromStream(whole, errorB))); break;
            default: Check(SameExtended(zel::ReadExtendedFromStream(m, errorM), zel::ReadExtendedFromStream(whole, errorB))); break;
        }
        Check(errorM == errorB);
        w.Same();
    }
    return 0;
}
