#!/usr/bin/python3
"""Writes tests/platform/graphics/data/font_metrics.txt: font metrics the canvas must reproduce,
computed from the DejaVu font files with fontTools (python3-fonttools), independently of FreeType
and cairo.

Each line: <font name> <bold 0/1> <italic 0/1> <size pt> <text as hex of cp1252 bytes>
           <ascent px> <descent px> <width px, unrounded>
The em is size * 96 / 72 pixels; ascent and descent come from the hhea table, rounded up to whole
pixels; the width is the sum of the glyphs' advance widths (hmtx), without kerning.

Run once from the repository root:  /usr/bin/python3 tools/gen_font_metrics_fixture.py
"""
import math
import os

from fontTools.ttLib import TTFont

FOLDER = "/usr/share/fonts/truetype/dejavu"
FILES = {
    ("Arial", 0, 0): "DejaVuSans.ttf",
    ("Arial", 1, 0): "DejaVuSans-Bold.ttf",
    ("Arial", 0, 1): "DejaVuSans-Oblique.ttf",
    ("Times New Roman", 0, 0): "DejaVuSerif.ttf",
    ("Times New Roman", 1, 1): "DejaVuSerif-BoldItalic.ttf",
    ("Courier New", 0, 0): "DejaVuSansMono.ttf",
}
CASES = [
    ("Arial", 0, 0, 8, "Hello, World"),
    ("Arial", 0, 0, 10, "0123456789"),
    ("Arial", 1, 0, 12, "Bold Text"),
    ("Arial", 0, 1, 9, "Oblique"),
    ("Arial", 0, 0, 24, "Caf\u00e9 \u20ac5"),
    ("Times New Roman", 0, 0, 11, "The quick brown fox"),
    ("Times New Roman", 1, 1, 14, "Serif"),
    ("Courier New", 0, 0, 10, "monospace"),
]


def main():
    out = ["# font metrics from the DejaVu files (hhea ascent/descent rounded up, hmtx advance sum);"
           " made by tools/gen_font_metrics_fixture.py"]
    for name, bold, italic, size, text in CASES:
        font = TTFont(os.path.join(FOLDER, FILES[(name, bold, italic)]))
        upem = font["head"].unitsPerEm
        px = size * 96.0 / 72.0
        hhea = font["hhea"]
        cmap = font.getBestCmap()
        hmtx = font["hmtx"]
        width = sum(hmtx[cmap[ord(ch)]][0] for ch in text) * px / upem
        ascent = math.ceil(hhea.ascent * px / upem - 1e-6)
        descent = math.ceil(-hhea.descent * px / upem - 1e-6)
        out.append("%s\t%d\t%d\t%d\t%s\t%d\t%d\t%.6f" % (name, bold, italic, size,
                   text.encode("cp1252").hex().upper(), ascent, descent, width))
    with open("tests/platform/graphics/data/font_metrics.txt", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
