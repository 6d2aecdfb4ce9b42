// Forms: injected mouse and keyboard input routed to controls, capture, click and focus.
#include <zel/platform/form.h>
#include <zel/platform/graphiccontrol.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

// Logs every event of the controls it is attached to as "<name>:<event>(args)".
struct EventLog {
    std::vector<std::string> Lines;

    // The name is read once, when Attach runs, and every logged line starts with it.
    void Attach(Control& C) {
        const std::string n = C.Name();
        C.OnMouseDown = [this, n](Object*, MouseButton B, KeyModifiers S, int X, int Y) {
            // The button is logged as an integer and the modifiers as bits, so a left press with
            // Shift logs "0,1" and a right press without modifiers logs "1,0".
            Lines.push_back(n + ":down(" + std::to_string(static_cast<int>(B)) + "," + std::to_string(S.bits()) + "," + std::to_string(X) +
                            "," + std::to_string(Y) + ")");
        };
        C.OnMouseMove = [this, n](Object*, KeyModifiers, int X, int Y) {
            Lines.push_back(n + ":move(" + std::to_string(X) + "," + std::to_string(Y) + ")");
        };
        C.OnMouseUp = [this, n](Object*, MouseButton, KeyModifiers, int X, int Y) {
            Lines.push_back(n + ":up(" + std::to_string(X) + "," + std::to_string(Y) + ")");
        };
        // Sender is compared with the control itself, so a wrong sender shows up in the logged
        // text.
        C.OnClick = [this, n, &C](Object* Sender) {
            Lines.push_back(n + ":click" + (Sender == &C ? "" : "(wrong sender)"));
        };
        C.OnKeyDown = [this, n](Object*, int& Key, KeyModifiers) {
            Lines.push_back(n + ":keydown(" + std::to_string(Key) + ")");
            // The key is zeroed so a test can check that a handler's change comes back to the
            // caller.
            Key = 0;
        };
        C.OnKeyPress = [this, n](Object*, char& Key) { Lines.push_back(n + ":press(" + std::string(1, Key) + ")"); };
        C.OnKeyUp = [this, n](Object*, int& Key, KeyModifiers) {
            Lines.push_back(n + ":keyup(" + std::to_string(Key) + ")");
        };
    }
    // Take hands back the log and leaves it empty for the next step.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

// A form 100 x 100 holding a panel P at (50, 50, 40 x 40) with a graphic control G at
// (10, 10, 10 x 10) inside it, and a windowed control W at (0, 0, 30 x 30).
struct Scene {
    Form F;
    WindowedControl* P;
    GraphicControl* G;
    WindowedControl* W;
    EventLog Log;

