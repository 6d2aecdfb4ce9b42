// The ASCII85 decoder on arbitrary bytes: it reports one of its four results and never writes
// more than four bytes per character ("z"); any bytes encoded (with and without line breaks)
// decode back, and the decoder stops right after the terminator.
#include "fuzz_target.h"

#include <zel/ZEL_dstruct.h>

#include <cstdlib>

namespace {

void Load(zel::MemoryStream& S, const std::uint8_t* Data, std::size_t Size) {
    S.WriteExactly(Data, static_cast<std::int64_t>(Size));
    S.SetPosition(0);
}

} // namespace

ZEL_FUZZ_TARGET(ascii85_decode) {
    zel::MemoryStream source, dest;
    Load(source, Data, Size);
    const int result = zel::DecodeASCII85(source, dest);
    if (result != zel::ASCII85Ok && result != zel::ASCII85BadChar && result != zel::ASCII85ZInGroup &&
        result != zel::ASCII85BadGroup)
        std::abort();
    if (static_cast<std::size_t>(dest.Size()) > 4 * Size) std::abort();

    for (bool lineBreaks : {false, true}) {
        zel::MemoryStream plain, encoded, decoded;
        Load(plain, Data, Size);
        zel::EncodeASCII85(plain, encoded, lineBreaks);
        const std::int64_t end = encoded.Size();
        encoded.WriteExactly("trailer", 7);
        encoded.SetPosition(0);
        if (zel::DecodeASCII85(encoded, decoded) != zel::ASCII85Ok) std::abort();
        if (decoded.Bytes() != plain.Bytes()) std::abort();
        if (encoded.Position() != end) std::abort();
    }
    return 0;
}
