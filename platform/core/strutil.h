// Text helpers of the platform layer: 1-based substring operations, locale-free case mapping,
// cp1252 <-> UTF-8 conversion, and the number <-> text primitives the formatting module builds on.
//
// Strings in this library are std::string holding single-byte cp1252 characters (the Western
// Windows code page: Latin-1 plus the printable characters 0x80..0x9F such as €, š, œ, ž, Ÿ).
// Positions that the API counts from 1 stay 1-based here: the first character of S is S[0] in C++
// but position 1 for SubText, FindText, EraseText and InsertText.
//
// Nothing here depends on the process locale, and nothing here throws (apart from std::bad_alloc).
//
// Process-wide state: the decimal separator of the "system" mode, a std::atomic<char>: safe to set
// and read from any thread.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

// ---- 1-based substring operations -------------------------------------------------------------
// These accept any argument values: out-of-range positions and counts are clamped as described,
// never an error. Index + Count may exceed the int range; that is handled.

// The Count characters of S starting at position Index (1-based). Index < 1 counts as 1; a Count
// reaching past the end stops at the end. Count <= 0 or Index > S.size() give "".
// SubText("abcdef", 2, 3) == "bcd"; SubText("abc", 0, 2) == "ab"; SubText("abc", 3, 99) == "c".
std::string SubText(const std::string& S, int Index, int Count);

// The position (1-based) of the first occurrence of SubStr in S that starts at or after position
// Offset; 0 when there is none. An empty SubStr gives 0. Offset < 1 counts as 1; an Offset past
// the end gives 0. FindText("b", "abcb") == 2; FindText("b", "abcb", 3) == 4.
int FindText(const std::string& SubStr, const std::string& S, int Offset = 1);

// Removes Count characters from S starting at position Index (1-based); a Count reaching past the
// end removes up to the end. Does nothing when Index < 1, Index > S.size() or Count <= 0.
void EraseText(std::string& S, int Index, int Count);

// Inserts Source into S so that it starts at position Index (1-based). Index < 1 inserts at the
// front; Index > S.size() appends.
void InsertText(const std::string& Source, std::string& S, int Index);

// ---- Case mapping -------------------------------------------------------------------------------
// One fixed pair of tables, the same in every locale. The Cp1252 functions map the cp1252 letters
// that have a single-byte partner:
//   a-z <-> A-Z; 0xE0-0xFE <-> 0xC0-0xDE (à..þ <-> À..Þ) except × (0xD7) and ÷ (0xF7);
//   š 0x9A <-> Š 0x8A; œ 0x9C <-> Œ 0x8C; ž 0x9E <-> Ž 0x8E; ÿ 0xFF <-> Ÿ 0x9F.
// ß (0xDF) and µ (0xB5) have no single-byte partner and map to themselves, as does every other
// byte. The Ascii functions map the ASCII letters a-z <-> A-Z only.

char ToUpperCp1252(char C);
char ToLowerCp1252(char C);
std::string ToUpperCp1252(const std::string& S);
std::string ToLowerCp1252(const std::string& S);

char ToUpperAscii(char C);
char ToLowerAscii(char C);
std::string ToUpperAscii(const std::string& S);
std::string ToLowerAscii(const std::string& S);

// ---- cp1252 <-> UTF-8 ---------------------------------------------------------------------------

// Converts cp1252 text to UTF-8. The five bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the C1 controls of the same number (U+0081 ...), so that Utf8ToCp1252(Cp1252ToUtf8(S))
// gives S back for every byte string S.
std::string Cp1252ToUtf8(const std::string& S);

