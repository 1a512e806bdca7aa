#!/usr/bin/env python3
"""Draws the library's three 32x32 monochrome cursors and writes them as .cur files.

Pixels: '.' transparent, '#' black, 'o' white, '~' inverts the screen.
Run from the repository root: python3 tools/gen_cursors.py
"""
import struct

W = H = 32


def blank():
    return [['.'] * W for _ in range(H)]


def put(img, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        img[y][x] = c


def outline(img):
    """White border around every black pixel, so the cursor shows on dark and light screens."""
    marks = [(x, y) for y in range(H) for x in range(W) if img[y][x] == '#']
    for x, y in marks:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if 0 <= x + dx < W and 0 <= y + dy < H and img[y + dy][x + dx] == '.':
                    img[y + dy][x + dx] = 'o'


def col_resize():
    img = blank()
    for y in range(7, 24):          # vertical double bar
        put(img, 14, y, '#')
        put(img, 16, y, '#')
    for x in range(6, 25):          # left-right arrow through the middle
        put(img, x, 15, '#')
    for i in range(1, 4):           # arrow heads
        for d in range(-i, i + 1):
            put(img, 6 + i, 15 + d, '#')
            put(img, 24 - i, 15 + d, '#')
    outline(img)
    return img, (15, 15)


def row_resize():
    img, hot = col_resize()
    # the same drawing turned a quarter: a horizontal double bar crossed by an up-down arrow
    return [[img[x][y] for x in range(W)] for y in range(H)], hot


def col_setup():
    img = blank()
    left, top, cols, rows, cw, rh = 12, 1, 3, 6, 6, 3
    right = left + cols * cw
    for y in range(top, top + 4):   # filled heading band
        for x in range(left, right + 1):
            put(img, x, y, '~')
    bottom = top + 4 + rows * rh
    for r in range(rows + 1):       # row lines
        for x in range(left, right + 1):
            put(img, x, top + 4 + r * rh, '~')
    for c in range(cols + 1):       # cell borders
        for y in range(top, bottom + 1):
            put(img, left + c * cw, y, '~')
    # arrow from the table's lower left corner down to the tip at (2, 27)
    for i in range(0, 11):
        put(img, 2 + i, 27 - i, '~')
        put(img, 3 + i, 27 - i, '~')
    for i in range(0, 6):           # the head
        put(img, 2 + i, 27, '~')
        put(img, 2, 27 - i, '~')
    return img, (2, 27)


def cur_bytes(img, hot):
    xor_rows, and_rows = [], []
    for y in range(H - 1, -1, -1):  # bottom-up DIB rows
        xb = ab = 0
        xbits, abits = [], []
        for x in range(W):
            c = img[y][x]
            xor = 1 if c in 'o~' else 0
            msk = 1 if c in '.~' else 0
            xbits.append(xor)
            abits.append(msk)
        for row, out in ((xbits, xor_rows), (abits, and_rows)):
            for i in range(0, W, 8):
                b = 0
                for bit in row[i:i + 8]:
                    b = (b << 1) | bit
                out.append(b)
    xor_data, and_data = bytes(xor_rows), bytes(and_rows)
    header = struct.pack('<IiiHHIIiiII', 40, W, H * 2, 1, 1, 0, len(xor_data) + len(and_data), 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor_data + and_data
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', W, H, 2, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    for name, (img, hot) in (('ColResizeCursor', col_resize()), ('RowResizeCursor', row_resize()),
                             ('ColSetupCursor', col_setup())):
        with open(f'resources/cursors/{name}.cur', 'wb') as f:
            f.write(cur_bytes(img, hot))


if __name__ == '__main__':
    main()
