#!/usr/bin/python3
"""Writes a TrueType face whose "A" is a grid of n squares, one contour
each, and whose "B" is one square: python3 many_contours.py FILE N FAMILY."""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def squares(n):
    pen = TTGlyphPen(None)
    side = 1
    while side * side < n:
        side += 1
    cell = 1800 // side
    size = max(cell // 2, 1)
    for k in range(n):
        x, y = 100 + (k % side) * cell, 100 + (k // side) * cell
        pen.moveTo((x, y))
        pen.lineTo((x + size, y))
        pen.lineTo((x + size, y + size))
        pen.lineTo((x, y + size))
        pen.closePath()
    return pen.glyph()


def main(path, n, family):
    fb = FontBuilder(2048, isTTF=True)
    order = [".notdef", "A", "B"]
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord("A"): "A", ord("B"): "B"})
    fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "A": squares(n), "B": squares(1)})
    fb.setupHorizontalMetrics({".notdef": (1024, 0), "A": (2048, 0), "B": (1536, 0)})
    fb.setupHorizontalHeader(ascent=1900, descent=-148)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=1900, sTypoDescender=-148, usWinAscent=1900, usWinDescent=148)
    fb.setupPost()
    fb.setupMaxp()
    fb.save(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
