// Controls: parent links and ownership, painting into surfaces and bitmaps, composition of
// children, recording, the loading protocol.
#include <zel/platform/control.h>
#include <zel/platform/exception.h>
#include <zel/platform/form.h>
#include <zel/platform/graphiccontrol.h>
#include <zel/platform/recordingcanvas.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zel {
namespace {

// A control that paints a solid square far beyond its bounds, to show the clipping, and counts
// its paints.
class Block : public GraphicControl {
public:
    explicit Block(Component* AOwner = nullptr) : GraphicControl(AOwner) {}
    int Paints = 0;

protected:
    // Paint fills a square far larger than any block in these tests, so a pixel in the block's
    // colour outside its bounds would show that clipping failed. Paints counts each call, so tests
    // can tell exactly when a repaint happens.
    void Paint(Canvas& C) override {
        ++Paints;
        C.Brush().SetColor(Color());
        C.FillRect({-100, -100, 100, 100});
    }
};

class Panel : public WindowedControl {
public:
    explicit Panel(Component* AOwner = nullptr) : WindowedControl(AOwner) {}
    int Paints = 0;

protected:
    // Panel calls the base Paint after counting, so the windowed background and children are still
    // drawn as usual.
    void Paint(Canvas& C) override {
        ++Paints;
        WindowedControl::Paint(C);
    }
};

// The form owns the block and frees it, while the parent can be any windowed control. Ownership
// and parenting are separate links.
Block* MakeBlock(Form& F, WindowedControl* Parent, Rect R, TColor C) {
    auto* b = new Block(&F);
    b->SetColor(C);
    b->SetBoundsRect(R);
    b->SetParent(Parent);
    return b;
}

TEST(ControlTest, ParentLinksSurviveDeletionInEitherOrder) {
    // Both deletion orders run in one body; SCOPED_TRACE marks which iteration a failure belongs
    // to.
    for (const bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst);
        auto parent = std::make_unique<Panel>();
        auto child = std::make_unique<Block>();
        auto grand = std::make_unique<Panel>();
        child->SetParent(parent.get());
        grand->SetParent(parent.get());
        ASSERT_EQ(parent->ControlCount(), 2);
        if (parentFirst) {
            // Freeing the parent first must clear each child's Parent, or the children would keep
            // a dangling pointer.
            parent.reset();
            EXPECT_EQ(child->Parent(), nullptr);
            EXPECT_EQ(grand->Parent(), nullptr);
        } else {
            // Freeing a child must take it out of its parent's list, so grand moves down to index
            // 0.
            child.reset();
            EXPECT_EQ(parent->ControlCount(), 1);
            EXPECT_EQ(parent->Controls(0), grand.get());
        }
    }
}

TEST(ControlTest, OwnerDeletesItsControlsWhateverTheParents) {
    auto form = std::make_unique<Form>();
    auto* panel = new Panel(form.get());
    panel->SetParent(form.get());
    auto* inner = new Block(form.get());   // owned by the form, parented by the panel
    inner->SetParent(panel);
    auto* late = new Panel(form.get());    // created after its child's owner entry
    auto* early = new Block(form.get());
    // early is parented to late before late has a parent, so the chain is built from the bottom
    // up.
    early->SetParent(late);
    late->SetParent(panel);
    EXPECT_EQ(inner->ParentForm(), form.get());
    // No expectation follows: the test relies on the sanitizer reporting any freed control that is
    // still reached while the form frees its controls.
    form.reset();  // ASan reports any dangling link
}

TEST(ControlTest, SetParentMovesBetweenParentsAndRefusesCycles) {
    Panel a, b;
    Panel c;
    c.SetParent(&a);
    c.SetParent(&b);
    EXPECT_EQ(a.ControlCount(), 0);
    EXPECT_EQ(b.Controls(0), &c);
    // b under c would close a loop, since c is already b's child, and a control as its own parent
    // is refused too.
    EXPECT_THROW(b.SetParent(&c), Exception);
    EXPECT_THROW(c.SetParent(&c), Exception);
    c.SetParent(nullptr);
    EXPECT_EQ(b.ControlCount(), 0);
}

