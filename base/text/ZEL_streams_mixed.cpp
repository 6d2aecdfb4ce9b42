// ZEL_streams: TMixedFStream, a file stream with text and binary operations.
#include <zel/ZEL_streams.h>

#include "detail/streams_reader.h"

namespace zel {

TMixedFStream::TMixedFStream(const std::string& FileName, std::uint16_t Mode)
    : FileStream(FileName, Mode) {}

// Eos is true once Position reaches or passes Size, so an empty file is at its end from the start.
bool TMixedFStream::Eos() {
    return Position() >= Size();
}

void TMixedFStream::Write(const std::string& S) {
    WriteStringStream(*this, S);
}

void TMixedFStream::WriteLn(const std::string& S) {
    WriteLnStream(*this, S);
}

void TMixedFStream::WriteByte(std::uint8_t b) {
    WriteExactly(&b, 1);
}

void TMixedFStream::WriteInteger(int i) {
    WriteLongintToStream(*this, i);
}

void TMixedFStream::WriteDouble(double x) {
    WriteDoubleToStream(*this, x);
}

void TMixedFStream::WriteExtended(long double x) {
    WriteExtendedToStream(*this, x);
}

std::uint8_t TMixedFStream::ReadByte(bool& Error) {
    std::uint8_t b = 0;
    // Error is set when the read does not deliver exactly one byte, and the result is then 0
    // rather than the initial value of b.
    Error = Read(&b, 1) != 1;
    return Error ? 0 : b;
}

int TMixedFStream::ReadInteger(bool& Error) {
    return ReadLongintFromStream(*this, Error);
}

double TMixedFStream::ReadDouble(bool& Error) {
    return ReadDoubleFromStream(*this, Error);
}

long double TMixedFStream::ReadExtended(bool& Error) {
    return ReadExtendedFromStream(*this, Error);
}

// ReadLn reads through a StreamReader and stops when IsLineEnd accepts the current character for
// Mode, given the one before it. The character that ends the line is not added to the result.
std::string TMixedFStream::ReadLn(int Mode) {
    detail::StreamReader reader(*this);
    std::string line;
    char prev = '\0';
    char c = 0;
    while (reader.Next(c)) {
        if (detail::IsLineEnd(Mode, c, prev)) break;
        // Control characters other than tab are left out of the line but still become prev. For
        // example, a dropped "\r" is still what IsLineEnd sees before a following "\n".
        if (static_cast<unsigned char>(c) >= ' ' || c == '\t') line.push_back(c);
        prev = c;
    }
    // Finish runs once the loop ends, whether by a line end or by Next returning false.
    reader.Finish();
    return line;
}

int TMixedFStream::ReadDecimal() {
    return ScanStreamDecimal(*this);
}

double TMixedFStream::ReadFPNum(bool AllowExponent, int DecSepMode) {
    return ScanStreamFPNum(*this, AllowExponent, DecSepMode);
}

} // namespace zel
