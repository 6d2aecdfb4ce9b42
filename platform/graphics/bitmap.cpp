/*
 * Implements Bitmap over a PixelBuffer that its canvas draws into. Each path that changes the
 * pixel format (construction, SetPixelFormat, loading, Assign) also passes it to the current
 * canvas. StartRecording and StopRecording swap the owned canvas for one of the other class built
 * over the same Pixels_, carrying the drawing settings across through AssignSettings.
 */
#include "bitmap.h"

#include <zel/platform/exception.h>
#include <zel/platform/recordingcanvas.h>

#include <algorithm>
#include <string>

namespace zel {

namespace {
constexpr std::uint32_t WhitePixel = 0xFFFFFF;
}

// Pixels_ is declared before Canvas_, so it is already constructed when the canvas is built over
// it.
Bitmap::Bitmap() : Canvas_(std::make_unique<zel::Canvas>(Pixels_)) { Canvas_->SetPixelFormat(Format_); }

Bitmap::Bitmap(int W, int H) : Bitmap() { SetSize(W, H); }

Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int W, int H) {
    W = std::max(W, 0);
    H = std::max(H, 0);
    // Same size is a no-op, so existing pixels are not rebuilt.
    if (W == Width() && H == Height()) return;
    // The product is taken in 64 bits so that e.g. 100000 x 100000 cannot overflow int.
    if (std::int64_t{W} * H > MaxImagePixels)
        throw Exception("Bitmap: " + std::to_string(W) + " x " + std::to_string(H) +
                        " pixels exceed the limit of " + std::to_string(MaxImagePixels));
    PixelBuffer Next(W, H, WhitePixel);
    // Only the overlap is copied row by row; e.g. 4x3 to 2x5 copies 2 columns of 3 rows and leaves
    // the rest white.
    const int CW = std::min(W, Width()), CH = std::min(H, Height());
    for (int y = 0; y < CH; ++y)
        std::copy_n(Pixels_.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * Width(), CW,
                    Next.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * W);
    // Pixels_ is replaced only after every step succeeded, so a throw leaves the bitmap unchanged.
    Pixels_ = std::move(Next);
}

void Bitmap::SetPixelFormat(PixelDepth F) {
    Format_ = F;
    Canvas_->SetPixelFormat(F);
    // Bits24 and formats ordered after it keep their pixels as they are.
    if (F >= PixelDepth::Bits24) return;
    std::uint32_t LastIn = WhitePixel, LastOut = QuantizePixel(F, WhitePixel);
    for (std::uint32_t& P : Pixels_.Pixels) {
        // The last conversion is cached, so a run of equal pixels is quantised once.
        if (P != LastIn) {
            LastIn = P;
            LastOut = QuantizePixel(F, P);
        }
        P = LastOut;
    }
}

void Bitmap::LoadFromFile(const std::string& FileName) {
    PixelDepth F = PixelDepth::Bits24;
    PixelBuffer P = LoadImageFromFile(FileName, &F);
    // Pixels_ and the format change only after the load returned without throwing.
    Pixels_ = std::move(P);
    Format_ = F;
    Canvas_->SetPixelFormat(F);
}

void Bitmap::LoadFromStream(Stream& Source) {
    PixelDepth F = PixelDepth::Bits24;
    PixelBuffer P = LoadImageFromStream(Source, &F);
    Pixels_ = std::move(P);
    Format_ = F;
    Canvas_->SetPixelFormat(F);
}

void Bitmap::SaveToFile(const std::string& FileName) const { SaveToFile(FileName, ImageFileFormat::Bmp); }

void Bitmap::SaveToFile(const std::string& FileName, ImageFileFormat Format, int Quality) const {
    SaveImageToFile(Pixels_, FileName, Format, Format_, Quality);
}

void Bitmap::SaveToStream(Stream& Dest) const { SaveBmp(Pixels_, Format_, Dest); }

void Bitmap::Assign(const Persistent& Source) {
    const auto* B = dynamic_cast<const Bitmap*>(&Source);
    if (!B) {
        Persistent::Assign(Source);
        return;
    }
    // Assigning a bitmap to itself changes nothing.
    if (B == this) return;
    Pixels_ = B->Pixels_;
    Format_ = B->Format_;
    Canvas_->SetPixelFormat(Format_);
}

RecordingCanvas& Bitmap::StartRecording() {
    // While already recording, the existing recording canvas is returned and no new one is made.
    if (RecordingCanvas* current = Recording()) return *current;
    auto recording = std::make_unique<RecordingCanvas>(Pixels_);
    recording->AssignSettings(*Canvas_);
    RecordingCanvas& result = *recording;
    // The previous canvas is destroyed here, which is why references to it become invalid.
    Canvas_ = std::move(recording);
    return result;
}

void Bitmap::StopRecording() {
    if (!Recording()) return;
    auto plain = std::make_unique<zel::Canvas>(Pixels_);
    plain->AssignSettings(*Canvas_);
    Canvas_ = std::move(plain);
}

RecordingCanvas* Bitmap::Recording() {
    return dynamic_cast<RecordingCanvas*>(Canvas_.get());
}

} // namespace zel
