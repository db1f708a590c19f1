#!/usr/bin/env python3
"""Draws tolvex.ico: one 32 x 32 image in the 16 standard colours, a chip
with a downward arrow, programmed. Run it to make the icon again:
    python3 make_icon.py > tolvex.ico
"""
import struct
import sys

PALETTE = [  # the 16 standard VGA colours, as RGB
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]
BLACK, GRAY, SILVER, YELLOW, WHITE = 0, 8, 7, 11, 15
SIZE = 32


def draw():
    """Rows from the top: a colour per pixel, None where the icon is clear."""
    pixels = [[None] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                pixels[y][x] = colour

    for top in range(7, 25, 4):  # five pins a side
        fill(3, top, 7, top + 1, SILVER)
        fill(24, top, 28, top + 1, SILVER)
    fill(8, 4, 23, 27, GRAY)     # the package's rim
    fill(9, 5, 22, 26, BLACK)    # and its body
    fill(11, 7, 12, 8, WHITE)    # pin 1 mark
    fill(15, 10, 16, 17, YELLOW)  # the arrow: stem
    for step in range(4):         # and head
        fill(12 + step, 18 + step, 19 - step, 18 + step, YELLOW)
    return pixels


def icon(pixels):
    colour_rows, mask_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        nibbles = [0 if p is None else p for p in row]
        colour_rows.append(bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, SIZE, 2)))
        bits = 0
        for p in row:
            bits = bits << 1 | (p is None)
        mask_rows.append(struct.pack(">I", bits))
    colours = b"".join(colour_rows)
    mask = b"".join(mask_rows)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, c >> 8 & 0xFF, c >> 16, 0) for c in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 0, 0)
    image = header + palette + colours + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    sys.stdout.buffer.write(icon(draw()))
