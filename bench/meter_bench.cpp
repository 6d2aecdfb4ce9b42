// One full paint of an analogue meter (TMeter) at its default size and at 600 x 420, beside the
// floor of any painting of that size: cairo filling an image surface (RGB24) of the same size once
// with a solid colour. The meter is made once; each iteration sets a new value (the setter paints
// the whole control synchronously), alternating between two values so that every paint is real.
#include <zel/ZEL_meter.h>
#include <zel/platform/bitmap.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

void MeterPaint(benchmark::State& State, int W, int H) {
    zel::TMeter M;
    M.SetBounds(0, 0, W, H);
    M.SetMeterMaxValue(100);
    M.SetThresholdLow(20);
    M.SetThresholdHigh(80);
    M.SetCaption("Volt");
    bool High = false;
    for (auto _ : State) {
        M.SetValue((High = !High) ? 70.0 : 30.0);
        benchmark::DoNotOptimize(M.Surface().Pixels().At(W / 2, H / 2));
    }
    State.SetItemsProcessed(State.iterations());
}

void CairoFill(benchmark::State& State, int W, int H) {
    cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* Cr = cairo_create(Surface);
    bool Red = false;
    for (auto _ : State) {
        Red = !Red;
        cairo_set_source_rgb(Cr, Red ? 1 : 0, 0, Red ? 0 : 1);
        cairo_paint(Cr);
        cairo_surface_flush(Surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(Surface)[0]);
    }
    State.SetItemsProcessed(State.iterations());
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
}

void BM_Meter_Small_zel(benchmark::State& State) { MeterPaint(State, 297, 209); }
void BM_Meter_Small_cairo(benchmark::State& State) { CairoFill(State, 297, 209); }
void BM_Meter_Large_zel(benchmark::State& State) { MeterPaint(State, 600, 420); }
void BM_Meter_Large_cairo(benchmark::State& State) { CairoFill(State, 600, 420); }

BENCHMARK(BM_Meter_Small_zel)->Name("meter_paint_297x209/zel");
BENCHMARK(BM_Meter_Small_cairo)->Name("meter_paint_297x209/cairo_fill");
BENCHMARK(BM_Meter_Large_zel)->Name("meter_paint_600x420/zel");
BENCHMARK(BM_Meter_Large_cairo)->Name("meter_paint_600x420/cairo_fill");

} // namespace
