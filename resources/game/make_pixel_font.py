#!/usr/bin/env python3
"""Writes PixelSquare8.ttf, the arcade game's 8-pixel font, from the bitmap table below.

Run with Debian's python3-fonttools: python3 make_pixel_font.py
Each glyph is 5 x 7 pixels ('#' set) on a cell of 6 x 8: seven rows above the baseline, one
below. A pixel is 100 font units, so the font is 800 units high and one pixel of the
design is exactly one pixel when the font is drawn at a height of 8. Every run of set
pixels in a row becomes one rectangle of the outline. Lower-case letters share the capitals.
"""

import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Pixel Square 8"
PIXEL = 100
ROWS_ABOVE_BASELINE = 7
ADVANCE = 6 * PIXEL
FIXED_TIMESTAMP = 3786825600  # 2024-01-01 in seconds since 1904

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    ":": [".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", "..#..", "..#.."],
    ",": [".....", ".....", ".....", ".....", "..#..", "..#..", ".#..."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "'": ["..#..", "..#..", ".#...", ".....", ".....", ".....", "....."],
    "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    "&": [".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"],
    "(": ["...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."],
    ")": [".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."],
    " ": ["....."] * 7,
}


def glyph_name(char):
    return "space" if char == " " else "uni%04X" % ord(char)


def draw(rows):
    pen = TTGlyphPen(None)
    for row_index, row in enumerate(rows):
        top = (ROWS_ABOVE_BASELINE - row_index) * PIXEL
        column = 0
        while column < len(row):
            if row[column] != "#":
                column += 1
                continue
            start = column
            while column < len(row) and row[column] == "#":
                column += 1
            left, right, bottom = start * PIXEL, column * PIXEL, top - PIXEL
            # Clockwise, as TrueType wants filled contours.
            pen.moveTo((left, bottom))
            pen.lineTo((left, top))
            pen.lineTo((right, top))
            pen.lineTo((right, bottom))
            pen.closePath()
    return pen.glyph()


def main():
    for char, rows in GLYPHS.items():
        assert len(rows) == 7 and all(len(row) == 5 for row in rows), char

    order = [".notdef"] + [glyph_name(char) for char in GLYPHS]
    glyphs = {".notdef": draw(["#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"])}
    glyphs.update({glyph_name(char): draw(rows) for char, rows in GLYPHS.items()})

    cmap = {ord(char): glyph_name(char) for char in GLYPHS}
    cmap.update({ord(char.lower()): glyph_name(char) for char in GLYPHS if char.isalpha()})

    builder = FontBuilder(unitsPerEm=8 * PIXEL, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    builder.setupHorizontalMetrics({name: (ADVANCE, getattr(glyf[name], "xMin", 0)) for name in order})
    builder.setupHorizontalHeader(ascent=ROWS_ABOVE_BASELINE * PIXEL, descent=-PIXEL)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY.replace(" ", "") + "-Regular",
        "fullName": FAMILY + " Regular",
        "psName": FAMILY.replace(" ", "") + "-Regular",
        "version": "Version 1.000",
        "copyright": "Drawn for the Vexmoor plug-in; GPL-3.0-or-later",
    })
    builder.setupOS2(sTypoAscender=ROWS_ABOVE_BASELINE * PIXEL, sTypoDescender=-PIXEL, sTypoLineGap=0,
                     usWinAscent=ROWS_ABOVE_BASELINE * PIXEL, usWinDescent=PIXEL,
                     sxHeight=5 * PIXEL, sCapHeight=7 * PIXEL)
    builder.setupPost()
    # A fixed date keeps the file the same on every run.
    builder.font.recalcTimestamp = False
    builder.font["head"].created = builder.font["head"].modified = FIXED_TIMESTAMP
    builder.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "PixelSquare8.ttf"))


if __name__ == "__main__":
    main()
