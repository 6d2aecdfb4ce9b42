// The run-length decoder on arbitrary bytes, with a block length taken from the first byte: no
// output is lost or invented (at most 255 bytes per input byte), and any bytes encoded with
// that block length decode back.
#include "fuzz_target.h"

#include <zel/ZEL_dstruct.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Decodes Input byte by byte, collecting every block.
zel::TBytes DecodeAll(zel::TRLEncoder& Coder, const std::uint8_t* Input, std::size_t Size) {
    zel::TBytes out, block;
    for (std::size_t i = 0; i < Size; ++i) {
        if (Coder.Decode(Input[i])) {
            Coder.GetResult(block);
            out.insert(out.end(), block.begin(), block.end());
        }
    }
    while (Coder.Finish(block) > 0) out.insert(out.end(), block.begin(), block.end());
    return out;
}

} // namespace

ZEL_FUZZ_TARGET(rle_decode) {
    if (Size == 0) return 0;
    const int bufLeng = 1 + Data[0] % 64;
    const std::uint8_t* input = Data + 1;
    const std::size_t count = Size - 1;

    zel::TRLEncoder decoder;
    decoder.SetBufLeng(bufLeng);
    const zel::TBytes decoded = DecodeAll(decoder, input, count);
    if (decoded.size() > 255 * count) std::abort();

    zel::TRLEncoder encoder;
    encoder.SetBufLeng(bufLeng);
    zel::TBytes encoded, block;
    const zel::TBytes plain(input, input + count);
    for (std::size_t i = 0; i < count; i += static_cast<std::size_t>(bufLeng)) {
        const zel::TBytes piece(plain.begin() + static_cast<std::ptrdiff_t>(i),
                                plain.begin() + static_cast<std::ptrdiff_t>(std::min(count, i + static_cast<std::size_t>(bufLeng))));
        if (encoder.Encode(piece, static_cast<int>(piece.size()))) {
            encoder.GetResult(block);
            encoded.insert(encoded.end(), block.begin(), block.end());
        }
    }
    while (encoder.Finish(block) > 0) encoded.insert(encoded.end(), block.begin(), block.end());
    if (encoded.size() > 3 * count + 3) std::abort();

    zel::TRLEncoder again;
    again.SetBufLeng(bufLeng);
    if (DecodeAll(again, encoded.data(), encoded.size()) != plain) std::abort();
    if (again.DecodeState() != zel::rlData) std::abort();
    return 0;
}
