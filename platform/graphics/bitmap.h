// Bitmap: an image in memory with a canvas to draw on it.
//
// Pixels are always kept as 32-bit xRGB (PixelBuffer). The pixel format decides how colours drawn
// into the bitmap are quantised (see QuantizePixel in canvas.h: 15/16 bit to 5 or 6 bits per
// channel, 8 bit to the 3-3-2 colour cube, 4 bit to the 16 StandardColors) and how the bitmap is
// saved. Changing the format to a smaller one quantises the pixels already there.
//
// Images load from BMP, PNG and JPEG files, the format told by the content (imagecodecs.h).
#pragma once

#include <zel/platform/canvas.h>
#include <zel/platform/component.h>
#include <zel/platform/imagecodecs.h>
#include <zel/platform/pixelbuffer.h>

#include <memory>
#include <string>

namespace zel {

class RecordingCanvas;

class Bitmap : public Persistent {
public:
    // An empty bitmap (0 x 0), PixelDepth::Bits24.
    Bitmap();
    // A W x H bitmap, white, PixelDepth::Bits24 (see SetSize).
    Bitmap(int W, int H);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() override;

    int Width() const { return Pixels_.Width; }
    int Height() const { return Pixels_.Height; }
    // Changes the size, keeping the pixels of the area both sizes share; new pixels are white.
    // Negative sizes count as 0. More than MaxImagePixels pixels throws Exception
    // "Bitmap: W x H pixels exceed the limit of 67108864" and leaves the bitmap unchanged.
    void SetSize(int W, int H);
    void SetWidth(int W) { SetSize(W, Height()); }
    void SetHeight(int H) { SetSize(Width(), H); }
    bool Empty() const { return Width() == 0 || Height() == 0; }

    PixelDepth PixelFormat() const { return Format_; }
    void SetPixelFormat(PixelDepth F);

    // The canvas drawing into this bitmap (created with it, owned by it).
    zel::Canvas& Canvas() { return *Canvas_; }

    // The recording hook: replaces the bitmap's canvas by a RecordingCanvas over the same pixels
    // with the same drawing state, so that everything painted into this bitmap from now on (by a
    // control painting its surface, for instance) is logged as well as drawn; returns it.
    // StopRecording puts a plain canvas back (the drawing state carried over). References to the
    // previous canvas become invalid at either call; use Canvas() afterwards.
    RecordingCanvas& StartRecording();
    void StopRecording();
    // The recording canvas while recording, else nullptr.
    RecordingCanvas* Recording();
    // The pixels. Code writing them directly keeps them quantised to the pixel format.
    PixelBuffer& Pixels() { return Pixels_; }
    const PixelBuffer& Pixels() const { return Pixels_; }

    // Replaces size and pixels by the image in the file (BMP, PNG or JPEG by content); the pixel
    // format becomes the file's depth (see DecodeImage). The pixels are kept as the file has them.
    // Throws EImageError for a file that is not a readable image, EIOError when it cannot be read;
    // the bitmap is unchanged then.
    void LoadFromFile(const std::string& FileName);
    // The same from the stream's position to its end.
    void LoadFromStream(Stream& Source);
    // Writes a BMP file at the bitmap's pixel format. Throws EImageError for an empty bitmap,
    // EIOError when the file cannot be written.
    void SaveToFile(const std::string& FileName) const;
    // Writes FileName in Format (BMP at the pixel format, PNG, or JPEG with Quality 1..100).
    void SaveToFile(const std::string& FileName, ImageFileFormat Format, int Quality = 75) const;
    // Writes a BMP image at the pixel format into the stream.
    void SaveToStream(Stream& Dest) const;

    // Copies size, pixel format and pixels from another Bitmap (the canvas settings stay).
    void Assign(const Persistent& Source) override;

private:
    PixelBuffer Pixels_;
    PixelDepth Format_ = PixelDepth::Bits24;
    std::unique_ptr<zel::Canvas> Canvas_;
};

} // namespace zel
