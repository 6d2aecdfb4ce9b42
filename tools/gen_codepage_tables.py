#!/usr/bin/python3
"""Prints the byte tables between the console code page 850 and cp1252 used by WinAnsiString and
OEMString (base/text/ZEL_stringl_misc.cpp), from Python's codecs for the two code pages.

Bytes below 128 are the same in both. A character without a counterpart becomes '?'. The five
bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the
same number, as in the library's UTF-8 conversion.

Usage: tools/gen_codepage_tables.py   (paste the output over the tables in the source)
"""

CP1252_HOLES = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def cp1252_char(b):
    return chr(b) if b in CP1252_HOLES else bytes([b]).decode("cp1252")


def encode(ch, codec):
    if codec == "cp1252":
        for b in range(128, 256):
            if cp1252_char(b) == ch:
                return b
        return ord("?")
    try:
        return ch.encode(codec)[0]
    except UnicodeEncodeError:
        return ord("?")


def table(name, values):
    print(f"// {name}[b - 128] for the bytes b = 128..255.")
    print(f"constexpr unsigned char {name}[128] = {{")
    for row in range(0, 128, 16):
        print("    " + ", ".join(f"0x{v:02X}" for v in values[row:row + 16]) + ",")
    print("};")


oem_to_ansi = [encode(bytes([b]).decode("cp850"), "cp1252") for b in range(128, 256)]
ansi_to_oem = [encode(cp1252_char(b), "cp850") for b in range(128, 256)]
table("Cp850ToCp1252", oem_to_ansi)
print()
table("Cp1252ToCp850", ansi_to_oem)
