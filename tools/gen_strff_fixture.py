#!/usr/bin/python3
"""Writes tests/base/text/data/strff_cases.txt, the expected fields of zel's number formatter
strff, computed with Python's decimal module from the exact binary values.

Every value is an exact binary fraction x = sign * m * 2^e with a 64-bit integer m, so the test
can build the same long double with std::ldexp. Doubles (m below 2^53) and long doubles that are
not doubles (m up to 2^64 - 1, exponents down to the smallest subnormal) are both covered.

Line format (lines starting with '#' are comments):
    <sign><m> <e> <FieldWidth> <Decimals>|<expected field>
The field follows the first '|' verbatim (it may start with blanks).

The expected texts follow the formatter's rules:
  - Decimals >= 0: fixed point, the exact value quantized to min(Decimals, 100) decimals with
    ROUND_HALF_UP (ties away from zero), "-" for every negative value except -0.0.
  - Decimals < 0: one digit, ".", max(1, W - 7) more digits, "E", a sign and two exponent digits,
    the exact value rounded ROUND_HALF_UP to that many significant digits; a blank or "-" first;
    every character "*" when the rounded exponent needs three digits or more.
  - The text is right-aligned in W = |FieldWidth| characters. FieldWidth < 0 then replaces the
    leading blanks by "0", and a "-" that was the first non-blank character by "0", putting a
    "-" into the first position instead.

Usage: tools/gen_strff_fixture.py [output path]
The random cases come from a fixed seed, so the file is the same on every run.
"""
import os
import random
import sys
from decimal import ROUND_HALF_UP, Context, Decimal, localcontext

SEED = 20240611
# Long doubles have up to 11515 significant digits (and up to 4933 integer digits).
sys.set_int_max_str_digits(0)
MAX_DECIMALS = 100
INT_MIN = -2**31

# The long double range: the leading bit at 2^16383 at most, the lowest bit at 2^-16445 at least.
LD_TOP = 16383
LD_BOTTOM = -16445


def odd_form(m, e):
    """(m, e) with m odd, or (0, 0)."""
    if m == 0:
        return 0, 0
    while m % 2 == 0:
        m //= 2
        e += 1
    return m, e


def from_float(f):
    """The exact (m, e) of a Python float (an IEEE double), m odd."""
    num, den = abs(f).as_integer_ratio()
    e = 0
    while den > 1:
        den //= 2
        e -= 1
    return odd_form(num, e)


def exact(m, e):
    """m * 2^e as an exact Decimal."""
    if e >= 0:
        return Decimal(m << e)
    # m * 2^e = m * 5^-e * 10^e
    digits = tuple(int(c) for c in str(m * 5 ** (-e)))
    return Decimal((0, digits, e))


def align(text, field_width):
    """Right-aligns text in |field_width| characters, then applies the zero padding of a
    negative width exactly as the formatter's rule states it."""
    chars = list(text.rjust(abs(field_width)))
    if field_width < 0:
        n = 0
        while n < len(chars) and chars[n] == ' ':
            chars[n] = '0'
            n += 1
        if n < len(chars) and chars[n] == '-':
            chars[n] = '0'
            chars[0] = '-'
    return ''.join(chars)


def fixed(negative, value, field_width, decimals):
    d = min(decimals, MAX_DECIMALS)
    with localcontext(Context(prec=100000)):
        q = value.quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
        body = format(q, 'f')
    return align(('-' if negative else '') + body, field_width)


def scientific(negative, value, field_width):
    f = max(1, abs(field_width) - 7)
    if value == 0:
        digits, k = '0' * (f + 1), 0
    else:
        ctx = Context(prec=f + 1, rounding=ROUND_HALF_UP, Emax=10**6, Emin=-10**6)
        r = ctx.plus(value)
        k = r.adjusted()
        digits = ''.join(str(c) for c in r.as_tuple().digits).ljust(f + 1, '0')
    text = ('-' if negative else ' ') + digits[0] + '.' + digits[1:] + 'E' + \
        ('-' if k < 0 else '+') + '%02d' % abs(k)
    if abs(k) > 99:
        text = '*' * (f + 7)  # the width the field has with a two-digit exponent
    return align(text, field_width)


def expected(negative, m, e, field_width, decimals):
    value = exact(m, e)
    shown_negative = negative and m != 0
    if decimals >= 0:
        return fixed(shown_negative, value, field_width, decimals)
    return scientific(shown_negative, value, field_width)


