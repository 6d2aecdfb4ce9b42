#!/usr/bin/python3
"""Writes tests/base/datastruct/data/dstruct_oracle.txt, the expected checksums, digests and
encodings of ZEL_dstruct, computed by Python's own libraries:

  crc32   zlib.crc32                     (the standard CRC-32)
  crc16x  binascii.crc_hqx(data, 0)      (CRC-16/XMODEM, crcZModem)
  crc16c  binascii.crc_hqx(data, 0xFFFF) (CRC-16/CCITT-FALSE, crcCCITT)
  sha1    hashlib.sha1, upper case
  b64     binascii.b2a_base64 of the whole input (no line breaks)
  b64lb   binascii.b2a_base64 of each 45-byte chunk, every line ended by CR LF
  a85     the library's ASCII85 form: base64.a85encode for the whole 4-byte groups ("z" for
          zero groups), the last partial group of n bytes as the n + 1 base-85 digits of its
          big-endian value (this library's unpadded form, which a85encode does not have), "~>"
  a85lb   the same with CR LF after every 12th group written in digits
  rle     the run-length form of TRLEncoder from a separate implementation written here

The test data are not stored: both sides make them with the same 64-bit linear congruential
generator (Knuth's MMIX constants) from the seed on each line, so the file stays small.
Kinds of data:
  random  every byte is the top byte of the next generator output
  sparse  mostly zero bytes (ASCII85 "z" groups); a byte is the top byte of an output r when
          bits 40..47 of r are below 48, else 0
  runs    runs of equal bytes: each output r gives the value (0x00, 0x41, 0xA5, bits 16..23 of r)
          chosen by bits 62..63, and the length 1 + (r >> 32) mod 300 (cut at the end)

Line format, fields separated by one blank:
  case <kind> <length> <seed> key=value ...
In b64lb and a85lb a CR LF pair is written "|" (in neither alphabet). For inputs longer than
ShortLimit bytes the encodings are given by the CRC-32 of their text instead (keys b64crc,
b64lbcrc, a85crc, a85lbcrc, rlecrc, the text with real CR LF).
  sha1text <text> <digest>        FIPS 180 examples
  sha1repeat <byte> <count> <digest>

Usage: tools/gen_dstruct_fixtures.py [output path]
"""
import base64
import binascii
import hashlib
import os
import sys
import zlib

MASK = (1 << 64) - 1
SHORT_LIMIT = 130

LENGTHS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 32, 33, 44, 45, 46, 47, 55, 56, 57, 63,
           64, 65, 89, 90, 91, 119, 120, 121, 127, 128, 129, 191, 192, 193, 255, 256, 257, 1000,
           4095, 4096, 4097, 65519, 65520, 65521, 131040, 131041, 200003]
OTHER_KINDS_LENGTHS = [1, 4, 5, 8, 12, 45, 63, 64, 65, 128, 129, 1000, 4097, 65520, 65523]


class Lcg:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & MASK
        return self.state


def make_data(kind, length, seed):
    g = Lcg(seed)
    out = bytearray()
    if kind == "random":
        while len(out) < length:
            out.append(g.next() >> 56)
    elif kind == "sparse":
        while len(out) < length:
            r = g.next()
            out.append(r >> 56 if (r >> 40) & 0xFF < 48 else 0)
    elif kind == "runs":
        while len(out) < length:
            r = g.next()
            value = (0x00, 0x41, 0xA5, (r >> 16) & 0xFF)[r >> 62]
            run = 1 + (r >> 32) % 300
            out.extend(bytes([value]) * min(run, length - len(out)))
    return bytes(out)


def b64_lines(data):
    return b"".join(binascii.b2a_base64(data[i:i + 45]).replace(b"\n", b"\r\n")
                    for i in range(0, len(data), 45))


def a85_digits(value, count):
    digits = []
    for _ in range(count):
        digits.append(33 + value % 85)
        value //= 85
    return bytes(reversed(digits))


def ascii85(data, line_breaks):
    out = bytearray()
    groups = 0
    for i in range(0, len(data), 4):
        group = data[i:i + 4]
        if len(group) == 4:
            text = base64.a85encode(group)
        else:
            text = a85_digits(int.from_bytes(group, "big"), len(group) + 1)
        out += text
        if text != b"z":
            groups += 1
            if line_breaks and groups % 12 == 0:
                out += b"\r\n"
    return bytes(out) + b"~>"


def rle(data):
    """The run-length form the coder documents: a run of equal bytes is
    collected until a different byte comes (1 or 2 bytes that are not 0xA5 are written plain,
    every other run as 0xA5, count, value) or its count reaches 255 (written as a triple at once);
    the end appends the pending run as a triple, count 0 with the last byte when none is pending."""
    lead = 0xA5
    out = bytearray()
    count, value = 0, 0
    for b in data:
        if b == value:
            count += 1
            if count == 255:
                out += bytes([lead, 255, b])
                count = 0
        else:
            if count in (1, 2) and value != lead:
                out += bytes([value]) * count
            elif count > 0:
                out += bytes([lead, count, value])
            value, count = b, 1
    out += bytes([lead, count, value])
    return bytes(out)


def text_field(key, text, short):
    if short:
        return f"{key}=" + text.replace(b"\r\n", b"|").decode("ascii")
    return f"{key}crc={zlib.crc32(text):08X}"


def case_line(kind, length, seed):
    data = make_data(kind, length, seed)
    short = length <= SHORT_LIMIT
    fields = [
        "case", kind, str(length), str(seed),
        f"crc32={zlib.crc32(data):08X}",
        f"crc16x={binascii.crc_hqx(data, 0):04X}",
        f"crc16c={binascii.crc_hqx(data, 0xFFFF):04X}",
        f"sha1={hashlib.sha1(data).hexdigest().upper()}",
        text_field("b64", base64.b64encode(data), short),
        text_field("b64lb", b64_lines(data), short),
        text_field("a85", ascii85(data, False), short),
        text_field("a85lb", ascii85(data, True), short),
    ]
    encoded = rle(data)
    fields.append(f"rle={encoded.hex().upper()}" if short else f"rlecrc={zlib.crc32(encoded):08X}")
    return " ".join(fields)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "tests", "base", "datastruct", "data", "dstruct_oracle.txt")
    lines = ["# Expected checksums and encodings; written by tools/gen_dstruct_fixtures.py "
             "(format in the script)."]
    seed = 1
    for length in LENGTHS:
        lines.append(case_line("random", length, seed))
        seed += 1
    for kind in ("sparse", "runs"):
        for length in OTHER_KINDS_LENGTHS:
            lines.append(case_line(kind, length, seed))
            seed += 1
    for text in (b"abc", b"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", b"123456789"):
        lines.append(f"sha1text {text.decode('ascii')} {hashlib.sha1(text).hexdigest().upper()}")
    lines.append(f"sha1repeat 97 1000000 {hashlib.sha1(b'a' * 1000000).hexdigest().upper()}")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
