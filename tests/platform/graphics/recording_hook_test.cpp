// The recording hook of bitmaps: painting into a bitmap that records is logged and drawn exactly
// as without recording, and the drawing state survives switching the canvas.
#include <zel/platform/bitmap.h>
#include <zel/platform/recordingcanvas.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zel;

namespace {

// What a control's paint routine does: it only knows the bitmap it paints into.
void PaintSurface(Bitmap& Surface) {
    Canvas& C = Surface.Canvas();
    C.FillRect(Rect{0, 0, 10, 6});
    C.MoveTo(1, 1);
    C.LineTo(8, 1);
}

} // namespace

TEST(BitmapRecording, LogsWhatIsPaintedAndDrawsTheSame) {
    Bitmap plain(10, 6), recorded(10, 6);
    for (Bitmap* b : {&plain, &recorded}) {
        b->Canvas().Brush().SetColor(0x00FF0000);
        b->Canvas().Pen().SetColor(0x000000FF);
    }
    PaintSurface(plain);

    RecordingCanvas& log = recorded.StartRecording();
    EXPECT_EQ(recorded.Recording(), &log);
    PaintSurface(recorded);
    ASSERT_EQ(log.Log().size(), 3u);
    EXPECT_EQ(log.Log()[1], "MoveTo(1,1)");
    EXPECT_NE(log.Log()[2].find("pen=000000FF"), std::string::npos) << log.Log()[2];
    EXPECT_EQ(recorded.Pixels(), plain.Pixels());

    recorded.StopRecording();
    EXPECT_EQ(recorded.Recording(), nullptr);
    EXPECT_EQ(recorded.Canvas().Pen().Color(), 0x000000FFu);  // the state carried over
    EXPECT_EQ(recorded.Canvas().PenPos(), (Point{8, 1}));
}
