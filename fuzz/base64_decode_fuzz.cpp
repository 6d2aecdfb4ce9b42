// The Base64 decoder on arbitrary bytes: it reports 0 or -1 and never writes more than three
// bytes per four characters; any bytes encoded (with and without line breaks) decode back.
#include "fuzz_target.h"

#include <zel/ZEL_dstruct.h>

#include <cstdlib>

namespace {

void Load(zel::MemoryStream& S, const std::uint8_t* Data, std::size_t Size) {
    S.WriteExactly(Data, static_cast<std::int64_t>(Size));
    S.SetPosition(0);
}

} // namespace

ZEL_FUZZ_TARGET(base64_decode) {
    zel::MemoryStream source, dest;
    Load(source, Data, Size);
    const int result = zel::DecodeBase64(source, dest);
    if (result != 0 && result != -1) std::abort();
    if (static_cast<std::size_t>(dest.Size()) > (Size / 4 + 1) * 3) std::abort();

    for (bool lineBreaks : {false, true}) {
        zel::MemoryStream plain, encoded, decoded;
        Load(plain, Data, Size);
        zel::EncodeBase64(plain, encoded, lineBreaks);
        encoded.SetPosition(0);
        if (zel::DecodeBase64(encoded, decoded) != 0) std::abort();
        if (decoded.Bytes() != plain.Bytes()) std::abort();
    }
    return 0;
}