def line(negative, m, e, field_width, decimals):
    m, e = odd_form(m, e)
    assert m < 2**64
    if m:
        assert e + m.bit_length() - 1 <= LD_TOP and e >= LD_BOTTOM
    text = expected(negative, m, e, field_width, decimals)
    assert '|' not in text and '\n' not in text
    return '%s%d %d %d %d|%s' % ('-' if negative else '+', m, e, field_width, decimals, text)


def random_width(rng):
    w = rng.choice([0, 1, 2, 5, 8, 10, 12, 15, 20, 25, 30, rng.randint(0, 40)])
    return -w if rng.random() < 0.25 else w


def random_double(rng, lo, hi):
    """A double of random decimal magnitude 10^lo..10^hi: random digits, or a short decimal
    (which lands next to a decimal tie), or random bits."""
    k = rng.randint(lo, hi)
    kind = rng.random()
    if kind < 0.5:
        f = rng.uniform(1, 10) * 10.0 ** k if k > -300 else rng.uniform(1, 10) * 1e-300 * 10.0 ** (k + 300)
    elif kind < 0.8:
        digits = rng.randint(1, 8)
        f = float(Decimal(rng.randint(10**(digits - 1), 10**digits - 1)).scaleb(k - digits + 1))
    else:
        f = rng.uniform(0, 1) * 2.0 ** rng.randint(-1074, 1023)
    return from_float(f) if f != 0 and f != float('inf') else (1, 0)


