// The coders and checksums of ZEL_dstruct on streams that are not memory streams: the Base64 and
// ASCII85 decoders and encoders read their source in blocks (whole reads, which they rely on) and
// write a destination that takes each write in pieces of the header's pattern, and they must give
// the same result, the same destination bytes and the same source position (ASCII85 gives back the
// bytes after its terminator) as on memory streams, where they work in place. The destinations
// start with bytes of their own and are written from a position inside them. SHA-1 over a stream
// read in short pieces, and SHA-1 and CRC-32 of a file, equal the checksums of the bytes.
#include "buffered_support.h"
#include "fuzz_target.h"

#include <zel/ZEL_dstruct.h>

namespace {

using zel::fuzz::BufferedInput;
using zel::fuzz::Check;

zel::fuzz::ScratchFile& File() {
    static zel::fuzz::ScratchFile file("buffered_coders");
    return file;
}

using Coder = int (*)(zel::Stream& Source, zel::Stream& Dest);

// Runs Code on the memory streams and on the buffered ones, from the input's start, into
// destinations holding the header and written from a position inside it, and compares.
// Returns the result and the bytes written.
int Compare(const BufferedInput& In, const std::string& Source, Coder Code, std::string* Written = nullptr) {
    const std::int64_t start = In.Start;
    const std::string whole = In.Header + Source;
    const std::int64_t destPos = static_cast<std::int64_t>(In.Byte(3) % (In.Header.size() + 1));

    zel::MemoryStream sourceM, destM;
    zel::WriteStringStream(sourceM, whole);
    sourceM.SetPosition(start);
    zel::WriteStringStream(destM, In.Header);
    destM.SetPosition(destPos);
    const int result = Code(sourceM, destM);

    zel::test::ChunkedStream sourceB(whole);
    sourceB.SetPosition(start);
    zel::test::ChunkedStream destB(In.Header, In.Chunks);
    destB.SetPosition(destPos);
    Check(Code(sourceB, destB) == result);

    const std::string bytesM(destM.Bytes().begin(), destM.Bytes().end());
    Check(bytesM == destB.Bytes() && destM.Position() == destB.Position());
    if (result == 0) Check(sourceM.Position() == sourceB.Position());
    if (Written) *Written = bytesM.substr(static_cast<std::size_t>(destPos), static_cast<std::size_t>(destM.Position() - destPos));
    return result;
}

std::string Hex(const zel::TSHA1Digest& D) {
    return zel::SHA1DigestToHex(D);
}

} // namespace

ZEL_FUZZ_TARGET(buffered_coders) {
    const BufferedInput in(Data, Size);

    // Decoding the data as it is.
    Compare(in, in.Text, [](zel::Stream& S, zel::Stream& D) { return zel::DecodeBase64(S, D); });
    Compare(in, in.Text, [](zel::Stream& S, zel::Stream& D) { return zel::DecodeASCII85(S, D); });

    // Encoding the data and decoding it back, on both paths, with line breaks or without (the
    // header chooses).
    const bool breaks = (in.Byte(2) & 1) != 0;
    std::string encoded, decoded;
    Compare(in, in.Text,
            breaks ? Coder{[](zel::Stream& S, zel::Stream& D) { zel::EncodeBase64(S, D, true); return 0; }}
                   : Coder{[](zel::Stream& S, zel::Stream& D) { zel::EncodeBase64(S, D, false); return 0; }},
            &encoded);
    Check(Compare(in, encoded, [](zel::Stream& S, zel::Stream& D) { return zel::DecodeBase64(S, D); }, &decoded) == 0);
    Check(decoded == in.Text);
    Compare(in, in.Text,
            breaks ? Coder{[](zel::Stream& S, zel::Stream& D) { zel::EncodeASCII85(S, D, true); return 0; }}
                   : Coder{[](zel::Stream& S, zel::Stream& D) { zel::EncodeASCII85(S, D, false); return 0; }},
            &encoded);
    // Bytes after the terminator stay unread: the decoder leaves the source right after "~>".
    Check(Compare(in, encoded + in.Header, [](zel::Stream& S, zel::Stream& D) { return zel::DecodeASCII85(S, D); },
                  &decoded) == zel::ASCII85Ok);
    Check(decoded == in.Text);

    // Checksums: a stream read in short pieces, and the file.
    const std::string sha = Hex(zel::SHA1FromString(in.Text));
    zel::test::ChunkedStream pieces(in.Whole, in.Chunks);
    pieces.SetPosition(in.Start);
    Check(Hex(zel::SHA1FromStream(pieces)) == sha);
    Check(pieces.Position() == static_cast<std::int64_t>(in.Whole.size()));
    File().Write(in.Text);
    Check(Hex(zel::SHA1FromFile(File().Path())) == sha);
    const zel::TBytes bytes(in.Text.begin(), in.Text.end());
    const std::uint32_t crc = zel::CRC32ofBuffer(bytes, static_cast<int>(bytes.size()));
    std::uint32_t fileCrc = 0;
    Check(zel::TryCalcCRC32ofFile(File().Path(), fileCrc) && fileCrc == crc);
    // The CRC continued over the pieces of the header's pattern.
    std::uint32_t running = 0;
    std::size_t done = 0;
    for (std::size_t k = 0; done < bytes.size(); ++k) {
        const std::size_t n = in.Chunks.empty() ? bytes.size() : std::min(bytes.size() - done, in.Chunks[k % in.Chunks.size()]);
        running = zel::UpdateCRC32(running, bytes.data() + done, n);
        done += n;
    }
    Check(running == crc);
    return 0;
}