TEST(ControlTest, PaintToSizesTheBitmapWithOrWithoutParent) {
    Form form;
    form.SetBounds(0, 0, 30, 30);
    Control plain;
    plain.SetBounds(5, 6, 4, 3);
    plain.SetColor(clRed);
    for (const bool parented : {false, true}) {
        SCOPED_TRACE(parented);
        if (parented) plain.SetParent(&form);
        Bitmap bmp(50, 50);
        // PaintInto resizes the 50 x 50 bitmap to the control's 4 x 3 size and paints it at the
        // origin, not at its (5, 6) position, whether or not it has a parent.
        plain.PaintInto(bmp);
        ASSERT_EQ(bmp.Width(), 4);
        ASSERT_EQ(bmp.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(bmp.Canvas().Pixel(x, y), clRed);
        // The control's own surface holds the same paint; (3, 2) is its bottom-right pixel.
        EXPECT_EQ(plain.Surface().Canvas().Pixel(3, 2), clRed);
    }
    // clDefault paints as the button face.
    plain.SetColor(clDefault);
    Bitmap bmp;
    plain.PaintInto(bmp);
    EXPECT_EQ(bmp.Canvas().Pixel(0, 0), ResolveColor(clBtnFace));
}

TEST(ControlTest, ChildrenComposeInZOrderClippedToTheirBounds) {
    Form form;
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 24, 24);
    // Rects are left, top, right, bottom with the right and bottom edges excluded, so a covers
    // 2..9 and b covers 6..13, on top because it was parented later. SetBounds instead takes a
    // width and height, so the panel spans 16..21.
    Block* a = MakeBlock(form, &form, {2, 2, 10, 10}, clRed);
    Block* b = MakeBlock(form, &form, {6, 6, 14, 14}, clBlue);
    auto* panel = new Panel(&form);
    panel->SetColor(clYellow);
    panel->SetBounds(16, 16, 6, 6);
    panel->SetParent(&form);
    // The lime block spans -2..1 in panel coordinates; only 0..1 is visible, which is 16..17 on
    // the form, and (15, 15) stays white.
    MakeBlock(form, panel, {-2, -2, 2, 2}, clLime);  // sticks out of the panel's top-left

    struct Probe {
        int X, Y;
        TColor Expected;
    };
    auto check = [&](const std::vector<Probe>& Probes) {
        const Canvas& c = form.Surface().Canvas();
        for (const Probe& p : Probes) EXPECT_EQ(c.Pixel(p.X, p.Y), p.Expected) << p.X << "," << p.Y;
    };
    check({{1, 1, clWhite}, {3, 3, clRed}, {7, 7, clBlue}, {13, 13, clBlue}, {14, 14, clWhite},
           {10, 3, clWhite}, {15, 15, clWhite}, {16, 16, clLime}, {17, 17, clLime}, {18, 18, clYellow},
           {21, 21, clYellow}, {22, 22, clWhite}});

    // With a in front, the overlap 6..9 turns red, while (10, 10) lies only in b.
    form.BringToFront(a);
    check({{7, 7, clRed}, {9, 9, clRed}, {10, 10, clBlue}});
    b->SetColor(clGreen);  // repaints at once, under a
    check({{7, 7, clRed}, {12, 12, clGreen}});
    a->SetVisible(false);
    check({{3, 3, clWhite}, {7, 7, clGreen}});
    b->SetBounds(0, 0, 2, 2);
    // b now spans 0..1; (2, 2) going white shows that its old area was repainted.
    check({{1, 1, clGreen}, {7, 7, clWhite}, {2, 2, clWhite}});
    panel->SetLeft(0);
    // The panel now spans x 0..5 and y 16..21, so its lime corner is at (0, 16), and its old place
    // at (18, 18) turns white.
    check({{0, 16, clLime}, {2, 18, clYellow}, {18, 18, clWhite}});
}

