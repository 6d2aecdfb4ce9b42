// Form: the top-level windowed control. Its surface is the composed picture of the window; input
// is injected into it (by tests now, by the window host later) and routed to its controls.
//
// Mouse events (X, Y in form coordinates) go to the topmost visible, enabled control under the
// point, translated into that control's coordinates, or to the form itself where no control is.
// A control that received MouseDown keeps the mouse (capture): the following MouseMove and MouseUp
// go to it until MouseUp. A left-button MouseUp over the control that got the MouseDown raises its
// Click first, then its MouseUp. Key events go to the focused control when it is visible and
// enabled, else to the form. A control deleted or taken off the form while it has the focus or
// the mouse loses it.
//
// The form's own handlers are the injection points; a form subclass overriding them must call
// them to keep the routing.
#pragma once

#include <zel/platform/windowedcontrol.h>

namespace zel {

class Form : public WindowedControl {
public:
    explicit Form(Component* AOwner = nullptr) : WindowedControl(AOwner) {}

    // The focused control (nullptr: the form itself).
    WindowedControl* ActiveControl() const { return Focused_; }
    // The control holding the mouse between MouseDown and MouseUp, or nullptr.
    Control* MouseCapture() const { return Capture_; }

    void MouseDown(MouseButton Button, KeyModifiers Shift, int X, int Y) override;
    void MouseMove(KeyModifiers Shift, int X, int Y) override;
    void MouseUp(MouseButton Button, KeyModifiers Shift, int X, int Y) override;
    void KeyDown(int& Key, KeyModifiers Shift) override;
    void KeyUp(int& Key, KeyModifiers Shift) override;
    void KeyPress(char& Key) override;

private:
    friend class Control;
    friend class WindowedControl;
    // Forgets focus and capture held by C or one of its descendants.
    void ControlRemoved(const Control* C);
    Control* KeyTarget() const;
    Point ToControl(const Control* Target, int X, int Y) const;

    WindowedControl* Focused_ = nullptr;
    Control* Capture_ = nullptr;
};

} // namespace zel
