// The number, angle and date-time scanners of ZEL_math1 on arbitrary bytes, started at positions
// inside, at the ends of and outside the text; the validators, the hexadecimal image readers and
// StrToIntDefault on the same bytes. Checks the position and result rules every scanner promises.
#include "fuzz_target.h"

#include <zel/ZEL_math1.h>
#include <zel/ZEL_univconst.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Inputs are small; the cap keeps n + 1 and the like far from the int limits.
constexpr std::size_t MaxSize = 1 << 20;

void Require(bool condition) {
    if (!condition) std::abort();
}

// A scanner started at start either read from inside the text (pos moved forward, at most one
// past the end) or was started outside it (pos unchanged).
void CheckPos(int start, int pos, int n) {
    if (start >= 1 && start <= n)
        Require(pos >= start && pos <= n + 1);
    else
        Require(pos == start);
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void CheckHexReaders(const std::string& s) {
    try {
        const double x = zel::HexToDouble(s);
        Require(zel::FPNumToHex(x) == Upper(s));
    } catch (const zel::EZELError&) {
        Require(s.size() != 16 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos);
    }
    try {
        const float x = zel::HexToSingle(s);
        Require(zel::FPNumToHex(x) == Upper(s));
    } catch (const zel::EZELError&) {
        Require(s.size() != 8 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos);
    }
    try {
        (void)zel::HexToExtended(s);
    } catch (const zel::EZELError&) {
        Require(s.size() != 20 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos);
    }
}

} // namespace

ZEL_FUZZ_TARGET(math1_scanners) {
    const std::string text(reinterpret_cast<const char*>(Data), std::min(Size, MaxSize));
    const int n = static_cast<int>(text.size());
    const int selector = n > 0 ? static_cast<unsigned char>(text[0]) : 0;
    const int starts[] = {1, n, n + 1, 0, -1, selector % (n + 2), selector - 128, INT_MIN, INT_MAX};
    const double maxDouble = static_cast<double>(zel::uc_MaxDouble);

    for (const int start : starts) {
        int (*const intScanners[])(const std::string&, int&) = {zel::ScanDecimal, zel::ScanHex,
                                                                 zel::ScanOctal, zel::ScanBin};
        for (auto scan : intScanners) {
            int pos = start;
            (void)scan(text, pos);
            CheckPos(start, pos, n);
        }
        for (const int separator : {0, 1, 2, 3, 7, -1}) {
            for (const bool allowExponent : {false, true}) {
                int pos = start;
                const double v = zel::ScanFPNum(text, allowExponent, separator, pos);
                CheckPos(start, pos, n);
                Require(std::isfinite(v) && std::fabs(v) <= maxDouble);
            }
        }
        for (const bool allowHemisphere : {false, true}) {
            int pos = start;
            int status = 1;
            const double v = zel::ScanDegrees(text, pos, allowHemisphere, status);
            Require(status <= 0);
            if (status == 0) {
                CheckPos(start, pos, n);
                Require(pos > start && std::isfinite(v));
            } else {
                Require(pos == start && v == 0.0);
            }
        }
        const auto language = static_cast<zel::TLanguage>(selector % 6);  // 5 is out of range
        const std::size_t half = text.size() / 2;
        for (const std::string& format :
             {std::string("yyyymmddHHMMSS"), std::string("dd-mmm-yy HH:MM"), text.substr(half)}) {
            int pos = start;
            const double v = zel::ScanDateTime(text, format, language, pos);
            Require(std::isfinite(v));
            if (pos != start) Require(start >= 1 && start <= n && pos <= n + 1);
        }
    }

    for (const int separator : {0, 1, 2, 3, 9}) {
        (void)zel::IsValidDouble(text, false, separator);
        (void)zel::IsValidDouble(text, true, separator);
        (void)zel::IsValidFPNum(text, separator);
    }
    (void)zel::IsValidHex(text);
    (void)zel::IsValidOct(text);
    (void)zel::IsValidBin(text);
    // A text IsValidDecInt accepts always converts.
    if (zel::IsValidDecInt(text)) Require(zel::StrToIntDefault(text, 1) == zel::StrToIntDefault(text, 2));
    (void)zel::StrToIntDefault(text, 0);

    CheckHexReaders(text);
    for (const std::size_t length : {8u, 16u, 20u})
        if (text.size() > length) CheckHexReaders(text.substr(1, length));
    return 0;
}