TEST(ControlTest, RecordingAWindowedSurfaceLogsTheComposition) {
    Form form;
    form.SetBounds(0, 0, 20, 20);
    form.SetColor(clWhite);
    MakeBlock(form, &form, {2, 3, 6, 8}, clRed);
    auto* panel = new Panel(&form);
    panel->SetBounds(10, 10, 5, 5);
    panel->SetParent(&form);

    RecordingCanvas& rec = form.Surface().StartRecording();
    form.Repaint();
    // The form's background fill comes first, then each child is drawn as a copy of its surface in
    // z-order; the block {2,3,6,8} appears as 4x5.
    const std::vector<std::string> full = {"FillRect(0,0,20,20) brush=00FFFFFF/solid", "Draw(2,3,4x5) copy=copy",
                                           "Draw(10,10,5x5) copy=copy"};
    EXPECT_EQ(rec.Log(), full);

    // A child's repaint recomposes only its area: the form paints (clipped), then the children.
    rec.ClearLog();
    panel->SetColor(clBlue);
    // The red block does not overlap the panel, so no Draw for it appears in the log.
    EXPECT_EQ(rec.Log(), (std::vector<std::string>{full[0], full[2]}));
    EXPECT_EQ(rec.ClipRect(), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(form.Surface().Canvas().Pixel(12, 12), clBlue);
    EXPECT_EQ(form.Surface().Canvas().Pixel(1, 1), clWhite);
    form.Surface().StopRecording();
}

// While loading, setters store their values (Width and Color read back) but nothing paints, not
// even an explicit Repaint; Loaded ends loading and paints once.
TEST(ControlTest, LoadingStoresWithoutRepaintingThenLoadedRepaintsOnce) {
    Form form;
    form.SetBounds(0, 0, 10, 10);
    auto* panel = new Panel(&form);
    panel->SetParent(&form);
    panel->BeginLoading();
    const int before = panel->Paints;
    panel->SetBounds(1, 1, 5, 5);
    panel->SetColor(clRed);
    panel->Font().SetSize(20);
    panel->SetEnabled(false);
    panel->Repaint();
    EXPECT_EQ(panel->Paints, before);
    EXPECT_EQ(panel->Width(), 5);
    EXPECT_EQ(panel->Color(), clRed);
    panel->Loaded();
    EXPECT_FALSE(panel->Loading());
    EXPECT_EQ(panel->Paints, before + 1);
    EXPECT_EQ(form.Surface().Canvas().Pixel(3, 3), clRed);
}

TEST(ControlTest, SettersRepaintAtOnceAndTheFontReachesTheCanvas) {
    Panel p;
    p.SetBounds(0, 0, 4, 4);
    int n = p.Paints;
    p.SetColor(clRed);
    EXPECT_EQ(p.Paints, ++n);
    // Setting the same colour again triggers no repaint.
    p.SetColor(clRed);  // no change
    EXPECT_EQ(p.Paints, n);
    p.Font().SetName("Courier New");
    EXPECT_EQ(p.Paints, ++n);
    EXPECT_EQ(p.Surface().Canvas().Font().Name(), "Courier New");
    p.SetBounds(1, 1, 4, 4);  // a move without a parent paints nothing
    EXPECT_EQ(p.Paints, n);
    // An oversized size throws and leaves the bounds as they were: SetBounds(1, 1, 4, 4) gave the
    // rect {1, 1, 5, 5}.
    EXPECT_THROW(p.SetBounds(0, 0, 100000, 100000), Exception);
    EXPECT_EQ(p.BoundsRect(), (Rect{1, 1, 5, 5}));
    // A negative width is clamped to 0, and the surface follows it.
    p.SetBounds(1, 1, -3, 2);
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Surface().Width(), 0);
}

} // namespace
} // namespace zel