    Scene() {
        F.SetName("F");
        F.SetBounds(0, 0, 100, 100);
        // Rects are left, top, right, bottom, so P spans 50..89 on the form.
        P = Add<WindowedControl>("P", &F, {50, 50, 90, 90});
        G = Add<GraphicControl>("G", P, {10, 10, 20, 20});
        W = Add<WindowedControl>("W", &F, {0, 0, 30, 30});
        Log.Attach(F);
        Log.Attach(*P);
        Log.Attach(*G);
        Log.Attach(*W);
    }
    template <typename T>
    T* Add(const std::string& Name, WindowedControl* Parent, Rect R) {
        auto* c = new T(&F);
        c->SetName(Name);
        c->SetBoundsRect(R);
        c->SetParent(Parent);
        return c;
    }
};

TEST(FormTest, MouseReachesTheTopmostControlInItsCoordinates) {
    struct Case {
        int X, Y;
        std::string Expected;
    };
    // Coordinates arrive in the receiving control's space: (69, 65) minus P's origin 50 and G's
    // offset 10 gives (9, 5), and (30, 30) lies just past W, so F receives it.
    const std::vector<Case> cases = {
        {5, 7, "W:down(0,1,5,7)"},       {29, 29, "W:down(0,1,29,29)"}, {30, 30, "F:down(0,1,30,30)"},
        {55, 56, "P:down(0,1,5,6)"},     {60, 60, "G:down(0,1,0,0)"},   {69, 65, "G:down(0,1,9,5)"},
        {70, 70, "P:down(0,1,20,20)"},   {99, 99, "F:down(0,1,99,99)"},
    };
    Scene s;
    for (const Case& c : cases) {
        s.F.MouseDown(MouseButton::Left, {KeyModifier::Shift}, c.X, c.Y);
        s.F.MouseUp(MouseButton::Left, {KeyModifier::Shift}, c.X, c.Y);
        const auto lines = s.Log.Take();
        // A press and release on the same spot log down, click and up, which makes three lines.
        ASSERT_EQ(lines.size(), 3u) << c.Expected;
        EXPECT_EQ(lines[0], c.Expected);
    }
}

TEST(FormTest, AFormInsideAFormRoutesFromTheOuterOne) {
    Scene s;
    auto* inner = s.Add<Form>("I", s.P, {5, 5, 35, 35});
    auto* deep = s.Add<GraphicControl>("D", inner, {2, 3, 6, 6});
    s.Log.Attach(*deep);
    s.F.MouseDown(MouseButton::Left, {}, 58, 59);
    s.F.MouseUp(MouseButton::Left, {}, 58, 59);
    // The inner form starts at (55, 55) and deep at (57, 58), so (58, 59) arrives as (1, 1).
    EXPECT_EQ(s.Log.Take(), (std::vector<std::string>{"D:down(0,0,1,1)", "D:click", "D:up(1,1)"}));
}

TEST(FormTest, HiddenAndDisabledControlsLetTheMouseThrough) {
    Scene s;
    s.G->SetEnabled(false);
    s.F.MouseMove({}, 62, 63);
    s.W->SetVisible(false);
    s.F.MouseMove({}, 5, 5);
    s.P->SetEnabled(false);
    s.F.MouseMove({}, 62, 63);
    // Disabled G passes the move to P as (12, 13); hidden W passes it to F; with P disabled as
    // well, the move at (62, 63) reaches F.
    EXPECT_EQ(s.Log.Take(), (std::vector<std::string>{"P:move(12,13)", "F:move(5,5)", "F:move(62,63)"}));
}

TEST(FormTest, CaptureKeepsTheMouseAndClickNeedsBothEndsOnTheControl) {
    Scene s;
    s.F.MouseDown(MouseButton::Left, {}, 62, 62);
    s.F.MouseMove({KeyModifier::LeftButton}, 5, 5);       // over W, still to G
    s.F.MouseUp(MouseButton::Left, {}, 5, 5);        // no click: released elsewhere
    s.F.MouseMove({}, 5, 5);             // capture over: W
    s.F.MouseDown(MouseButton::Left, {}, 62, 62);
    s.F.MouseUp(MouseButton::Left, {}, 65, 61);      // click, then up
    s.F.MouseDown(MouseButton::Right, {}, 1, 1);
    s.F.MouseUp(MouseButton::Right, {}, 1, 1);       // right button: no click
    // While G holds the capture, a move over W still goes to G at 5 - 60 = -55. Releasing there
    // gives no click. (65, 61) is (5, 1) inside G, so the click comes before the up. A right press
    // logs button 1 and gives no click.
    EXPECT_EQ(s.Log.Take(),
              (std::vector<std::string>{"G:down(0,0,2,2)", "G:move(-55,-55)", "G:up(-55,-55)", "W:move(5,5)",
                                        "G:down(0,0,2,2)", "G:click", "G:up(5,1)", "W:down(1,0,1,1)", "W:up(1,1)"}));
    EXPECT_EQ(s.F.MouseCapture(), nullptr);
}

TEST(FormTest, AControlDeletedInItsOwnEventLosesCaptureAndFocusSafely) {
    Scene s;
    s.W->SetFocus();
    // W deletes itself during its own click, so the form must drop the capture and the focus
    // pointing at it; ControlCount falls from 2 to 1.
    s.W->OnClick = [&](Object*) { delete s.W; };
    s.F.MouseDown(MouseButton::Left, {}, 3, 3);
    s.F.MouseUp(MouseButton::Left, {}, 3, 3);
    EXPECT_EQ(s.F.MouseCapture(), nullptr);
    EXPECT_EQ(s.F.ActiveControl(), nullptr);
    EXPECT_EQ(s.F.ControlCount(), 1);
    s.Log.Take();
    s.F.MouseMove({}, 3, 3);
    EXPECT_EQ(s.Log.Take(), (std::vector<std::string>{"F:move(3,3)"}));
}

TEST(FormTest, KeysGoToTheFocusedControlOrTheForm) {
    Scene s;
    int key = 65;
    char ch = 'a';
    // With no control focused, the form gets the key.
    s.F.KeyDown(key, {});
    s.P->SetFocus();
    EXPECT_TRUE(s.P->Focused());
    EXPECT_FALSE(s.F.Focused());
    key = 66;
    s.F.KeyDown(key, {KeyModifier::Ctrl});
    EXPECT_EQ(key, 0);  // the handler's change comes back
    s.F.KeyPress(ch);
    key = 66;
    s.F.KeyUp(key, {});
    s.P->SetEnabled(false);
    // A disabled focused control does not receive the key, so the form does.
    s.F.KeyPress(ch);
    s.P->SetEnabled(true);
    s.W->SetFocus();
    s.P->SetParent(nullptr);  // not focused: W keeps the focus
    s.F.KeyPress(ch);
    // W now sits under P, which is off the form, so the focus falls back to the form.
    s.W->SetParent(s.P);      // taken off the form: focus returns to the form
    EXPECT_EQ(s.F.ActiveControl(), nullptr);
    EXPECT_TRUE(s.F.Focused());
    s.F.KeyPress(ch);
    EXPECT_EQ(s.Log.Take(), (std::vector<std::string>{"F:keydown(65)", "P:keydown(66)", "P:press(a)", "P:keyup(66)",
                                                      "F:press(a)", "W:press(a)", "F:press(a)"}));
    s.P->SetParent(&s.F);
}

} // namespace
} // namespace zel
