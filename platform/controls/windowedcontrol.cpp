/*
 * Keeps a windowed control's children in z-order, with the back of Children_ on top, finds the
 * control under a point, records keyboard focus on the owning form, and composes the children's
 * surfaces onto its own surface. Recompose repaints one area, then passes that area up to a
 * visible parent, moved into the parent's coordinates, so a change climbs step by step to the
 * form's picture.
 */
#include <zel/platform/form.h>
#include <zel/platform/windowedcontrol.h>

#include "detail/rects.h"

#include <algorithm>

namespace zel {

using detail::Intersect;
using detail::IsEmpty;
using detail::Offset;

WindowedControl::~WindowedControl() {
    // Leave the parent while the children still hang below, so that the form can forget focus
    // and capture held inside this control.
    LeaveParent(true);
    // Children are only unlinked, not deleted, so none keeps a pointer to this destroyed control.
    for (Control* c : Children_) c->Parent_ = nullptr;
    Children_.clear();
}

Control* WindowedControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) return nullptr;
    return Children_[static_cast<std::size_t>(Index)];
}

void WindowedControl::BringToFront(Control* Child) {
    auto it = std::find(Children_.begin(), Children_.end(), Child);
    if (it == Children_.end()) return;
    Children_.erase(it);
    Children_.push_back(Child);
    // A hidden child adds nothing to the picture, so moving it needs no recompose.
    if (Child->Visible_) Recompose(Child->BoundsRect());
}

void WindowedControl::SendToBack(Control* Child) {
    auto it = std::find(Children_.begin(), Children_.end(), Child);
    if (it == Children_.end()) return;
    Children_.erase(it);
    Children_.insert(Children_.begin(), Child);
    if (Child->Visible_) Recompose(Child->BoundsRect());
}

Control* WindowedControl::ControlAtPos(int X, int Y) {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return nullptr;
    for (auto it = Children_.rbegin(); it != Children_.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible_ || !c->Enabled_) continue;
        if (X < c->Left_ || Y < c->Top_ || X >= c->Left_ + c->Width_ || Y >= c->Top_ + c->Height_) continue;
        // Descends in the child's coordinates: a child at Left 10, Top 5 gets the point (12, 7) as
        // (2, 2). It returns itself when none of its own children is hit.
        if (auto* w = dynamic_cast<WindowedControl*>(c)) return w->ControlAtPos(X - c->Left_, Y - c->Top_);
        return c;
    }
    // Inside the client area but over no visible, enabled child.
    return this;
}

void WindowedControl::SetFocus() {
    Form* f = ParentForm();
    if (!f) return;
    // The form stores its own focus as nullptr, which is what ActiveControl reports.
    f->Focused_ = f == this ? nullptr : this;
}

bool WindowedControl::Focused() const {
    const Form* f = ParentForm();
    if (!f) return false;
    return f == this ? f->Focused_ == nullptr : f->Focused_ == this;
}

void WindowedControl::PaintArea(Canvas& C, const Rect& Area) {
    const Rect area = Intersect(Area, ClientRect());
    Control::PaintArea(C, area);
    const RasterOp mode = C.CopyMode();
    // Child surfaces are always copied plainly, whatever mode the caller set; the mode is restored
    // below.
    C.SetCopyMode(RasterOp::Copy);
    for (Control* c : Children_) {
        if (!c->Visible_) continue;
        const Rect r = Intersect(area, c->BoundsRect());
        if (IsEmpty(r)) continue;
        C.SetClipRect(r);
        C.Draw(c->Left_, c->Top_, c->Surface_);
    }
    C.SetCopyMode(mode);
    C.ResetClipRect();
}

void WindowedControl::Recompose(const Rect& Area) {
    if (Loading()) return;
    const Rect area = Intersect(Area, ClientRect());
    if (IsEmpty(area)) return;
    // When the size of the surface no longer matches the control, the whole surface is repainted
    // instead of patching one area.
    if (Surface().Width() != Width() || Surface().Height() != Height()) {
        Repaint();
        return;
    }
    PaintArea(Surface().Canvas(), area);
    if (Parent() && Visible()) Parent()->Recompose(Offset(area, Left(), Top()));
}

} // namespace zel
