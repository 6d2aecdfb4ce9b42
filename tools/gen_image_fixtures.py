#!/usr/bin/env python3
"""Generates the image fixtures of tests/platform/graphics/imagecodecs_test.cpp.

ImageMagick (convert) writes small BMP, PNG and JPEG files in the depths and variants our readers
must handle; for each file img_<name>.<ext> it also decodes the file and writes the pixels it
sees to img_<name>.txt ("W H", then H lines of W hex RRGGBB values, alpha composited on black).
Variants ImageMagick does not write are made here from the published layout: an RLE4 bitmap
and a top-down 24-bit bitmap (its bottom-up twin with the rows reversed and the height negated);
ImageMagick still decodes them for the expected pixels.

It also writes the seed corpora of the fuzz targets bmp_decode, png_decode and jpeg_decode
(fuzz/corpus/<target>/): a few tiny valid files of different kinds and a few broken ones.

Run once from the repository root:   python3 tools/gen_image_fixtures.py

With --check-written TESTS (the zelbase_tests program) it instead runs the image codec tests with
ZEL_IMAGE_CHECK_DIR set, so that they leave the files they wrote (X.bmp/.png/.jpg) beside the
pixels our reader decoded from them (X.ppm), and checks that ImageMagick identifies every file
and decodes it to the same pixels (JPEG within a small fuzz).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "platform", "graphics", "data")

STANDARD16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
              (0, 128, 128), (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0),
              (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def ppm(w, h, pixel):
    data = bytearray(b"P6\n%d %d\n255\n" % (w, h))
    for y in range(h):
        for x in range(w):
            data += bytes(pixel(x, y))
    return bytes(data)


def true_colour(x, y):
    return ((x * 19 + y * 7) % 256, (x * y * 11 + 40) % 256, (255 - x * 13 - y * 17) % 256)


def standard_index(x, y):
    return (x + 3 * y) % 16


def runs_index(x, y):
    return (x // 3 + y) % 16 if x < 9 else (x * 5 + y) % 16


def runs_colour(x, y):
    i = (x // 4 + y * 3) % 40 if x < 12 else (x * 7 + y) % 40
    return ((i * 37) % 256, (i * 91) % 256, (i * 53) % 256)


def bw(x, y):
    return (255, 255, 255) if (x * x + y) % 3 == 0 else (0, 0, 0)


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def expected_pixels(path, alpha):
    """The pixels ImageMagick decodes from path, as the fixture text; alpha is "remove" (composite
    on black) or "off" (ignore it)."""
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], check=True,
                          capture_output=True, text=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-background", "black", "-alpha", alpha, "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    assert len(raw) == w * h * 3, path
    lines = ["%d %d" % (w, h)]
    for y in range(h):
        row = raw[y * w * 3:(y + 1) * w * 3]
        lines.append(" ".join("%02X%02X%02X" % tuple(row[i:i + 3]) for i in range(0, len(row), 3)))
    return "\n".join(lines) + "\n"


def bmp_file(w, h, bits, compression, palette, pixel_data):
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, compression, len(pixel_data), 3780, 3780,
                         len(palette), 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + len(header) + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(pixel_data), 0, 0, offset) + header + pal + pixel_data


def rle4_data(w, h, index):
    """RLE4 of the bottom-up rows: runs of 3+ equal pixels encoded, the rest in absolute mode
    (3+ pixels) or as short runs; every row ends with 0 0, the bitmap with 0 1."""
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = [index(x, y) for x in range(w)]
        x = 0
        literal = []

        def flush():
            if len(literal) >= 3:
                out.extend((0, len(literal)))
                packed = bytearray()
                for i in range(0, len(literal), 2):
                    hi = literal[i]
                    lo = literal[i + 1] if i + 1 < len(literal) else 0
                    packed.append(hi << 4 | lo)
                if len(packed) % 2:
                    packed.append(0)
                out.extend(packed)
            else:
                for v in literal:
                    out.extend((1, v << 4))
            literal.clear()

        while x < w:
            run = 1
            while x + run < w and row[x + run] == row[x] and run < 255:
                run += 1
            if run >= 3:
                flush()
                out.extend((run, row[x] << 4 | row[x]))
                x += run
            else:
                literal.append(row[x])
                x += 1
        flush()
        out.extend((0, 0))
    out[-1] = 1
    return bytes(out)


def top_down(bottom_up):
    """The same picture as a top-down BMP: rows reversed, height negated (24-bit, 40-byte header)."""
    offset, = struct.unpack_from("<I", bottom_up, 10)
    w, h = struct.unpack_from("<ii", bottom_up, 18)
    stride = (w * 3 + 3) // 4 * 4
    rows = [bottom_up[offset + i * stride: offset + (i + 1) * stride] for i in range(h)]
    head = bytearray(bottom_up[:offset])
    struct.pack_into("<i", head, 22, -h)
    return bytes(head) + b"".join(reversed(rows))


def generate():
    tmp = tempfile.mkdtemp()

    def src(name, w, h, pixel):
        path = os.path.join(tmp, name + ".ppm")
        with open(path, "wb") as f:
            f.write(ppm(w, h, pixel))
        return path

    rgb = src("rgb", 13, 7, true_colour)
    std = src("std", 13, 7, lambda x, y: STANDARD16[standard_index(x, y)])
    runs = src("runs", 17, 9, runs_colour)
    mono = src("mono", 13, 7, bw)
    out = lambda name: os.path.join(OUT, name)

    convert(mono, "-type", "bilevel", "BMP3:" + out("img_1bit.bmp"))
    convert(std, "-type", "palette", "BMP3:" + out("img_4bit.bmp"))
    convert(runs, "-type", "palette", "-compress", "None", "BMP3:" + out("img_8bit.bmp"))
    convert(runs, "-type", "palette", "-compress", "RLE", "BMP3:" + out("img_rle8.bmp"))
    convert(rgb, "-define", "bmp:subtype=RGB555", "BMP:" + out("img_rgb555.bmp"))
    convert(rgb, "-define", "bmp:subtype=RGB565", "BMP:" + out("img_rgb565.bmp"))
    convert(rgb, "BMP3:" + out("img_24bit.bmp"))
    # 32-bit with a varying fourth byte, which our reader drops (its expected pixels ignore alpha)
    convert(rgb, "-alpha", "set", "-channel", "A", "-fx", "(i+j)/18", "+channel", "-define", "bmp3:alpha=true",
            "BMP3:" + out("img_32bit.bmp"))
    convert(runs, "-type", "palette", "BMP2:" + out("img_core.bmp"))
    with open(out("img_24bit.bmp"), "rb") as f:
        bottom_up = f.read()
    with open(out("img_topdown.bmp"), "wb") as f:
        f.write(top_down(bottom_up))
    with open(out("img_rle4.bmp"), "wb") as f:
        f.write(bmp_file(13, 7, 4, 2, STANDARD16, rle4_data(13, 7, runs_index)))

    convert(mono, "-strip", "-type", "bilevel", "PNG:" + out("img_gray1.png"))
    convert(runs, "-strip", "PNG8:" + out("img_palette.png"))
    convert(rgb, "-strip", "-depth", "16", "PNG48:" + out("img_rgb16.png"))
    convert(rgb, "-strip", "-alpha", "set", "-channel", "A", "-fx", "(i+j)/18", "+channel", "PNG32:" + out("img_rgba.png"))
    convert(rgb, "-strip", "-colorspace", "Gray", "-quality", "90", "JPEG:" + out("img_gray.jpg"))
    convert(rgb, "-strip", "-quality", "90", "JPEG:" + out("img_rgb.jpg"))
    convert(rgb, "-strip", "-colorspace", "CMYK", "-quality", "90", "JPEG:" + out("img_cmyk.jpg"))

    for name in sorted(os.listdir(OUT)):
        stem, ext = os.path.splitext(name)
        if name.startswith("img_") and ext in (".bmp", ".png", ".jpg"):
            with open(out(stem + ".txt"), "w") as f:
                f.write(expected_pixels(out(name), "off" if stem == "img_32bit" else "remove"))
    corpora(tmp)
    shutil.rmtree(tmp)
    print("fixtures written to", os.path.normpath(OUT), "and the fuzz corpora")


def corpora(tmp):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")
    small = os.path.join(tmp, "small.ppm")
    with open(small, "wb") as f:
        f.write(ppm(5, 3, lambda x, y: STANDARD16[(x + 4 * y) % 16]))
    files = {
        "bmp_decode": [("1bit.bmp", ["-type", "bilevel", "BMP3:"]), ("rle8.bmp", ["-type", "palette", "-compress", "RLE", "BMP3:"]),
                       ("rgb565.bmp", ["-define", "bmp:subtype=RGB565", "BMP:"]), ("24bit.bmp", ["BMP3:"])],
        "png_decode": [("gray1.png", ["-type", "bilevel", "PNG:"]), ("palette.png", ["PNG8:"]),
                       ("rgba.png", ["-alpha", "set", "-channel", "A", "-fx", "i/5", "+channel", "PNG32:"])],
        "jpeg_decode": [("gray.jpg", ["-colorspace", "Gray", "JPEG:"]), ("progressive.jpg", ["-interlace", "Plane", "JPEG:"]),
                        ("cmyk.jpg", ["-colorspace", "CMYK", "JPEG:"])],
    }
    for target, items in files.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, args in items:
            convert(small, "-strip", *args[:-1], args[-1] + os.path.join(folder, name))
        first = os.path.join(folder, items[-1][0])
        with open(first, "rb") as f:
            data = f.read()
        with open(os.path.join(folder, "truncated" + os.path.splitext(first)[1]), "wb") as f:
            f.write(data[:len(data) // 2])
    with open(os.path.join(root, "bmp_decode", "24bit.bmp"), "rb") as f:
        data = bytearray(f.read())
    with open(os.path.join(root, "bmp_decode", "topdown.bmp"), "wb") as f:
        f.write(top_down(bytes(data)))
    struct.pack_into("<i", data, 18, 40000)  # a width the data cannot hold
    with open(os.path.join(root, "bmp_decode", "too_wide.bmp"), "wb") as f:
        f.write(bytes(data))
    with open(os.path.join(root, "bmp_decode", "rle4.bmp"), "wb") as f:
        f.write(bmp_file(5, 3, 4, 2, STANDARD16, rle4_data(5, 3, runs_index)))


def check_written(tests):
    folder = tempfile.mkdtemp()
    env = dict(os.environ, ZEL_IMAGE_CHECK_DIR=folder)
    subprocess.run([tests, "--gtest_filter=ImageCodec*"], check=True, env=env, capture_output=True)
    failures = 0
    names = sorted(n for n in os.listdir(folder) if not n.endswith(".ppm"))
    for name in names:
        path = os.path.join(folder, name)
        ours = os.path.splitext(path)[0] + ".ppm"
        ident = subprocess.run(["identify", path], capture_output=True, text=True)
        fuzz = "2%" if name.endswith(".jpg") else "0"
        cmp = subprocess.run(["compare", "-metric", "AE", "-fuzz", fuzz, path, ours, "null:"],
                             capture_output=True, text=True)
        ok = ident.returncode == 0 and cmp.returncode == 0 and cmp.stderr.strip() == "0"
        failures += not ok
        print("%-28s %s  %s" % (name, "ok" if ok else "DIFFERS", ident.stdout.split(" ")[1:4]))
    print("%d files checked, %d failures" % (len(names), failures))
    shutil.rmtree(folder)
    return 1 if failures or not names else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check-written":
        sys.exit(check_written(sys.argv[2]))
    generate()
