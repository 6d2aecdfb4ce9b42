/*
 * Implements Control: setters store bounds, visibility, colour and parent, then repaint the
 * control's own surface and ask the parent to recompose the affected rectangle, doing neither
 * while loading. Painting goes through PaintArea, which clips to the area, copies the font and
 * calls the virtual Paint; PaintSurface first resizes the surface when the size changed. SetParent
 * and LeaveParent keep Parent_ and the parent's Children_ list in step, and tell the form so it
 * can drop focus or capture. The input handlers only raise their events through CallEvent.
 */
#include <zel/platform/control.h>
#include <zel/platform/exception.h>
#include <zel/platform/form.h>
#include <zel/platform/windowedcontrol.h>

#include "detail/rects.h"

#include <algorithm>

namespace zel {

using detail::Intersect;
using detail::IsEmpty;
using detail::Union;

// --- Control ---

Control::Control(Component* AOwner) : Component(AOwner) {
    // Any font change repaints the control; the lambda captures this, so the destructor clears it
    // before the control goes.
    Font_.OnChange = [this](Object*) { Repaint(); };
}

Control::~Control() {
    Font_.OnChange = nullptr;
    LeaveParent(true);
}

void Control::LeaveParent(bool Redraw) {
    WindowedControl* p = Parent_;
    if (!p) return;
    // The form is told before the control leaves the list, while ParentForm can still walk up
    // through the old parent.
    if (Form* f = ParentForm()) f->ControlRemoved(this);
    auto& list = p->Children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    Parent_ = nullptr;
    if (Redraw && Visible_) p->Recompose(BoundsRect());
}

void Control::SetParent(WindowedControl* AParent) {
    if (AParent == Parent_) return;
    // Walks up from the new parent; meeting this control means the new parent is this control or
    // one of its descendants, which would make a cycle.
    for (const Control* c = AParent; c; c = c->Parent_)
        if (c == this) throw Exception(ComponentMessage("a control cannot be its own parent"));
    LeaveParent(true);
    if (!AParent) return;
    AParent->Children_.push_back(this);
    Parent_ = AParent;
    if (Visible_) AParent->Recompose(BoundsRect());
}

void Control::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // Negative sizes are clamped before the comparison, so setting a width of -5 on a control of
    // width 0 changes nothing.
    if (ALeft == Left_ && ATop == Top_ && AWidth == Width_ && AHeight == Height_) return;
    const Rect old = BoundsRect();
    const bool resized = AWidth != Width_ || AHeight != Height_;
    Left_ = ALeft;
    Top_ = ATop;
    Width_ = AWidth;
    Height_ = AHeight;
    // While loading, only the values are stored; Loaded repaints once, and an oversized surface
    // throws there.
    if (Loading()) return;
    if (resized) {
        try {
            PaintSurface();
        } catch (...) {
            // A surface beyond the pixel limit: the control keeps its former bounds.
            Left_ = old.Left;
            Top_ = old.Top;
            Width_ = old.Width();
            Height_ = old.Height();
            throw;
        }
    }
    // Union covers both places: moving a 10 x 10 control from (0,0) to (20,0) recomposes
    // (0,0)-(30,10).
    if (Parent_ && Visible_) Parent_->Recompose(Union(old, BoundsRect()));
}

void Control::SetVisible(bool V) {
    if (V == Visible_) return;
    Visible_ = V;
    if (!Loading() && Parent_) Parent_->Recompose(BoundsRect());
}

void Control::SetEnabled(bool E) {
    if (E == Enabled_) return;
    Enabled_ = E;
    Repaint();
}

void Control::SetColor(TColor C) {
    if (C == Color_) return;
    Color_ = C;
    Repaint();
}

void Control::PaintSurface() {
    if (Surface_.Width() != Width_ || Surface_.Height() != Height_) Surface_.SetSize(Width_, Height_);
    PaintArea(Surface_.Canvas(), ClientRect());
}

void Control::Repaint() {
    if (Loading()) return;
    PaintSurface();
    if (Parent_ && Visible_) Parent_->Recompose(BoundsRect());
}

void Control::PaintInto(Bitmap& Dest) {
    Dest.SetSize(Width_, Height_);
    PaintArea(Dest.Canvas(), ClientRect());
}

void Control::PaintArea(Canvas& C, const Rect& Area) {
    C.SetClipRect(Intersect(Area, ClientRect()));
    C.Font().Assign(Font_);
    Paint(C);
    C.ResetClipRect();
}

void Control::Paint(Canvas& C) {
    C.Brush().SetColor(PaintColor());
    C.Brush().SetStyle(BrushStyle::Solid);
    C.FillRect(ClientRect());
}

Point Control::OriginInRoot() const {
    Point p;
    for (const Control* c = this; c->Parent_; c = c->Parent_) {
        p.X += c->Left_;
        p.Y += c->Top_;
    }
    return p;
}

Form* Control::ParentForm() const {
    const Control* root = this;
    while (root->Parent_) root = root->Parent_;
    return dynamic_cast<Form*>(const_cast<Control*>(root));
}

void Control::Loaded() {
    Component::Loaded();
    Repaint();
}

void Control::MouseDown(MouseButton Button, KeyModifiers Shift, int X, int Y) {
    CallEvent(OnMouseDown, this, Button, Shift, X, Y);
}

void Control::MouseMove(KeyModifiers Shift, int X, int Y) { CallEvent(OnMouseMove, this, Shift, X, Y); }

void Control::MouseUp(MouseButton Button, KeyModifiers Shift, int X, int Y) {
    CallEvent(OnMouseUp, this, Button, Shift, X, Y);
}

void Control::Click() { CallEvent(OnClick, this); }

void Control::KeyDown(int& Key, KeyModifiers Shift) { CallEvent(OnKeyDown, this, Key, Shift); }

void Control::KeyUp(int& Key, KeyModifiers Shift) { CallEvent(OnKeyUp, this, Key, Shift); }

void Control::KeyPress(char& Key) { CallEvent(OnKeyPress, this, Key); }

} // namespace zel
