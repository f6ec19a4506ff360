"""Reading 8-bit PNG files (what chromium and the game write) and comparing pictures, standard library only."""

import struct
import zlib


def read_png(path):
    """(width, height, rows): rows[y] is a bytes object of width * 3 RGB values (alpha dropped)."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
    return width, height, rows


def difference(first, second):
    """(mean absolute difference per channel, fraction of pixels off by more than 48 in some channel)."""
    (w1, h1, rows1), (w2, h2, rows2) = first, second
    if (w1, h1) != (w2, h2):
        raise ValueError(f"sizes differ: {w1}x{h1} and {w2}x{h2}")
    total, far = 0, 0
    for a, b in zip(rows1, rows2):
        for x in range(0, len(a), 3):
            d = (abs(a[x] - b[x]), abs(a[x + 1] - b[x + 1]), abs(a[x + 2] - b[x + 2]))
            total += sum(d)
            far += max(d) > 48
    return total / (w1 * h1 * 3), far / (w1 * h1)


def spread(picture):
    """The standard deviation of the grey values: near 0 for a blank picture."""
    width, height, rows = picture
    values = [(row[x] + row[x + 1] + row[x + 2]) / 3 for row in rows for x in range(0, len(row), 3)]
    mean = sum(values) / len(values)
    return (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5