def cases():
    rng = random.Random(SEED)
    out = []

    out.append('# Hand-picked values: documented examples, ties, carries into a new power of ten,')
    out.append('# the edges of the two-digit exponent, zeros, the ends of the double range.')
    picked = [
        (3.14159, 8, 2), (3.14159, -8, 2), (-1.5, -6, 1), (1.5e200, 12, -2), (1234.5, 11, -2),
        (0.125, 1, 2), (2.5, 1, 0), (0.375, 0, 2), (-0.125, 0, 2), (-2.5, 0, 0), (0.5, 0, 0),
        (-0.5, 0, 0), (1.5, 0, 0), (-0.4, 0, 0), (-0.001, 0, 2), (0.05, 0, 1), (9.995, 0, 2),
        (99999.5, 0, 0), (99999.5, -8, 0), (-99999.5, -8, 0), (999.9996, 10, 3),
        (9.99999e99, 11, -2), (9.9999e99, 12, -2), (9.99995e99, 11, -2), (1e100, 12, -2),
        (9.99999e-100, 11, -2), (1e-99, 12, -2), (1e-100, 12, -2), (9.99994e-100, 11, -2),
        (1.5e-5, 8, -2), (2.5e-5, 12, -2), (0.1, 30, 25), (1 / 3, 0, 20), (2 / 3, 0, 17),
        (1 / 3, 40, -2), (1.7976931348623157e308, 0, 0), (1.7976931348623157e308, 0, 12),
        (5e-324, 0, 100), (5e-324, 12, -2), (2.2250738585072014e-308, 0, 100),
        (123.456, 0, 150), (123.456, -30, 13), (-123.456, -30, 13), (0.0, 0, 0), (0.0, -5, 3),
        (0.0, 12, -2), (0.0, -12, -2), (0.0, 0, -2), (-2.0, 0, -2), (7.0, 3, -2), (7.0, -3, -2),
        (-7.0, -3, -2), (95.0, 8, -2), (99.96, 9, -2), (-99.96, -9, -2), (1.0, 12, -1),
        (1.0, 12, INT_MIN), (0.001, 12, -7),
    ]
    for f, w, d in picked:
        m, e = from_float(f)
        out.append(line(f < 0, m, e, w, d))
    # -0.0 carries no sign.
    out.append(line(True, 0, 0, 6, 2))
    out.append(line(True, 0, 0, -6, 2))
    out.append(line(True, 0, 0, 12, -2))

    out.append('# Long doubles that are no doubles, and the ends of the long double range.')
    out.append(line(False, (2**65 + 1) // 3, -65, 0, 25))     # 1/3 rounded to 64 bits
    out.append(line(True, (2**65 + 1) // 3, -65, 40, -2))
    out.append(line(False, (2**65 + 1) // 3, -64, -30, 22))   # 2/3
    out.append(line(False, 2**64 - 1, LD_TOP - 63, 0, 0))     # the largest long double
    out.append(line(True, 2**64 - 1, LD_TOP - 63, 0, 100))
    out.append(line(False, 2**64 - 1, LD_TOP - 63, 30, -2))
    out.append(line(False, 1, LD_BOTTOM, 0, 100))             # the smallest subnormal
    out.append(line(False, 1, LD_BOTTOM, 12, -2))
    out.append(line(False, 1, -16382, 25, -2))                # the smallest normal
    out.append(line(False, 2**64 - 1, -64, 0, 20))            # 1 - 2^-64, rounds to 1
    out.append(line(False, 2**64 - 1, -64, 0, 19))
    out.append(line(False, 2**64 - 1, -64, 27, -2))

    out.append('# Very wide scientific fields: every digit of the exact value, then zeros.')
    m, e = from_float(1 / 3)
    out.append(line(False, m, e, 12000, -2))
    m, e = from_float(1.2345e-90)
    out.append(line(True, m, e, 400, -2))

    out.append('# Exact ties at the last digit shown (fixed point): j / 2^(D + 1), j odd.')
    for _ in range(200):
        d = rng.randint(0, 12)
        j = rng.randrange(1, 2**rng.randint(2, 52), 2)
        out.append(line(rng.random() < 0.5, j, -(d + 1), random_width(rng), d))

    out.append('# Exact ties at the last digit shown (scientific): j * 2^-t, j odd, in a field')
    out.append('# that shows all digits but the final 5.')
    for _ in range(200):
        j = rng.randrange(1, 2**rng.randint(2, 40), 2)
        t = rng.randint(1, 30)
        value = exact(j, -t)
        significant = len(value.as_tuple().digits)
        if significant < 3:
            continue
        w = significant - 2 + 7
        out.append(line(rng.random() < 0.5, j, -t, -w if rng.random() < 0.2 else w, -2))

    out.append('# Random doubles, fixed point, moderate magnitudes.')
    for _ in range(1600):
        m, e = random_double(rng, -20, 22)
        d = rng.randint(0, 12) if rng.random() < 0.95 else rng.randint(13, 120)
        out.append(line(rng.random() < 0.5, m, e, random_width(rng), d))

    out.append('# Random doubles, fixed point, the whole double range.')
    for _ in range(400):
        m, e = random_double(rng, -324, 308)
        out.append(line(rng.random() < 0.5, m, e, random_width(rng), rng.randint(0, 12)))

    out.append('# Random doubles, scientific, the whole double range and the edges of 1E+-99.')
    for _ in range(1800):
        r = rng.random()
        if r < 0.6:
            m, e = random_double(rng, -110, 110)
        elif r < 0.8:
            m, e = random_double(rng, -324, 308)
        else:
            lo = rng.choice([-101, 98])
            m, e = random_double(rng, lo, lo + 3)
        d = -2 if rng.random() < 0.9 else rng.choice([-1, -3, -100])
        out.append(line(rng.random() < 0.5, m, e, random_width(rng), d))

    out.append('# Random long doubles (64-bit mantissas): fixed point near 1, scientific anywhere.')
    for _ in range(300):
        m = rng.randrange(2**63, 2**64)
        top = rng.randint(-70, 70)
        out.append(line(rng.random() < 0.5, m, top - 63, random_width(rng), rng.randint(0, 30)))
    for _ in range(300):
        m = rng.randrange(1, 2**64)
        top = rng.randint(-16382, LD_TOP) if rng.random() < 0.2 else rng.randint(-360, 360)
        e = top - (m.bit_length() - 1)
        if e < LD_BOTTOM:
            m >>= LD_BOTTOM - e
            e = LD_BOTTOM
            if m == 0:
                m = 1
        out.append(line(rng.random() < 0.5, m, e, random_width(rng), -2))
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'tests/base/text/data/strff_cases.txt')
    header = [
        '# Expected strff fields. Generated by tools/gen_strff_fixture.py; do not edit.',
        '# <sign><m> <e> <FieldWidth> <Decimals>|<field>   with x = sign * m * 2^e',
    ]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', newline='\n') as f:
        f.write('\n'.join(header + cases()) + '\n')


if __name__ == '__main__':
    main()
