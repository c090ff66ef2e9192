#!/usr/bin/env python3
"""Writes the loading screen's 8 x 16 text font as a C++ table.

Reads a PSF1 console font with a Unicode table (the Terminus 16 console font of
console-setup-linux, SIL OFL 1.1) and emits the glyphs for printable ASCII.
Usage: make_console_font.py FONT.psf.gz OUT.inc
"""
import gzip
import sys


def glyph_table(data):
    if data[0:2] != b"\x36\x04":
        raise SystemExit("not a PSF1 font")
    mode, size = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * size:4 + (i + 1) * size] for i in range(count)]
    table = {}
    pos = 4 + count * size
    for index in range(count):
        while True:
            code = data[pos] | data[pos + 1] << 8
            pos += 2
            if code == 0xFFFF:
                break
            if code != 0xFFFE:
                table.setdefault(code, glyphs[index])
    return table, size


def main():
    font, out = sys.argv[1], sys.argv[2]
    with gzip.open(font, "rb") as f:
        table, size = glyph_table(f.read())
    if size != 16:
        raise SystemExit("need a font of 16 rows")
    lines = ["// console_font.inc -- 8 x 16 glyphs for codes 32..126, made by tools/consolefont",
             "// from the Terminus console font (SIL Open Font License 1.1, see LICENSES/).",
             "// One byte a row, top row first, bit 7 the leftmost pixel."]
    for code in range(32, 127):
        rows = ", ".join("0x%02x" % b for b in table[code])
        lines.append("{%s},  // %r" % (rows, chr(code)))
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


main()
