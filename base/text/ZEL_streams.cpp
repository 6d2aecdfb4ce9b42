// ZEL_streams: the extended codec, binary and text stream routines, line readers, searching.
#include <zel/ZEL_streams.h>

#include "detail/streams_reader.h"

#include <zel/platform/strutil.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace zel {
namespace {

using detail::StreamReader;

// The 80-bit extended format.
constexpr int ExtendedBias = 16383;
constexpr unsigned ExtendedMaxExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = 0x8000000000000000ULL;
constexpr std::uint64_t QuietNaNMantissa = 0xC000000000000000ULL;
// A denormal (exponent field 0) is mantissa * 2^DenormalScale.
constexpr int DenormalScale = 1 - ExtendedBias - 63;

// Stores the low Count bytes of Value, least significant first; Count is at most 8 in this file,
// so the shift stays below 64. For example, 0x0201 with Count 2 gives {0x01, 0x02}.
void PutLE(std::uint8_t* Bytes, std::uint64_t Value, int Count) {
    for (int i = 0; i < Count; ++i) Bytes[i] = static_cast<std::uint8_t>(Value >> (8 * i));
}

// Reads Count bytes as a little-endian number by working from the last byte down, so each earlier
// byte lands in a lower position: {0x01, 0x02} gives 0x0201.
std::uint64_t GetLE(const std::uint8_t* Bytes, int Count) {
    std::uint64_t v = 0;
    for (int i = Count - 1; i >= 0; --i) v = (v << 8) | Bytes[i];
    return v;
}

void WriteBytes(Stream& Dest, const void* Bytes, std::int64_t Count) {
    Dest.WriteExactly(Bytes, Count);
}

// Reads Count bytes; false (and the bytes that were there consumed) on a short read.
bool ReadBytes(Stream& Source, std::uint8_t* Bytes, std::int64_t Count) {
    // A read that returns fewer bytes than asked, or a negative count, counts as failure.
    return Source.Read(Bytes, Count) == Count;
}

} // namespace

// ---- The extended codec -------------------------------------------------------------------------

TExtendedBytes ExtendedToBytes(long double x) {
    // ±0 keeps mantissa and exponent 0; only the sign bit is added further down.
    std::uint64_t mantissa = 0;
    unsigned exponent = 0;
    if (std::isnan(x)) {
        mantissa = QuietNaNMantissa;
        exponent = ExtendedMaxExponent;
    } else if (std::isinf(x)) {
        mantissa = IntegerBit;
        exponent = ExtendedMaxExponent;
    } else if (x != 0) {
        const long double magnitude = std::fabs(x);
        int e = 0;
        const long double fraction = std::frexp(magnitude, &e);  // magnitude = fraction * 2^e
        // frexp gives a fraction in [0.5, 1). For 1.0 that is 0.5 with e 1, so biased is 16383 and
        // the mantissa is 0.5·2^64 = 2^63, which is exactly IntegerBit.
        const int biased = e - 1 + ExtendedBias;  // the integer bit stands for 2^(e-1)
        // The field value 0x7FFF is kept for INF and NaN, so an exponent that reaches it saturates
        // to infinity.
        if (biased >= static_cast<int>(ExtendedMaxExponent)) {
            // Only a long double wider than the format gets here.
            mantissa = IntegerBit;
            exponent = ExtendedMaxExponent;
        } else if (biased <= 0) {
            // Denormal: an exact multiple of 2^DenormalScale below 2^63 of them.
            mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, -DenormalScale));
        } else {
            // fraction * 2^64 lies in [2^63, 2^64) and is an integer: the mantissa has 64 bits.
            mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
            exponent = static_cast<unsigned>(biased);
        }
    }
    // Uses signbit, not x < 0, so -0.0 and negative NaN or INF keep their sign bit.
    if (std::signbit(x)) exponent |= 0x8000;
    TExtendedBytes bytes{};
    PutLE(bytes.data(), mantissa, 8);
    PutLE(bytes.data() + 8, exponent, 2);
    return bytes;
}

