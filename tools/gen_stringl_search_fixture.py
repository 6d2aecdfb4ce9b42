#!/usr/bin/python3
"""Writes tests/base/text/data/stringl_search_cases.txt: the expected results of the searching,
counting, replacing and splitting routines of ZEL_stringl, computed with Python's own bytes
methods (find, rfind, count, replace, split, partition) on random strings over two- and
three-letter alphabets, where overlapping occurrences are common. Case-insensitive cases use
ASCII letters only and compare through bytes.lower().

Conventions of the library that Python does not share: an empty pattern occurs nowhere (Python's
find would find it everywhere), and Tokenize splits at most 999 times (split(d, 999)).

Every line is a kind followed by tab-separated fields; a string field starts with "=" (so the
empty string is "="), numbers are decimal, flags 0 or 1:
  pos      sub s start occurrence ignorecase expected    NumberedPos
  posbw    sub s start occurrence ignorecase expected    NumberedPosBw
  last     sub s expected                                PosLast
  count    sub s casesensitive expected                  CountStringInString
  replace  s old new ignorecase expected                 ReplaceStringInString
  tokens   s delimiter n token_1 ... token_n             Tokenize
  split    s separator found before after                SplitString and the two triggers

Run once from the repository root; the output is committed:
  tools/gen_stringl_search_fixture.py > tests/base/text/data/stringl_search_cases.txt
"""
import random
import sys

SEED = 20240611
ALPHABETS = [b"ab", b"abc", b"aAb", b"aAbB"]
STRINGS = 200


def rand_bytes(rng, alphabet, length):
    return bytes(rng.choice(alphabet) for _ in range(length))


def fold(ignore_case, *texts):
    return [t.lower() for t in texts] if ignore_case else list(texts)


def numbered_pos(sub, s, start, occurrence, ignore_case):
    sub, s = fold(ignore_case, sub, s)
    if occurrence <= 0 or not sub:
        return 0
    at, seen = max(start, 1) - 1, 0
    while True:
        at = s.find(sub, at)
        if at < 0:
            return 0
        seen += 1
        if seen == occurrence:
            return at + 1
        at += len(sub)


def numbered_pos_bw(sub, s, start, occurrence, ignore_case):
    sub, s = fold(ignore_case, sub, s)
    if occurrence <= 0 or not sub:
        return 0
    end, seen = min(max(start, 1), len(s)), 0
    while True:
        at = s.rfind(sub, 0, end)
        if at < 0:
            return 0
        seen += 1
        if seen == occurrence:
            return at + 1
        end = at


def pos_last(sub, s):
    if not sub:
        return 0
    at, last = 0, -1
    while True:
        at = s.find(sub, at)
        if at < 0:
            return last + 1
        last = at
        at += len(sub)


def count(sub, s, case_sensitive):
    sub, s = fold(not case_sensitive, sub, s)
    return s.count(sub) if sub else 0


def replace(s, old, new, ignore_case):
    if not old:
        return s
    if not ignore_case:
        return s.replace(old, new)
    low_s, low_old = s.lower(), old.lower()
    parts, at = [], 0
    while True:
        hit = low_s.find(low_old, at)
        if hit < 0:
            break
        parts += [s[at:hit], new]
        at = hit + len(old)
    parts.append(s[at:])
    return b"".join(parts)


def tokens(s, delimiter):
    return s.split(delimiter, 999) if delimiter else [s]


def field(text):
    return "=" + text.decode("ascii")


def line(kind, *fields):
    return "\t".join([kind] + [f if isinstance(f, str) else str(f) for f in fields]) + "\n"


def cases_for(rng, s, alphabet):
    out = []
    patterns = [rand_bytes(rng, alphabet, rng.randint(0, 4))]
    if s:
        a = rng.randrange(len(s))
        patterns.append(s[a:a + rng.randint(1, 3)])
    for sub in patterns:
        for _ in range(2):
            start = rng.randint(-1, len(s) + 2)
            occurrence = rng.randint(-1, 4)
            ic = rng.random() < 0.5
            out.append(line("pos", field(sub), field(s), start, occurrence, int(ic),
                            numbered_pos(sub, s, start, occurrence, ic)))
            out.append(line("posbw", field(sub), field(s), start, occurrence, int(ic),
                            numbered_pos_bw(sub, s, start, occurrence, ic)))
        out.append(line("last", field(sub), field(s), pos_last(sub, s)))
        cs = rng.random() < 0.5
        out.append(line("count", field(sub), field(s), int(cs), count(sub, s, cs)))
        # Replacement text over the same alphabet plus "x", so it often contains the pattern.
        new = rand_bytes(rng, alphabet + b"x", rng.randint(0, 4))
        ic = rng.random() < 0.5
        out.append(line("replace", field(s), field(sub), field(new), int(ic),
                        field(replace(s, sub, new, ic))))
        t = tokens(s, sub)
        out.append(line("tokens", field(s), field(sub), len(t), *[field(x) for x in t]))
        before, separator, after = s.partition(sub) if sub else (b"", b"", b"")
        found = bool(separator)
        out.append(line("split", field(s), field(sub), int(found),
                        field(before if found else b""), field(after if found else b"")))
    return out


def main():
    rng = random.Random(SEED)
    out = sys.stdout
    out.write("# generated by tools/gen_stringl_search_fixture.py; format in the script\n")
    for _ in range(STRINGS):
        alphabet = rng.choice(ALPHABETS)
        s = rand_bytes(rng, alphabet, rng.randint(0, 48))
        out.writelines(cases_for(rng, s, alphabet))
    # Long texts with many short tokens, where Tokenize reaches its limit of 1000 tokens.
    for length in (1990, 2500, 3100):
        s = rand_bytes(rng, b"ab", length)
        for delimiter in (b"a", b"ab"):
            t = tokens(s, delimiter)
            out.write(line("tokens", field(s), field(delimiter), len(t), *[field(x) for x in t]))


if __name__ == "__main__":
    main()
