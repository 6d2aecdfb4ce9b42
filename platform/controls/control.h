// Control: the base of the visual controls, headless (bounds, colour, font, painting, input
// events). GraphicControl (graphiccontrol.h) is drawn on its parent; WindowedControl
// (windowedcontrol.h) has children and focus; Form (form.h) is the top-level window.
//
// Every control keeps a surface: a Bitmap of its size holding what it last painted. Repaint()
// paints synchronously: the control paints its surface (Paint, then, for a windowed control, its
// visible children in z-order, each clipped to its bounds), and its parent recomposes the area the
// control covers, up to the top-level form. So after any setter that repaints, the surfaces of the
// control and of all its ancestors show the new state. Graphic controls are opaque over their
// bounds: the parent copies their surface like a windowed child's.
//
// Parent links never own: a control is deleted by its owner (Component) or by whoever created it.
// Deleting a control takes it out of its parent's child list; deleting a parent leaves its children
// alive without a parent. Changing the parent leaves the old parent's list.
//
// The loading protocol: between BeginLoading() and Loaded() setters store their values without
// repainting; Loaded() ends the state and repaints once.
//
// Input arrives through a Form (form.h), which calls the protected handlers (MouseDown ...
// KeyPress) of the control under the point or of the focused control; the handlers raise the
// events when they are set, with the control as Sender.
#pragma once

#include <zel/platform/bitmap.h>
#include <zel/platform/canvas.h>
#include <zel/platform/colors.h>
#include <zel/platform/component.h>
#include <zel/platform/font.h>
#include <zel/platform/types.h>

#include <functional>
#include <string>

namespace zel {

class WindowedControl;
class Form;

// The mouse buttons.
enum class MouseButton : std::uint8_t { Left, Right, Middle };

// The keys and buttons held while an input event happens.
enum class KeyModifier : std::uint8_t { Shift, Alt, Ctrl, LeftButton, RightButton, MiddleButton, DoubleClick };
using KeyModifiers = FlagSet<KeyModifier>;

// Event types of the input events (X, Y in the control's own coordinates).
using MouseEvent = std::function<void(Object* Sender, MouseButton Button, KeyModifiers Shift, int X, int Y)>;
using MouseMoveEvent = std::function<void(Object* Sender, KeyModifiers Shift, int X, int Y)>;
using KeyEvent = std::function<void(Object* Sender, int& Key, KeyModifiers Shift)>;
using KeyPressEvent = std::function<void(Object* Sender, char& Key)>;

class Control : public Component {
public:
    // A control of size 0 x 0 at (0, 0), visible, enabled, colour clBtnFace, no parent.
    explicit Control(Component* AOwner = nullptr);
    // Leaves the parent (which recomposes the area the control covered).
    ~Control() override;

    // The parent, or nullptr. SetParent inserts the control on top of the new parent's children
    // and removes it from the old parent's list; both parents recompose. A parent that is this
    // control or one of its descendants throws Exception.
    WindowedControl* Parent() const { return Parent_; }
    void SetParent(WindowedControl* AParent);

    // Bounds in the parent's coordinates. Negative sizes count as 0.
    int Left() const { return Left_; }
    int Top() const { return Top_; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    void SetLeft(int L) { SetBounds(L, Top_, Width_, Height_); }
    void SetTop(int T) { SetBounds(Left_, T, Width_, Height_); }
    void SetWidth(int W) { SetBounds(Left_, Top_, W, Height_); }
    void SetHeight(int H) { SetBounds(Left_, Top_, Width_, H); }
    // Moves and sizes the control at once; the control repaints when its size changed and the
    // parent recomposes the old and the new area. A size whose surface would exceed
    // MaxImagePixels throws Exception and keeps the former bounds (while loading, Loaded throws).
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // (Left, Top, Left + Width, Top + Height).
    Rect BoundsRect() const { return {Left_, Top_, Left_ + Width_, Top_ + Height_}; }
    void SetBoundsRect(const Rect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // (0, 0, Width, Height).
    Rect ClientRect() const { return {0, 0, Width_, Height_}; }

    // Invisible controls still paint their surface but their parent leaves them out.
    bool Visible() const { return Visible_; }
    void SetVisible(bool V);
    // Disabled controls receive no routed input.
    bool Enabled() const { return Enabled_; }
    void SetEnabled(bool E);
    // The background colour (clDefault paints as clBtnFace).
    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    // The control's font; changing it repaints. SetFont copies Source.
    zel::Font& Font() { return Font_; }
    const zel::Font& Font() const { return Font_; }
    void SetFont(const zel::Font& Source) { Font_.Assign(Source); }
    // The screen cursor shown over the control (an id of the cursor table; 0 = default).
    int Cursor() const { return Cursor_; }
    void SetCursor(int C) { Cursor_ = C; }
    const std::string& Hint() const { return Hint_; }
    void SetHint(const std::string& H) { Hint_ = H; }

    // Paints the control into its surface now and lets the parent recompose (nothing while
    // loading). Invalidate is the same.
    void Repaint();
    void Invalidate() { Repaint(); }
    // What the control painted last (Width x Height once painted). Record its painting with
    // Surface().StartRecording().
    Bitmap& Surface() { return Surface_; }
    const Bitmap& Surface() const { return Surface_; }
    // Sizes Dest to the control and paints the control into it (children composed from their
    // surfaces), with or without a parent; Dest's canvas (a recording one, too) is used as is.
    void PaintInto(Bitmap& Dest);

    // The origin of the control in the coordinates of the top of its parent chain.
    Point OriginInRoot() const;
    // The top-level form this control lies on (itself for a form without parent), or nullptr.
    Form* ParentForm() const;

    // Ends loading and repaints.
    void Loaded() override;

    NotifyEvent OnClick;
    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;

protected:
    // The control's drawing into C, in its own coordinates (0, 0)-(Width, Height); C's font is
    // the control's font. The default fills the client area with Color.
    virtual void Paint(Canvas& C);
    // Paint plus (windowed controls) the children, clipped to Area.
    virtual void PaintArea(Canvas& C, const Rect& Area);

    // Input handlers; each raises its event when set.
    virtual void MouseDown(MouseButton Button, KeyModifiers Shift, int X, int Y);
    virtual void MouseMove(KeyModifiers Shift, int X, int Y);
    virtual void MouseUp(MouseButton Button, KeyModifiers Shift, int X, int Y);
    virtual void Click();
    virtual void KeyDown(int& Key, KeyModifiers Shift);
    virtual void KeyUp(int& Key, KeyModifiers Shift);
    virtual void KeyPress(char& Key);

    // Takes the control out of its parent (telling the form, recomposing the parent when Redraw).
    void LeaveParent(bool Redraw);
    // Resolves clDefault to the control's default colour.
    TColor PaintColor() const { return Color_ == clDefault ? clBtnFace : Color_; }

private:
    void PaintSurface();

    friend class WindowedControl;
    friend class Form;

    WindowedControl* Parent_ = nullptr;
    int Left_ = 0, Top_ = 0, Width_ = 0, Height_ = 0;
    bool Visible_ = true;
    bool Enabled_ = true;
    TColor Color_ = clBtnFace;
    zel::Font Font_;
    int Cursor_ = 0;
    std::string Hint_;
    Bitmap Surface_;
};

} // namespace zel
