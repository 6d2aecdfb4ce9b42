// The JPEG reader on arbitrary bytes (see image_decode_check.h for what is checked).
#include "fuzz_target.h"
#include "image_decode_check.h"

ZEL_FUZZ_TARGET(jpeg_decode) {
    return zel::fuzz::CheckImageDecode(Data, Size, zel::ImageFileFormat::Jpeg);
}
