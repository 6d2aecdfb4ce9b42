// Text conversions on arbitrary bytes: cp1252 <-> UTF-8, the number readers, and the 1-based
// substring operations with positions taken from the input. Besides the sanitizers' checks it
// aborts when a promised property breaks:
//   - Utf8ToCp1252(Cp1252ToUtf8(S)) == S for every byte string S;
//   - a number the readers accept is written back and read again to the same value;
//   - the substring operations give results of the expected length.
#include "fuzz_target.h"

#include <zel/platform/strutil.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An int from four input bytes (0 past the end), so the positions cover the whole int range.
int IntAt(const std::uint8_t* Data, std::size_t Size, std::size_t Offset) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | (Offset + i < Size ? Data[Offset + i] : 0u);
    return static_cast<int>(v);
}

void Require(bool Condition) {
    if (!Condition) std::abort();
}

void CheckConversions(const std::string& Text) {
    Require(zel::Utf8ToCp1252(zel::Cp1252ToUtf8(Text)) == Text);
    const std::string ansi = zel::Utf8ToCp1252(Text);
    Require(ansi.size() <= Text.size());
    Require(zel::ToUpperCp1252(Text).size() == Text.size());
    Require(zel::ToLowerCp1252(Text).size() == Text.size());
}

void CheckNumbers(const std::string& Text) {
    int i = 0;
    if (zel::TryParseInt(Text, i)) {
        int back = 0;
        Require(zel::TryParseInt(zel::FormatInt(i), back) && back == i);
    }
    std::int64_t i64 = 0;
    if (zel::TryParseInt64(Text, i64)) {
        std::int64_t back = 0;
        Require(zel::TryParseInt64(zel::FormatInt(i64), back) && back == i64);
    }
    double d = 0.0;
    if (zel::TryParseFloat(Text, d)) {
        double back = 0.0;
        Require(zel::TryParseFloat(zel::FormatShortest(d), back));
        Require(std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(d));
    }
}

void CheckSubstrings(const std::uint8_t* Data, std::size_t Size, const std::string& Text) {
    const int index = IntAt(Data, Size, 0);
    const int count = IntAt(Data, Size, 4);
    const std::string copied = zel::SubText(Text, index, count);
    Require(copied.size() <= Text.size());
    const std::string needle = zel::SubText(Text, 9, 3);
    const int pos = zel::FindText(needle, Text, index);
    Require(pos == 0 || zel::SubText(Text, pos, static_cast<int>(needle.size())) == needle);
    std::string deleted = Text;
    zel::EraseText(deleted, index, count);
    Require(deleted.size() <= Text.size());
    std::string inserted = Text;
    zel::InsertText(copied, inserted, count);
    Require(inserted.size() == Text.size() + copied.size());
}

} // namespace

ZEL_FUZZ_TARGET(text_conversion) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    CheckConversions(text);
    CheckNumbers(text);
    CheckSubstrings(Data, Size, text);
    return 0;
}
