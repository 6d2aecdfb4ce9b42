// Font: the face, size, colour, styles and rotation a canvas writes text with.
//
// Faces come from the library's own font set (see fonts.h): "Arial", "MS Sans Serif", "Tahoma",
// "Verdana" and "sans" draw with DejaVu Sans, "Times New Roman" and "serif" with DejaVu Serif,
// "Courier New", "Courier" and "monospace" with DejaVu Sans Mono; the DejaVu names themselves are
// known, and every other name draws with DejaVu Sans.
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/component.h>
#include <zel/platform/types.h>

#include <string>

namespace zel {

class Font : public Persistent {
public:
    Font() = default;

    const std::string& Name() const { return Name_; }
    void SetName(const std::string& N);
    // Size in points at 96 pixels per inch: the em is Size * 96 / 72 pixels. Values below 1 are
    // stored as 1, above 1000 as 1000.
    int Size() const { return Size_; }
    void SetSize(int S);
    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    TFontStyles Style() const { return Style_; }
    void SetStyle(TFontStyles S);
    // Rotation in tenths of a degree, counter-clockwise (900: text running upwards).
    int Orientation() const { return Orientation_; }
    void SetOrientation(int O);

    // The em size in pixels (Size * 96 / 72).
    double PixelSize() const { return Size_ * 96.0 / 72.0; }

    // Copies every setting from another Font (then OnChange, when any setting differed).
    void Assign(const Persistent& Source) override;

    // Called after a setting really changed (setting a value it already has raises nothing).
    NotifyEvent OnChange;

private:
    void Changed() { CallEvent(OnChange, this); }

    std::string Name_ = "MS Sans Serif";
    int Size_ = 8;
    TColor Color_ = clWindowText;
    TFontStyles Style_;
    int Orientation_ = 0;
};

} // namespace zel
