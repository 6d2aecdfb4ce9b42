// ZEL_stringl: the text toolbox of the zel libraries, and the one place where numbers become text.
//
// Number formatting (strff and friends) writes the fields of ASC, CSV and XML files, table cells,
// scale labels and messages everywhere in the libraries: its output is file content, so its
// rounding, widths, exponent forms and the "*" overflow fill are fixed below and never change.
// The other routines search, count, trim, pad, edit, split and convert 8-bit text.
//
// Conventions of the whole module:
//   - Strings are single-byte cp1252 text; positions count from 1 (position 1 is the first
//     character, S[0] in C++) and "not found" is 0.
//   - Every routine returns a new string and leaves its arguments alone unless a reference
//     parameter is named as a result.
//   - Nothing here throws (apart from std::bad_alloc): out-of-range positions and counts give
//     empty strings or 0 as stated, and an empty search pattern never occurs in any text.
//   - Case-insensitive comparisons and case changes use the library's fixed cp1252 case tables
//     (ToUpperCp1252/ToLowerCp1252 of <zel/platform/strutil.h>) unless "ASCII" is said; they never
//     depend on the process locale.
//   - Only InitScramble changes process-wide state; everything else is re-entrant.
//
// Process-wide state: the scrambling tables (InitScramble), unguarded: rebuild them only while no
// other thread scrambles.
#pragma once

#include <zel/ZEL_zelbase.h>
#include <zel/platform/variant.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// A growable array of strings (the same shape as TStrArray).
using TOpenStringArray = std::vector<std::string>;

// The states of the quoted-name parser ParseQuotedName.
enum TQuotedStrState : std::uint8_t { vsStart, vs1stQuote, vsQuote, vsNormal, vsEnd };

