#!/usr/bin/python3
"""Writes tests/math/numerics/data/math1_text_cases.txt, the expected results of the number
text routines of ZEL_math1, computed by independent means:

  d2h / s2h   FPNumToHex of doubles / singles: Python's struct ('>d', '>f'); single values are
              written with numpy.float32's shortest round-trip text.
  x2h         FPNumToHex of 80-bit long doubles: numpy.longdouble(x).tobytes()[:10][::-1]
              (x86-64); x = sign * m * 2^e with m < 2^64, built exactly in numpy.
  hex/oct/bin Hex, Octal, Bin: format(v & 0xFFFFFFFF, 'X'/'o'/'b'), zero-filled, the last d.
  roman       Roman for 1..3999: roman.toRoman (python3-roman).
  strf        strf: Python's decimal on the exact binary value, ROUND_HALF_UP (ties away from
              zero); scientific form with max(1, W - 7) fraction digits and two exponent digits,
              all "*" when the exponent needs three.
  efmt        MakeEFormat: decimal as above, 0.d1d2...dn * 10^e, the last two exponent digits.
  scan        ScanFPNum on random numerals (pos 1, exponent allowed): Python's float() of the
              numeral (',' read as '.'), clamped to +-1.7E+308; pos the first character after it.

Line format: fields separated by TAB, the first naming the kind; the last is the expected text.
    d2h  <x>  <hex>            s2h  <x>  <hex>           x2h  <sign><m>  <e>  <hex>
    hex|oct|bin  <value>  <digits>  <expected>          roman  <n>  <expected>
    strf  <x>  <width>  <decimals>  <expected>          efmt  <x>  <width>  <digits>  <expected>
    scan  <text>  <separator ordinal>  <value>  <pos>
Doubles are written with repr() (shortest round-trip), so the test reads them back exactly.

Usage: tools/gen_math1_text_fixtures.py [output path]   (fixed seed: the same file every run)
"""
import os
import random
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext

import numpy
import roman

SEED = 7141
INT_MIN = -2**31
MAX_DOUBLE_CLAMP = 1.7e308


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def random_double(rng):
    """A double from a mix of magnitudes, including subnormals and the ends of the range."""
    kind = rng.randrange(6)
    if kind == 0:
        bits = rng.getrandbits(64)
        x = struct.unpack('>d', bits.to_bytes(8, 'big'))[0]
        return x if x == x and abs(x) != float('inf') else 1.5
    if kind == 1:
        return rng.uniform(-1000, 1000)
    if kind == 2:
        return rng.choice([-1, 1]) * rng.randrange(0, 10**6) / 8  # exact binary ties
    if kind == 3:
        return rng.choice([-1, 1]) * 10.0 ** rng.uniform(-320, 308)
    if kind == 4:
        return rng.choice([-1, 1]) * rng.randrange(1, 2**52) * 2.0 ** -1074  # subnormals
    return rng.choice([-1, 1]) * float(rng.randrange(1, 10**5)) * 10.0 ** rng.randrange(-110, 110)


# ---- hexadecimal images ---------------------------------------------------------------------------

def double_lines(rng):
    values = [0.0, -0.0, 1.0, -2.5, 0.1, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
              float('inf'), float('-inf')]
    values += [random_double(rng) for _ in range(60)]
    for x in values:
        yield ['d2h', repr(x), struct.pack('>d', x).hex().upper()]


def single_lines(rng):
    values = [0.0, -0.0, 1.0, -2.5, 0.1, 1e-45, 3.4028234663852886e38, float('inf')]
    for _ in range(40):
        values.append(struct.unpack('>f', rng.getrandbits(32).to_bytes(4, 'big'))[0])
    for x in values:
        f = numpy.float32(x)
        if f != f:
            continue
        if f == 0 or numpy.isinf(f):
            text = repr(float(f))
        else:
            text = numpy.format_float_scientific(f, unique=True, trim='-')
        assert numpy.float32(text) == f
        yield ['s2h', text, struct.pack('>f', float(f)).hex().upper()]


def extended(sign, m, e):
    """sign * m * 2^e exactly as a numpy longdouble (m < 2^64 in two exact 32-bit halves)."""
    v = numpy.longdouble(m >> 32) * numpy.longdouble(2**32) + numpy.longdouble(m & 0xFFFFFFFF)
    v = numpy.ldexp(v, e)
    return -v if sign < 0 else v


def extended_lines(rng):
    cases = [(1, 0, 0), (-1, 0, 0), (1, 1, 0), (-1, 5, -1), (1, 1, -16445), (1, 2**64 - 1, 16320),
             (1, 3, -16400)]
    for _ in range(50):
        bits = rng.randrange(1, 65)
        m = rng.getrandbits(bits) | 1
        e = rng.randrange(-16445, 16384 - bits)
        cases.append((rng.choice([-1, 1]), m, e))
    for sign, m, e in cases:
        v = extended(sign, m, e)
        if sign < 0 and m == 0:
            v = -numpy.longdouble(0)
        image = v.tobytes()[:10][::-1].hex().upper()
        yield ['x2h', ('-' if sign < 0 else '+') + str(m), str(e), image]


# ---- integers as digits ---------------------------------------------------------------------------

def digit_lines(rng):
    values = [0, 1, -1, 255, 2**31 - 1, INT_MIN, 4096, -4096]
    values += [rng.randrange(INT_MIN, 2**31) for _ in range(30)]
    for kind, spec, max_digits in (('hex', 'X', 8), ('oct', 'o', 11), ('bin', 'b', 32)):
        for v in values:
            for d in (rng.randrange(-2, 40), 0, max_digits):
                n = clamp(d, 1, max_digits)
                expected = format(v & 0xFFFFFFFF, spec).zfill(n)[-n:]
                yield [kind, str(v), str(d), expected]


