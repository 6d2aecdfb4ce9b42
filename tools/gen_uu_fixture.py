#!/usr/bin/python3
"""Prints the expected uuencoding of the test inputs of tests/base/text/stringl_misc_test.cpp,
computed with Python's binascii.b2a_uu (backtick for zero), 45 input bytes per line."""
import binascii

INPUTS = [b"", b"A", b"Cat", b"zel\x00\xff", bytes(range(256))[:100]]


def c_literal(data):
    return '"' + "".join(f"\\{b:03o}" if b < 32 or b > 126 or b in (34, 92, 63) else chr(b)
                         for b in data) + '"'


for data in INPUTS:
    encoded = b"".join(binascii.b2a_uu(data[i:i + 45], backtick=True)
                       for i in range(0, len(data), 45))
    print(f"    {{std::string({c_literal(data)}, {len(data)}), {c_literal(encoded)}}},")
