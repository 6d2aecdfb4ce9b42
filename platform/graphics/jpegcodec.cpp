// JPEG through libjpeg(-turbo). libjpeg reports errors through an error manager that must not
// return; ours longjmps back to the function that called setjmp. Those functions (RunDecode,
// RunEncode) hold only trivially destructible locals and call nothing of ours that could leave a
// C++ object alive between setjmp and longjmp: the buffers they fill belong to the caller. After
// the jump they clean up libjpeg and report failure; the caller throws EImageError.
#include <zel/platform/imagecodecs.h>

#include "detail/codec_internal.h"

#include <csetjmp>
#include <cstdio>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace zel {

using detail::CheckImageSize;
using detail::ThrowDamaged;

namespace {

// The BGRA / BGRX byte orders of libpng and libjpeg match 0x00RRGGBB pixels only on little-endian
// machines (the library builds for x86-64 only).
static_assert(std::endian::native == std::endian::little);

constexpr const char* Jpeg = "JPEG";
// A progressive file may hold any number of scans, each of which walks the whole image; more than
// this is no sane file and only burns time.
constexpr long MaxProgressiveScans = 200;
// Entropy coding may spend well under a bit per 8 x 8 block; an image claiming more pixels per
// byte of file than this cannot be complete.
constexpr std::int64_t JpegPixelsPerByte = 4096;
constexpr std::int64_t JpegFreePixels = std::int64_t{1} << 20;

struct ErrorManager {
    jpeg_error_mgr Base;  // first, so that the j_common_ptr's err points to the whole
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    long BytesLeft;  // decoding: input bytes not yet consumed when the error came; -1 unknown
};

extern "C" void JpegErrorExit(j_common_ptr Info) {
    auto* manager = reinterpret_cast<ErrorManager*>(Info->err);
    (*Info->err->format_message)(Info, manager->Message);
    if (Info->is_decompressor != 0) {
        const jpeg_source_mgr* Source = reinterpret_cast<j_decompress_ptr>(Info)->src;
        if (Source != nullptr) manager->BytesLeft = static_cast<long>(Source->bytes_in_buffer);
    }
    std::longjmp(manager->Jump, 1);
}

// Warnings (level -1: corrupt or truncated data, which libjpeg would paper over with gray) are
// errors for us; trace messages are dropped.
extern "C" void JpegEmitMessage(j_common_ptr Info, int Level) {
    if (Level < 0) JpegErrorExit(Info);
}

extern "C" void JpegProgress(j_common_ptr Info) {
    if (Info->is_decompressor == 0) return;
    auto* d = reinterpret_cast<j_decompress_ptr>(Info);
    if (d->input_scan_number > MaxProgressiveScans) {
        auto* manager = reinterpret_cast<ErrorManager*>(Info->err);
        std::snprintf(manager->Message, sizeof manager->Message, "more than %ld scans", MaxProgressiveScans);
        std::longjmp(manager->Jump, 1);
    }
}

void InitErrors(ErrorManager& Manager) {
    jpeg_std_error(&Manager.Base);
    Manager.Base.error_exit = JpegErrorExit;
    Manager.Base.emit_message = JpegEmitMessage;
    Manager.Message[0] = '\0';
    Manager.BytesLeft = -1;
}

// Everything the decoder touches, kept by the caller so that no C++ object lives in RunDecode.
struct DecodeJob {
    jpeg_decompress_struct Info;
    ErrorManager Errors;
    jpeg_progress_mgr Progress;
    const std::uint8_t* Data;
    std::size_t Size;
    PixelBuffer* Image;  // sized by AllocateImage between the header and the scanlines
    bool SizeRefused;    // AllocateImage threw; the exception is re-thrown by the caller
};

// Returns false when the image is refused for its size (the job's Image left empty).
bool AllocateImage(DecodeJob& Job) noexcept {
    try {
        CheckImageSize(Job.Info.output_width, Job.Info.output_height);
        const std::int64_t pixels = std::int64_t{Job.Info.output_width} * Job.Info.output_height;
        if (pixels > JpegFreePixels && pixels / JpegPixelsPerByte > static_cast<std::int64_t>(Job.Size))
            return false;
        *Job.Image = PixelBuffer(static_cast<int>(Job.Info.output_width), static_cast<int>(Job.Info.output_height));
        return true;
    } catch (...) {
        return false;
    }
}

std::uint32_t FromCmyk(const JSAMPLE* P, bool Inverted) {
    std::uint32_t c = P[0], m = P[1], y = P[2], k = P[3];
    if (!Inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    // Stored inverted (Adobe), c is already 255 - C: R = 255 (1 - C)(1 - K).
    return (((c * k + 127) / 255) << 16) | (((m * k + 127) / 255) << 8) | ((y * k + 127) / 255);
}

// Returns true on success; false after a libjpeg error (message in Job.Errors.Message) or a
// refused size (Job.SizeRefused).
bool RunDecode(DecodeJob& Job) {
    Job.Info.err = &Job.Errors.Base;
    if (setjmp(Job.Errors.Jump) != 0) {
        jpeg_destroy_decompress(&Job.Info);
        return false;
    }
    jpeg_create_decompress(&Job.Info);
    Job.Progress.progress_monitor = JpegProgress;
    Job.Info.progress = &Job.Progress;
    jpeg_mem_src(&Job.Info, Job.Data, static_cast<unsigned long>(Job.Size));
    jpeg_read_header(&Job.Info, TRUE);
    switch (Job.Info.jpeg_color_space) {
    case JCS_GRAYSCALE: Job.Info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: Job.Info.out_color_space = JCS_CMYK; break;
    default: Job.Info.out_color_space = JCS_EXT_BGRX; break;
    }
    jpeg_calc_output_dimensions(&Job.Info);
    if (!AllocateImage(Job)) {
        Job.SizeRefused = true;
        jpeg_destroy_decompress(&Job.Info);
        return false;
    }
    jpeg_start_decompress(&Job.Info);
    const JDIMENSION width = Job.Info.output_width;
    JSAMPARRAY row = (*Job.Info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&Job.Info), JPOOL_IMAGE,
                                                     width * static_cast<JDIMENSION>(Job.Info.output_components), 1);
    const bool inverted = Job.Info.saw_Adobe_marker != 0;
    while (Job.Info.output_scanline < Job.Info.output_height) {
        const JDIMENSION y = Job.Info.output_scanline;
        jpeg_read_scanlines(&Job.Info, row, 1);
        std::uint32_t* out = &Job.Image->At(0, static_cast<int>(y));
        const JSAMPLE* in = row[0];
        for (JDIMENSION x = 0; x < width; ++x) {
            switch (Job.Info.out_color_space) {
            case JCS_GRAYSCALE: out[x] = std::uint32_t{in[x]} * 0x010101u; break;
            case JCS_CMYK: out[x] = FromCmyk(in + 4 * x, inverted); break;
            default:
                out[x] = (std::uint32_t{in[4 * x + 2]} << 16) | (std::uint32_t{in[4 * x + 1]} << 8) | in[4 * x];
                break;
            }
        }
    }
    jpeg_finish_decompress(&Job.Info);
    jpeg_destroy_decompress(&Job.Info);
    return true;
}

struct EncodeJob {
    jpeg_compress_struct Info;
    ErrorManager Errors;
    const PixelBuffer* Image;
    int Quality;
    unsigned char* Output;  // malloc'ed by libjpeg; the caller frees it
    unsigned long OutputSize;
};

bool RunEncode(EncodeJob& Job) {
    Job.Info.err = &Job.Errors.Base;
    if (setjmp(Job.Errors.Jump) != 0) {
        jpeg_destroy_compress(&Job.Info);
        return false;
    }
    jpeg_create_compress(&Job.Info);
    jpeg_mem_dest(&Job.Info, &Job.Output, &Job.OutputSize);
    Job.Info.image_width = static_cast<JDIMENSION>(Job.Image->Width);
    Job.Info.image_height = static_cast<JDIMENSION>(Job.Image->Height);
    Job.Info.input_components = 4;
    Job.Info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&Job.Info);
    jpeg_set_quality(&Job.Info, Job.Quality, TRUE);
    jpeg_start_compress(&Job.Info, TRUE);
    JSAMPARRAY row = (*Job.Info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&Job.Info), JPOOL_IMAGE,
                                                     Job.Info.image_width * 4, 1);
    while (Job.Info.next_scanline < Job.Info.image_height) {
        // xRGB pixels are B, G, R, x in memory on this (little-endian) machine.
        std::memcpy(row[0], Job.Image->Pixels.data() + std::size_t{Job.Info.next_scanline} * Job.Info.image_width, Job.Info.image_width * 4);
        jpeg_write_scanlines(&Job.Info, row, 1);
    }
    jpeg_finish_compress(&Job.Info);
    jpeg_destroy_compress(&Job.Info);
    return true;
}

} // namespace

