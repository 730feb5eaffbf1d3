"""Room pictures: floor, walls, doors, gaps, decorations, crate, pressure plate and spikes.

Art scale 2: one art pixel is two screen pixels, so a 32-pixel tile is 16 art pixels. The walls
are drawn as if looking down into a pit: every wall shows its top and, toward the room, its
inner face. The picture is the same under quarter turns (apart from the per-stone highlights,
which always face the top-left light), so the door pictures, drawn for the north wall and turned
by the game for the other sides, sit in every wall alike.
"""
import math
import random

from pixelart import Canvas, dither, ellipse, hash01, line, mix, polygon, rect, with_alpha

TILE = 16            # art pixels per tile
WALL = 352           # 704 screen pixels
BAND = 48            # 96 screen pixels of wall on each side
TOP = 32             # depth of the wall's top surface; the inner face takes the rest
FLOOR = 256          # 512 screen pixels


def value_noise(x, y, scale, seed):
    """Smooth noise in [0, 1) on a lattice of the given spacing."""
    gx, gy = x / scale, y / scale
    x0, y0 = int(math.floor(gx)), int(math.floor(gy))
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash01(x0, y0, seed)
    b = hash01(x0 + 1, y0, seed)
    c = hash01(x0, y0 + 1, seed)
    d = hash01(x0 + 1, y0 + 1, seed)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


# ---------------------------------------------------------------- floor

def _flagstone_cell(x, y):
    tx, ty = x // TILE, y // TILE
    lx, ly = x % TILE, y % TILE
    split = hash01(tx, ty, 7) < 0.22
    if split and ly >= 8:
        return (tx, ty, 1), lx, ly - 8, TILE, 8
    if split:
        return (tx, ty, 0), lx, ly, TILE, 8
    return (tx, ty, 0), lx, ly, TILE, TILE


def _floor_tone_flagstones(theme, x, y):
    cell, lx, ly, cw, ch = _flagstone_cell(x, y)
    if lx == cw - 1 or ly == ch - 1:
        return None, cell
    r = hash01(*cell, 3)
    base = 3 if r < 0.7 else (2 if r < 0.88 else 4)
    if (lx == 0 or ly == 0) and base < 4:
        base += 1
    elif lx == cw - 2 or ly == ch - 2:
        base -= 1
    n = hash01(x, y, 11)
    if n < 0.035:
        base -= 1
    elif n > 0.985:
        base += 1
    pal = theme["floor"] if hash01(*cell, 5) < 0.85 else theme["floor_alt"]
    return pal[max(0, min(base, len(pal) - 1))], cell


def _floor_tone_slabs(theme, x, y):
    sx, sy = x // 32, y // 32
    lx, ly = x % 32, y % 32
    cell = (sx, sy)
    if lx == 31 or ly == 31:
        return None, cell
    pal = theme["floor"] if (sx + sy) % 2 == 0 else theme["floor_alt"]
    base = 3
    if lx == 0 or ly == 0:
        base = 4
    elif lx == 30 or ly == 30:
        base = 2
    # a carved border inside each slab
    if (lx in (4, 26) and 4 <= ly <= 26) or (ly in (4, 26) and 4 <= lx <= 26):
        base = 2
    elif (lx in (5, 27) and 5 <= ly <= 27) or (ly in (5, 27) and 5 <= lx <= 27):
        base = 4
    # marble veins
    v = value_noise(x + sx * 13, y, 9, 31 + sx * 7 + sy)
    if abs(v - 0.5) < 0.018:
        base += 1
    n = hash01(x, y, 12)
    if n < 0.04:
        base -= 1
    return pal[max(0, min(base, len(pal) - 1))], cell


