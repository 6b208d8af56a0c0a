"""The pixels of a screenshot the game wrote (8-bit RGB or RGBA PNG), read with Python alone.

The end-to-end tests import it through PYTHONPATH, which tests/e2e/lib.sh points here.
"""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


class Screenshot:
    def __init__(self, path):
        data = open(path, "rb").read()
        assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
        pos, idat = 8, b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, _, ctype = struct.unpack(">IIBB", body[:10])
                self.channels = {2: 3, 6: 4}[ctype]
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        self.rows = self._unfilter(zlib.decompress(idat))

    def _unfilter(self, raw):
        channels, stride = self.channels, self.width * self.channels
        rows, prev, i = [], bytearray(stride), 0
        for _ in range(self.height):
            kind = raw[i]
            line = bytearray(raw[i + 1:i + 1 + stride])
            i += 1 + stride
            for x in range(stride):
                a = line[x - channels] if x >= channels else 0
                b = prev[x]
                c = prev[x - channels] if x >= channels else 0
                if kind == 1:
                    line[x] = (line[x] + a) & 255
                elif kind == 2:
                    line[x] = (line[x] + b) & 255
                elif kind == 3:
                    line[x] = (line[x] + (a + b) // 2) & 255
                elif kind == 4:
                    line[x] = (line[x] + _paeth(a, b, c)) & 255
            rows.append(bytes(line))
            prev = line
        return rows

    def from_top(self, x, y):
        """The RGB of a pixel counted from the top left, as the file stores it."""
        return self.rows[y][x * self.channels:x * self.channels + 3]

    def at(self, x, y):
        """The RGB of a pixel in the game's own coordinates: origin at the bottom left."""
        return self.from_top(x, self.height - 1 - y)
