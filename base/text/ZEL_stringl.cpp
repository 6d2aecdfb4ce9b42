// ZEL_stringl: searching and counting, character tests, trimming and padding, editing, extraction
// and splitting. Number formatting, scrambling and the further routines live in the other
// ZEL_stringl_*.cpp files.
//
// Positions: every routine works on std::size_t indexes inside and converts to the 1-based int
// positions of the interface only at the edge. A text longer than INT_MAX characters has places an
// int cannot name; an occurrence found there counts as not found, and ReadLnString stops there.
#include <zel/ZEL_stringl.h>

#include <zel/platform/strutil.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <emmintrin.h>

namespace zel {
namespace {

constexpr std::size_t NotFound = std::string_view::npos;
// The largest 0-based index whose 1-based position fits an int.
constexpr std::size_t LastPositionIndex = static_cast<std::size_t>(INT_MAX) - 1;

unsigned char Byte(char C) {
    return static_cast<unsigned char>(C);
}

// The 0-based index of a 1-based position, positions below 1 counting as 1.
std::size_t IndexOf(int Position) {
    return Position < 1 ? 0 : static_cast<std::size_t>(Position) - 1;
}

// The 1-based position of Index, or 0 when an int cannot hold it (or Index is NotFound).
int PositionOf(std::size_t Index) {
    return Index <= LastPositionIndex ? static_cast<int>(Index + 1) : 0;
}

// Counts kept in an int stop at INT_MAX instead of overflowing (only texts beyond 2 GB get there).
void Bump(int& Count) {
    if (Count < INT_MAX) ++Count;
}

// ---- Case folding for searches ------------------------------------------------------------------

using ByteTable = std::array<unsigned char, 256>;

// ToUpperCp1252 as a table, so the inner search loops fold a byte with one load.
const ByteTable& UpperTable() {
    static const ByteTable Table = [] {
        ByteTable t{};
        for (unsigned i = 0; i < 256; ++i) t[i] = Byte(ToUpperCp1252(static_cast<char>(i)));
        return t;
    }();
    return Table;
}

// ---- The searcher -------------------------------------------------------------------------------
//
// Forward: a block filter. For 16 window starts at once (SSE2, part of every x86-64 processor)
// the first and the last byte of each window are compared with those of the pattern; only the
// windows where both agree are compared in full. Ignoring case, a folded pattern byte stands
// for at most two text bytes (the upper-case letter and its one lower-case partner), so each
// comparison becomes two.
// Backward: Horspool's algorithm mirrored (the window is anchored at its first byte), with the
// shifts kept in bytes and capped at 255, which only makes a step shorter, never skips an
// occurrence.
// An empty pattern has no occurrence anywhere.
class Finder {
public:
    enum Direction : std::uint8_t { Forward, Backward };

    Finder(std::string_view Pattern, bool IgnoreCase, Direction Dir = Forward)
        : Pattern_(Pattern), Fold_(IgnoreCase ? &UpperTable() : nullptr) {
        if (Fold_)
            for (char& c : Pattern_) c = static_cast<char>((*Fold_)[Byte(c)]);
        const std::size_t m = Pattern_.size();
        if (Dir != Backward || m < 2) return;
        Shift_.fill(static_cast<std::uint8_t>(std::min<std::size_t>(m, 255)));
        // The distance from the start to the first occurrence of a byte in Pattern[1, m).
        for (std::size_t i = m - 1; i >= 1; --i)
            Shift_[Byte(Pattern_[i])] = static_cast<std::uint8_t>(std::min<std::size_t>(i, 255));
    }

    // The 0-based start of the first occurrence at or after From; NotFound when none.
    std::size_t FindFrom(std::string_view Text, std::size_t From) const {
        return Fold_ ? FindForward<true>(Text, From) : FindForward<false>(Text, From);
    }

