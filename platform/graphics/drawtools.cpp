// Pen, Brush and Font: plain settings with change notification.
#include "brush.h"
#include "font.h"
#include "pen.h"

namespace zel {

void Pen::SetColor(TColor C) { Color_ = C; Changed(); }
void Pen::SetWidth(int W) { Width_ = W < 1 ? 1 : W; Changed(); }
void Pen::SetStyle(PenStyle S) { Style_ = S; Changed(); }
void Pen::SetMode(PenMode M) { Mode_ = M; Changed(); }

void Pen::Assign(const Persistent& Source) {
    const auto* P = dynamic_cast<const Pen*>(&Source);
    if (!P) {
        Persistent::Assign(Source);
        return;
    }
    Color_ = P->Color_;
    Width_ = P->Width_;
    Style_ = P->Style_;
    Mode_ = P->Mode_;
    Changed();
}

void Brush::SetColor(TColor C) { Color_ = C; Changed(); }
void Brush::SetStyle(BrushStyle S) { Style_ = S; Changed(); }

void Brush::Assign(const Persistent& Source) {
    const auto* B = dynamic_cast<const Brush*>(&Source);
    if (!B) {
        Persistent::Assign(Source);
        return;
    }
    Color_ = B->Color_;
    Style_ = B->Style_;
    Changed();
}

void Font::SetName(const std::string& N) { Name_ = N; Changed(); }
void Font::SetSize(int S) { Size_ = S < 1 ? 1 : (S > 1000 ? 1000 : S); Changed(); }
void Font::SetColor(TColor C) { Color_ = C; Changed(); }
void Font::SetStyle(TFontStyles S) { Style_ = S; Changed(); }
void Font::SetOrientation(int O) { Orientation_ = O; Changed(); }

void Font::Assign(const Persistent& Source) {
    const auto* F = dynamic_cast<const Font*>(&Source);
    if (!F) {
        Persistent::Assign(Source);
        return;
    }
    Name_ = F->Name_;
    Size_ = F->Size_;
    Color_ = F->Color_;
    Style_ = F->Style_;
    Orientation_ = F->Orientation_;
    Changed();
}

} // namespace zel
