#!/usr/bin/python3
"""Writes the seed inputs of the targets that read like files (buffered_stream, buffered_tags,
buffered_coders, text_file, xml_file) into fuzz/corpus/<target>/.

Every input starts with the 4 header bytes of fuzz/buffered_support.h (read sizes: a byte below
128 reads 1..32 bytes, from 128 on 1 + (b - 128) * 601 bytes) followed by the data. The large
seeds place a line end, a tag, an object's start tag or a coder's terminator across the 64 KiB
buffers (the text file's buffer, the stream reader's largest block, the coders' 65,520-byte block).
Run from the repository root: fuzz/make_buffered_seeds.py
"""
import base64
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
KIB64 = 64 * 1024
CODER_BLOCK = 65520  # the coders' input block (45 * 4 * 364)


def put(target, name, header, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(header) + data)


def lines_across(size, end_at):
    """Lines of numbers, CR LF ended, with a CR LF pair whose CR is the byte at end_at - 1."""
    rnd = random.Random(size)
    out = bytearray()
    while len(out) < end_at - 40:
        out += b"%d.%d e%d\t-%d,%d\r\n" % (rnd.randrange(10**6), rnd.randrange(1000), rnd.randrange(-9, 9),
                                           rnd.randrange(100), rnd.randrange(100))
    out += b"x" * (end_at - 1 - len(out)) + b"\r\n"
    while len(out) < size:
        out += b"%d\n\r" % rnd.randrange(10**9)
    return bytes(out)


def objects(count, pad_to=None):
    """Objects of the XML envelope, the last start tag placed across pad_to when given."""
    out = bytearray(b'<?xml version="1.0"?>\r\n')
    for k in range(count):
        if pad_to is not None and k == count - 1:
            out += b"<!-- " + b"-" * (pad_to - len(out) - 30) + b" -->\r\n"
        out += b'\r\n<!-- TCustomTextLabel / ZEL Component Suite -->\r\n'
        out += b'<custtextlbl sig="VIZEDaror" vers="1.0" id=" Lbl%d ">\r\n' % k
        out += b'  <posxy x=1.5 y=-2 />\r\n  <font name="a &amp; b" />\r\n'
        out += b'  <caption>line %d &lt;b&gt;</caption>\r\n</custtextlbl>\r\n' % k
    return bytes(out)


def main():
    rnd = random.Random(6907)

    # buffered_stream: scanners, line readers, searching, binary values.
    put("buffered_stream", "numbers_lines", [1, 5, 0x83, 16],
        b"12.5 -3e4 7,25\r\n42\nabc 1E400 .5\r\r\n\n+. -.E5 2e+\n\r1,5e-3 \t99999999999")
    put("buffered_stream", "byte_reads", [0, 0, 0, 0], b"one\r\ntwo\n\rthree\r\rfour 3.25e2 UNTIL until Until")
    put("buffered_stream", "binary", [3, 0x90, 7, 1], bytes(rnd.randrange(256) for _ in range(300)))
    put("buffered_stream", "large", [0x9f, 7, 0xe0, 33], lines_across(70000, KIB64))

    # buffered_tags: elements, damage, comments, a tag across the text file's buffer.
    doc = (b'<custtextlbl sig="VIZEDaror" id="x"><posxy x=1 y=2 /><caption>a &lt; b</caption>'
           b'<a><a>x</a></a><!-- <a> --><?pi ?></custtextlbl>')
    put("buffered_tags", "elements", [2, 9, 0x81, 0], doc)
    put("buffered_tags", "damaged", [1, 1, 1, 1], b"<a><caption>no end</a> <b <a>lost</b> <caption x=1 /> <a>cut")
    big = bytearray(b"<a>")
    while len(big) < KIB64 - 5:
        big += b"<posxy x=%d /> text " % rnd.randrange(1000)
    big = big[:KIB64 - 5] + b"<caption>across</caption></a><a>tail"
    put("buffered_tags", "large", [0xa0, 4, 0xff, 2], bytes(big))

    # buffered_coders: Base64 and ASCII85 text, and blocks larger than the coders' block.
    put("buffered_coders", "base64", [5, 3, 1, 2], base64.b64encode(b"any carnal pleasure.\x00\xff") + b"\r\n")
    put("buffered_coders", "ascii85", [7, 0, 2, 4], b"87cURD]i,\"Ebo80z!!!~>rest")
    raw = bytes(rnd.randrange(256) for _ in range(50000))
    put("buffered_coders", "base64_large", [0x90, 11, 0xc0, 1], base64.encodebytes(raw))
    # "~" is the last byte of the first block, ">" the first of the next (the source starts after the header).
    a85 = b"!" * (CODER_BLOCK - 1) + b"~>after"
    put("buffered_coders", "ascii85_terminator_across", [0x84, 2, 0x85, 3], a85)

    # text_file: CR LF across the 64 KiB buffer, bare CR, binary values.
    put("text_file", "lines", [0, 1, 2, 3], b"a\r\nb\rc\n\r\n\nlast 12 3.5e1")
    put("text_file", "binary", [4, 5, 6, 0x85], bytes(rnd.randrange(256) for _ in range(200)))
    put("text_file", "large", [0x81, 0xc4, 1, 0xfe], lines_across(68000, KIB64))

    # xml_file: objects with ids, damaged ones, a start tag across the text file's buffer.
    put("xml_file", "objects", [0, 1, 2, 3], objects(3))
    put("xml_file", "damaged", [5, 7, 11, 13],
        b'<custtextlbl sig="vizedaror" id="LBL1"><caption>no end</custtextlbl>\r\n'
        b'<custtextlbl sig="vizedaror" id="lbl1" /><custtextlbl sig="x" id="Lbl1">\r\n<caption>cut')
    put("xml_file", "large", [0x90, 3, 0xb0, 2], objects(3, pad_to=KIB64))


if __name__ == "__main__":
    main()
