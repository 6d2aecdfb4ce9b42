// Brush: how a canvas fills areas.
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/component.h>

#include <cstdint>

namespace zel {

// bsSolid fills with the colour; bsClear leaves the area as it is.
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

class Brush : public Persistent {
public:
    Brush() = default;

    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    TBrushStyle Style() const { return Style_; }
    void SetStyle(TBrushStyle S);

    // Copies colour and style from another Brush (then OnChange).
    void Assign(const Persistent& Source) override;

    // Called after every change of a setting.
    NotifyEvent OnChange;

private:
    void Changed() { CallEvent(OnChange, this); }

    TColor Color_ = clWhite;
    TBrushStyle Style_ = bsSolid;
};

} // namespace zel