long double BytesToExtended(const std::uint8_t* Bytes) {
    const std::uint64_t mantissa = GetLE(Bytes, 8);
    const unsigned signExp = static_cast<unsigned>(GetLE(Bytes + 8, 2));
    const unsigned exponent = signExp & ExtendedMaxExponent;
    long double value = 0;
    if (exponent == ExtendedMaxExponent) {
        // Only the exact mantissa 0x8000000000000000 reads as infinity; every other mantissa with
        // this exponent gives a NaN.
        value = mantissa == IntegerBit ? std::numeric_limits<long double>::infinity()
                                       : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // Exponent field 0 (denormals) scales like field 1; the value is exact either way.
        const int scale = static_cast<int>(std::max(exponent, 1u)) - ExtendedBias - 63;
        // For mantissa 2^63 and exponent 16383 the scale is -63, which gives 1.0; the denormal
        // range uses field 1's scale, matching DenormalScale on the writing side.
        value = std::ldexp(static_cast<long double>(mantissa), scale);
    }
    // copysign puts the stored sign back on 0, INF and NaN too, so -0.0 reads back as -0.0.
    return std::copysign(value, (signExp & 0x8000) != 0 ? -1.0L : 1.0L);
}

// ---- Writing ------------------------------------------------------------------------------------

void WriteStringStream(Stream& Dest, const std::string& S) {
    WriteBytes(Dest, S.data(), static_cast<std::int64_t>(S.size()));
}

void WriteLnStream(Stream& Dest, const std::string& S) {
    // The line end is always CR LF, whatever mode a reader later uses.
    WriteStringStream(Dest, S + "\r\n");
}

void WriteLongintToStream(Stream& Dest, int Value) {
    std::uint8_t bytes[4];
    PutLE(bytes, static_cast<std::uint32_t>(Value), 4);
    WriteBytes(Dest, bytes, 4);
}

void WriteSingleToStream(Stream& Dest, float Value) {
    std::uint8_t bytes[4];
    PutLE(bytes, std::bit_cast<std::uint32_t>(Value), 4);
    WriteBytes(Dest, bytes, 4);
}

void WriteDoubleToStream(Stream& Dest, double Value) {
    std::uint8_t bytes[8];
    PutLE(bytes, std::bit_cast<std::uint64_t>(Value), 8);
    WriteBytes(Dest, bytes, 8);
}

void WriteExtendedToStream(Stream& Dest, long double Value) {
    const TExtendedBytes bytes = ExtendedToBytes(Value);
    WriteBytes(Dest, bytes.data(), 10);
}

// ---- Reading binary values ----------------------------------------------------------------------

int ReadLongintFromStream(Stream& Source, bool& Error) {
    std::uint8_t bytes[4];
    Error = !ReadBytes(Source, bytes, 4);
    // Going through uint32 first turns the 4 bytes into int by two's complement: 0xFFFFFFFF gives
    // -1.
    return Error ? 0 : static_cast<int>(static_cast<std::uint32_t>(GetLE(bytes, 4)));
}

float ReadSingleFromStream(Stream& Source, bool& Error) {
    std::uint8_t bytes[4];
    Error = !ReadBytes(Source, bytes, 4);
    // bit_cast takes over the IEEE bit pattern unchanged, NaN payloads included.
    return Error ? 0.0f : std::bit_cast<float>(static_cast<std::uint32_t>(GetLE(bytes, 4)));
}

double ReadDoubleFromStream(Stream& Source, bool& Error) {
    std::uint8_t bytes[8];
    Error = !ReadBytes(Source, bytes, 8);
    return Error ? 0.0 : std::bit_cast<double>(GetLE(bytes, 8));
}

long double ReadExtendedFromStream(Stream& Source, bool& Error) {
    std::uint8_t bytes[10];
    Error = !ReadBytes(Source, bytes, 10);
    // The bytes are decoded only after a full 10-byte read; a short read gives 0.
    return Error ? 0.0L : BytesToExtended(bytes);
}

// ---- Text ---------------------------------------------------------------------------------------

