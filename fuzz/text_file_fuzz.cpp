// Files written and read through TextFile's 64 KiB buffer and TMixedFStream, on the bytes after
// the header, checked against plain models of the documented behaviour and against the stream
// routines on a memory stream:
//   - TextFile reading: lines (to LF, one CR before it dropped), characters, AtEnd and AtLineEnd
//     in an order taken from the header, across buffer ends;
//   - TextFile writing: pieces of the data of the header's sizes (some larger than the buffer),
//     characters and lines, then appending, give exactly the bytes written;
//   - TMixedFStream: its line, number and binary readers in an order taken from the header give
//     what the models and the stream routines give on a memory stream, with the same positions;
//     its writers write what the stream writers write.
#include "buffered_support.h"
#include "fuzz_target.h"

#include <bit>
#include <cstring>

namespace {

using zel::fuzz::BufferedInput;
using zel::fuzz::Check;

zel::fuzz::ScratchFile& File() {
    static zel::fuzz::ScratchFile file("text_file");
    return file;
}

// The text file's reading, on a string.
class TextModel {
public:
    explicit TextModel(const std::string& Text) : Text_(Text) {}
    bool AtEnd() const { return Pos_ >= Text_.size(); }
    bool AtLineEnd() const { return AtEnd() || Text_[Pos_] == '\r' || Text_[Pos_] == '\n'; }
    char ReadChar() { return AtEnd() ? '\x1A' : Text_[Pos_++]; }
    std::string ReadLine() {
        const std::size_t lf = Text_.find('\n', Pos_);
        const std::size_t end = lf == std::string::npos ? Text_.size() : lf;
        std::string line = Text_.substr(Pos_, end - Pos_);
        Pos_ = lf == std::string::npos ? Text_.size() : lf + 1;
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

private:
    const std::string& Text_;
    std::size_t Pos_ = 0;
};

void ReadTextFile(const BufferedInput& In) {
    zel::TextFile file(File().Path());
    file.OpenRead();
    TextModel model(In.Text);
    // Mostly whole lines (so that large inputs end soon), with characters and tests in between.
    for (std::size_t step = 0; !model.AtEnd(); ++step) {
        Check(step <= In.Text.size());
        switch ((In.Byte(step % zel::fuzz::HeaderSize) >> (step / 4 % 6)) % 4) {
            case 0: Check(file.ReadChar() == model.ReadChar()); break;
            case 1: Check(file.AtLineEnd() == model.AtLineEnd()); [[fallthrough]];
            default: Check(file.ReadLine() == model.ReadLine()); break;
        }
        Check(file.AtEnd() == model.AtEnd());
    }
    Check(file.ReadChar() == '\x1A' && file.ReadLine().empty() && file.AtEnd() && file.AtLineEnd());
    file.Close();
}

void WriteTextFile(const BufferedInput& In) {
    std::string expected;
    zel::TextFile file(File().Path());
    file.OpenWrite();
    const std::size_t half = In.Text.size() / 2;
    std::size_t done = 0, k = 0;
    // The first half, then the rest appended after reopening.
    for (const std::size_t end : {half, In.Text.size()}) {
        while (done < end) {
            const std::size_t limit = In.Chunks.empty() ? end : In.Chunks[k % In.Chunks.size()];
            const std::size_t n = std::min(end - done, limit);
            const std::string piece = In.Text.substr(done, n);
            switch (k++ % 3) {
                case 0: file.Write(piece); expected += piece; break;
                case 1: file.WriteLine(piece); expected += piece + "\r\n"; break;
                default:
                    for (char c : piece) file.Write(c);
                    expected += piece;
                    break;
            }
            done += n;
        }
        file.Close();
        Check(File().Read() == expected);
        file.OpenAppend();
    }
    file.Close();
}

// TMixedFStream::ReadLn on a string from Pos.
std::string MixedReadLn(const std::string& S, std::size_t& Pos, int Mode) {
    std::string line;
    char prev = '\0';
    while (Pos < S.size()) {
        const char c = S[Pos++];
        const bool end = Mode == 0   ? c == '\n'
                         : Mode == 1 ? c == '\r'
                         : Mode == 2 ? c == '\n' || c == '\r'
                         : Mode == 3 ? c == '\r' && prev == '\n'
                         : Mode == 4 ? c == '\n' && prev == '\r'
                                     : false;
        if (end) break;
        if (static_cast<unsigned char>(c) >= ' ' || c == '\t') line.push_back(c);
        prev = c;
    }
    return line;
}

void ReadMixedStream(const BufferedInput& In) {
    zel::TMixedFStream file(File().Path(), zel::fmOpenRead | zel::fmShareDenyWrite);
    zel::MemoryStream m;
    zel::WriteStringStream(m, In.Text);
    m.SetPosition(0);
    const std::int64_t size = m.Size();
    for (std::size_t step = 0; !file.Eos(); ++step) {
        Check(step <= In.Text.size());
        bool error = false, errorM = false;
        const unsigned b = In.Byte(step % zel::fuzz::HeaderSize) + static_cast<unsigned>(step / 4);
        switch (b % 7) {
            case 0: {
                std::size_t pos = static_cast<std::size_t>(m.Position());
                Check(file.ReadLn(static_cast<int>(b / 7 % 6)) == MixedReadLn(In.Text, pos, static_cast<int>(b / 7 % 6)));
                m.SetPosition(static_cast<std::int64_t>(pos));
                break;
            }
            case 1: Check(file.ReadDecimal() == zel::ScanStreamDecimal(m)); break;
            case 2: {
                const double a = file.ReadFPNum((b & 8) != 0, static_cast<int>(b / 16 % 5));
                const double x = zel::ScanStreamFPNum(m, (b & 8) != 0, static_cast<int>(b / 16 % 5));
                Check(std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(x));
                break;
            }
            case 3: {
                const std::uint8_t byte = file.ReadByte(error);
                std::uint8_t expected = 0;
                errorM = m.Read(&expected, 1) != 1;
                Check(byte == expected);
                break;
            }
            case 4: Check(file.ReadInteger(error) == zel::ReadLongintFromStream(m, errorM)); break;
            case 5: {
                const double a = file.ReadDouble(error), x = zel::ReadDoubleFromStream(m, errorM);
                Check(std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(x));
                break;
            }
            default: {
                const long double a = file.ReadExtended(error), x = zel::ReadExtendedFromStream(m, errorM);
                Check(std::memcmp(&a, &x, 10) == 0);
                break;
            }
        }
        Check(error == errorM && file.Position() == m.Position());
        Check(file.Eos() == (m.Position() >= size));
    }
}

// TMixedFStream's writers give the bytes of the stream writers on a memory stream.
void WriteMixedStream(const BufferedInput& In) {
    zel::MemoryStream expected;
    {
        zel::TMixedFStream file(File().Path(), zel::fmCreate);
        std::size_t done = 0;
        for (std::size_t k = 0; done < In.Text.size(); ++k) {
            const std::size_t limit = In.Chunks.empty() ? In.Text.size() : In.Chunks[k % In.Chunks.size()];
            const std::string piece = In.Text.substr(done, std::min(In.Text.size() - done, limit));
            done += piece.size();
            std::uint8_t raw[10] = {};
            std::memcpy(raw, piece.data(), std::min<std::size_t>(piece.size(), 10));
            switch (k % 6) {
                case 0: file.Write(piece); zel::WriteStringStream(expected, piece); break;
                case 1: file.WriteLn(piece); zel::WriteLnStream(expected, piece); break;
                case 2: file.WriteByte(raw[0]); expected.WriteExactly(raw, 1); break;
                case 3: {
                    const int v = std::bit_cast<int>(static_cast<std::uint32_t>(raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<std::uint32_t>(raw[3]) << 24));
                    file.WriteInteger(v);
                    zel::WriteLongintToStream(expected, v);
                    break;
                }
                case 4: {
                    double v = 0;
                    std::memcpy(&v, raw, 8);
                    file.WriteDouble(v);
                    zel::WriteDoubleToStream(expected, v);
                    break;
                }
                default: {
                    const long double v = zel::BytesToExtended(raw);
                    file.WriteExtended(v);
                    zel::WriteExtendedToStream(expected, v);
                    break;
                }
            }
        }
    }
    Check(File().Read() == std::string(expected.Bytes().begin(), expected.Bytes().end()));
}

} // namespace

ZEL_FUZZ_TARGET(text_file) {
    const BufferedInput in(Data, Size);
    File().Write(in.Text);
    ReadTextFile(in);
    ReadMixedStream(in);
    WriteTextFile(in);
    WriteMixedStream(in);
    return 0;
}
