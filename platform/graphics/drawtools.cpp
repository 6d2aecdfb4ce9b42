// Pen, Brush and Font: plain settings with change notification.
#include "brush.h"
#include "font.h"
#include "pen.h"

namespace zel {

namespace {

// Stores Value and reports whether the field really changed: a setter raises the change event
// only then, so that assigning the same value does not repaint a control.
template <class T>
bool Store(T& Field, const T& Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

} // namespace

void Pen::SetColor(TColor C) { if (Store(Color_, C)) Changed(); }
void Pen::SetWidth(int W) { if (Store(Width_, W < 1 ? 1 : W)) Changed(); }
void Pen::SetStyle(PenStyle S) { if (Store(Style_, S)) Changed(); }
void Pen::SetMode(PenMode M) { if (Store(Mode_, M)) Changed(); }

void Pen::Assign(const Persistent& Source) {
    const auto* P = dynamic_cast<const Pen*>(&Source);
    if (!P) {
        Persistent::Assign(Source);
        return;
    }
    bool Any = Store(Color_, P->Color_);
    Any = Store(Width_, P->Width_) || Any;
    Any = Store(Style_, P->Style_) || Any;
    Any = Store(Mode_, P->Mode_) || Any;
    if (Any) Changed();
}

void Brush::SetColor(TColor C) { if (Store(Color_, C)) Changed(); }
void Brush::SetStyle(BrushStyle S) { if (Store(Style_, S)) Changed(); }

void Brush::Assign(const Persistent& Source) {
    const auto* B = dynamic_cast<const Brush*>(&Source);
    if (!B) {
        Persistent::Assign(Source);
        return;
    }
    bool Any = Store(Color_, B->Color_);
    Any = Store(Style_, B->Style_) || Any;
    if (Any) Changed();
}

void Font::SetName(const std::string& N) { if (Store(Name_, N)) Changed(); }
void Font::SetSize(int S) { if (Store(Size_, S < 1 ? 1 : (S > 1000 ? 1000 : S))) Changed(); }
void Font::SetColor(TColor C) { if (Store(Color_, C)) Changed(); }
void Font::SetStyle(TFontStyles S) { if (Store(Style_, S)) Changed(); }
void Font::SetOrientation(int O) { if (Store(Orientation_, O)) Changed(); }

void Font::Assign(const Persistent& Source) {
    const auto* F = dynamic_cast<const Font*>(&Source);
    if (!F) {
        Persistent::Assign(Source);
        return;
    }
    bool Any = Store(Name_, F->Name_);
    Any = Store(Size_, F->Size_) || Any;
    Any = Store(Color_, F->Color_) || Any;
    Any = Store(Style_, F->Style_) || Any;
    Any = Store(Orientation_, F->Orientation_) || Any;
    if (Any) Changed();
}

} // namespace zel