std::string ReadLnStream(Stream& Source, bool& EndOfStream, int Mode) {
    EndOfStream = false;
    // The reader works block by block; Finish at the end hands its unused bytes back so the stream
    // stays right after the line.
    StreamReader reader(Source);
    std::string line;
    bool ended = false;
    char prev = '\0';
    while (!ended) {
        if (!reader.Fill()) {
            EndOfStream = true;
            break;
        }
        const char* data = reader.Data();
        const std::size_t n = reader.Available();
        std::size_t taken = n;
        // Modes 0, 1, 3 and 4 are found with memchr on the end character; mode 2 and out-of-range
        // modes go through IsLineEnd one byte at a time.
        if (Mode >= 0 && Mode <= 4 && Mode != 2) {
            // One character ends the line, in modes 3 and 4 only after its partner.
            const char end = Mode == 0 || Mode == 4 ? '\n' : '\r';
            const char partner = Mode == 4 ? '\r' : '\n';
            for (std::size_t from = 0; from < n;) {
                const void* hit = std::memchr(data + from, end, n - from);
                if (!hit) break;
                const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
                // At the start of a block the byte before is taken from the end of the previous
                // block, so a CR LF pair split across two fills still counts in mode 4.
                const char before = at > 0 ? data[at - 1] : prev;
                // In modes 0 and 1 any end character ends the line. In modes 3 and 4 a lone one is
                // skipped and the search goes on after it.
                if (Mode <= 1 || before == partner) {
                    taken = at + 1;
                    ended = true;
                    break;
                }
                from = at + 1;
            }
            // Carried into the next Fill; when the line ended in this block the value is no longer
            // used.
            prev = data[n - 1];
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                if (detail::IsLineEnd(Mode, data[i], prev)) {
                    taken = i + 1;
                    ended = true;
                    break;
                }
                prev = data[i];
            }
        }
        // Appends up to and including the line end, or the whole block when none was found; only
        // those bytes are advanced past.
        line.append(data, taken);
        reader.Advance(taken);
    }
    reader.Finish();
    if (ended) {
        // Trims only when a line end was found, at most two characters: "abc\r\n" gives "abc" and
        // "\n\n" gives "". A line cut off by the end of the data is returned as read.
        for (int k = 0; k < 2 && !line.empty() && (line.back() == '\r' || line.back() == '\n'); ++k)
            line.pop_back();
    }
    return line;
}

int CountLinesInStream(Stream& Source) {
    StreamReader reader(Source, 64 * 1024);
    std::int64_t count = 0;
    while (reader.Fill()) {
        const char* data = reader.Data();
        const std::size_t n = reader.Available();
        // Accumulated in 64 bits so that very long streams do not overflow before the clamp.
        count += std::count(data, data + n, '\n');
        reader.Advance(n);
    }
    reader.Finish();
    return static_cast<int>(std::min<std::int64_t>(count, INT_MAX));
}

bool FindInStream(Stream& Source, std::uint8_t Value) {
    StreamReader reader(Source, 4096);
    bool found = false;
    while (!found && reader.Fill()) {
        const char* data = reader.Data();
        const std::size_t n = reader.Available();
        const void* hit = std::memchr(data, Value, n);
        const std::size_t taken =
            hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) + 1 : n;
        found = hit != nullptr;
        reader.Advance(taken);
    }
    reader.Finish();
    return found;
}

std::string StreamAsByteString(Stream& Source) {
    StreamReader reader(Source, 64 * 1024);
    std::string text;
    while (reader.Fill()) {
        text.append(reader.Data(), reader.Available());
        reader.Advance(reader.Available());
    }
    reader.Finish();
    return text;
}

