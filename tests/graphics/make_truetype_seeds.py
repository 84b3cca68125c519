#!/usr/bin/python3
# Writes the small faces that start the TrueType fuzzer's corpus
# (tests/data/graphics/fuzz_truetype/): one with quadratic outlines, one
# with cubic ones. Needs Debian's python3-fonttools; run once, by hand.
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.pens.t2CharStringPen import T2CharStringPen

NAMES = [".notdef", "space", "A", "X", "zero", "one", "O"]
CMAP = {32: "space", 65: "A", 88: "X", 48: "zero", 49: "one", 79: "O"}


def draw(pen, name):
    if name in ("space",):
        return
    if name in (".notdef", "A", "X", "one"):
        pen.moveTo((50, 0)); pen.lineTo((450, 0)); pen.lineTo((250, 700)); pen.closePath()
        if name == "X":
            pen.moveTo((100, 300)); pen.lineTo((400, 300)); pen.lineTo((250, 650)); pen.closePath()
        return
    # Rounded shapes: curves through off-curve points.
    if hasattr(pen, "qCurveTo"):
        pen.moveTo((250, 0)); pen.qCurveTo((450, 0), (450, 700), (250, 700))
        pen.qCurveTo((50, 700), (50, 0), (250, 0)); pen.closePath()
    else:
        pen.moveTo((250, 0)); pen.curveTo((450, 0), (450, 700), (250, 700))
        pen.curveTo((50, 700), (50, 0), (250, 0)); pen.closePath()


def build(cff, path):
    fb = FontBuilder(1000, isTTF=not cff)
    fb.setupGlyphOrder(NAMES)
    fb.setupCharacterMap(CMAP)
    metrics = {n: (500, 50) for n in NAMES}
    if cff:
        charstrings = {}
        for n in NAMES:
            pen = T2CharStringPen(500, None)
            draw(pen, n)
            charstrings[n] = pen.getCharString()
        fb.setupCFF("SeedCubic", {"FullName": "Seed Cubic"}, charstrings, {})
    else:
        glyphs = {}
        for n in NAMES:
            pen = TTGlyphPen(None)
            draw(pen, n)
            glyphs[n] = pen.glyph()
        fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Seed", "styleName": "Regular"})
    fb.setupOS2(usWinAscent=800, usWinDescent=200, sTypoAscender=800, sTypoDescender=-200)
    fb.setupPost()
    fb.save(path)


out = sys.argv[1]
build(False, out + "/seed-quadratic.ttf")
build(True, out + "/seed-cubic.otf")