    // The 0-based start of the last occurrence lying completely in Text[0, End); NotFound when
    // none. Only for a Finder made for the Backward direction.
    std::size_t FindBefore(std::string_view Text, std::size_t End) const {
        return Fold_ ? FindBackward<true>(Text, End) : FindBackward<false>(Text, End);
    }

private:
    template <bool Fold>
    unsigned char Key(char C) const {
        if constexpr (Fold)
            return (*Fold_)[Byte(C)];
        else
            return Byte(C);
    }

    // True when Count bytes of Text from At equal Pattern from Offset.
    template <bool Fold>
    bool Matches(const char* At, std::size_t Offset, std::size_t Count) const {
        if constexpr (Fold) {
            for (std::size_t i = 0; i < Count; ++i)
                if (Key<true>(At[i]) != Byte(Pattern_[Offset + i])) return false;
            return true;
        } else {
            return std::memcmp(At, Pattern_.data() + Offset, Count) == 0;
        }
    }

    // The byte a pattern byte matches, in a 16-lane vector: the byte itself, and ignoring case its
    // lower-case partner as the second one (the byte itself again when it has none).
    struct LaneBytes {
        __m128i Same, Partner;
    };

    template <bool Fold>
    static LaneBytes Broadcast(char P) {
        return {_mm_set1_epi8(P), _mm_set1_epi8(Fold ? ToLowerCp1252(P) : P)};
    }

    // The lanes of Block that hold a byte P matches.
    template <bool Fold>
    static __m128i LanesEqual(__m128i Block, const LaneBytes& P) {
        const __m128i same = _mm_cmpeq_epi8(Block, P.Same);
        if constexpr (Fold)
            return _mm_or_si128(same, _mm_cmpeq_epi8(Block, P.Partner));
        else
            return same;
    }

    template <bool Fold>
    std::size_t FindForward(std::string_view Text, std::size_t From) const {
        constexpr std::size_t Lanes = 16;
        const std::size_t m = Pattern_.size();
        const std::size_t n = Text.size();
        if (m == 0 || From > n || n - From < m) return NotFound;
        const char* t = Text.data();
        const char first = Pattern_[0];
        const char last = Pattern_[m - 1];
        const std::size_t inner = m < 3 ? 0 : m - 2;  // the bytes between first and last
        const std::size_t lastStart = n - m;
        const LaneBytes firstLanes = Broadcast<Fold>(first);
        const LaneBytes lastLanes = Broadcast<Fold>(last);
        std::size_t at = From;
        // Whole blocks: the windows at .. at + 15 all lie inside the text.
        for (; at <= lastStart && lastStart - at >= Lanes - 1; at += Lanes) {
            const __m128i firstBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
            const __m128i lastBytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + m - 1));
            const __m128i both = _mm_and_si128(LanesEqual<Fold>(firstBytes, firstLanes),
                                               LanesEqual<Fold>(lastBytes, lastLanes));
            unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(both));
            while (candidates != 0) {  // at most 16 rounds
                const std::size_t k = static_cast<std::size_t>(std::countr_zero(candidates));
                if (Matches<Fold>(t + at + k + 1, 1, inner)) return at + k;
                candidates &= candidates - 1;
            }
        }
        for (; at <= lastStart; ++at)  // the last windows, fewer than 16
            if (Key<Fold>(t[at]) == Byte(first) && Key<Fold>(t[at + m - 1]) == Byte(last) &&
                Matches<Fold>(t + at + 1, 1, inner))
                return at;
        return NotFound;
    }

    template <bool Fold>
    std::size_t FindBackward(std::string_view Text, std::size_t End) const {
        const std::size_t m = Pattern_.size();
        if (End > Text.size()) End = Text.size();
        if (m == 0 || End < m) return NotFound;
        const char* t = Text.data();
        const unsigned char first = Byte(Pattern_[0]);
        std::size_t at = End - m;
        for (;;) {  // every step moves back by at least 1 and stops at 0
            const unsigned char c = Key<Fold>(t[at]);
            if (c == first && Matches<Fold>(t + at + 1, 1, m - 1)) return at;
            const std::size_t step = m == 1 ? 1 : Shift_[c];
            if (at < step) return NotFound;
            at -= step;
        }
    }

    std::string Pattern_;  // folded to upper case when the search ignores case
    const ByteTable* Fold_;
    std::array<std::uint8_t, 256> Shift_{};  // backward steps
};

