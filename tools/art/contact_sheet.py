#!/usr/bin/env python3
"""Lays screenshots side by side, each shrunk, into one PNG for review:

    python3 tools/art/contact_sheet.py OUT.png [--shrink N] [--columns C] IN.png ...

Standard library only (reads and writes 8-bit RGB and RGBA PNGs)."""

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, w, h, ctype = 8, [], 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def shrink(w, h, bpp, rows, k):
    out = []
    for y in range(0, h - h % k, k):
        src = rows[y]
        line = bytearray()
        for x in range(0, w - w % k, k):
            line += src[x * bpp:x * bpp + 3]
        out.append(line)
    return w // k, h // k, out


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    out, k, cols, files = argv[0], 2, 2, []
    i = 1
    while i < len(argv):
        if argv[i] == "--shrink":
            k = int(argv[i + 1])
            i += 2
        elif argv[i] == "--columns":
            cols = int(argv[i + 1])
            i += 2
        else:
            files.append(argv[i])
            i += 1
    tiles = [shrink(*read_png(f), k) for f in files]
    tw = max(t[0] for t in tiles)
    th = max(t[1] for t in tiles)
    gap = 8
    rows_n = (len(tiles) + cols - 1) // cols
    W, H = cols * tw + (cols + 1) * gap, rows_n * th + (rows_n + 1) * gap
    canvas = [bytearray(b"\x30\x30\x38" * W) for _ in range(H)]
    for n, (w, h, rows) in enumerate(tiles):
        ox = gap + (n % cols) * (tw + gap)
        oy = gap + (n // cols) * (th + gap)
        for y in range(h):
            canvas[oy + y][ox * 3:(ox + w) * 3] = rows[y]
    write_png(out, W, H, canvas)


if __name__ == "__main__":
    main(sys.argv[1:])
