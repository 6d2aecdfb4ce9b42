// The canvas beside cairo called directly on an image surface of the same size (300 x 200, 32-bit,
// anti-aliasing off on both sides): filling a rectangle, 1,000 one-pixel lines, 100 text strings
// and flood-filling the whole area. cairo has no flood fill; its side of that case is the textbook
// scanline fill (a stack of seeds, 4-connected) over the surface's own pixels.
#include <zel/platform/bitmap.h>
#include <zel/platform/canvas.h>
#include <zel/platform/colors.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Both sides draw on a surface of this size.
constexpr int W = 300, H = 200;

struct Segment {
    int X0, Y0, X1, Y1;
};

// 1,000 lines between pseudo-random points of the area, the same on every run.
const std::vector<Segment>& Segments() {
    // A linear congruential sequence with a fixed seed, so the zel and cairo cases draw identical
    // segments. (s >> 8) % Range drops the low bits and yields 0..Range-1, e.g. Next(W) gives
    // 0..299. Inside a braced list the four Next calls are evaluated left to right, so the order
    // of the coordinates is fixed too.
    static const std::vector<Segment> List = [] {
        std::vector<Segment> L;
        std::uint32_t s = 12345;
        const auto Next = [&s](int Range) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(Range));
        };
        for (int i = 0; i < 1000; ++i) L.push_back({Next(W), Next(H), Next(W), Next(H)});
        return L;
    }();
    return List;
}

const std::array<std::string, 4> Texts = {"Hello, world", "The quick brown fox", "0123456789", "Value: 42.5 %"};

// A cairo image surface with its context, anti-aliasing off.
struct CairoSurface {
    // Members are initialised in declaration order, so Surface exists before cairo_create uses it.
    // Swapping these two fields would hand cairo_create an uninitialised pointer.
    cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* Cr = cairo_create(Surface);
    CairoSurface() {
        cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
        // Paints the surface white, so the flood fill starts from one uniform region.
        cairo_set_source_rgb(Cr, 1, 1, 1);
        cairo_paint(Cr);
    }
    // Copying is deleted because a copy would destroy the same cairo objects twice.
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
    ~CairoSurface() {
        cairo_destroy(Cr);
        cairo_surface_destroy(Surface);
    }
};

void BM_FillRect_zel(benchmark::State& State) {
    zel::Bitmap B(W, H);
    zel::Canvas& Cv = B.Canvas();
    bool Red = false;
    for (auto _ : State) {
        // Alternating the colour makes every fill change the pixels.
        Cv.Brush().SetColor((Red = !Red) ? zel::clRed : zel::clBlue);
        Cv.FillRect(zel::Rect{0, 0, W, H});
        benchmark::DoNotOptimize(B.Pixels().At(W / 2, H / 2));
    }
}

void BM_FillRect_cairo(benchmark::State& State) {
    CairoSurface C;
    bool Red = false;
    for (auto _ : State) {
        Red = !Red;
        cairo_set_source_rgb(C.Cr, Red ? 1 : 0, 0, Red ? 0 : 1);
        cairo_rectangle(C.Cr, 0, 0, W, H);
        cairo_fill(C.Cr);
        // Flushes so that cairo completes its drawing before the pixel data is read.
        cairo_surface_flush(C.Surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(C.Surface)[0]);
    }
}

void BM_Lines_zel(benchmark::State& State) {
    zel::Bitmap B(W, H);
    zel::Canvas& Cv = B.Canvas();
    for (auto _ : State) {
        for (const Segment& S : Segments()) {
            Cv.MoveTo(S.X0, S.Y0);
            Cv.LineTo(S.X1, S.Y1);
        }
        benchmark::DoNotOptimize(B.Pixels().At(0, 0));
    }
}

void BM_Lines_cairo(benchmark::State& State) {
    CairoSurface C;
    cairo_set_source_rgb(C.Cr, 0, 0, 0);
    cairo_set_line_width(C.Cr, 1);
    for (auto _ : State) {
        for (const Segment& S : Segments()) {  // one stroke per line, as each LineTo is one
            // The +0.5 puts the one-pixel stroke on pixel centres, so with anti-aliasing off it
            // covers whole pixels.
            cairo_move_to(C.Cr, S.X0 + 0.5, S.Y0 + 0.5);
            cairo_line_to(C.Cr, S.X1 + 0.5, S.Y1 + 0.5);
            cairo_stroke(C.Cr);
        }
        cairo_surface_flush(C.Surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(C.Surface)[0]);
    }
}

void BM_Text_zel(benchmark::State& State) {
    zel::Bitmap B(W, H);
    zel::Canvas& Cv = B.Canvas();
    Cv.Font().SetName("DejaVu Sans");
    Cv.Font().SetSize(8);
    Cv.Brush().SetStyle(zel::BrushStyle::Clear);
    for (auto _ : State) {
        for (int i = 0; i < 100; ++i)
            Cv.DrawText((i % 4) * 70, (i / 4) * 8, Texts[static_cast<std::size_t>(i % 4)]);
        benchmark::DoNotOptimize(B.Pixels().At(0, 0));
    }
}