// The first occurrence of Pattern in S (case-sensitive), NotFound when none or Pattern is empty.
std::size_t FindFirst(const std::string& S, const std::string& Pattern) {
    return Finder(Pattern, false).FindFrom(S, 0);
}

// ---- Character classes --------------------------------------------------------------------------

constexpr char Blank = ' ';

constexpr std::array<bool, 256> WordSepTable = [] {
    std::array<bool, 256> t{};
    for (const char c : WordSeps) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

bool IsLowerAZ(char Ch) {
    return Ch >= 'a' && Ch <= 'z';
}

bool IsUpperAZ(char Ch) {
    return Ch >= 'A' && Ch <= 'Z';
}

// Leading and trailing blanks removed when Strip is set.
std::string MaybeStripped(std::string S, bool Strip) {
    return Strip ? StripLTBlanks(S) : S;
}

// The membership table of a character set with its class tokens expanded. One left-to-right
// pass expands them all: no expansion contains "/" nor starts or ends with a piece of a token,
// so expanding can never form a new token, and tokens cannot overlap (none ends with "/").
std::array<bool, 256> ExpandCharSet(const std::string& CharSet) {
    struct ClassToken {
        std::string_view Name;
        unsigned First, Last;
    };
    static constexpr ClassToken Tokens[] = {
        {"//dig", '0', '9'}, {"//lc", 'a', 'z'},        {"//uc", 'A', 'Z'},
        {"//31dwn", 0, 31},  {"//128up", 128, 255},
    };
    std::array<bool, 256> member{};
    const std::string_view set(CharSet);
    std::size_t i = 0;
    while (i < set.size()) {
        const ClassToken* token = nullptr;
        for (const ClassToken& t : Tokens)
            if (set.substr(i, t.Name.size()) == t.Name) token = &t;
        if (token) {
            for (unsigned c = token->First; c <= token->Last; ++c) member[c] = true;
            i += token->Name.size();
        } else {
            member[Byte(set[i])] = true;
            ++i;
        }
    }
    return member;
}

} // namespace

bool IsWordSep(char C) {
    return WordSepTable[Byte(C)];
}

// ================================================================================================
// Searching and counting
// ================================================================================================

int NumberedPos(const std::string& SubStr, const std::string& S, int Start, int Occurrence,
                bool IgnoreCase) {
    if (Occurrence <= 0 || SubStr.empty()) return 0;
    const Finder finder(SubStr, IgnoreCase);
    std::size_t from = IndexOf(Start);
    int seen = 0;
    while (from <= S.size()) {  // each round moves past one occurrence
        const std::size_t at = finder.FindFrom(S, from);
        if (at == NotFound) return 0;
        if (++seen == Occurrence) return PositionOf(at);
        from = at + SubStr.size();
    }
    return 0;
}

// Counting backwards, the occurrences do not overlap either: the next one searched must end
// where the previous one found starts, or before.
int NumberedPosBw(const std::string& SubStr, const std::string& S, int Start, int Occurrence,
                  bool IgnoreCase) {
    if (Occurrence <= 0 || SubStr.empty()) return 0;
    const Finder finder(SubStr, IgnoreCase, Finder::Backward);
    std::size_t end = std::min(IndexOf(Start) + 1, S.size());  // occurrences lie in S[0, end)
    int seen = 0;
    while (end >= SubStr.size()) {  // each round moves before one occurrence
        const std::size_t at = finder.FindBefore(S, end);
        if (at == NotFound) return 0;
        if (++seen == Occurrence) return PositionOf(at);
        end = at;
    }
    return 0;
}

