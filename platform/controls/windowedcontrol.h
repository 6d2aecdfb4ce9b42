// WindowedControl: a control with children (composed on its surface in z-order) and keyboard
// focus.
#pragma once

#include <zel/platform/control.h>

#include <vector>

namespace zel {

// A control with children and keyboard focus.
class WindowedControl : public Control {
public:
    explicit WindowedControl(Component* AOwner = nullptr) : Control(AOwner) {}
    // Leaves its parent first, then lets its children go (they keep living without a parent).
    ~WindowedControl() override;

    // Children in z-order: index 0 is at the bottom.
    int ControlCount() const { return static_cast<int>(Children_.size()); }
    // The child at Index, or nullptr when out of range.
    Control* Controls(int Index) const;
    // Moves Child to the top or the bottom of the z-order (and recomposes).
    void BringToFront(Control* Child);
    void SendToBack(Control* Child);

    // The topmost visible, enabled control at (X, Y) (own coordinates) among the descendants,
    // or this control when none is; nullptr outside the client area.
    Control* ControlAtPos(int X, int Y);

    // Makes this control the focused one of its form.
    void SetFocus();
    bool Focused() const;

protected:
    void PaintArea(Canvas& C, const Rect& Area) override;
    // Repaints Area of the surface from Paint and the children's surfaces, then lets the parent
    // recompose that area (nothing while loading).
    void Recompose(const Rect& Area);

private:
    friend class Control;
    std::vector<Control*> Children_;
};

} // namespace zel
