#!/usr/bin/env python3
"""Writes the benchmark workloads: generate.py KIND N FILE.

chain   {x1}, {-x1, x2}, ..., {-x(n-1), xn}: n steps, the whole set each time
lines   n lines, each the window's default formula with its numbers shifted
strike  {x1}, {x1, -x2}, {-x3, x4}, {x1, -x5}, ...: one step strikes every other clause
wide    one clause -x1 ... -xn and {x1}: long clauses and many wraps
text    n clauses typed with many blanks and lower-case x, for normalisation
tiny    n lines of one clause each, {x1} to {x32767} over and over
horn    one formula of n implications as published, five to a line:
        (T -> p1) & (p1 & p2 -> p3) & ...; one step, then no fact is left
"""
import sys

LARGEST = 32767


def chain(n):
    clauses = ["{x1}"] + ["{-x%d, x%d}" % (i, i + 1) for i in range(1, n)]
    return ", ".join(clauses) + "\n"


def lines(n):
    out = []
    for k in range(n):
        s = (k % 5000) * 6
        out.append("{-x%d}, {-x%d, -x%d, -x%d}, {-x%d, x%d}, {-x%d, x%d}, {x%d}, {x%d}, {x%d}" % (
            3 + s, 5 + s, 2 + s, 1 + s, 4 + s, 2 + s, 6 + s, 1 + s, 6 + s, 5 + s, 4 + s))
    return "\n".join(out) + "\n"


def strike(n):
    clauses = ["{x1}"]
    v = 2
    for i in range(1, n):
        if v + 1 > LARGEST:
            v = 2  # numbers stay 16-bit; the shape of the set is what counts
        if i % 2:
            clauses.append("{x1, -x%d}" % v)
            v += 1
        else:
            clauses.append("{-x%d, x%d}" % (v, v + 1))
            v += 2
    return ", ".join(clauses) + "\n"


def wide(n):
    return "{" + ", ".join("-x%d" % i for i in range(1, n + 1)) + "}, {x1}\n"


def text(n):
    clauses = []
    for i in range(1, n + 1):
        v = i % LARGEST + 1
        clauses.append("{  -  x%d ,   x%d   }" % (v, v % LARGEST + 1))
    return "  ,    ".join(clauses) + "   \n"


def tiny(n):
    return "".join("{x%d}\n" % (k % LARGEST + 1) for k in range(n))


def horn(n):
    parts = ["(\u22a4 \u2192 p1)"]
    for i in range(1, n):
        v = (i - 1) % (LARGEST - 2) + 1
        parts.append("(p%d \u2227 p%d \u2192 p%d)" % (v, v + 1, v + 2))
    lines = [" \u2227 ".join(parts[k:k + 5]) for k in range(0, n, 5)]
    return " \u2227\n".join(lines) + "\n"


KINDS = {"chain": chain, "lines": lines, "strike": strike, "wide": wide, "text": text,
         "tiny": tiny, "horn": horn}

if __name__ == "__main__":
    kind, n, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(target, "w", newline="") as out:
        out.write(KINDS[kind](n))