int PosLast(const std::string& SubStr, const std::string& S) {
    if (SubStr.empty()) return 0;
    const Finder finder(SubStr, false);
    std::size_t last = NotFound;
    std::size_t from = 0;
    while (from <= S.size()) {
        const std::size_t at = finder.FindFrom(S, from);
        if (at == NotFound) break;
        last = at;
        from = at + SubStr.size();
    }
    return PositionOf(last);
}

int CountStringInString(const std::string& SubStr, const std::string& S, bool CaseSensitive) {
    if (SubStr.empty()) return 0;
    const Finder finder(SubStr, !CaseSensitive);
    int count = 0;
    std::size_t from = 0;
    while (from <= S.size()) {
        const std::size_t at = finder.FindFrom(S, from);
        if (at == NotFound) break;
        Bump(count);
        from = at + SubStr.size();
    }
    return count;
}

int CountCharInString(char Ch, const std::string& S, bool CaseSensitive) {
    int count = 0;
    if (CaseSensitive) {
        for (const char c : S)
            if (c == Ch) Bump(count);
    } else {
        const ByteTable& upper = UpperTable();
        const unsigned char want = upper[Byte(Ch)];
        for (const char c : S)
            if (upper[Byte(c)] == want) Bump(count);
    }
    return count;
}

int StringIx(const std::string& S, const std::vector<std::string>& Strings) {
    return StringIx(S, true, Strings);
}

int StringIx(const std::string& S, bool CaseSensitive, const std::vector<std::string>& Strings) {
    const auto equal = [&S, CaseSensitive](const std::string& Item) {
        if (CaseSensitive) return Item == S;
        return Item.size() == S.size() &&
               std::equal(Item.begin(), Item.end(), S.begin(),
                          [](char A, char B) { return ToLowerAscii(A) == ToLowerAscii(B); });
    };
    for (std::size_t i = 0; i < Strings.size(); ++i)
        if (equal(Strings[i])) return PositionOf(i);
    return 0;
}

bool StringContains(const std::string& S, const std::string& CharSet) {
    const std::array<bool, 256> member = ExpandCharSet(CharSet);
    return std::any_of(S.begin(), S.end(), [&member](char c) { return member[Byte(c)]; });
}

bool StringContainsOtherThan(const std::string& S, const std::string& CharSet) {
    const std::array<bool, 256> member = ExpandCharSet(CharSet);
    return std::any_of(S.begin(), S.end(), [&member](char c) { return !member[Byte(c)]; });
}

bool TestAllChar(const std::string& S, char Ch) {
    return !S.empty() && S.find_first_not_of(Ch) == std::string::npos;
}

int FindFirstNonBlank(const std::string& S) {
    return PositionOf(S.find_first_not_of(Blank));
}

int FindFirstDigit(const std::string& S) {
    return PositionOf(S.find_first_of("0123456789"));
}

bool IsAbbreviation(const std::string& S) {
    std::size_t run = 0;
    std::size_t longestRun = 0;
    std::size_t lowerAndDigits = 0;
    for (const char c : S) {
        if (IsUpperAZ(c)) {
            longestRun = std::max(longestRun, ++run);
            continue;
        }
        run = 0;
        if (IsLowerAZ(c) || IsDigit(c)) ++lowerAndDigits;
    }
    return longestRun > 1 && lowerAndDigits < longestRun;
}

TCSVDelimiters DetectCSVDelimiter(const std::string& S) {
    std::array<std::size_t, 256> histogram{};
    for (const char c : S) ++histogram[Byte(c)];
    TCSVDelimiters best = csvUnknown;
    std::size_t bestCount = 0;
    for (int k = csvBlank; k <= csvTab; ++k) {
        const std::size_t count = histogram[Byte(CSVDELIMITERS[k])];
        if (count > bestCount) {  // strictly more: on a tie the lower ordinal stays
            best = static_cast<TCSVDelimiters>(k);
            bestCount = count;
        }
    }
    return best;
}