// The characters that separate words for CountWords and ExtractWordFromString: NUL, LF, CR,
// blank and  " # % ' ( ) * + , - . / : ; < = > [ \ ] { }  (the tab character is not one).
inline constexpr std::string_view WordSeps{"\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26};
// True when C is one of WordSeps.
bool IsWordSep(char C);

// ================================================================================================
// Number formatting
// ================================================================================================
//
// strff(x, FieldWidth, Decimals) — the field of every number the libraries write. W = |FieldWidth|.
//   - Decimals >= 0: fixed point with exactly Decimals decimals (at most 100), right-aligned in W
//     characters; the field grows when the number needs more room. "-" precedes negative values,
//     including those that round to zero (-0.001 with 2 decimals is "-0.00"); -0.0 has no sign.
//   - Decimals < 0 (the documented form is -2; every negative value gives it): exponent notation
//     right-aligned in W characters: blank or "-", one digit, ".", the fraction digits that fill
//     the field (W - 7 of them, at least 1), "E", the exponent sign and two exponent digits:
//     strff(1234.5, 11, -2) == " 1.2345E+03". When the exponent needs three digits (|x| >= 1E+100
//     or 0 < |x| < 1E-99 after rounding) every character of the W-wide field is "*".
//   - FieldWidth < 0: leading blanks become "0"; when the number is negative its "-" becomes a
//     "0" and the first character of the field a "-": strff(-1.5, -6, 1) == "-001.5".
//   - Digits come from the exact binary value of x (a double converts to long double exactly),
//     rounded once at the last digit shown, ties away from zero: strff(0.125, 1, 2) == "0.13",
//     strff(2.5, 1, 0) == "3". Digits beyond the 17th (double) or 20th (long double) significant
//     place are those of the exact binary value, not zeros.
//   - NaN and the infinities are written "NaN", "Inf" and "-Inf", right-aligned in W characters
//     (never zero-padded).
// Examples: strff(3.14159, 8, 2) == "    3.14"; strff(3.14159, -8, 2) == "00003.14";
//           strff(1.5E200, 12, -2) == "************".
std::string strff(long double x, int FieldWidth, int Decimals);

// As strff, with a "+" for x >= 0 (NaN has none): the last leading blank becomes "+"; a field
// without leading blanks that starts with a zero-padding "0" followed by another digit has that
// "0" replaced by "+" ("00003.14" -> "+0003.14"); otherwise "+" is prefixed ("0" -> "+0",
// "3.14" -> "+3.14", a field of "*" -> "+***..."): the value itself is never overwritten.
std::string strffForcePlus(long double x, int FieldWidth, int Decimals);

// Fixed point with Decimals decimals (strff(x, FieldWidth, Decimals)) when Decimals d is 0..8 and
// the value fits that decimal count: |x| is at most the d-th bound of 999999999, 9999999.9,
// 999999.99, 99999.999, 9999.9999, 999.99999, 99.999999, 9.9999999, 0.99999999 and either x == 0
// or |x| >= 10^(-d) (1, 0.1, ..., 1E-8). Otherwise, and for every other Decimals, the scientific
// form strff(x, FieldWidth + 6, -2).
// FormatData(1E10, 12, 0) is scientific; FormatData(0, 12, 3) is "       0.000".
std::string FormatData(double x, int FieldWidth, int Decimals);

// x with SigDigits significant digits in a field of FieldWidth, fixed or scientific:
// with s = SigDigits, w = FieldWidth and n = floor(log10|x| + 1) (integer digits; negative for
// small numbers): x == 0 gives the fixed form with s - 1 decimals; if s < n, scientific when
// w - 1 < n, else fixed with 0 decimals; if s >= n, scientific when n < s - w + 3, else fixed
// with s - n decimals. The scientific form is strff(x, max(w, s + 6), -2); the fixed forms have
// width w. With StripBlanks, leading and trailing blanks are removed.
std::string SigDigStr(double x, int FieldWidth, int SigDigits);
std::string SigDigStr(double x, int FieldWidth, int SigDigits, bool StripBlanks);

// The shortest sensible rendering of x with Digits significant digits (Digits clamped to 2..16),
// without blanks: x == 0 gives fixed with Digits - 1 decimals; otherwise with c = log10|x|,
// fixed with Digits - trunc(c) - 1 decimals when -1 < c < Digits - 1, else strff(x, Digits + 6,
// -2). With CommaDecimal every "." becomes ",".
std::string AutoFormatData(double x, int Digits);
std::string AutoFormatData(double x, int Digits, bool CommaDecimal);

// A comma-separated list of the items: "[" when Brackets; the first n items each followed by ","
// (n = the number of items, or MaxItems when 0 < MaxItems < that number), "...," when items were
// left out; the last "," then becomes "]" when Brackets and is removed otherwise; finally a ","
// is appended when AddComma. An empty list gives "[]" or "". Three of five items give
// "[1,2,3,...]". Integers are written in decimal, booleans with BoolToStr mode 0 and doubles with
// AutoFormatData(item, Digits).
std::string CreateParList(const TIntArray& Items, bool AddComma, int MaxItems, bool Brackets);
std::string CreateParList(const TBoolArray& Items, bool AddComma, int MaxItems, bool Brackets);
std::string CreateParList(const TDoubleArray& Items, bool AddComma, int MaxItems, int Digits,
                          bool Brackets);

// A readable rendering of a variant. Scalars: null "NULL"; integers in decimal; singles and
// doubles strff(x, 10, -2); booleans "TRUE"/"FALSE"; strings themselves; every other kind
// "(unknown type: " + its kind code + ")" (codes in <zel/platform/variant.h>).
// Arrays (two dimensions when the first element is an array, three when that one's first element
// is one too): "undefined array" when the first dimension is empty; otherwise "Array", then
// "[low,high]" for each dimension, ":" and CR LF, then the elements: one dimension as up to 12
// elements separated by "," ("..." when there are more); two dimensions as up to 10 lines (one
// per index j of the second dimension) of up to 12 elements [i][j] ("..." when the first
// dimension is longer) each ending in CR LF, then " ......" when the second dimension is longer;
// three dimensions as up to 3 layers, each "layer " + k + ":" CR LF followed by its lines and
// " ......" CR LF when the second dimension is longer, then " ... more layers" after more than 3.
// The bounds of every dimension are read from the first element at each level; an element that
// does not exist in a ragged or empty inner array is left out instead of being read.
std::string ConvertVariant(const Variant& v);

// b as text: mode 0 "TRUE"/"FALSE", 1 "T"/"F", 2 ".T."/".F.", 3 "1"/"0", 4 "-1"/"0",
// 5 "FF"/"00", 6 "YES"/"NO", 7 "GOOD"/"BAD"; any other mode as mode 0.
std::string BoolToStr(bool b, int Mode);
// TrueText when b, else FalseText.
std::string BinString(bool b, const std::string& TrueText, const std::string& FalseText);
// ts as text: mode 1 "1"/"-1"/"0" for tsTrue/tsFalse/tsUndefined; mode 2 "yes"/"no"/"unknown";
// mode 0 and any other mode "true"/"false"/"".
std::string TriStateToStr(TTriState ts, int Mode);
// Lower-cased and stripped of leading and trailing blanks: "true", "1", "+1", "yes" give tsTrue;
// "false", "-1", "no" give tsFalse; anything else tsUndefined.
TTriState StrToTriState(const std::string& s);

// A duration in seconds as clock text. Negative seconds, NaN and infinities count as 0; durations
// beyond 10^15 seconds are clamped to it. With h, m, s the whole hours, minutes and seconds and
// c the hundredths (truncated from the binary value, not rounded: 0.29 s shows ".28"):
//   mode 0 "hh:mm:ss.cc", 1 "hh:mm:ss", 4 "hh:mm" (all zero-padded to two digits);
//   mode 2 "hhhmm" with the hours blank-padded (" 1h02"); mode 3 "hhhmm'ss\"" (" 1h02'05\"");
//   mode 5 a 12-hour clock: hours 0 shown as 12, 13..23 as 1..11, blank-padded, ":" minutes,
//   then "a" before noon and "p" after (TimeString(0, 5) == "12:00a"; hours of 24 and more are
//   taken modulo 24 first);
//   any other mode "". Hours above 99 take more digits. TimeString(3725.5, 0) == "01:02:05.50".
std::string TimeString(double Seconds, int Mode);

// ================================================================================================
// Searching and counting
// ================================================================================================

// The position of the Occurrence-th occurrence of SubStr in S found at or after Start; the
// occurrences counted do not overlap. Start <= 0 counts as 1; Occurrence <= 0, too few
// occurrences or an empty SubStr give 0. NumberedPos("bc", "abcabc", 1, 2, false) == 5.
int NumberedPos(const std::string& SubStr, const std::string& S, int Start, int Occurrence,
                bool IgnoreCase);
// The same counting backwards: the Occurrence-th occurrence that lies completely at or before
// Start (Start <= 0 counts as 1, Start beyond the end as the end).
// NumberedPosBw("bc", "abcabc", 5, 1, false) == 2.
int NumberedPosBw(const std::string& SubStr, const std::string& S, int Start, int Occurrence,
                  bool IgnoreCase);
// The start of the last occurrence, occurrences found left to right without overlap:
// PosLast("ab", "abxab") == 4, PosLast("aa", "aaa") == 1. 0 when none.
int PosLast(const std::string& SubStr, const std::string& S);
// The number of non-overlapping occurrences (0 for an empty SubStr).
int CountStringInString(const std::string& SubStr, const std::string& S, bool CaseSensitive);
// The number of occurrences of Ch (compared in upper case when not case-sensitive).
int CountCharInString(char Ch, const std::string& S, bool CaseSensitive);
// The 1-based index of the first element equal to S, 0 if none. Without CaseSensitive both
// sides are compared in ASCII lower case.
int StringIx(const std::string& S, const std::vector<std::string>& Strings);
int StringIx(const std::string& S, bool CaseSensitive, const std::vector<std::string>& Strings);
// True when S contains a character of CharSet (StringContains) or one outside it
// (StringContainsOtherThan). CharSet is expanded first, repeatedly, until none of these tokens is
// left: "//dig" digits, "//lc" a..z, "//uc" A..Z, "//31dwn" codes 0..31, "//128up" codes
// 128..255.
bool StringContains(const std::string& S, const std::string& CharSet);
bool StringContainsOtherThan(const std::string& S, const std::string& CharSet);
// True when S is not empty and every character is Ch.
bool TestAllChar(const std::string& S, char Ch);
// The position of the first character other than blank / of the first digit; 0 if none.
int FindFirstNonBlank(const std::string& S);
int FindFirstDigit(const std::string& S);
// True when the longest run of upper-case letters A..Z is longer than 1 and the number of
// lower-case letters a..z plus digits is smaller than that run ("USA" true, "Usa" false).
bool IsAbbreviation(const std::string& S);
// The delimiter of CSVDELIMITERS occurring most often in S (case-sensitive count); on a tie the
// lower ordinal wins; csvUnknown when none occurs.
TCSVDelimiters DetectCSVDelimiter(const std::string& S);
// Words: runs of characters outside WordSeps that are at least two characters long and are
// followed by a separator ("ab cd ." counts 2, "ab cd" counts 1: the last run is not counted).
int CountWords(const std::string& S);
// Case-insensitive equality (cp1252 case tables).
bool EqualAnsiStrings(const std::string& A, const std::string& B);

// Character tests on single bytes: "0".."9"; "A".."Z" and "a".."z"; either; hexadecimal digits;
// the umlauts ä ö ü Ä Ö Ü and ß (codes 228, 246, 252, 196, 214, 220, 223).
bool IsDigit(char Ch);
bool IsLetter(char Ch);
bool IsDigitLetter(char Ch);
bool IsHexChar(char Ch);
bool IsUmlaut(char Ch);

// ================================================================================================
// Trimming, padding and fixed widths
// ================================================================================================

// Without leading and trailing blanks; all blanks give "".
std::string StripLTBlanks(const std::string& S);
// Without leading blanks, but the last character is always kept: "   " gives " ".
std::string StripLeadingBlanks(const std::string& S);
// Without trailing blanks, but the first character is always kept: "   " gives " ".
std::string StripTrailingBlanks(const std::string& S);
// Without leading characters Ch; a string made only of Ch gives "".
std::string StripLeadingChars(char Ch, const std::string& S);
// Without trailing characters Ch, but the first character is always kept.
std::string StripTrailingChars(char Ch, const std::string& S);
// S with a backslash (EnsureTrailingBkSlash) or Ch appended (prefixed) unless S is empty or
// already ends (starts) with it.
std::string EnsureTrailingBkSlash(const std::string& S);
std::string EnsureTrailingChar(char Ch, const std::string& S);
std::string EnsureLeadingChar(char Ch, const std::string& S);
// S left-aligned / right-aligned / centred in Width columns (Width clamped to 0..255): padded with
// blanks, or cut to its first Width characters. CenterString puts (Width - length) div 2 blanks
// on the left and the rest on the right.
std::string LeftString(const std::string& S, int Width);
std::string RightString(const std::string& S, int Width);
std::string CenterString(const std::string& S, int Width);
// S stripped of blanks and prefixed with Width - p blanks, p being the position of DecimalChar
// (0 when absent), so that the decimal characters of a column of numbers line up; nothing is
// prefixed when p >= Width.
std::string SortableNumericString(const std::string& S, char DecimalChar, int Width);
// S when not longer than MaxLength, else its first MaxLength - 2 characters (at least none)
// followed by "..".
std::string AbbrevString(const std::string& S, int MaxLength);
// Count copies of Ch, Count clamped to 1..255.
std::string MultiChar(char Ch, int Count);

// ================================================================================================
// Editing
// ================================================================================================

// Every OldChar replaced by NewChar.
std::string ReplaceCharInString(const std::string& S, char OldChar, char NewChar);
// Every occurrence of OldStr replaced by NewStr, left to right; the search continues after the
// inserted text, so replacement text is never searched again. An empty OldStr replaces nothing.
std::string ReplaceStringInString(const std::string& S, const std::string& OldStr,
                                  const std::string& NewStr, bool IgnoreCase);
// Every Ch removed.
std::string RemoveCharInString(const std::string& S, char Ch);
// Each run of Ch reduced to a single Ch.
std::string RemoveMultiChars(const std::string& S, char Ch);
// Every character with a code below 32 removed.
std::string RemoveControlChars(const std::string& S);
// The characters in reverse order.
std::string ReverseString(const std::string& S);
// Letters swap case (a character whose upper case is itself is lowered, every other one raised).
std::string ChangeCase(const std::string& S);
// Capitals at word starts: a flag, set at the start, is cleared by a letter or a character of
// code >= 128 (which is raised to upper case, ASCII letters only, when the flag is set) and by a
// digit; every other character below 128 sets it.
std::string CapitalizeString(const std::string& S);
// ä -> "ae", ö -> "oe", ü -> "ue", ß -> "ss", µ -> "u"; Ä, Ö, Ü -> "A", "O", "U" followed by "e"
// when the next character is a lower-case letter a..z and by "E" otherwise.
std::string ExpandDiphthongs(const std::string& S);
// Every character other than 0..9, A..Z, a..z replaced by "_".
std::string ReduceStringToAZ09(const std::string& S);
// Every character outside  ! # $ % & ' ( ) - . 0-9 @ A-Z ^ _ ` a-z { } ~  replaced by "_".
std::string ReduceStringToFN83CompliantChars(const std::string& S);
// Escapes: "\#" and up to two hexadecimal digits become the character of that code (no digit:
// code 0), the four characters from the backslash being replaced in any case (fewer at the end
// of the string); "\\" becomes "\"; a backslash at the very end stays. Scanning continues after
// the produced character.
std::string ProcessHexChars(const std::string& S);
// Conversion from the console (OEM) code page, code page 850, to cp1252 (WinAnsiString) and back
// (OEMString). Characters without a counterpart become "?". The whole string is converted.
std::string WinAnsiString(const std::string& S);
std::string OEMString(const std::string& S);

// ================================================================================================
// Extraction and splitting
// ================================================================================================

// The text after (before) the first occurrence of Trigger; "" when it does not occur (or is
// empty). With StripBlanks leading and trailing blanks are removed.
std::string ExtractAfterTrigger(const std::string& S, const std::string& Trigger, bool StripBlanks);
std::string ExtractBeforeTrigger(const std::string& S, const std::string& Trigger, bool StripBlanks);
// Before and After receive the parts around the first occurrence of Separator (optionally
// stripped of blanks); both are "" when it does not occur.
void SplitString(const std::string& S, const std::string& Separator, bool StripBlanks,
                 std::string& Before, std::string& After);
// The word (maximal run of characters outside WordSeps) containing position Pos; when Pos is on
// a separator, that one character; "" when Pos is outside S. The second form also returns the
// first and last position of the word (both Pos on a separator, both 0 outside S).
std::string ExtractWordFromString(const std::string& S, int Pos);
std::string ExtractWordFromString(const std::string& S, int Pos, int& StartPos, int& EndPos);
// Field number Index (0-based) of S split at Delimiter; "" for Index < 0, for a missing field and
// for a field that starts with the delimiter (compared without regard to case).
std::string ExtractSubString(const std::string& S, int Index, const std::string& Delimiter);
// Splits S at every occurrence of Delimiter into at most 1000 tokens (after 999 splits the rest is
// the last token), empty tokens kept; Tokens receives them and their number is returned. An empty
// S gives one empty token; an empty Delimiter gives S as the one token.
// Tokenize("a,,b", ",", T) == 3 with T == {"a", "", "b"}.
int Tokenize(const std::string& S, const std::string& Delimiter, TOpenStringArray& Tokens);
// The next line of S from position Pos (Pos < 1 counts as 1), advancing Pos past every character
// taken. Characters below code 32 are never copied; Mode says which ends the line: 0 LF, 1 CR,
// 2 either, 3 a CR following an LF, 4 an LF following a CR, any other value none. EndOfString
// becomes true when Pos passes the end of S (the text collected so far is returned).
std::string ReadLnString(const std::string& S, int& Pos, bool& EndOfString, int Mode);

// ================================================================================================
// Scrambling
// ================================================================================================
//
// A byte permutation for light obfuscation (not encryption). InitScramble(Seed) seeds the
// process-wide random generator (<zel/platform/random.h>) with Seed and builds the permutation of
// the codes 1..255 and its inverse; code 0 always stays 0. The base library calls
// InitScramble(6907) when it loads, so scrambled text is portable between programs using zel.
// DeScramble(Scramble(S)) == S as long as the tables are not rebuilt in between.
void InitScramble(int Seed);
std::string Scramble(const std::string& S);
std::string DeScramble(const std::string& S);

// ================================================================================================
// Further routines
// ================================================================================================

// Feeds one character of a text to the parser of a name enclosed in QuoteChar (the ASC readers
// read column names with QuoteChar '"'). The caller starts with State = vsStart and Name = "".
// Before the opening quote every other character is ignored (blanks, separators); the opening
// quote gives vs1stQuote; characters inside the name are appended (vsNormal); a quote inside the
// name gives vsQuote, and a second quote right after it stands for one quote character in the
// name; any other character after a single closing quote ends the name: State becomes vsEnd and
// the result is true (that character is not part of the name). A closing quote that ends the text
// is completed by the caller feeding any non-quote character (for instance a blank). Returns
// true exactly when State is vsEnd.
bool ParseQuotedName(char InChar, char QuoteChar, std::string& Name, TQuotedStrState& State);

// The Index-th field (1-based) of a parameter string whose fields are separated by Separator;
// a field enclosed in QuoteChar may contain the separator, and two quote characters in it stand
// for one. The field is returned without its quotes and without surrounding blanks; Default when
// there is no such field. ExtractParam("a; 'b;c' ;d", 2, ';', '\'', "") == "b;c".
std::string ExtractParam(const std::string& Params, int Index, char Separator, char QuoteChar,
                         const std::string& Default);

// uuencoding: UUEncodeStr writes S as lines for at most 45 bytes each, every line a length
// character (32 + count) followed by groups of four characters (32 + a 6-bit value, "`" standing
// for the blank of value 0) and LF; no begin/end frame, and "" for an empty S. UUDecodeStr
// reverses it: it reads the length character of each line, ignores characters outside the
// encoding alphabet (CR included) and what a line holds beyond its stated length, and stops at a
// line of length 0.
std::string UUEncodeStr(const std::string& S);
std::string UUDecodeStr(const std::string& S);

// The line (1-based) and column (1-based) of position Pos of a multi-line text. Lines end at LF,
// at CR LF (counted once) and at a lone CR; a position on a line end belongs to the line it ends.
// Pos < 1 counts as 1 and a position beyond the end as the position right after the last
// character.
void TextLineCoords(const std::string& S, int Pos, int& Line, int& Column);

} // namespace zel

