// Text parsers of the string utilities on arbitrary bytes: uudecoding (and the encode/decode round
// trip), parameter extraction, the quoted-name parser, text coordinates and code-page conversion.
#include "fuzz_target.h"

#include <zel/ZEL_stringl.h>

#include <cstdlib>
#include <string>

ZEL_FUZZ_TARGET(string_parsers) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    const int selector = Size > 0 ? static_cast<unsigned char>(Data[0]) : 0;

    const std::string decoded = zel::UUDecodeStr(text);
    if (decoded.size() > text.size()) std::abort();  // decoding never grows the data
    if (zel::UUDecodeStr(zel::UUEncodeStr(text)) != text) std::abort();

    const char separator = Size > 1 ? static_cast<char>(Data[1]) : ';';
    const char quote = Size > 2 ? static_cast<char>(Data[2]) : '\'';
    (void)zel::ExtractParam(text, selector % 8, separator, quote, "default");

    std::string name;
    zel::TQuotedStrState state = zel::vsStart;
    for (char c : text)
        if (zel::ParseQuotedName(c, '"', name, state)) break;

    int line = 0, column = 0;
    zel::TextLineCoords(text, selector * 3 - 20, line, column);
    if (line < 1 || column < 1) std::abort();

    (void)zel::OEMString(zel::WinAnsiString(text));
    return 0;
}