int CountWords(const std::string& S) {
    int words = 0;
    std::size_t run = 0;
    for (const char c : S) {
        if (!IsWordSep(c)) {
            ++run;
            continue;
        }
        if (run >= 2) Bump(words);
        run = 0;
    }
    return words;  // a run that reaches the end is not followed by a separator: not counted
}

bool EqualAnsiStrings(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    const ByteTable& upper = UpperTable();
    for (std::size_t i = 0; i < A.size(); ++i)
        if (upper[Byte(A[i])] != upper[Byte(B[i])]) return false;
    return true;
}

// ---- Character tests ----------------------------------------------------------------------------

bool IsDigit(char Ch) {
    return Ch >= '0' && Ch <= '9';
}

bool IsLetter(char Ch) {
    return IsUpperAZ(Ch) || IsLowerAZ(Ch);
}

bool IsDigitLetter(char Ch) {
    return IsDigit(Ch) || IsLetter(Ch);
}

bool IsHexChar(char Ch) {
    return IsDigit(Ch) || (Ch >= 'A' && Ch <= 'F') || (Ch >= 'a' && Ch <= 'f');
}

bool IsUmlaut(char Ch) {
    switch (Byte(Ch)) {
    case 0xE4: case 0xF6: case 0xFC:  // ä ö ü
    case 0xC4: case 0xD6: case 0xDC:  // Ä Ö Ü
    case 0xDF:                        // ß
        return true;
    default:
        return false;
    }
}

// ================================================================================================
// Trimming, padding and fixed widths
// ================================================================================================
// "Blank" is the space character only; tabs and other controls are kept.

std::string StripLTBlanks(const std::string& S) {
    const std::size_t first = S.find_first_not_of(Blank);
    if (first == std::string::npos) return {};
    return S.substr(first, S.find_last_not_of(Blank) - first + 1);
}

std::string StripLeadingBlanks(const std::string& S) {
    if (S.empty()) return {};
    return S.substr(std::min(S.find_first_not_of(Blank), S.size() - 1));
}

std::string StripTrailingBlanks(const std::string& S) {
    return StripTrailingChars(Blank, S);
}

std::string StripLeadingChars(char Ch, const std::string& S) {
    const std::size_t first = S.find_first_not_of(Ch);
    return first == std::string::npos ? std::string() : S.substr(first);
}

std::string StripTrailingChars(char Ch, const std::string& S) {
    if (S.empty()) return {};
    const std::size_t last = S.find_last_not_of(Ch);
    return S.substr(0, last == std::string::npos ? 1 : last + 1);
}

std::string EnsureTrailingBkSlash(const std::string& S) {
    return EnsureTrailingChar('\\', S);
}

std::string EnsureTrailingChar(char Ch, const std::string& S) {
    if (S.empty() || S.back() == Ch) return S;
    return S + Ch;
}

std::string EnsureLeadingChar(char Ch, const std::string& S) {
    if (S.empty() || S.front() == Ch) return S;
    return Ch + S;
}

namespace {

constexpr int MaxFixedWidth = 255;

std::size_t ClampWidth(int Width) {
    return static_cast<std::size_t>(std::clamp(Width, 0, MaxFixedWidth));
}

} // namespace

std::string LeftString(const std::string& S, int Width) {
    const std::size_t w = ClampWidth(Width);
    if (S.size() >= w) return S.substr(0, w);
    return S + std::string(w - S.size(), Blank);
}

std::string RightString(const std::string& S, int Width) {
    const std::size_t w = ClampWidth(Width);
    if (S.size() >= w) return S.substr(0, w);
    return std::string(w - S.size(), Blank) + S;
}

std::string CenterString(const std::string& S, int Width) {
    const std::size_t w = ClampWidth(Width);
    if (S.size() >= w) return S.substr(0, w);
    const std::size_t left = (w - S.size()) / 2;
    std::string result(left, Blank);
    result += S;
    result.append(w - S.size() - left, Blank);
    return result;
}

