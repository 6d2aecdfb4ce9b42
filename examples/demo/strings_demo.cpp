// Demo section of the string utilities: number fields as files carry them, and text operations.
#include "demo.h"

#include <zel/ZEL_stringl.h>
#include <zel/platform/variant.h>

#include <string>

namespace {

using namespace zel;

// Each line shows the call as text next to its result; change both together.
void NumberFieldsSection(const std::string&) {
    demo::Say("strff(3.14159, 8, 2)   = \"" + strff(3.14159, 8, 2) + "\"");
    demo::Say("strff(-1.5, -6, 1)     = \"" + strff(-1.5, -6, 1) + "\"  (zero-padded)");
    demo::Say("strff(0.125, 6, 2)     = \"" + strff(0.125, 6, 2) + "\"  (ties away from zero)");
    demo::Say("strff(1234.5, 11, -2)  = \"" + strff(1234.5, 11, -2) + "\"");
    demo::Say("strff(1.5E200, 12, -2) = \"" + strff(1.5E200, 12, -2) + "\"  (3-digit exponent)");
    demo::Say("strffForcePlus(2, 6, 1)= \"" + strffForcePlus(2, 6, 1) + "\"");
    demo::Say("FormatData(1E10, 12, 0)= \"" + FormatData(1E10, 12, 0) + "\"");
    demo::Say("SigDigStr(299792.458, 10, 4) = \"" + SigDigStr(299792.458, 10, 4) + "\"");
    demo::Say("AutoFormatData(0.000123456, 4, true) = \"" + AutoFormatData(0.000123456, 4, true) + "\"");
    demo::Say("CreateParList({1..5}, first 3)     = \"" +
              CreateParList(TIntArray{1, 2, 3, 4, 5}, false, 3, true) + "\"");
    demo::Say("TimeString(3725.5, 0) = \"" + TimeString(3725.5, 0) + "\", TimeString(0, 5) = \"" +
              TimeString(0, 5) + "\"");
    // A mixed array of an int, a double and a string.
    demo::Say("ConvertVariant: " + ConvertVariant(Variant::Array({Variant(1), Variant(2.5), Variant("x")})));
}

void TextSection(const std::string&) {
    TOpenStringArray tokens;
    // Two delimiters in a row; the printed count and list show whether the empty field between
    // them is kept. The \xE4 byte is CP1252 text, which Say converts.
    const int n = Tokenize("Vienna;;Gr\xE4tz;Linz", ";", tokens);
    std::string list;
    for (const std::string& t : tokens) list += "[" + t + "]";
    demo::Say("Tokenize gives " + std::to_string(n) + " tokens: " + list);
    demo::Say("NumberedPos(\"bc\", \"abcabc\", 1, 2) = " +
              std::to_string(NumberedPos("bc", "abcabc", 1, 2, false)));
    demo::Say("ReplaceStringInString: " + ReplaceStringInString("a cat and a CAT", "cat", "dog", true));
    // The literals are split because b and e are hex digits: "\xFCber" would run on into the
    // escape \xFCbe.
    demo::Say("ExpandDiphthongs(\"\xC4rger \xFC" "ber Gr\xF6\xDF" "e\") = " +
              ExpandDiphthongs("\xC4rger \xFC" "ber Gr\xF6\xDF" "e"));
    demo::Say("CenterString(\"zel\", 9) = \"" + CenterString("zel", 9) + "\"; AbbrevString = \"" +
              AbbrevString("measurement", 6) + "\"");
    // The detected delimiter id indexes the table of names.
    demo::Say("DetectCSVDelimiter(\"a;b;c,d\") = " + std::string(CSVDELIMITERIDS[DetectCSVDelimiter("a;b;c,d")]));
    // Only the decoded text is printed, to show that the round trip gives back the input.
    const std::string secret = Scramble("calibration");
    demo::Say("Scramble/DeScramble round trip: \"" + DeScramble(secret) + "\"");
    // Line breaks in the encoding become spaces so the result prints on one line.
    demo::Say("UUEncodeStr(\"zel\") = " + StripLTBlanks(ReplaceCharInString(UUEncodeStr("zel"), '\n', ' ')));
}

// These are the lowest orders of all the sections, so these two come first.
const demo::Register r1("Number fields (strff and friends)", &NumberFieldsSection, 200);
const demo::Register r2("Text operations", &TextSection, 210);

} // namespace
