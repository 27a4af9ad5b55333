"""The found-word colours of a board screenshot as a deuteranope sees them.

Reads a PNG (8-bit RGB or RGBA, as the runner's `shot` writes it) and the runner's `board` JSON,
applies the deuteranopia simulation matrix of Machado, Oliveira and Fernandes (2009, severity 1)
in linear RGB, writes the simulated picture, and measures each found word's liner colour on it:
the median of the pixels halfway between its letters (off the glyphs). Every pair of liner
colours must differ by at least CIE76 delta E 10 in the simulation. Standard library only.
"""
import itertools
import math
import struct
import zlib

import whole_game

DEUTERANOPIA = [[0.367322, 0.860646, -0.227968],
                [0.280085, 0.672501, 0.047413],
                [-0.011820, 0.042940, 0.968881]]
MIN_DELTA_E = 10


def read_png(path):
    """(width, height, rows of (r, g, b) tuples)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def to_linear(v):
    v /= 255
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    return round(255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055))


def simulate(rgb):
    lin = [to_linear(v) for v in rgb]
    return tuple(to_srgb(sum(m * c for m, c in zip(row, lin))) for row in DEUTERANOPIA)


def lab(rgb):
    r, g, b = (to_linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def simulate_picture(src, dst):
    width, height, rows = read_png(src)
    cache = {}
    out = [[cache.setdefault(px, simulate(px)) if px not in cache else cache[px] for px in row] for row in rows]
    write_png(dst, width, height, out)
    return out


def liner_colours(rows, board):
    """{word: median colour halfway between its letters} for every found word."""
    centres, colours = board["centres"], {}
    for listed in board["words"]:
        if not listed["found"]:
            continue
        first, last = whole_game.locate(board, listed["text"])
        n = len(listed["text"])
        samples = []
        for i in range(n - 1):
            a = [centres[first][k] + (centres[last][k] - centres[first][k]) * i / (n - 1) for k in (0, 1)]
            b = [centres[first][k] + (centres[last][k] - centres[first][k]) * (i + 1) / (n - 1) for k in (0, 1)]
            samples.append(rows[int((a[1] + b[1]) / 2)][int((a[0] + b[0]) / 2)])
        samples.sort(key=lambda p: sum(p))
        colours[listed["text"]] = samples[len(samples) // 2]
    return colours


def closest_pair(colours):
    """(delta E, word, word) of the two most alike colours; distinct colours only."""
    distinct = {}
    for word, colour in colours.items():
        distinct.setdefault(colour, word)
    pairs = [(math.dist(lab(a), lab(b)), distinct[a], distinct[b])
             for a, b in itertools.combinations(distinct, 2)]
    return min(pairs) if pairs else (float("inf"), "", "")