// "Stripped of blanks" means leading and trailing blanks: a blank inside the text is part of it.
std::string SortableNumericString(const std::string& S, char DecimalChar, int Width) {
    std::string stripped = StripLTBlanks(S);
    const std::size_t found = stripped.find(DecimalChar);
    const std::size_t p = found == std::string::npos ? 0 : found + 1;
    if (Width <= 0 || p >= static_cast<std::size_t>(Width)) return stripped;
    return std::string(static_cast<std::size_t>(Width) - p, Blank) + stripped;
}

std::string AbbrevString(const std::string& S, int MaxLength) {
    if (MaxLength >= 0 && S.size() <= static_cast<std::size_t>(MaxLength)) return S;
    const std::size_t keep = MaxLength < 2 ? 0 : static_cast<std::size_t>(MaxLength) - 2;
    return S.substr(0, keep) + "..";
}

std::string MultiChar(char Ch, int Count) {
    return std::string(static_cast<std::size_t>(std::clamp(Count, 1, 255)), Ch);
}

// ================================================================================================
// Editing
// ================================================================================================

std::string ReplaceCharInString(const std::string& S, char OldChar, char NewChar) {
    std::string result = S;
    std::replace(result.begin(), result.end(), OldChar, NewChar);
    return result;
}

// One pass: the text between occurrences and the replacements are appended to the result, so the
// work is proportional to the lengths of S and of the result.
std::string ReplaceStringInString(const std::string& S, const std::string& OldStr,
                                  const std::string& NewStr, bool IgnoreCase) {
    if (OldStr.empty()) return S;
    const Finder finder(OldStr, IgnoreCase);
    std::size_t at = finder.FindFrom(S, 0);
    if (at == NotFound) return S;
    std::string result;
    result.reserve(S.size());
    std::size_t copied = 0;  // S[0, copied) is accounted for in result
    while (at != NotFound) {  // each round moves past one occurrence
        result.append(S, copied, at - copied);
        result += NewStr;
        copied = at + OldStr.size();
        at = finder.FindFrom(S, copied);
    }
    result.append(S, copied, std::string::npos);
    return result;
}

std::string RemoveCharInString(const std::string& S, char Ch) {
    std::string result;
    result.reserve(S.size());
    for (const char c : S)
        if (c != Ch) result += c;
    return result;
}

std::string RemoveMultiChars(const std::string& S, char Ch) {
    std::string result;
    result.reserve(S.size());
    for (const char c : S)
        if (c != Ch || result.empty() || result.back() != Ch) result += c;
    return result;
}

std::string RemoveControlChars(const std::string& S) {
    std::string result;
    result.reserve(S.size());
    for (const char c : S)
        if (Byte(c) >= 32) result += c;
    return result;
}

std::string ReverseString(const std::string& S) {
    return std::string(S.rbegin(), S.rend());
}

std::string ChangeCase(const std::string& S) {
    std::string result = S;
    for (char& c : result) {
        const char upper = ToUpperCp1252(c);
        c = upper == c ? ToLowerCp1252(c) : upper;
    }
    return result;
}

std::string CapitalizeString(const std::string& S) {
    std::string result = S;
    bool atWordStart = true;
    for (char& c : result) {
        if (IsLetter(c) || Byte(c) >= 128) {
            if (atWordStart) c = ToUpperAscii(c);  // ASCII letters only: bytes >= 128 stay
            atWordStart = false;
        } else {
            atWordStart = !IsDigit(c);
        }
    }
    return result;
}

