#!/usr/bin/env python3
"""make_plain_bitmap_seeds.py FOLDER -- the seed files of fuzz_plain_bitmap: small BMP files of every depth the
game reads (1, 4, 8, 16, 24, 32 bits), bottom-up and top-down, run-length coded (4 and 8 bits), with colour
masks (16 and 32 bits), with a short palette and with the longer info headers that other painters write."""
import struct
import sys
from pathlib import Path


def bmp(width, height, bits, rows, palette=(), compression=0, info_size=40, masks=(), top_down=False, raw=None):
    """rows: top row first, each a list of pixel values (palette indices, or colours as 0xRRGGBB / 16-bit words).
    raw: pixel bytes as they are stored, for run-length coded files."""
    if raw is None:
        stride = (width * bits + 31) // 32 * 4
        stored = rows if top_down else list(reversed(rows))
        raw = b""
        for row in stored:
            line = bytearray(stride)
            for x, p in enumerate(row):
                if bits == 1:
                    line[x // 8] |= (p & 1) << (7 - x % 8)
                elif bits == 4:
                    line[x // 2] |= (p & 15) << (0 if x % 2 else 4)
                elif bits == 8:
                    line[x] = p
                elif bits == 16:
                    line[2 * x:2 * x + 2] = struct.pack("<H", p)
                elif bits == 24:
                    line[3 * x:3 * x + 3] = bytes((p & 255, p >> 8 & 255, p >> 16 & 255))
                else:
                    line[4 * x:4 * x + 4] = struct.pack("<I", p)
            raw += bytes(line)
    info = struct.pack("<IiiHHIIiiII", info_size, width, -height if top_down else height, 1, bits, compression,
                       len(raw), 2835, 2835, len(palette), 0)
    info += bytes(info_size - len(info))
    masks = b"".join(struct.pack("<I", m) for m in masks)   # after a 40-byte header, as its own block
    table = b"".join(struct.pack("<I", c) for c in palette)
    offset = 14 + len(info) + len(masks) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(raw), 0, 0, offset) + info + masks + table + raw


def main():
    folder = Path(sys.argv[1])
    greys = [0x000000, 0xFFFFFF]
    sixteen = [(i * 0x111111) ^ 0x00FF00 for i in range(16)]
    colours = [0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x123456, 0x000000]
    seeds = {
        "depth1-9x3.bmp": bmp(9, 3, 1, [[(x + y) % 2 for x in range(9)] for y in range(3)], greys),
        "depth4-5x3.bmp": bmp(5, 3, 4, [[(x * 3 + y) % 16 for x in range(5)] for y in range(3)], sixteen),
        "depth4-short-palette-5x2.bmp": bmp(5, 2, 4, [[x % 4 for x in range(5)], [4 + x for x in range(5)]],
                                            sixteen[:5]),
        "depth8-3x3.bmp": bmp(3, 3, 8, [[0, 1, 2], [3, 4, 5], [6, 0, 1]], colours),
        "depth8-topdown-3x2.bmp": bmp(3, 2, 8, [[6, 5, 4], [3, 2, 1]], colours, top_down=True),
        "depth8-v5-header-3x2.bmp": bmp(3, 2, 8, [[0, 1, 2], [2, 1, 0]], colours, info_size=124),
        "depth16-3x2.bmp": bmp(3, 2, 16, [[0x7C00, 0x03E0, 0x001F], [0x7FFF, 0x0000, 0x4210]]),
        "depth16-masks-565-3x2.bmp": bmp(3, 2, 16, [[0xF800, 0x07E0, 0x001F], [0xFFFF, 0x0000, 0x8410]],
                                         compression=3, masks=(0xF800, 0x07E0, 0x001F)),
        "depth24-5x3.bmp": bmp(5, 3, 24, [[colours[(x + y) % 7] for x in range(5)] for y in range(3)]),
        "depth24-topdown-3x2.bmp": bmp(3, 2, 24, [colours[:3], colours[3:6]], top_down=True),
        "depth24-v4-header-2x2.bmp": bmp(2, 2, 24, [colours[:2], colours[2:4]], info_size=108),
        "depth32-3x2.bmp": bmp(3, 2, 32, [[c | 0x80000000 for c in colours[:3]], colours[3:6]]),
        "depth32-topdown-2x2.bmp": bmp(2, 2, 32, [colours[:2], colours[2:4]], top_down=True),
        "depth32-masks-2x2.bmp": bmp(2, 2, 32, [colours[:2], colours[2:4]], compression=3,
                                     masks=(0xFF0000, 0x00FF00, 0x0000FF)),
        # a run of four, two pixels as they are, a move, the end of a line and of the picture
        "rle8-6x3.bmp": bmp(6, 3, 8, None, colours, compression=1,
                            raw=bytes([4, 1, 0, 2, 5, 6, 0, 0, 3, 2, 0, 2, 1, 0, 2, 3, 0, 0, 0, 1])),
        "rle4-6x2.bmp": bmp(6, 2, 4, None, sixteen, compression=2,
                            raw=bytes([6, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 0, 0, 1])),
    }
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


main()