std::string StreamAsString(Stream& Source) {
    const std::string bytes = StreamAsByteString(Source);
    // Rounds up so that a final odd byte is kept: the 5 bytes "A\0B\0C" give 3 characters, "ABC".
    std::string text((bytes.size() + 1) / 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = bytes[2 * i];
    return text;
}

std::string ReadStreamUntil(Stream& Source, const std::string& Pattern, int& Status) {
    Status = -1;
    // An empty pattern would match at once, so the whole rest of the stream is returned with
    // Status -1.
    if (Pattern.empty()) return StreamAsByteString(Source);
    const std::string pattern = ToLowerCp1252(Pattern);
    StreamReader reader(Source, 256);
    std::string text;
    std::string lowered;  // text in lower case, for the search
    // A memory stream is offered whole; the pieces looked at grow from 256 bytes, so that the
    // time stays proportional to the text read (repeated calls on a long stream stay linear).
    std::size_t piece = 256;
    while (reader.Fill()) {
        const std::size_t n = std::min(reader.Available(), piece);
        piece = std::min<std::size_t>(2 * piece, 64 * 1024);
        // Only the new bytes and the pattern's length - 1 before them can hold a new match.
        const std::size_t from =
            lowered.size() >= pattern.size() - 1 ? lowered.size() - (pattern.size() - 1) : 0;
        text.append(reader.Data(), n);
        reader.Advance(n);
        lowered.reserve(text.size());
        for (std::size_t i = lowered.size(); i < text.size(); ++i)
            lowered.push_back(ToLowerCp1252(text[i]));
        const std::size_t at = lowered.find(pattern, from);
        if (at != std::string::npos) {
            text.resize(at + pattern.size());
            // The kept text ends with the match. Its length is passed to Reposition, and the bytes
            // taken past it are dropped from text by the resize above.
            reader.Reposition(static_cast<std::int64_t>(text.size()));
            Status = 0;
            break;
        }
    }
    reader.Finish();
    return text;
}

// ---- Search and replace -------------------------------------------------------------------------

int SearchAndReplace(MemoryStream& Source, MemoryStream& Target, const std::string& SearchText,
                     const std::string& ReplaceText, bool IgnoreCase, int FirstOccurrence,
                     int MaxReplacements, const std::string& WordDelimiters,
                     const TSearchReplaceCallback& OnReplace) {
    Source.SetPosition(0);
    const std::string text = StreamAsByteString(Source);
    std::string result;
    int replaced = 0;
    if (!SearchText.empty()) {
        // Case folding works byte for byte, so haystack indices equal text indices; the delimiter
        // test reads the original text.
        const std::string haystack = IgnoreCase ? ToLowerCp1252(text) : text;
        const std::string needle = IgnoreCase ? ToLowerCp1252(SearchText) : SearchText;
        const auto isDelimiter = [&](std::size_t Index) {
            return WordDelimiters.find(text[Index]) != std::string::npos;
        };
        const int first = std::max(FirstOccurrence, 1);
        int occurrence = 0;
        std::size_t copied = 0;  // text[0, copied) is in the result
        std::size_t at = 0;
        while ((MaxReplacements <= 0 || replaced < MaxReplacements) &&
               (at = haystack.find(needle, at)) != std::string::npos) {
            const std::size_t end = at + needle.size();
            // For "a cat." with delimiters " .", "cat" at 2..5 has a blank before it and "." after
            // it, so it counts. An empty delimiter set accepts every match.
            const bool whole = WordDelimiters.empty() ||
                               ((at == 0 || isDelimiter(at - 1)) &&
                                (end == text.size() || isDelimiter(end)));
            if (!whole) {
                // Steps by one byte, not past the match, so a whole-word match starting inside
                // this rejected one is still found.
                ++at;  // a non-word match may overlap the next candidate
                continue;
            }
            // Only whole-word matches are counted against FirstOccurrence. Skipped ones stay in
            // text[copied, ...) and are copied with the next append.
            if (++occurrence >= first) {
                std::string replacement = ReplaceText;
                if (OnReplace) OnReplace(text.substr(at, needle.size()), replacement);
                result.append(text, copied, at - copied);
                result += replacement;
                copied = end;
                ++replaced;
            }
            // Continues after the match, so matches never overlap, whether or not this one was
            // replaced.
            at = end;
        }
        result.append(text, copied, std::string::npos);
    } else {
        result = text;
    }
    // The result is complete before Target is cleared, so Source and Target may be the same
    // stream.
    Target.Clear();
    WriteStringStream(Target, result);
    Target.SetPosition(0);
    // When they are the same stream, it has just been rewritten and rewound to 0, so it is not
    // moved to the end.
    if (&Source != &Target) Source.Seek(0, SeekFromEnd);
    return replaced;
}

} // namespace zel
