#!/usr/bin/env python3
"""Writes GameSpriteSheet.png, the arcade game's sprite sheet, from the pixel art below.

Run with Debian's python3-pil: python3 make_sprite_sheet.py
The sheet is 528 x 180, 8-bit RGB without alpha, on the background colour (0x52, 0x02, 0x07);
each sprite sits at the rectangle the game cuts it from ('#' is a sprite pixel). Only the
shape matters: the game draws every sprite in one colour of its own choosing.
"""

import os
import random

from PIL import Image

WIDTH, HEIGHT = 528, 180
BACKGROUND = (0x52, 0x02, 0x07)

PLAYER_TOP = [
    "..###...",
    "..###..#",
    "..###..#",
    "...#...#",
    ".######.",
    "#..#....",
    "#..#....",
    "...#....",
    "...#....",
]

PLAYER_LEGS = [
    "..###...",
    "..#.#...",
    "..#.#...",
    ".#...#..",
    ".#...#..",
    ".#...#..",
    "##...##.",
]

PLAYER_STANDING = PLAYER_TOP + PLAYER_LEGS

PLAYER_WALKING = PLAYER_TOP + [
    "..###...",
    "..#.#...",
    ".#...#..",
    ".#....#.",
    "#.....#.",
    "#......#",
    "##.....#",
]

PLAYER_DYING = [
    [
        "#......#",
        "#.###..#",
        "#.###.#.",
        ".#.#.#..",
        "..###...",
        "...#....",
        "...#....",
        "...#....",
        "...#....",
        "...#....",
    ] + PLAYER_LEGS,
    ["........"] * 3 + [
        ".###....",
        ".###..#.",
        ".###.#..",
        "..#.#...",
        "#.###...",
        ".#.#....",
        "...#....",
        "...#....",
    ] + PLAYER_LEGS[:1] + PLAYER_LEGS[2:],
    ["........"] * 8 + [
        "..###...",
        "..###.#.",
        "..###.#.",
        "#..#.#..",
        ".######.",
        "...##...",
        "..#..#..",
        ".#....#.",
        "###..###",
    ],
    ["........"] * 11 + [
        ".#....#.",
        "...#....",
        "#.....#.",
        "..###...",
        ".#####.#",
        "########",
    ],
]

ROBOT_HEAD = [
    "..####..",
    ".######.",
]


def robot_eyes(first):
    row = list("#......#")
    row[first] = row[first + 1] = "#"
    return "".join(row)


ROBOT_BODY = [
    ".######.",
    "..####..",
    ".######.",
    "#.####.#",
    "#.####.#",
]

ROBOT_IDLE = [ROBOT_HEAD + [robot_eyes(first)] + ROBOT_BODY + ["..#..#..", "..#..#..", ".##..##."]
              for first in (1, 2, 3, 4, 5, 3)]

ROBOT_SIDEWAYS = [
    ROBOT_HEAD + ["#....###"] + ROBOT_BODY + ["..#..#..", ".#...#..", ".##..##."],
    ROBOT_HEAD + ["#....###"] + ROBOT_BODY + ["...##...", "..#.#...", "..####.."],
]

ROBOT_DOWN = [
    ROBOT_HEAD + ["#.#..#.#"] + ROBOT_BODY + ["..#..#..", "..#..#..", "..#.....", ".##....."],
    ROBOT_HEAD + ["#.#..#.#"] + ROBOT_BODY + ["..#..#..", "..#..#..", ".....#..", ".....##."],
]

ROBOT_UP = [
    ROBOT_HEAD + ["########"] + ROBOT_BODY + ["..#..#..", "..#..#..", "..#.....", ".##....."],
    ROBOT_HEAD + ["########"] + ROBOT_BODY + ["..#..#..", "..#..#..", ".....#..", ".....##."],
]

ENEMY = [
    "..####..",
    ".######.",
    "##.##.##",
    "########",
    "#.####.#",
    "##....##",
    ".######.",
    "..####..",
]

ENEMY_SQUASHED = [
    ".######.",
    "##.##.##",
    "########",
    "#......#",
    ".######.",
]

ENEMY_APPEARING = [
    ["........", "........", "........", "...#....", "........", "........", "........", "........"],
    ["........", "........", "........", "...##...", "...##...", "........", "........", "........"],
    ["........", "........", "..####..", "..#..#..", "..#..#..", "..####..", "........", "........"],
    ["........", "..####..", ".#....#.", ".#.##.#.", ".#.##.#.", ".#....#.", "..####..", "........"],
    ["........", "..####..", ".##..##.", ".######.", ".#.##.#.", ".##..##.", "..####..", "........"],
    ["..####..", ".#....#.", "#.#..#.#", "#......#", "#.#..#.#", "#..##..#", ".#....#.", "..####.."],
    ENEMY,
]


def explosion(width, height, count, seed):
    """Scattered debris: a fixed pseudo-random spray that thins out as it spreads."""
    spray = random.Random(seed)
    rows = [["."] * width for _ in range(height)]
    cx, cy = (width - 1) / 2, (height - 1) / 2
    placed = 0
    while placed < count:
        x, y = spray.randrange(width), spray.randrange(height)
        reach = ((x - cx) / (width / 2)) ** 2 + ((y - cy) / (height / 2)) ** 2
        if reach <= 1.0 and rows[y][x] == ".":
            rows[y][x] = "#"
            placed += 1
    return ["".join(row) for row in rows]


EXPLOSIONS = [
    explosion(16, 11, 40, 1),
    explosion(16, 11, 28, 2),
    explosion(16, 13, 20, 3),
    explosion(16, 18, 14, 4),
]

# (left, top, width, height, art, colour)
PLACEMENTS = (
    [(0, 0, 8, 16, PLAYER_STANDING, (120, 255, 120)), (27, 0, 8, 16, PLAYER_WALKING, (120, 255, 120))]
    + [(9 * k, 68, 8, 17, art, (255, 200, 120)) for k, art in enumerate(PLAYER_DYING)]
    + [(88 + 9 * k, 0, 8, 11, art, (200, 200, 255)) for k, art in enumerate(ROBOT_IDLE)]
    + [(88 + 9 * k, 13, 8, 11, art, (200, 200, 255)) for k, art in enumerate(ROBOT_SIDEWAYS)]
    + [(x, 26, 8, 12, art, (200, 200, 255)) for x, art in zip((115, 133), ROBOT_UP)]
    + [(x, 26, 8, 12, art, (200, 200, 255)) for x, art in zip((88, 106), ROBOT_DOWN)]
    + [(x, y, 16, len(art), art, (255, 160, 60))
       for (x, y), art in zip(((142, 6), (159, 6), (142, 23), (159, 20)), EXPLOSIONS)]
    + [(88 + 9 * k, 40, 8, 8, art, (255, 255, 255)) for k, art in enumerate(ENEMY_APPEARING)]
    + [(133, 49, 8, 8, ENEMY, (255, 255, 255)), (88, 84, 8, 5, ENEMY_SQUASHED, (255, 255, 255))]
)


def main():
    sheet = Image.new("RGB", (WIDTH, HEIGHT), BACKGROUND)
    for left, top, width, height, art, colour in PLACEMENTS:
        assert len(art) == height and all(len(row) == width for row in art), (left, top)
        for y, row in enumerate(art):
            for x, cell in enumerate(row):
                if cell == "#":
                    sheet.putpixel((left + x, top + y), colour)
    sheet.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "GameSpriteSheet.png"), optimize=True)


if __name__ == "__main__":
    main()
