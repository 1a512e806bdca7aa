#!/usr/bin/env python3
"""Writes the seven 11x11 glyph bitmaps of the library as monochrome .bmp files.

Each glyph is drawn pixel for pixel below, row 0 at the top: 'X' is a glyph pixel (bit value 0),
'.' a background pixel (bit value 1). The painter copies them with BitBlt, the button text colour
for the 0 bits and the button face for the 1 bits.
Run from the repository root: python3 tools/gen_glyphs.py
"""
import os
import struct

GLYPHS = {
    "ArrowButton": [
        "...........",
        ".....X.....",
        ".....XX....",
        ".....XXX...",
        ".XXXXXXXX..",
        ".XXXXXXXXX.",
        ".XXXXXXXX..",
        ".....XXX...",
        ".....XX....",
        ".....X.....",
        "...........",
    ],
    "ComboBoxButton": [
        "...........",
        "....XXX....",
        "....XXX....",
        "....XXX....",
        "..XXXXXXX..",
        "...XXXXX...",
        "....XXX....",
        ".....X.....",
        "...........",
        "..XXXXXXX..",
        "...........",
    ],
    "EqualButton": [
        "...........",
        "...........",
        "...........",
        "...........",
        "...XXXXX...",
        "...........",
        "...XXXXX...",
        "...........",
        "...........",
        "...........",
        "...........",
    ],
    "DialogButton": [
        "...........",
        "...........",
        "...........",
        "...........",
        "...........",
        "..X..X..X..",
        "...........",
        "...........",
        "...........",
        "...........",
        "...........",
    ],
    "CheckButton": [
        "...........",
        "...........",
        "..XX...XX..",
        "..XXX.XXX..",
        "...XXXXX...",
        "....XXX....",
        "...XXXXX...",
        "..XXX.XXX..",
        "..XX...XX..",
        "...........",
        "...........",
    ],
    "Check0Button": [
        "...........",
        "...........",
        "..XX...XX..",
        "..XXX.XXXX.",
        "...XXXXXXX.",
        "....XXXXX..",
        "...XXXXX...",
        "..XXXXXXX..",
        "..XXXX.XXX.",
        "...XX...XX.",
        "...........",
    ],
    "Check1Button": [
        "...........",
        "...........",
        "...........",
        ".........X.",
        "........XX.",
        ".......XX..",
        "...........",
        ".....X.....",
        "....XX...X.",
        "...XX...XX.",
        "...........",
    ],
}

SIZE = 11


def bitmap(rows):
    """A 1-bit bottom-up DIB file with the palette black (0), white (1)."""
    assert len(rows) == SIZE and all(len(r) == SIZE for r in rows)
    stride = 4  # 11 bits padded to a 32-bit boundary
    pixels = b""
    for row in reversed(rows):
        bits = 0
        for x, c in enumerate(row):
            if c == ".":
                bits |= 0x80000000 >> x
        pixels += struct.pack(">I", bits)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    assert len(pixels) == stride * SIZE
    return header + info + palette + pixels


def main():
    out = os.path.join("resources", "glyphs")
    os.makedirs(out, exist_ok=True)
    for name, rows in GLYPHS.items():
        with open(os.path.join(out, name + ".bmp"), "wb") as f:
            f.write(bitmap(rows))


if __name__ == "__main__":
    main()