def roman_lines(rng):
    numbers = list(range(1, 101)) + sorted(rng.sample(range(101, 4000), 200)) + [3999, 1994, 1444]
    for n in numbers:
        yield ['roman', str(n), roman.toRoman(n)]


# ---- decimal formatting ---------------------------------------------------------------------------

def fixed_text(x, decimals):
    q = Decimal(x).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    text = format(abs(q), 'f')
    return ('-' if x < 0 else '') + text  # -0.0 has no sign, other negatives keep theirs


def scientific_text(x, width):
    """strff(x, width, -2) for width >= 0: ' d.ddd...E+dd' of max(1, width - 7) fraction digits."""
    fraction = max(1, width - 7)
    length = fraction + 7
    sign = '-' if x < 0 else ' '
    if x == 0:
        return ' 0.' + '0' * fraction + 'E+00'
    d = Decimal(abs(x))
    exponent = d.adjusted()
    digits = d.scaleb(-exponent).quantize(Decimal(1).scaleb(-fraction), rounding=ROUND_HALF_UP)
    if digits >= 10:
        exponent += 1
        digits = d.scaleb(-exponent).quantize(Decimal(1).scaleb(-fraction), rounding=ROUND_HALF_UP)
    if abs(exponent) > 99:
        return '*' * length
    return sign + format(digits, 'f') + 'E' + ('-' if exponent < 0 else '+') + '%02d' % abs(exponent)


def strf_lines(rng):
    cases = [(3.14159, 8, 2), (0.125, 1, 2), (2.5, 1, 0), (-0.001, 6, 2), (1234.5, 11, -2),
             (1234.5, 11, -3), (1e100, 11, -2), (9.99995e99, 12, -2), (-1e-99, 11, -2), (0.0, 11, -2),
             (1.5, -5, 1), (1e22, 1, 3)]
    for _ in range(80):
        x = random_double(rng)
        if rng.randrange(2):
            cases.append((x, rng.randrange(-3, 30), -2))
        elif abs(x) < 1e30:
            cases.append((x, rng.randrange(-3, 30), rng.randrange(0, 25)))
    for x, w, d in cases:
        if d < 0:
            expected = scientific_text(x, max(w, 0))
        else:
            expected = fixed_text(x, d).rjust(max(w, 0))
        yield ['strf', repr(x), str(w), str(d), expected]


def e_format(x, width, digits):
    w = clamp(width, 8, 40)
    n = clamp(digits, 2, 15)
    if x == 0:
        mantissa, e = '0' * n, 0
    else:
        d = Decimal(abs(x))
        e = d.adjusted() + 1
        q = d.scaleb(-e).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
        if q >= 1:
            e += 1
            q = d.scaleb(-e).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
        mantissa = format(q, 'f')[2:]
    text = ('-' if x < 0 else ' ') + '0.' + mantissa + 'E' + ('-' if e < 0 else '+') + \
        '%02d' % (abs(e) % 100)
    return text.rjust(w)


def efmt_lines(rng):
    cases = [(1234.0, 12, 4), (0.0, 8, 2), (-0.5, 10, 3), (1e150, 14, 5), (-2.5e-200, 20, 15),
             (5e-324, 12, 3), (9.9999e99, 12, 3), (9.99995e98, 12, 5), (1.7976931348623157e308, 30, 15),
             (0.125, 8, 2), (-0.00125, 8, 2), (123.0, 3, 1), (123.0, 99, 40)]
    for _ in range(120):
        cases.append((random_double(rng), rng.randrange(4, 45), rng.randrange(0, 18)))
    for x, w, n in cases:
        yield ['efmt', repr(x), str(w), str(n), e_format(x, w, n)]


# ---- the number scanner ---------------------------------------------------------------------------

def random_digits(rng, lo, hi):
    return ''.join(rng.choice('0123456789') for _ in range(rng.randrange(lo, hi + 1)))


def scan_lines(rng):
    for _ in range(300):
        separator = rng.choice([1, 2, 3])  # dsDot, dsComma, dsBoth
        point = {1: '.', 2: ',', 3: rng.choice('.,')}[separator]
        integer = random_digits(rng, 0, 22)
        fraction = None
        if rng.randrange(3) or not integer:
            fraction = random_digits(rng, 0 if integer else 1, 22)
        numeral = rng.choice(['', '+', '-']) + integer
        if fraction is not None:
            numeral += point + fraction
        if rng.randrange(2):
            numeral += rng.choice('eE') + rng.choice(['', '+', '-']) + str(rng.randrange(0, 400))
        lead = ' ' * rng.randrange(0, 3)
        tail = rng.choice(['', 'x', ' ', ';', ' 7'])
        value = float(numeral.replace(',', '.'))
        value = clamp(value, -MAX_DOUBLE_CLAMP, MAX_DOUBLE_CLAMP)
        text = lead + numeral + tail
        yield ['scan', text, str(separator), repr(value), str(len(lead + numeral) + 1)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'math', 'numerics', 'data',
        'math1_text_cases.txt')
    rng = random.Random(SEED)
    with localcontext() as ctx:
        ctx.prec = 2000
        lines = []
        for generator in (double_lines, single_lines, extended_lines, digit_lines, roman_lines,
                          strf_lines, efmt_lines, scan_lines):
            lines += ['\t'.join(fields) for fields in generator(rng)]
    with open(out, 'w', encoding='latin-1', newline='\n') as f:
        f.write('# Expected results of the ZEL_math1 number text routines.\n')
        f.write('# Generated by tools/gen_math1_text_fixtures.py; do not edit.\n')
        for line in lines:
            f.write(line + '\n')


if __name__ == '__main__':
    main()
