"""The pixels of a PNG without interlace (8-bit RGB or RGBA, or a palette picture of 1, 2, 4 or
8 bits), whatever its compression and row filters, so that pictures are compared by what they
show rather than by their bytes."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def pixels(path):
    """(width, height, rows of RGB bytes); RGBA loses its alpha."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ' is no PNG')
    at, compressed, palette = 8, b'', b''
    width = height = colour = depth = 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            rgb = depth == 8 and colour in (2, 6)
            indexed = colour == 3 and depth in (1, 2, 4, 8)
            if not (rgb or indexed) or body[12] != 0:
                raise ValueError(path + ': only 8-bit RGB or RGBA, or a palette, without interlace')
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            compressed += body
        at += 12 + length
    bits = {2: 24, 6: 32, 3: depth}[colour]
    step = max(1, bits // 8)
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(compressed)
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride if kind != 0 else 0):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, corner)) & 255
        previous = row
        if colour == 6:
            row = bytearray(b for i, b in enumerate(row) if i % 4 != 3)
        elif colour == 3:
            out = bytearray()
            for x in range(width):
                bit = x * depth
                index = (row[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                out += palette[3 * index:3 * index + 3]
            row = out
        rows.append(bytes(row))
    return width, height, rows
