// Splitting and extraction on arbitrary bytes: ReadLnString in every mode, Tokenize,
// ExtractSubString, ExtractWordFromString, ProcessHexChars and ReplaceStringInString, with the
// delimiter, replacement, positions and flags taken from the input. The first bytes choose the
// arguments and also belong to the text. Besides the sanitizers' checks it aborts when a promised
// property breaks:
//   - ReadLnString makes progress on every call, reaches EndOfString within one call per
//     character, never copies a control character, and its lines together are the text without
//     its control characters, whatever the mode;
//   - the Tokenize tokens joined with the delimiter give the text back, and there are 1..1000;
//   - ExtractSubString gives the Tokenize field, or "" when that field starts with the delimiter
//     in another case;
//   - ExtractWordFromString returns the text between the positions it reports;
//   - NumberedPos finds the occurrence the platform's Pos finds, in either case mode;
//   - ReplaceStringInString changes the length by the number of occurrences CountStringInString
//     finds times the difference of the lengths.
#include "fuzz_target.h"

#include <zel/ZEL_stringl.h>
#include <zel/platform/strutil.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool Condition) {
    if (!Condition) std::abort();
}

std::uint8_t ByteAt(const std::uint8_t* Data, std::size_t Size, std::size_t Offset) {
    return Offset < Size ? Data[Offset] : 0;
}

// An int from four input bytes (0 past the end), so positions cover the whole int range.
int IntAt(const std::uint8_t* Data, std::size_t Size, std::size_t Offset) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | ByteAt(Data, Size, Offset + i);
    return static_cast<int>(v);
}

// A piece of the text chosen by two input bytes, so that it often occurs in the text.
std::string PieceOf(const std::string& Text, std::uint8_t Where, std::uint8_t Length) {
    const int start = Text.empty() ? 1 : 1 + static_cast<int>(Where % Text.size());
    return zel::SubText(Text, start, Length % 8);
}

void CheckReadLn(const std::string& Text) {
    for (const int mode : {0, 1, 2, 3, 4, 7}) {
        std::string joined;
        int pos = 1;
        bool endOfString = false;
        for (std::size_t calls = 0; !endOfString; ++calls) {
            Require(calls <= Text.size());  // at least one character per call that does not end
            const int before = pos;
            const std::string line = zel::ReadLnString(Text, pos, endOfString, mode);
            Require(pos > before || (endOfString && pos == before));
            for (const char c : line) Require(static_cast<unsigned char>(c) >= 32);
            joined += line;
        }
        Require(pos == static_cast<int>(Text.size()) + 1);
        Require(joined == zel::RemoveControlChars(Text));
    }
}

void CheckSplitting(const std::string& Text, const std::string& Delimiter, int Index) {
    zel::TOpenStringArray tokens;
    const int count = zel::Tokenize(Text, Delimiter, tokens);
    Require(count >= 1 && count <= 1000 && static_cast<std::size_t>(count) == tokens.size());
    std::string joined = tokens[0];
    for (std::size_t i = 1; i < tokens.size(); ++i) joined += Delimiter + tokens[i];
    Require(joined == Text);

    // Only the fields before the last one of a full list are whole fields.
    const int wholeFields = count < 1000 ? count : 999;
    const std::string field = zel::ExtractSubString(Text, Index, Delimiter);
    if (Index < 0 || Index >= wholeFields) {
        // Beyond a full list the field lies in the last token; nothing simple to compare there.
        if (Index < 0 || count < 1000) Require(field.empty());
        return;
    }
    const std::string& token = tokens[static_cast<std::size_t>(Index)];
    const bool startsWithDelimiter =
        !Delimiter.empty() && zel::EqualAnsiStrings(token.substr(0, Delimiter.size()), Delimiter);
    Require(field == (startsWithDelimiter ? std::string() : token));
}

void CheckWord(const std::string& Text, int Pos) {
    int startPos = -1;
    int endPos = -1;
    const std::string word = zel::ExtractWordFromString(Text, Pos, startPos, endPos);
    if (word.empty()) {
        Require(startPos == 0 && endPos == 0);
        return;
    }
    Require(startPos >= 1 && startPos <= Pos && Pos <= endPos);
    Require(word == zel::SubText(Text, startPos, endPos - startPos + 1));
}

// The first occurrence agrees with the platform's Pos (an independent search), ignoring case
// through the upper-cased texts.
void CheckFirstOccurrence(const std::string& Text, const std::string& Sub, int Start) {
    Require(zel::NumberedPos(Sub, Text, Start, 1, false) == zel::FindText(Sub, Text, Start));
    Require(zel::NumberedPos(Sub, Text, Start, 1, true) ==
            zel::FindText(zel::ToUpperCp1252(Sub), zel::ToUpperCp1252(Text), Start));
}

void CheckReplace(const std::string& Text, const std::string& OldStr, const std::string& NewStr,
                  bool IgnoreCase) {
    const std::string replaced = zel::ReplaceStringInString(Text, OldStr, NewStr, IgnoreCase);
    const long long occurrences = zel::CountStringInString(OldStr, Text, !IgnoreCase);
    const long long growth =
        static_cast<long long>(NewStr.size()) - static_cast<long long>(OldStr.size());
    Require(static_cast<long long>(replaced.size()) ==
            static_cast<long long>(Text.size()) + occurrences * growth);
    if (!IgnoreCase) Require(zel::ReplaceStringInString(Text, OldStr, OldStr, false) == Text);
}

} // namespace

ZEL_FUZZ_TARGET(string_split) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    const std::string delimiter = PieceOf(text, ByteAt(Data, Size, 0), ByteAt(Data, Size, 1));
    const std::string replacement = PieceOf(text, ByteAt(Data, Size, 2), ByteAt(Data, Size, 3));
    const bool ignoreCase = (ByteAt(Data, Size, 4) & 1) != 0;
    const int smallIndex = ByteAt(Data, Size, 5) % 12 - 1;
    const int anyInt = IntAt(Data, Size, 6);

    CheckReadLn(text);
    CheckSplitting(text, delimiter, smallIndex);
    CheckSplitting(text, delimiter, anyInt);
    CheckWord(text, 1 + static_cast<int>(ByteAt(Data, Size, 10) % (Size + 1)));
    CheckWord(text, anyInt);
    Require(zel::ProcessHexChars(text).size() <= text.size());
    CheckFirstOccurrence(text, delimiter, smallIndex);
    CheckFirstOccurrence(text, replacement, anyInt);
    CheckReplace(text, delimiter, replacement, ignoreCase);
    return 0;
}