def _cobble_seeds():
    seeds = {}
    spacing = 12
    for gy in range(-1, FLOOR // spacing + 2):
        for gx in range(-1, FLOOR // spacing + 2):
            jx = hash01(gx, gy, 21) * 0.8 + 0.1
            jy = hash01(gx, gy, 22) * 0.8 + 0.1
            seeds[(gx, gy)] = ((gx + jx) * spacing, (gy + jy) * spacing)
    return seeds, spacing


def _voronoi(seeds, spacing, x, y, stretch=(1.0, 1.0)):
    gx, gy = int(x // spacing), int(y // spacing)
    best = second = 1e9
    cell = None
    for oy in (-1, 0, 1):
        for ox in (-1, 0, 1):
            key = (gx + ox, gy + oy)
            s = seeds.get(key)
            if s is None:
                continue
            d = math.hypot((x + 0.5 - s[0]) * stretch[0], (y + 0.5 - s[1]) * stretch[1])
            if d < best:
                second, best, cell = best, d, key
            elif d < second:
                second = d
    return cell, second - best


def floor_picture(theme):
    c = Canvas(FLOOR, FLOOR)
    cells = {}
    style = theme["floor_style"]
    if style == "cobbles":
        seeds, spacing = _cobble_seeds()
    for y in range(FLOOR):
        for x in range(FLOOR):
            if style == "flagstones":
                col, cell = _floor_tone_flagstones(theme, x, y)
            elif style == "slabs":
                col, cell = _floor_tone_slabs(theme, x, y)
            else:
                cell, gap = _voronoi(seeds, spacing, x, y)
                if hash01(*cell, 13) < 0.42:
                    cell = None  # packed earth between the stones
                col = None if cell is None or gap < 1.3 else theme["floor"][2 + int(hash01(*cell, 4) * 2.99)]
            cells[(x, y)] = cell if col is not None else None
            c.put(x, y, col if col is not None else theme["mortar"])
    if style == "cobbles":
        _cavern_ground(c, theme, cells)
    _floor_shadow(c, theme)
    return c


def _cavern_ground(c, theme, cells):
    """Flat stones set in packed earth, bevelled toward the light, with moss in damp patches."""
    pal = theme["floor"]
    earth = theme["floor_alt"]
    for y in range(FLOOR):
        for x in range(FLOOR):
            cell = cells[(x, y)]
            if cell is None:
                n = value_noise(x, y, 7, 3)
                tone = 2 if n < 0.5 else 3
                if dither(x, y, 0.25) and hash01(x, y, 14) < 0.5:
                    tone -= 1
                col = earth[tone]
                if value_noise(x, y, 29, 5) > 0.7 and hash01(x, y, 6) < 0.55:
                    col = theme["accent"][1 + (hash01(x, y, 8) < 0.25)]
                if any(cells.get(q) is not None for q in ((x, y - 1), (x - 1, y))):
                    col = pal[1]  # the stone's shadow on the earth
                c.put(x, y, col)
                continue
            i = pal.index(c.get(x, y))
            if cells.get((x - 1, y)) != cell or cells.get((x, y - 1)) != cell:
                i += 1
            elif cells.get((x + 1, y)) != cell or cells.get((x, y + 1)) != cell:
                i -= 1
            if hash01(x, y, 9) < 0.04:
                i -= 1
            c.put(x, y, pal[max(0, min(i, len(pal) - 1))])


def _floor_shadow(c, theme):
    """The walls stand between the light and the floor along the north and west sides."""
    for y in range(FLOOR):
        for x in range(FLOOR):
            col = c.get(x, y)
            dark = 0
            d = min(x, y)
            if d < 3:
                dark = 2
            elif d < 6:
                dark = 1 if dither(x, y, 0.99 - (d - 3) * 0.25) else 0
            edge = min(FLOOR - 1 - x, FLOOR - 1 - y)
            if edge < 1:
                dark = max(dark, 1)
            if dark:
                c.put(x, y, mix(col, theme["void"], 0.28 * dark))


# ---------------------------------------------------------------- walls

def _wall_local(x, y, size=WALL):
    """Side (0 north, 1 east, 2 south, 3 west), the position along the wall, and the depth."""
    m = size - 1
    cands = ((y, 0, x), (m - x, 1, y), (m - y, 2, m - x), (x, 3, m - y))
    v, side, u = min(cands)
    return side, u, v


def _wall_cell(style, u, v):
    """Stone identity and tone of one texel in wall coordinates; None for a joint."""
    if v < 3:
        return ("rim",), 1 if v > 0 else 0
    if v < TOP:
        if style == "rock":
            return _rock_cell(u, v, 11, 41)
        course = 0 if v < 17 else 1
        cv = v - (3 if course == 0 else 17)
        length = 22 if style == "blocks" else 16
        off = course * (length // 2)
        bi = (u + off) // length
        lu = (u + off) % length
        if lu == 0 or cv == 0:
            return None, 0
        r = hash01(course, bi, 1)
        tone = 4 if r < 0.5 else (5 if r < 0.8 else 3)
        if style == "bricks" and cv == 7 and 3 < lu < length - 3:
            tone -= 1  # carved groove across each slab
        return ("top", course, bi), tone
    fv = v - TOP
    if fv == BAND - TOP - 1:
        return None, 0
    if style == "rock":
        wave = int(2.2 * math.sin(u / 9.0) + 1.4 * math.sin(u / 4.3 + 1.0))
        stratum = (fv + wave + 8) // 4
        if (fv + wave + 8) % 4 == 0 and hash01(u // 5, stratum, 44) < 0.8:
            return None, 0
        r = hash01(u // 11, stratum, 45)
        tone = (3 if r < 0.6 else 4) - (1 if fv > 9 else 0)
        return ("strata", stratum, u // 11), tone
    height = 5 if style == "blocks" else 4
    length = 12 if style == "blocks" else 8
    course = fv // height
    off = (course % 2) * (length // 2)
    bi = (u + off) // length
    if fv % height == 0 or (u + off) % length == 0:
        return None, 0
    r = hash01(course, bi, 2)
    tone = 3 if r < 0.6 else (4 if r < 0.8 else 2)
    if fv > 9:
        tone -= 1
    return ("face", course, bi), tone


def _rock_cell(u, v, spacing, seed):
    gx, gy = u // spacing, v // spacing
    best, second, cell = 1e9, 1e9, None
    for oy in (-1, 0, 1):
        for ox in (-1, 0, 1):
            kx, ky = gx + ox, gy + oy
            sx = (kx + 0.15 + hash01(kx, ky, seed) * 0.7) * spacing
            sy = (ky + 0.15 + hash01(kx, ky, seed + 1) * 0.7) * spacing
            d = math.hypot(u + 0.5 - sx, (v + 0.5 - sy) * 1.3)
            if d < best:
                second, best, cell = best, d, (kx, ky)
            elif d < second:
                second = d
    if second - best < 1.4:
        return None, 0
    r = hash01(cell[0], cell[1], seed + 2)
    return ("rock", seed) + cell, 4 if r < 0.5 else (5 if r < 0.75 else 3)


def wall_picture(theme):
    style = theme["wall_style"]
    pal = theme["wall"]
    size = WALL
    ids, tones, sides = {}, {}, {}
    for y in range(size):
        for x in range(size):
            side, u, v = _wall_local(x, y, size)
            if v >= BAND:
                continue
            cell, tone = _wall_cell(style, u, v)
            sides[(x, y)] = side
            ids[(x, y)] = None if cell is None else (side,) + cell
            tones[(x, y)] = tone
    c = Canvas(size, size)
    for (x, y), cid in ids.items():
        side, u, v = _wall_local(x, y, size)
        if cid is None:
            col = theme["mortar"]
            if v == BAND - 1:
                col = pal[0]
            c.put(x, y, col)
            continue
        tone = tones[(x, y)]
        if cid[1] != "rim":
            if ids.get((x - 1, y)) != cid or ids.get((x, y - 1)) != cid:
                tone += 1
            elif ids.get((x + 1, y)) != cid or ids.get((x, y + 1)) != cid:
                tone -= 1
        if v == TOP - 1 or v == TOP:
            tone += 1  # the lip where the top turns into the inner face catches the light
        if hash01(x, y, 77) < 0.05:
            tone -= 1
        c.put(x, y, pal[max(0, min(tone, len(pal) - 1))])
    # mitre joints where two walls meet
    for (x, y), side in sides.items():
        for nx, ny in ((x + 1, y), (x, y + 1)):
            if (nx, ny) in sides and sides[(nx, ny)] != side:
                c.put(x, y, theme["mortar"])
    if style == "rock":
        _moss(c, theme, sides)
    return c


def _moss(c, theme, sides):
    moss = theme["accent"]
    for (x, y) in sides:
        _, u, v = _wall_local(x, y, WALL)
        if v < TOP - 1:
            continue
        n = value_noise(u, 0, 9, 61)
        drip = TOP + int(max(0.0, n - 0.55) * 30 * (0.6 + 0.4 * hash01(u, 0, 64)))
        if v <= drip and n > 0.55:
            c.put(x, y, moss[1 + (v == TOP - 1 or hash01(x, y, 63) < 0.3)])


# ---------------------------------------------------------------- doors

def door_picture(theme, boss, opened):
    """The north door, 48 by 48 art pixels, matching the wall stretch it covers."""
    wall = wall_picture_cached(theme)
    c = Canvas(BAND, BAND)
    ox = WALL // 2 - BAND // 2
    for y in range(BAND):
        for x in range(BAND):
            c.put(x, y, wall.get(ox + x, y))
    cx = 24
    frame_outer = rect(4, 22, 43, 47) | ellipse(cx, 22, 20, 16)
    opening = rect(10, 24, 37, 47) | ellipse(cx, 24.5, 14, 12)
    frame = frame_outer - opening
    if boss:
        stone = [theme["wall"][1], theme["wall"][2], (92, 30, 30, 255), (128, 44, 38, 255), (168, 66, 50, 255)]
        trim = [(96, 64, 20, 255), (168, 120, 40, 255), (228, 186, 84, 255)]
    else:
        stone = theme["wall"][2:7]
        trim = None
    # voussoirs: the arch split into stones by angle, the jambs by height
    def stone_id(x, y):
        if y < 22:
            a = math.degrees(math.atan2(22 - (y + 0.5), x + 0.5 - cx))
            return (0, int(a // 26), 0)
        return (1, int(x < cx), (y - 22) // 7)
    ids = {p: stone_id(*p) for p in frame}
    for (x, y), sid in ids.items():
        tone = 2 + (hash01(*sid, 5) < 0.4)
        if ids.get((x - 1, y)) != sid or ids.get((x, y - 1)) != sid:
            tone += 1
        if ids.get((x + 1, y)) != sid or ids.get((x, y + 1)) != sid:
            tone = 0 if (x + 1, y) not in ids or (x, y + 1) not in ids else tone - 1
        c.put(x, y, stone[max(0, min(tone, len(stone) - 1))])
    # dark outline of the frame against the wall
    for x, y in frame_outer:
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1)):
            if (nx, ny) not in frame_outer and 0 <= nx < BAND and 0 <= ny < BAND:
                c.put(nx, ny, theme["mortar"])
    if trim:
        for x, y in frame:
            inner = any((nx, ny) in opening for nx, ny in ((x - 1, y), (x + 1, y), (x, y + 1), (x, y - 1)))
            if inner:
                c.put(x, y, trim[1] if (x + y) % 3 else trim[2])
        for gx, gy in ((cx, 7), (6, 26), (41, 26)):
            c.paint(ellipse(gx, gy + 0.5, 1.6, 1.6), (200, 40, 40, 255))
            c.put(int(gx) - 1 if gx != cx else cx - 1, gy - 1 + 1, (255, 140, 120, 255))
    if opened:
        _door_open(c, theme, opening, boss)
    else:
        _door_closed(c, theme, opening, boss)
    return c


def _door_closed(c, theme, opening, boss):
    wood = theme["door_wood"] if not boss else [(26, 20, 24, 255), (44, 36, 42, 255), (64, 54, 62, 255), (86, 74, 84, 255), (112, 100, 110, 255)]
    metal = theme["metal"]
    for x, y in opening:
        plank = (x - 10) // 5 if not boss else (x - 10) // 7
        lx = (x - 10) % (5 if not boss else 7)
        tone = 2 + (hash01(plank, 3) < 0.4)
        if lx == 0:
            tone = 0
        elif lx == 1:
            tone += 1
        if hash01(x, y, 17) < 0.08:
            tone -= 1
        if y < 26:
            tone -= 1  # the arch shades the top of the door
        c.put(x, y, wood[max(0, min(tone, len(wood) - 1))])
    c.put(23, 24, wood[0])
    for y in range(24, 48):
        c.put(23, y, wood[0])
        c.put(24, y, wood[1])
    for band in ((30, 31), (41, 42)):
        for x, y in opening:
            if y in band:
                c.put(x, y, metal[3] if y == band[0] else metal[1])
        for x in range(12, 37, 4):
            if (x, band[0]) in opening:
                c.put(x, band[0], metal[4])
    if boss:
        _skull(c, 24, 35, [(150, 140, 120, 255), (206, 196, 170, 255), (236, 230, 210, 255)], (40, 8, 8, 255), (230, 60, 40, 255))
        for x in (13, 34):
            c.paint(ellipse(x + 0.5, 36.5, 1.5, 1.5), metal[3])
            c.put(x, 36, metal[4])
    else:
        for hx in (20, 27):
            c.paint(ellipse(hx + 0.5, 36.5, 2.2, 2.2) - ellipse(hx + 0.5, 36.5, 1.1, 1.1), metal[2])
            c.put(hx - 1, 35, metal[4])


def _skull(c, cx, cy, bone, hole, eye):
    head = ellipse(cx, cy - 1, 5, 4.5) | rect(cx - 3, cy + 2, cx + 2, cy + 4)
    for x, y in head:
        c.put(x, y, bone[1])
    for x, y in head:
        if (x, y - 1) not in head or (x - 1, y) not in head:
            c.put(x, y, bone[2])
        elif (x + 1, y) not in head or (x, y + 1) not in head:
            c.put(x, y, bone[0])
    for ex in (cx - 3, cx + 1):
        c.paint(rect(ex, cy - 1, ex + 1, cy), hole)
        c.put(ex, cy - 1, eye)
    c.put(cx - 1, cy + 2, hole)
    c.put(cx, cy + 2, hole)
    for x in range(cx - 3, cx + 3, 2):
        c.put(x, cy + 4, hole)
    # horns
    for s in (-1, 1):
        for i, (dx, dy) in enumerate(((5, -2), (6, -3), (7, -4), (7, -5), (8, -6))):
            c.put(cx + s * dx - (1 if s < 0 else 0), cy + dy, bone[2] if i % 2 else bone[1])


def _door_open(c, theme, opening, boss):
    floor = theme["floor"]
    ys = [y for _, y in opening]
    top, bottom = min(ys), max(ys)
    for x, y in opening:
        t = (y - top) / (bottom - top)  # 0 far outside, 1 at the room
        if boss:
            glow = [(20, 4, 6, 255), (52, 10, 10, 255), (96, 20, 14, 255), (150, 40, 20, 255), (210, 80, 30, 255)]
            i = int(t * 4.6)
            if dither(x, y, (t * 4.6) % 1):
                i += 1
            col = glow[max(0, min(i, 4))]
        else:
            i = int(t * 4.2)
            if dither(x, y, (t * 4.2) % 1):
                i += 1
            col = floor[max(0, min(i, 4))] if i > 0 else theme["void"]
            # flagstone joints receding into the dark
            if i > 0 and (y in (34, 40, 45) or (x - 24) * 10 % max(1, (y - 18)) == 0 and abs(x - 24) > 2 and hash01(x, y, 3) < 0.3):
                col = floor[max(0, i - 2)]
        c.put(x, y, col)
    # the opened leaves folded against the jambs
    wood = theme["door_wood"] if not boss else [(26, 20, 24, 255), (44, 36, 42, 255), (64, 54, 62, 255), (86, 74, 84, 255), (112, 100, 110, 255)]
    for x0 in (10, 36):
        for y in range(28, 48):
            c.put(x0, y, wood[3] if x0 == 10 else wood[1])
            c.put(x0 + 1, y, wood[2])
        c.put(x0, 32, theme["metal"][3])
        c.put(x0, 43, theme["metal"][3])


_wall_cache = {}


def wall_picture_cached(theme):
    key = id(theme)
    if key not in _wall_cache:
        _wall_cache[key] = wall_picture(theme)
    return _wall_cache[key]


# ---------------------------------------------------------------- gaps

def gap_picture(theme, edge):
    c = Canvas(TILE, TILE)
    floor = theme["floor"]
    void = theme["void"]
    for y in range(TILE):
        for x in range(TILE):
            col = void
            if hash01(x, y, 41) < 0.06:
                col = mix(void, floor[1], 0.6)
            c.put(x, y, col)
    if edge:
        # the cut face of the floor on the far side of the pit, lit from above
        for y in range(0, 6):
            for x in range(TILE):
                tone = (4, 3, 3, 2, 1, 1)[y]
                if y in (2, 4) and (x + (y // 2) * 3) % 8 == 0:
                    tone -= 1
                if hash01(x, y, 42) < 0.1:
                    tone -= 1
                c.put(x, y, floor[max(0, tone)])
        for x in range(TILE):
            c.put(x, 6, mix(floor[0], void, 0.5))
    return c


# ---------------------------------------------------------------- decorations

def _crack_walk(c, theme, rng, x, y, angle, length, width_decay=True):
    dark = theme["floor"][0]
    lit = theme["floor"][5]
    path = []
    for step in range(length):
        angle += rng.uniform(-0.55, 0.55)
        x += math.cos(angle)
        y += math.sin(angle)
        path.append((int(round(x)), int(round(y))))
        if step < length // 3 and width_decay:
            path.append((int(round(x)) + 1, int(round(y))))
    for px, py in path:
        if 0 < px < c.w - 1 and 0 < py < c.h - 1:
            if c.get(px + 1, py + 1) is None:
                c.put(px + 1, py + 1, with_alpha(lit, 150))
    for px, py in path:
        if 0 < px < c.w - 1 and 0 < py < c.h - 1:
            c.put(px, py, dark)
    return x, y, angle


def big_crack(theme, variant):
    size = 2 * TILE
    c = Canvas(size, size)
    rng = random.Random(1000 + variant)
    if variant == 0:
        for i in range(4):
            a = i * math.pi / 2 + rng.uniform(-0.5, 0.5)
            ex, ey, ea = _crack_walk(c, theme, rng, 15.5, 15.5, a, rng.randint(9, 14))
            if rng.random() < 0.8:
                _crack_walk(c, theme, rng, ex, ey, ea + rng.choice((-0.9, 0.9)), rng.randint(3, 6), False)
        _rubble(c, theme, rng, 5, 15.5, 15.5, 9)
    elif variant == 1:
        # a shattered, sunken patch of floor
        pieces = ellipse(15.5, 16.5, 11, 9)
        floor = theme["floor"]
        centres = [(rng.uniform(6, 26), rng.uniform(8, 25)) for _ in range(9)]
        def nearest(x, y):
            return min(range(len(centres)), key=lambda i: (x - centres[i][0]) ** 2 + (y - centres[i][1]) ** 2)
        owner = {p: nearest(*p) for p in pieces}
        for (x, y), k in owner.items():
            border = any(owner.get(q, -1) != k for q in ((x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1)))
            if border:
                c.put(x, y, floor[0])
            else:
                tone = 1 + (k % 3 == 0)
                if owner.get((x - 1, y)) != k or owner.get((x, y - 1)) != k:
                    tone += 1
                c.put(x, y, with_alpha(floor[tone], 235))
        for x, y in pieces:
            if (x, y + 1) not in pieces or (x + 1, y) not in pieces:
                c.put(x, y, floor[4])
            elif (x, y - 1) not in pieces or (x - 1, y) not in pieces:
                c.put(x, y, floor[0])
        _rubble(c, theme, rng, 6, 15.5, 16, 13)
    else:
        ex, ey, ea = _crack_walk(c, theme, rng, 2, 4, 0.75, 20)
        _crack_walk(c, theme, rng, ex, ey, ea + 0.4, 12)
        _crack_walk(c, theme, rng, 12, 10, 2.2, 8, False)
        _rubble(c, theme, rng, 8, 18, 18, 12)
    return c


def _rubble(c, theme, rng, count, cx, cy, spread):
    floor = theme["floor"]
    for _ in range(count):
        x = int(cx + rng.uniform(-spread, spread))
        y = int(cy + rng.uniform(-spread, spread))
        if not (1 <= x < c.w - 2 and 1 <= y < c.h - 2):
            continue
        big = rng.random() < 0.4
        pebble = rect(x, y, x + 1, y) if big else {(x, y)}
        if big:
            pebble |= {(x, y + 1)}
        for px, py in pebble:
            c.put(px, py, floor[5])
        for px, py in pebble:
            if (px + 1, py) not in pebble:
                c.put(px + 1, py, floor[1])
            if (px, py + 1) not in pebble:
                c.put(px, py + 1, floor[0])


def small_decoration(theme, name, kind):
    c = Canvas(TILE, TILE)
    rng = random.Random(sum(map(ord, name)) * 31 + len(kind))
    if name == "floor_2":
        ex, ey, ea = _crack_walk(c, theme, rng, 3, 4, 0.8, 9)
        _crack_walk(c, theme, rng, ex, ey, ea - 1.0, 4, False)
    elif name == "floor_3":
        _rubble(c, theme, rng, 7, 7.5, 7.5, 5)
    else:
        {"default": _puddle, "crypt": _bones, "cavern": _mushrooms}[kind](c, theme, rng)
    return c


def _puddle(c, theme, rng):
    water = theme["accent"]
    shape = ellipse(7.5, 8.5, 6, 4) | ellipse(10, 6.5, 3.5, 2.5)
    for x, y in shape:
        edge = any(q not in shape for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
        c.put(x, y, with_alpha(water[0] if edge else water[1], 200))
    for x, y in ((5, 7), (6, 7), (9, 6), (4, 9)):
        c.put(x, y, with_alpha(water[3], 220))


def _bones(c, theme, rng):
    bone = theme["bone"]
    for (x0, y0, x1, y1) in ((3, 11, 11, 7), (6, 4, 12, 12)):
        shaft = line(x0, y0, x1, y1, 1, (TILE, TILE))
        for x, y in shaft:
            c.put(x, y, bone[2])
            c.put(x + 1, y + 1, bone[0]) if c.get(x + 1, y + 1) is None else None
        for ex, ey in ((x0, y0), (x1, y1)):
            for dx, dy in ((-1, 0), (0, -1), (1, 0), (0, 1)):
                if c.get(ex + dx, ey + dy) is None:
                    c.put(ex + dx, ey + dy, bone[3] if dy < 0 or dx < 0 else bone[1])
    c.put(2, 3, bone[1])
    c.put(13, 4, bone[2])


def _mushrooms(c, theme, rng):
    moss = theme["accent"]
    for x, y in ellipse(7.5, 10, 6.5, 3.5):
        if hash01(x, y, 5) < 0.8:
            c.put(x, y, moss[1 + (hash01(x, y, 6) < 0.35)])
    caps = [(5, 8, (176, 92, 52, 255), (222, 140, 80, 255)), (10, 7, (150, 70, 44, 255), (206, 118, 70, 255)), (8, 11, (176, 92, 52, 255), (222, 140, 80, 255))]
    for x, y, col, hi in caps:
        c.put(x, y + 1, (214, 200, 170, 255))
        c.put(x, y + 2, (160, 146, 120, 255))
        for cx in range(x - 1, x + 2):
            c.put(cx, y, col)
        c.put(x - 1, y, hi)
        c.put(x, y - 1, hi)


def crate_picture(theme):
    c = Canvas(16, 20)
    wood = theme["wood"]
    metal = theme["metal"]
    top = rect(1, 1, 14, 5)
    front = rect(1, 6, 14, 18)
    for x, y in top:
        tone = 3 if (y - 1) % 2 == 0 else 4
        if x in (1, 14) or y == 1:
            tone = 4
        c.put(x, y, wood[tone])
    for x, y in front:
        tone = 2
        if x in (1, 2, 13, 14) or y in (6, 7, 17, 18):
            tone = 3 if (x in (1, 2) or y in (6, 7)) else 1
        elif abs((x - 3) - (y - 8) * 10 / 9) < 1.2:
            tone = 3  # diagonal brace
        elif (y - 8) % 3 == 2:
            tone = 1
        c.put(x, y, wood[tone])
    for x in range(1, 15):
        c.put(x, 6, wood[4])
    for x, y in ((1, 6), (14, 6), (1, 18), (14, 18), (1, 1), (14, 1)):
        c.put(x, y, metal[3])
    c.put(2, 7, metal[4])
    c.put(13, 7, metal[2])
    c.outline()
    return c


def pressure_plate_picture(theme):
    c = Canvas(TILE, TILE)
    floor = theme["floor"]
    frame = rect(1, 1, 14, 14)
    plate = rect(3, 3, 12, 12)
    for x, y in frame:
        c.put(x, y, floor[1])
    c.shade(plate, [floor[2], floor[3], floor[4], floor[5], floor[6]])
    glyph = theme["glyph"]
    dim = mix(glyph, floor[3], 0.45)
    for x, y in (rect(7, 5, 8, 10) | rect(5, 7, 10, 8)) - {(7, 7), (8, 8), (7, 8), (8, 7)}:
        c.put(x, y, dim)
    for x, y in ((7, 7), (8, 8), (7, 8), (8, 7)):
        c.put(x, y, glyph)
    for x in range(1, 15):
        c.put(x, 15, with_alpha(floor[0], 180))
        c.put(15, x, with_alpha(floor[0], 180))
    return c


SPIKE_SPOTS = ((4, 7), (11, 7), (7, 10), (4, 14), (11, 14))


def spikes_picture(theme, frame):
    """Frame 0 retracted, 3 fully out; each spike rises from its hole."""
    c = Canvas(TILE, TILE)
    floor = theme["floor"]
    metal = theme["metal"]
    plate = rect(1, 1, 14, 14)
    c.shade(plate, [floor[1], floor[2], floor[3], floor[4]])
    height = (0, 2, 4, 7)[frame]
    for hx, hy in SPIKE_SPOTS:
        for x in range(hx - 1, hx + 2):
            c.put(x, hy, floor[0])
        c.put(hx, hy - 1, mix(floor[0], floor[2], 0.5))
        if height == 0:
            c.put(hx, hy, metal[1])
            continue
        for i in range(height):
            y = hy - i
            left = i < height * 0.45
            mid = i < height - 1
            if left:
                c.put(hx - 1, y, metal[3])
                c.put(hx, y, metal[2])
                c.put(hx + 1, y, metal[1])
            elif mid:
                c.put(hx, y, metal[3])
                c.put(hx + 1, y, metal[1])
            else:
                c.put(hx, y, metal[4])
        c.put(hx + 2, hy, with_alpha(floor[0], 170))
    return c
