/*
 * Routes a form's input to its controls. Mouse events go to the captured control or to the control
 * under the point (the form itself when there is none), with coordinates converted into the
 * target's own. Key events go to the focused control when it is visible and enabled, and otherwise
 * to the form. ControlRemoved clears Capture_ and Focused_ when they lie in a removed subtree.
 */
#include <zel/platform/form.h>

namespace zel {

namespace {

// True when C is Ancestor or lies inside it.
bool IsWithin(const Control* C, const Control* Ancestor) {
    for (; C; C = C->Parent())
        if (C == Ancestor) return true;
    return false;
}

} // namespace

void Form::ControlRemoved(const Control* C) {
    // IsWithin makes removing a parent also clear focus or capture held by any of its descendants.
    if (IsWithin(Focused_, C)) Focused_ = nullptr;
    if (IsWithin(Capture_, C)) Capture_ = nullptr;
}

Point Form::ToControl(const Control* Target, int X, int Y) const {
    // Target is this form or lies on it: subtract the offsets up to the form.
    for (const Control* c = Target; c && c != this; c = c->Parent()) {
        X -= c->Left();
        Y -= c->Top();
    }
    return {X, Y};
}

void Form::MouseDown(MouseButton Button, KeyModifiers Shift, int X, int Y) {
    // A press captures its target, so later moves and the release go to it even outside its
    // bounds.
    Control* target = Capture_ ? Capture_ : ControlAtPos(X, Y);
    if (!target) target = this;
    Capture_ = target;
    const Point p = ToControl(target, X, Y);
    // For itself the form calls the base handler directly, since its own override would route the
    // event again.
    if (target == this)
        Control::MouseDown(Button, Shift, p.X, p.Y);
    else
        target->MouseDown(Button, Shift, p.X, p.Y);
}

void Form::MouseMove(KeyModifiers Shift, int X, int Y) {
    Control* target = Capture_ ? Capture_ : ControlAtPos(X, Y);
    if (!target) target = this;
    const Point p = ToControl(target, X, Y);
    if (target == this)
        Control::MouseMove(Shift, p.X, p.Y);
    else
        target->MouseMove(Shift, p.X, p.Y);
}

void Form::MouseUp(MouseButton Button, KeyModifiers Shift, int X, int Y) {
    const bool captured = Capture_ != nullptr;
    Control* under = ControlAtPos(X, Y);
    Control* target = captured ? Capture_ : (under ? under : this);
    // Capture_ doubles as the guard: it is cleared when the target goes during Click.
    Capture_ = target;
    const Point p = ToControl(target, X, Y);
    // A click needs a captured press, the left button, and a release over the same control that
    // was pressed.
    if (captured && Button == MouseButton::Left && under == target) {
        if (target == this)
            Control::Click();
        else
            target->Click();
    }
    // If Click removed the target, ControlRemoved cleared Capture_, so MouseUp is skipped.
    if (Capture_ != target) return;
    Capture_ = nullptr;
    if (target == this)
        Control::MouseUp(Button, Shift, p.X, p.Y);
    else
        target->MouseUp(Button, Shift, p.X, p.Y);
}

Control* Form::KeyTarget() const {
    if (Focused_ && Focused_->Visible() && Focused_->Enabled()) return Focused_;
    return nullptr;
}

void Form::KeyDown(int& Key, KeyModifiers Shift) {
    if (Control* t = KeyTarget())
        t->KeyDown(Key, Shift);
    else
        Control::KeyDown(Key, Shift);
}

void Form::KeyUp(int& Key, KeyModifiers Shift) {
    if (Control* t = KeyTarget())
        t->KeyUp(Key, Shift);
    else
        Control::KeyUp(Key, Shift);
}

void Form::KeyPress(char& Key) {
    if (Control* t = KeyTarget())
        t->KeyPress(Key);
    else
        Control::KeyPress(Key);
}

} // namespace zel