// ================================================================================================
// Tag readers on strings
// ================================================================================================
//
// The string forms of the tag readers of ZEL_streams (<zel/ZEL_streams.h> documents the stream and
// text-file forms); all of them share one algorithm and give the same results on the same bytes.
// They read the simple XML that the library's classes write (see the XML envelope in
// ZEL_streams), not general XML: no entities are decoded here, no CDATA, no namespaces.
//
// A tag is "<" followed by its text up to and including the next ">". A "<" inside that text
// starts the tag over (the earlier "<" counts as a character of the text around it). Comments
// ("<!--" up to "-->", which may contain ">"), other tags starting with "!" (up to the first ">")
// and tags starting with "?" (the "<?xml ...?>" declaration) are passed over.
//   - A tag containing "/>" is self-closing: its name is the text before the first blank and its
//     attributes are the text between that blank and "/>", stripped of leading and trailing
//     blanks. Without a blank the name is the whole text, "/>" included ("<posxy/>" is not
//     recognised: write "<posxy />").
//   - Otherwise the name is the text before the first blank (or all of it without ">") and the
//     attributes the rest without ">", stripped of blanks. A name that is not empty and does not
//     start with "/" has contents: everything after ">" up to its end tag "</name>" (found
//     without regard to case, a blank and more text before its ">" allowed), which is consumed
//     but not part of the contents. Elements nested in the contents are matched on the way, so
//     "<a><a>x</a></a>" gives the contents "<a>x</a>".
//   - Names are lowered (cp1252 case tables). "Blank" is the space character only.
//
// Damaged data never swallows what follows it:
//   - An element whose end tag is missing is dropped: when an end tag that closes nothing opened
//     inside the contents comes first (it belongs to an enclosing element, for instance
//     "<caption>Hi</custtextlbl>"), the reader returns that end tag instead, with empty
//     Attributes and Contents, so the enclosing object still sees its end.
//   - When the data ends inside the contents, the element is returned with the contents read.
//   - When the data ends inside a tag, the partial tag text (without "<") is looked up as it is,
//     not lowered and not split, with empty Attributes and Contents.
//   - When no further tag follows, the result is TagEndOfData, distinct from every index, so a
//     loop "until the end tag" also ends on truncated data.
//
// Tags lists the element names the caller knows, in lower case, end tags with their "/"
// ({"posxy", "caption", "/custtextlbl", "dummy"}). By convention its last entry is a placeholder
// that never occurs in a file ("dummy"): a name not in the list gives the index of the last
// entry. With an empty list every tag gives 0.

