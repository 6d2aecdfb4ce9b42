// The stream scanners and line readers on arbitrary bytes: they end, consume what they say, never
// give NaN or a value beyond the clamp, and the extended codec reads every 10-byte image.
#include "fuzz_target.h"

#include <zel/ZEL_streams.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void Check(bool Condition) {
    if (!Condition) std::abort();
}

zel::MemoryStream& Reset(zel::MemoryStream& M) {
    M.SetPosition(0);
    return M;
}

} // namespace

ZEL_FUZZ_TARGET(stream_scanners) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    const int selector = Size > 0 ? Data[0] : 0;
    zel::MemoryStream m;
    zel::WriteStringStream(m, text);
    const std::int64_t size = m.Size();

    // Scanners: each call ends a number and consumes at least one byte until the end.
    Reset(m);
    for (std::int64_t step = 0; m.Position() < size; ++step) {
        Check(step <= size);
        const std::int64_t before = m.Position();
        const double v = zel::ScanStreamFPNum(m, (selector & 1) != 0, selector % 5);
        Check(!std::isnan(v) && std::fabs(v) <= 1.7e308);
        Check(m.Position() > before);
    }
    Reset(m);
    for (std::int64_t step = 0; m.Position() < size; ++step) {
        Check(step <= size);
        (void)zel::ScanStreamDecimal(m);
    }

    // Line readers in every mode: the lines put together hold at most the bytes read.
    for (int mode = 0; mode <= 5; ++mode) {
        Reset(m);
        std::size_t total = 0;
        bool eos = false;
        for (std::int64_t step = 0; !eos; ++step) {
            Check(step <= size + 1);
            total += zel::ReadLnStream(m, eos, mode).size();
        }
        Check(total <= text.size() && m.Position() == size);
    }
    Check(zel::CountLinesInStream(Reset(m)) == std::count(text.begin(), text.end(), '\n'));
    Check(zel::StreamAsString(Reset(m)).size() == (text.size() + 1) / 2);

    const std::string pattern = text.substr(0, static_cast<std::size_t>(selector % 4));
    int status = 0;
    Reset(m);
    const std::string until = zel::ReadStreamUntil(m, pattern.size() > 1 ? pattern.substr(1) : pattern, status);
    Check(until.size() == static_cast<std::size_t>(m.Position()));
    Check(status == 0 || m.Position() == size);

    // Every 10-byte image decodes; a value that is not NaN encodes to an image of the same value.
    for (std::size_t i = 0; i + 10 <= Size; ++i) {
        const long double v = zel::BytesToExtended(Data + i);
        if (std::isnan(v)) continue;
        const zel::TExtendedBytes image = zel::ExtendedToBytes(v);
        const long double again = zel::BytesToExtended(image.data());
        Check(again == v && std::signbit(again) == std::signbit(v));
    }
    bool error = false;
    Reset(m);
    while (!error) (void)zel::ReadExtendedFromStream(m, error);
    return 0;
}
