// Demo sections of the base library's data structures: checksums and encodings of a string, a
// bit field, a FIFO and the run-length coder.
#include "demo.h"

#include <zel/ZEL_dstruct.h>
#include <zel/platform/random.h>
#include <zel/platform/strutil.h>

#include <string>

namespace {

using namespace zel;

// Writes Value as exactly Digits upper-case hex digits, filling from the right four bits at a
// time. Shorter values are padded with '0' and bits beyond Digits are dropped. For example,
// Hex(0xAB, 4) puts 'B' at index 3 and 'A' at index 2, giving "00AB".
std::string Hex(std::uint32_t Value, int Digits) {
    std::string s(static_cast<std::size_t>(Digits), '0');
    for (int i = Digits - 1; i >= 0; --i, Value >>= 4) s[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[Value & 15];
    return s;
}

// The text a coder writes for Plain, with CR LF shown as " | ".
std::string Encode(void (*Coder)(Stream&, Stream&, bool), const std::string& Plain, bool LineBreaks) {
    MemoryStream source, dest;
    source.WriteExactly(Plain.data(), static_cast<std::int64_t>(Plain.size()));
    // Rewinding after the write makes the coder read from the first byte rather than from the end
    // of what was just written.
    source.SetPosition(0);
    Coder(source, dest, LineBreaks);
    std::string text;
    for (std::uint8_t b : dest.Bytes()) {
        // CR bytes are dropped and each LF becomes " | ", so a CR LF pair shows as one separator.
        if (b == '\r') continue;
        text += b == '\n' ? std::string(" | ") : std::string(1, static_cast<char>(b));
    }
    return text;
}

void ChecksumsSection(const std::string&) {
    const std::string text = "Gr\xFC\xDF" "e aus Wien";  // cp1252: one byte per character
    // The checksums take the byte buffer together with an explicit length n, here the string's
    // byte count.
    const TBytes bytes(text.begin(), text.end());
    const int n = static_cast<int>(bytes.size());
    demo::Say("the " + FormatInt(n) + " bytes of \"" + text + "\":");
    demo::Say("  CRC-32 " + Hex(CRC32ofBuffer(bytes, n), 8) + ", CRC-16/XMODEM " +
              Hex(CRC16ofBuffer(bytes, n, crcZModem), 4) + ", CRC-16/CCITT-FALSE " +
              Hex(CRC16ofBuffer(bytes, n, crcCCITT), 4));
    demo::Say("  SHA-1  " + SHA1DigestToHex(SHA1FromString(text)));
    demo::Say("  Base64  " + Encode(&EncodeBase64, text, false));
    demo::Say("  ASCII85 " + Encode(&EncodeASCII85, text, false));
    // UpdateCRC32 takes a raw pointer and length and is started from 0 here, not from a previous
    // CRC.
    demo::Say("check value: CRC-32 of \"123456789\" is " + Hex(UpdateCRC32(0, "123456789", 9), 8));

    // Decoders report damaged input instead of returning garbage.
    MemoryStream bad, out;
    // Each damaged input gets its own source and sink, written and then rewound the same way as in
    // Encode.
    bad.WriteExactly("TW-u", 4);
    bad.SetPosition(0);
    // The decoder's integer result is printed as it is returned, so whatever code it gives for the
    // bad input appears in the line.
    demo::Say("DecodeBase64(\"TW-u\") = " + FormatInt(DecodeBase64(bad, out)) + " (not Base64)");
    MemoryStream big, out2;
    big.WriteExactly("uuuuu~>", 7);
    big.SetPosition(0);
    demo::Say("DecodeASCII85(\"uuuuu~>\") = " + FormatInt(DecodeASCII85(big, out2)) +
              " (a group above 2^32 - 1)");
}

void StructuresSection(const std::string&) {
    TBitFld selection;
    selection.SetSize(99);  // bits 0..99
    RandSeed(7);
    selection.RandomFill(10);
    TIntArray marked;
    // MakeListOfBits fills marked with the index of every bit that is true. The loop then joins
    // those indices, each with a leading space.
    selection.MakeListOfBits(marked, true);
    std::string list;
    for (int bit : marked) list.append(" ").append(FormatInt(bit));
    demo::Say("a bit field of 100 bits with 10 random bits set:" + list);
    // The count and the first set bit are read after Invert, so they describe the complement of
    // the random selection.
    selection.Invert();
    demo::Say("inverted it holds " + FormatInt(selection.CountTrueBits()) + " set bits, the first at " +
              FormatInt(selection.FirstTrueBit()));

    TFifo fifo;
    fifo.SetSize(4);  // holds three bytes
    std::string puts;
    // Each PutByte result is recorded as '+' or '-', so the printed string shows which of a..d
    // were accepted.
    for (std::uint8_t b : {'a', 'b', 'c', 'd'}) puts += fifo.PutByte(b) ? "+" : "-";
    fifo.ForceByte('e');  // full: the oldest byte goes
    std::string got;
    // The drain loop ends when GetByte returns false, and b receives each byte in turn.
    std::uint8_t b = 0;
    while (fifo.GetByte(b)) got += static_cast<char>(b);
    demo::Say("a FIFO of size 4 took a,b,c,d as " + puts + ", then forced e in; it gives \"" + got + "\"");

    TRLEncoder coder;
    // Eighty dashes around three letters form two long runs, 83 bytes in all.
    const std::string plain = std::string(40, '-') + "zel" + std::string(40, '-');
    coder.Encode(TBytes(plain.begin(), plain.end()), static_cast<int>(plain.size()));
    TBytes block;
    // Finish hands the coded bytes to block and returns their count, which is printed next to the
    // input length.
    const int count = coder.Finish(block);
    std::string hex;
    for (std::uint8_t x : block) hex += Hex(x, 2) + " ";
    demo::Say("run-length coded, " + FormatInt(static_cast<std::int64_t>(plain.size())) + " bytes become " +
              FormatInt(count) + ": " + hex);
}

const demo::Register r1("Checksums and encodings", &ChecksumsSection, 300);
const demo::Register r2("Bit fields, FIFOs, run-length coding", &StructuresSection, 310);

} // namespace