namespace detail {

PixelBuffer DecodeJpeg(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat) {
    PixelBuffer image;
    DecodeJob job{};
    InitErrors(job.Errors);
    job.Data = Data;
    job.Size = Size;
    job.Image = &image;
    if (!RunDecode(job)) {
        if (!job.SizeRefused) {
            const long Left = job.Errors.BytesLeft;
            const bool Known = Left >= 0 && static_cast<unsigned long>(Left) <= Size;
            ThrowDamaged(Jpeg, job.Errors.Message,
                         Known ? static_cast<std::int64_t>(Size - static_cast<std::size_t>(Left)) : -1);
        }
        // Repeats the size check outside the libjpeg frames to throw its message.
        CheckImageSize(job.Info.output_width, job.Info.output_height);
        ThrowDamaged(Jpeg, "image data too short for the image size");
    }
    if (SourceFormat != nullptr) *SourceFormat = PixelDepth::Bits24;
    return image;
}

} // namespace detail

void SaveJpeg(const PixelBuffer& Image, int Quality, Stream& Dest) {
    detail::CheckSavable(Image);
    EncodeJob job{};
    InitErrors(job.Errors);
    job.Image = &Image;
    job.Quality = Quality < 1 ? 1 : Quality > 100 ? 100 : Quality;
    const bool ok = RunEncode(job);
    struct Freer {
        unsigned char* P;
        ~Freer() { std::free(P); }
    } freer{job.Output};
    if (!ok) throw EImageError(std::string("Image: cannot write JPEG: ") + job.Errors.Message);
    Dest.WriteExactly(job.Output, static_cast<std::int64_t>(job.OutputSize));
}

} // namespace zel