void BM_Text_cairo(benchmark::State& State) {
    CairoSurface C;
    cairo_set_source_rgb(C.Cr, 0, 0, 0);
    cairo_select_font_face(C.Cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Converts size 8 into cairo user units at 96 per inch: 8 * 96 / 72 ≈ 10.67.
    cairo_set_font_size(C.Cr, 8 * 96.0 / 72.0);
    cairo_font_options_t* Options = cairo_font_options_create();
    cairo_font_options_set_antialias(Options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(C.Cr, Options);
    cairo_font_options_destroy(Options);
    for (auto _ : State) {
        for (int i = 0; i < 100; ++i) {
            // cairo places text by its baseline, hence the extra 10 on each row's top. For
            // example, i = 5 starts at x = 70, row top 8.
            cairo_move_to(C.Cr, (i % 4) * 70, (i / 4) * 8 + 10);
            cairo_show_text(C.Cr, Texts[static_cast<std::size_t>(i % 4)].c_str());
        }
        cairo_surface_flush(C.Surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(C.Surface)[0]);
    }
}

void BM_Flood_zel(benchmark::State& State) {
    zel::Bitmap B(W, H);
    zel::Canvas& Cv = B.Canvas();
    bool Red = false;
    for (auto _ : State) {
        // Alternating red and white gives each fill a colour different from the current area
        // colour.
        Cv.FloodFill(W / 2, H / 2, (Red = !Red) ? zel::clRed : zel::clWhite);
        benchmark::DoNotOptimize(B.Pixels().At(0, 0));
    }
}

// Fills the 4-connected region of (X, Y) with Fill, one row span at a time.
void ScanlineFill(std::uint32_t* Data, int Stride, int X, int Y, std::uint32_t Fill) {
    // Pixels are compared on their low 24 bits, the colour channels of CAIRO_FORMAT_RGB24, whose
    // top byte is unused. If the fill colour equals the old colour, the function returns at once.
    // Without that early return, filled pixels would still match Old and the seeds would never run
    // out.
    const auto Row = [&](int y) { return Data + static_cast<std::ptrdiff_t>(y) * Stride; };
    const std::uint32_t Old = Row(Y)[X] & 0xFFFFFFu;
    if (Old == (Fill & 0xFFFFFFu)) return;
    std::vector<std::pair<int, int>> Seeds{{X, Y}};
    while (!Seeds.empty()) {
        auto [x, y] = Seeds.back();
        Seeds.pop_back();
        std::uint32_t* R = Row(y);
        // A seed may have been covered by another span after it was pushed; such seeds are
        // skipped.
        if ((R[x] & 0xFFFFFFu) != Old) continue;
        // The span grows left and right while the pixels match Old. The bounds are 0 and W - 1,
        // not the stride.
        int L = x, Rt = x;
        while (L > 0 && (R[L - 1] & 0xFFFFFFu) == Old) --L;
        while (Rt < W - 1 && (R[Rt + 1] & 0xFFFFFFu) == Old) ++Rt;
        for (int i = L; i <= Rt; ++i) R[i] = Fill;
        // For the rows above and below, one seed is pushed per run of Old pixels inside [L, Rt]: a
        // pixel starts a run when it is at L or its left neighbour differs. For example, Old
        // pixels at L..L+2 and L+5..Rt give two seeds.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= H) continue;
            const std::uint32_t* N = Row(ny);
            for (int i = L; i <= Rt; ++i)
                if ((N[i] & 0xFFFFFFu) == Old && (i == L || (N[i - 1] & 0xFFFFFFu) != Old)) Seeds.push_back({i, ny});
        }
    }
}

void BM_Flood_cairo(benchmark::State& State) {
    CairoSurface C;
    cairo_surface_flush(C.Surface);
    // Reads cairo's pixels directly after a flush; the byte stride divided by 4 gives the number
    // of 32-bit pixels per row.
    auto* Data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(C.Surface));
    const int Stride = cairo_image_surface_get_stride(C.Surface) / 4;
    bool Red = false;
    for (auto _ : State) {
        ScanlineFill(Data, Stride, W / 2, H / 2, (Red = !Red) ? 0xFF0000u : 0xFFFFFFu);
        benchmark::DoNotOptimize(Data[0]);
    }
    // Tells cairo that its pixels were changed outside it.
    cairo_surface_mark_dirty(C.Surface);
}

// Each name pairs a case with its side, as "<case>/zel" or "<case>/cairo".
BENCHMARK(BM_FillRect_zel)->Name("fill_rect_300x200/zel");
BENCHMARK(BM_FillRect_cairo)->Name("fill_rect_300x200/cairo");
BENCHMARK(BM_Lines_zel)->Name("lines_1000/zel");
BENCHMARK(BM_Lines_cairo)->Name("lines_1000/cairo");
BENCHMARK(BM_Text_zel)->Name("text_100_strings/zel");
BENCHMARK(BM_Text_cairo)->Name("text_100_strings/cairo");
BENCHMARK(BM_Flood_zel)->Name("flood_fill_300x200/zel");
BENCHMARK(BM_Flood_cairo)->Name("flood_fill_300x200/cairo");

} // namespace