std::string ExpandDiphthongs(const std::string& S) {
    std::string result;
    result.reserve(S.size() + S.size() / 4);
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        const bool lowerFollows = i + 1 < S.size() && IsLowerAZ(S[i + 1]);
        switch (Byte(c)) {
        case 0xE4: result += "ae"; break;  // ä
        case 0xF6: result += "oe"; break;  // ö
        case 0xFC: result += "ue"; break;  // ü
        case 0xDF: result += "ss"; break;  // ß
        case 0xB5: result += 'u'; break;   // µ
        case 0xC4: result += 'A'; result += lowerFollows ? 'e' : 'E'; break;  // Ä
        case 0xD6: result += 'O'; result += lowerFollows ? 'e' : 'E'; break;  // Ö
        case 0xDC: result += 'U'; result += lowerFollows ? 'e' : 'E'; break;  // Ü
        default: result += c; break;
        }
    }
    return result;
}

std::string ReduceStringToAZ09(const std::string& S) {
    std::string result = S;
    for (char& c : result)
        if (!IsDigitLetter(c)) c = '_';
    return result;
}

std::string ReduceStringToFN83CompliantChars(const std::string& S) {
    static constexpr std::string_view Punctuation = "!#$%&'()-.@^_`{}~";
    std::string result = S;
    for (char& c : result)
        if (!IsDigitLetter(c) && Punctuation.find(c) == std::string_view::npos) c = '_';
    return result;
}

