// Pen, Brush and Font: plain settings with change notification.
#include "brush.h"
#include "font.h"
#include "pen.h"

#include <zel/platform/types.h>

namespace zel {

void Pen::SetColor(TColor C) { if (SetIfChanged(Color_, C)) Changed(); }
// Widths below 1 are stored as 1, so SetWidth(0) after SetWidth(1) changes nothing and notifies
// nothing.
void Pen::SetWidth(int W) { if (SetIfChanged(Width_, W < 1 ? 1 : W)) Changed(); }
void Pen::SetStyle(PenStyle S) { if (SetIfChanged(Style_, S)) Changed(); }
void Pen::SetMode(PenMode M) { if (SetIfChanged(Mode_, M)) Changed(); }

void Pen::Assign(const Persistent& Source) {
    const auto* P = dynamic_cast<const Pen*>(&Source);
    // Any other Persistent goes to the base class's Assign.
    if (!P) {
        Persistent::Assign(Source);
        return;
    }
    bool Any = SetIfChanged(Color_, P->Color_);
    // SetIfChanged stands left of || so it runs for every field; all fields are copied first and
    // Changed runs at most once, after the last.
    Any = SetIfChanged(Width_, P->Width_) || Any;
    Any = SetIfChanged(Style_, P->Style_) || Any;
    Any = SetIfChanged(Mode_, P->Mode_) || Any;
    if (Any) Changed();
}

void Brush::SetColor(TColor C) { if (SetIfChanged(Color_, C)) Changed(); }
void Brush::SetStyle(BrushStyle S) { if (SetIfChanged(Style_, S)) Changed(); }

void Brush::Assign(const Persistent& Source) {
    const auto* B = dynamic_cast<const Brush*>(&Source);
    if (!B) {
        Persistent::Assign(Source);
        return;
    }
    bool Any = SetIfChanged(Color_, B->Color_);
    Any = SetIfChanged(Style_, B->Style_) || Any;
    if (Any) Changed();
}

void Font::SetName(const std::string& N) { if (SetIfChanged(Name_, N)) Changed(); }
// The value is clamped before comparing: SetSize(0) stores 1, SetSize(5000) stores 1000, and
// notifies only if that stored value differs.
void Font::SetSize(int S) { if (SetIfChanged(Size_, S < 1 ? 1 : (S > 1000 ? 1000 : S))) Changed(); }
void Font::SetColor(TColor C) { if (SetIfChanged(Color_, C)) Changed(); }
void Font::SetStyle(TFontStyles S) { if (SetIfChanged(Style_, S)) Changed(); }
void Font::SetOrientation(int O) { if (SetIfChanged(Orientation_, O)) Changed(); }

void Font::Assign(const Persistent& Source) {
    const auto* F = dynamic_cast<const Font*>(&Source);
    if (!F) {
        Persistent::Assign(Source);
        return;
    }
    bool Any = SetIfChanged(Name_, F->Name_);
    Any = SetIfChanged(Size_, F->Size_) || Any;
    Any = SetIfChanged(Color_, F->Color_) || Any;
    Any = SetIfChanged(Style_, F->Style_) || Any;
    Any = SetIfChanged(Orientation_, F->Orientation_) || Any;
    if (Any) Changed();
}

} // namespace zel