namespace zel {

// The tag readers' result when the data holds no further tag.
inline constexpr int TagEndOfData = -1;

// Reads the next element of S from position Pos (1-based; Pos < 1 counts as 1) and returns the
// 0-based index of its name in Tags, the last index for an unknown name, or TagEndOfData when no
// tag follows. Attributes receives the tag's attribute text (see ScanForXMLAttrib in
// <zel/ZEL_streams.h>), Contents the raw text between the start tag and its end tag (still with
// its entities and nested tags); both are emptied first. Pos is left on the first character not
// consumed (S.size() + 1 at the end).
// ReadNextTagInString("<a x=1 /><b>t</b>", Pos = 1, {"a", "b", "dummy"}, ...) returns 0 with
// Attributes "x=1" and Pos 10, then 1 with Contents "t" and Pos 18, then TagEndOfData.
int ReadNextTagInString(const std::string& S, int& Pos, const std::vector<std::string>& Tags,
                        std::string& Attributes, std::string& Contents);

// Finds the next tag of S from position Pos (1-based; Pos < 1 counts as 1) without reading any
// contents: Pos becomes the position of its "<" and EndPos that of its ">" (S.size() when the data
// ends inside the tag), so a scan goes on from EndPos + 1 and also visits the tags nested in an
// element. TagName receives the lowered name without the "/" of an end tag, IsEndTag whether it
// is an end tag ("</name>"). Returns the index in Tags that ReadNextTagInString would return for
// this tag (end tags are looked up with their "/"). When no tag follows: TagEndOfData, Pos =
// S.size() + 1, EndPos = S.size(), TagName "" and IsEndTag false.
int DetectNextTagInString(const std::string& S, int& Pos, int& EndPos,
                          const std::vector<std::string>& Tags, std::string& TagName,
                          bool& IsEndTag);

} // namespace zel
