"""Small pixel-art toolkit: a canvas of RGBA tuples, shape masks, light-aware shading and outlines.

Every picture of the game is drawn on an art grid and scaled up with nearest-neighbour sampling,
so all shading is done with a handful of fixed tones per material and the light comes from the
top left everywhere.
"""
import math
from PIL import Image, ImageDraw

LIGHT = (-0.62, -0.78)  # direction the light travels *from*: top left


def rgb(hexstr, alpha=255):
    hexstr = hexstr.lstrip("#")
    return (int(hexstr[0:2], 16), int(hexstr[2:4], 16), int(hexstr[4:6], 16), alpha)


def ramp(*hexes):
    """A list of tones of one material, darkest first."""
    return [rgb(h) for h in hexes]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], int(alpha))


def darken(c, f):
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


# ---------------------------------------------------------------- masks

def rect(x0, y0, x1, y1):
    """Inclusive rectangle."""
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def ellipse(cx, cy, rx, ry):
    """Pixels whose centres lie inside the ellipse (centre and radii may be fractional)."""
    out = set()
    for y in range(int(math.floor(cy - ry)) - 1, int(math.ceil(cy + ry)) + 2):
        for x in range(int(math.floor(cx - rx)) - 1, int(math.ceil(cx + rx)) + 2):
            if rx > 0 and ry > 0 and ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                out.add((x, y))
    return out


def polygon(points, size=(512, 512)):
    img = Image.new("L", size, 0)
    ImageDraw.Draw(img).polygon([(float(x), float(y)) for x, y in points], fill=255)
    return _mask_of(img)


def line(x0, y0, x1, y1, width=1, size=(512, 512)):
    img = Image.new("L", size, 0)
    ImageDraw.Draw(img).line([(x0, y0), (x1, y1)], fill=255, width=width)
    return _mask_of(img)


def _mask_of(img):
    w, h = img.size
    data = img.load()
    bbox = img.getbbox()
    if not bbox:
        return set()
    return {(x, y) for y in range(bbox[1], bbox[3]) for x in range(bbox[0], bbox[2]) if data[x, y]}


def shift(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}


def mirror_x(mask, width):
    return {(width - 1 - x, y) for x, y in mask}


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.px[y][x] if self.inside(x, y) else None

    def set(self, x, y, c):
        if c is not None and self.inside(x, y):
            if c[3] >= 255 or self.px[y][x] is None:
                self.px[y][x] = c if c[3] > 0 else self.px[y][x]
            else:
                self.px[y][x] = _over(self.px[y][x], c)

    def put(self, x, y, c):
        """Writes c as it is, replacing what was there."""
        if self.inside(x, y):
            self.px[y][x] = c

    def paint(self, mask, c):
        for x, y in mask:
            self.set(x, y, c)

    def erase(self, mask):
        for x, y in mask:
            self.put(x, y, None)

    def shade(self, mask, tones, mode="bevel", centre=None, radius=None):
        """Fills a part with tones (darkest first): the lit rim faces the top left.

        bevel: edge pixels toward the light get the lightest tone, edges away from it the
        darker ones; round: tones follow the surface normal of an ellipse.
        """
        n = len(tones)
        base = n - 2 if n >= 3 else n - 1
        if mode == "round":
            if centre is None:
                xs = [p[0] for p in mask]
                ys = [p[1] for p in mask]
                centre = ((min(xs) + max(xs) + 1) / 2, (min(ys) + max(ys) + 1) / 2)
                radius = ((max(xs) - min(xs) + 1) / 2, (max(ys) - min(ys) + 1) / 2)
            cx, cy = centre
            rx, ry = radius
        for x, y in mask:
            if mode == "round":
                dx = (x + 0.5 - cx) / max(rx, 0.5)
                dy = (y + 0.5 - cy) / max(ry, 0.5)
                v = -(dx * LIGHT[0] + dy * LIGHT[1])
                if v > 0.55:
                    i = n - 1
                elif v > -0.05:
                    i = base
                elif v > -0.55:
                    i = max(base - 1, 0)
                else:
                    i = max(base - 2, 0)
            else:
                tl = (x - 1, y) not in mask or (x, y - 1) not in mask
                br = (x + 1, y) not in mask or (x, y + 1) not in mask
                if br and not tl:
                    i = max(base - 1, 0)
                elif tl and not br:
                    i = n - 1
                elif (x + 1, y + 1) not in mask:
                    i = max(base - 1, 0)
                else:
                    i = base
            self.set(x, y, tones[i])

    def opaque(self):
        return {(x, y) for y in range(self.h) for x in range(self.w) if self.px[y][x] is not None}

    def outline(self, dark=(18, 14, 24, 255), tint=0.45, diagonal=False):
        """Draws a one-pixel outline around everything opaque, tinted by the colour it borders."""
        add = {}
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] is not None:
                    continue
                neighbours = [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]
                if diagonal:
                    neighbours += [(x - 1, y - 1), (x + 1, y - 1), (x - 1, y + 1), (x + 1, y + 1)]
                for nx, ny in neighbours:
                    c = self.get(nx, ny)
                    if c is not None and c[3] > 90:
                        add[(x, y)] = mix(dark, darken(c, 0.35), tint)
                        break
        for (x, y), c in add.items():
            self.px[y][x] = (c[0], c[1], c[2], 255)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c is not None:
                    self.set(x + ox, y + oy, c)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def flipped_x(self):
        c = Canvas(self.w, self.h)
        c.px = [row[::-1] for row in self.px]
        return c

    def map_alpha(self, f):
        for y in range(self.h):
            for x in range(self.w):
                c = self.px[y][x]
                if c is not None:
                    a = int(c[3] * f)
                    self.px[y][x] = (c[0], c[1], c[2], a) if a > 0 else None

    def image(self, scale=1):
        img = Image.new("RGBA", (self.w, self.h), (0, 0, 0, 0))
        img.putdata([c if c is not None else (0, 0, 0, 0) for row in self.px for c in row])
        if scale != 1:
            img = img.resize((self.w * scale, self.h * scale), Image.NEAREST)
        return img


def _over(dst, src):
    a = src[3] / 255.0
    da = dst[3] / 255.0
    out_a = a + da * (1 - a)
    if out_a <= 0:
        return None
    return tuple(int(round((src[i] * a + dst[i] * da * (1 - a)) / out_a)) for i in range(3)) + (int(round(out_a * 255)),)


def dither(x, y, t):
    """Ordered 4x4 dither: True for a share t of the pixels."""
    bayer = (0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5)
    return (bayer[(y % 4) * 4 + (x % 4)] + 0.5) / 16.0 < t


def hash01(*values):
    """Deterministic pseudo-random number in [0, 1) from integers."""
    h = 2166136261
    for v in values:
        h ^= (int(v) + 0x9E3779B9) & 0xFFFFFFFF
        h = (h * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 0x5BD1E995) & 0xFFFFFFFF
        h ^= h >> 15
    return h / 4294967296.0