// "\#" takes the hexadecimal digits that directly follow it, at most two ("\#4z" is code 4 and
// consumes the "z" as well: the four characters from the backslash go in any case).
std::string ProcessHexChars(const std::string& S) {
    constexpr std::size_t EscapeLength = 4;  // "\#hh"
    std::string result;
    result.reserve(S.size());
    std::size_t i = 0;
    while (i < S.size()) {  // every round consumes at least one character
        const char c = S[i];
        if (c != '\\' || i + 1 == S.size()) {
            result += c;
            ++i;
        } else if (S[i + 1] == '\\') {
            result += '\\';
            i += 2;
        } else if (S[i + 1] == '#') {
            const std::size_t end = std::min(i + EscapeLength, S.size());
            unsigned code = 0;
            for (std::size_t j = i + 2; j < end && IsHexChar(S[j]); ++j) {
                const char d = S[j];
                const unsigned digit = IsDigit(d) ? unsigned(d - '0') : unsigned(ToUpperAscii(d) - 'A' + 10);
                code = code * 16 + digit;
            }
            result += static_cast<char>(code);
            i = end;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// ================================================================================================
// Extraction and splitting
// ================================================================================================

std::string ExtractAfterTrigger(const std::string& S, const std::string& Trigger,
                                bool StripBlanks) {
    const std::size_t at = FindFirst(S, Trigger);
    if (at == NotFound) return {};
    return MaybeStripped(S.substr(at + Trigger.size()), StripBlanks);
}

std::string ExtractBeforeTrigger(const std::string& S, const std::string& Trigger,
                                 bool StripBlanks) {
    const std::size_t at = FindFirst(S, Trigger);
    if (at == NotFound) return {};
    return MaybeStripped(S.substr(0, at), StripBlanks);
}

void SplitString(const std::string& S, const std::string& Separator, bool StripBlanks,
                 std::string& Before, std::string& After) {
    const std::size_t at = FindFirst(S, Separator);
    if (at == NotFound) {
        Before.clear();
        After.clear();
        return;
    }
    // Built before assigning, so S may be one of the result strings.
    std::string before = MaybeStripped(S.substr(0, at), StripBlanks);
    std::string after = MaybeStripped(S.substr(at + Separator.size()), StripBlanks);
    Before = std::move(before);
    After = std::move(after);
}

std::string ExtractWordFromString(const std::string& S, int Pos) {
    int startPos = 0;
    int endPos = 0;
    return ExtractWordFromString(S, Pos, startPos, endPos);
}

// Words are plain runs of single-byte characters: there are no double-byte characters in cp1252.
std::string ExtractWordFromString(const std::string& S, int Pos, int& StartPos, int& EndPos) {
    StartPos = 0;
    EndPos = 0;
    if (Pos < 1 || static_cast<std::size_t>(Pos) > S.size()) return {};
    const std::size_t at = static_cast<std::size_t>(Pos) - 1;
    std::size_t first = at;
    std::size_t last = at;
    if (!IsWordSep(S[at])) {
        while (first > 0 && !IsWordSep(S[first - 1])) --first;
        while (last + 1 < S.size() && !IsWordSep(S[last + 1])) ++last;
    }
    StartPos = PositionOf(first);
    EndPos = PositionOf(last);
    return S.substr(first, last - first + 1);
}

// Fields are found by a case-sensitive search for Delimiter, each search starting right after the
// previous delimiter (delimiters do not overlap, as in Tokenize), so a field never starts with
// Delimiter in the same case. A field whose own text starts with Delimiter compared without
// regard to case (cp1252 tables) is "": the comparison stays inside the field, so a field shorter
// than Delimiter is returned as it is. For field 0 the rule reads "S starts with Delimiter", how
// a multi-character Delimiter takes "the first character equals Delimiter". An empty Delimiter
// never occurs: field 0 is S and there are no others.
std::string ExtractSubString(const std::string& S, int Index, const std::string& Delimiter) {
    if (Index < 0) return {};
    if (Delimiter.empty()) return Index == 0 ? S : std::string();
    const Finder finder(Delimiter, false);
    std::size_t fieldStart = 0;
    for (int skipped = 0; skipped < Index; ++skipped) {  // each round passes a delimiter of S
        const std::size_t at = finder.FindFrom(S, fieldStart);
        if (at == NotFound) return {};
        fieldStart = at + Delimiter.size();
    }
    const std::size_t found = finder.FindFrom(S, fieldStart);
    std::string field =
        S.substr(fieldStart, found == NotFound ? std::string::npos : found - fieldStart);
    if (field.size() >= Delimiter.size() &&
        EqualAnsiStrings(field.substr(0, Delimiter.size()), Delimiter))
        return {};
    return field;
}

int Tokenize(const std::string& S, const std::string& Delimiter, TOpenStringArray& Tokens) {
    constexpr std::size_t MaxTokens = 1000;
    TOpenStringArray tokens;
    std::size_t tokenStart = 0;
    if (!Delimiter.empty()) {
        const Finder finder(Delimiter, false);
        while (tokens.size() + 1 < MaxTokens) {
            const std::size_t at = finder.FindFrom(S, tokenStart);
            if (at == NotFound) break;
            tokens.push_back(S.substr(tokenStart, at - tokenStart));
            tokenStart = at + Delimiter.size();
        }
    }
    tokens.push_back(S.substr(tokenStart));
    Tokens = std::move(tokens);
    return static_cast<int>(Tokens.size());
}

// EndOfString is false unless this call runs past the end: a line end that is the last character
// of S returns its line, and the next call returns "" with EndOfString set. "Follows" in modes 3
// and 4 looks at the character before in S, even when a call starts between the two.
std::string ReadLnString(const std::string& S, int& Pos, bool& EndOfString, int Mode) {
    constexpr char LF = '\n';
    constexpr char CR = '\r';
    // Pos must stay an int: at most the position right after the last character it can name.
    const std::size_t size = std::min(S.size(), LastPositionIndex);
    std::size_t at = IndexOf(Pos);
    std::string line;
    EndOfString = false;
    for (;;) {  // every round consumes a character or ends
        if (at >= size) {
            EndOfString = true;
            break;
        }
        const char c = S[at];
        const char before = at > 0 ? S[at - 1] : '\0';
        ++at;
        if (Byte(c) >= 32) {
            line += c;
            continue;
        }
        bool endsLine = false;
        switch (Mode) {
        case 0: endsLine = c == LF; break;
        case 1: endsLine = c == CR; break;
        case 2: endsLine = c == LF || c == CR; break;
        case 3: endsLine = c == CR && before == LF; break;
        case 4: endsLine = c == LF && before == CR; break;
        default: break;
        }
        if (endsLine) break;
    }
    Pos = PositionOf(at);  // at <= LastPositionIndex, so this is at + 1
    return line;
}

} // namespace zel
