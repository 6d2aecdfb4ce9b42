// Brush: how a canvas fills areas.
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/component.h>

#include <cstdint>

namespace zel {

// BrushStyle::Solid fills with the colour; BrushStyle::Clear leaves the area as it is.
enum class BrushStyle : std::uint8_t { Solid, Clear };

class Brush : public Persistent {
public:
    Brush() = default;

    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    BrushStyle Style() const { return Style_; }
    void SetStyle(BrushStyle S);

    // Copies colour and style from another Brush (then OnChange, when any setting differed).
    void Assign(const Persistent& Source) override;

    // Called after a setting really changed (setting a value it already has raises nothing).
    NotifyEvent OnChange;

private:
    void Changed() { CallEvent(OnChange, this); }

    TColor Color_ = clWhite;
    BrushStyle Style_ = BrushStyle::Solid;
};

} // namespace zel