// Converts UTF-8 text to cp1252. Characters with a cp1252 byte become that byte (U+0081, U+008D,
// U+008F, U+0090 and U+009D included, see Cp1252ToUtf8); every other character becomes '?'.
// Malformed input also becomes '?': the text is read as the well-formed sequences of the Unicode
// standard (no overlong forms, no surrogates U+D800..U+DFFF, nothing above U+10FFFF), and each
// maximal subpart of an ill-formed sequence gives one '?'. A maximal subpart is the longest start
// of a well-formed sequence found at that place, or a single byte when the byte cannot start one:
//   "\xE2\x82"        (truncated €)          -> "?"
//   "\xC0\xAF"        (overlong '/')         -> "??"   (0xC0 can start nothing)
//   "\xED\xA0\x80"    (surrogate U+D800)     -> "???"  (0xED may only be followed by 0x80..0x9F)
//   "\xF4\x90\x80\x80" (above U+10FFFF)      -> "????"
//   "\xE2\x82x"                               -> "?x"
std::string Utf8ToCp1252(const std::string& S);

// ---- Number <-> text primitives -----------------------------------------------------------------
// Locale-free conversions on std::to_chars / std::from_chars, always with '.' as the decimal
// separator. The formatting module composes them into the separator- and format-aware functions.
// "Blanks" below are spaces and tabs.

// The decimal text of V: an optional '-' and digits ("-9223372036854775808").
std::string FormatInt(std::int64_t V);

// Reads a whole text as an int: optional blanks, an optional '+' or '-', one or more decimal
// digits, optional blanks. Returns false, leaving Value as it was, when the text has any other
// form (empty, junk, hexadecimal, a decimal point) or the number is outside the int range.
bool TryParseInt(const std::string& S, int& Value);
// The same for the std::int64_t range.
bool TryParseInt64(const std::string& S, std::int64_t& Value);
// TryParseInt's value, or Default when the text is not an int.
int ParseIntOr(const std::string& S, int Default);

// The shortest text that reads back as exactly V: decimal notation or exponent notation,
// whichever is shorter (decimal on a tie), the exponent written as 'e', a sign and at least two
// digits: "0.1", "100", "1e+20", "1e-05", "1.7976931348623157e+308". Negative zero gives "-0".
// NaN gives "NaN" (whatever its sign and payload), infinities "Inf" and "-Inf" (the spelling of
// strff). This is the form for numbers a file must keep exactly: TryParseFloat reads every text
// it writes back to the same double (the same bits; a NaN as a NaN).
std::string FormatShortest(double V);

// V in decimal notation with Decimals digits after the '.' (none and no '.' when Decimals is 0).
// Decimals is clamped to 0..30. The exact binary value of V is rounded correctly; an exact tie
// goes to the even digit: FormatFixed(0.125L, 2) == "0.12", FormatFixed(2.5L, 0) == "2".
// The sign of V is always written, so -0.001 with 2 decimals gives "-0.00". NaN and the
// infinities give "NaN", "Inf", "-Inf".
std::string FormatFixed(long double V, int Decimals);

// V in exponent notation with one digit before the '.' and Decimals digits after it, then 'e', a
// sign and at least two exponent digits: FormatExponent(12345.678L, 3) == "1.235e+04". Decimals is
// clamped to 0..30; rounding, sign and the texts of NaN and the infinities as FormatFixed.
std::string FormatExponent(long double V, int Decimals);

// Reads a whole text as a double: optional blanks, an optional '+' or '-', digits with at most
// one '.' (at least one digit: "5", "5.", ".5"), an optional exponent ('e' or 'E', an optional
// sign, one or more digits), optional blanks. The result is the double nearest to the decimal
// value. The texts the formatters write for the values without digits are read too, with
// optional blanks around them and in exactly this spelling: "NaN" (a quiet NaN), "Inf" and
// "+Inf" (infinity), "-Inf" (minus infinity). Returns false, leaving Value as it was, for any
// other form (no hexadecimal, no ',', no other spelling or case of infinity and NaN such as
// "inf", "INF", "Infinity", "nan" or a signed "-NaN") and for numbers too large for a double;
// numbers too small for one give the nearest subnormal or a zero of the number's sign.
bool TryParseFloat(const std::string& S, double& Value);

// ---- Process-wide decimal separator ---------------------------------------------------------------

// The decimal separator of the "system" separator mode of the formatting functions. The library
// starts with '.', and ResetProcessState puts it back to '.'. Any char is accepted.
char DecimalSeparator();
void SetDecimalSeparator(char Separator);

} // namespace zel
