"""Weapons, projectiles, attack effects, potions and the tennis-ball bomb.

Held weapons stand upright with the grip at the middle of the picture, where the game places it
in the wielder's hand; projectiles point the way the game rotates them (arrows up, the fireball
right); the melee slash bulges downward, away from the wielder who stands above its centre.
"""
import math
import random

from pixelart import Canvas, ellipse, mix, polygon, ramp, rect, rgb, with_alpha

STEEL = ramp("#2a2e3a", "#4e566a", "#7c869c", "#b8c2d4", "#eef2f8")
RUST = ramp("#3a2014", "#6a3a1e", "#94582c", "#b87c46", "#d8a46a")
WOOD = ramp("#2a170c", "#4a2a14", "#6e4420", "#94622e", "#b8843e")
GOLD = ramp("#5a3a0c", "#9a6a18", "#d8a830", "#f8dc70")
LEATHER = ramp("#24140e", "#43261a", "#643c28", "#86563a")
DARK_STEEL = ramp("#1a1c24", "#30343f", "#4c5262", "#727a8e", "#a8b0c4")


def _blade(c, x0, x1, top, bottom, tones):
    blade = rect(x0, top + 1, x1, bottom) | {((x0 + x1) // 2 + (1 if (x1 - x0) % 2 else 0), top)}
    if x1 - x0 >= 1:
        blade |= {((x0 + x1 + 1) // 2, top)}
    c.shade(blade, tones)
    # fuller: the darker groove down the middle of the blade
    if x1 - x0 >= 2:
        for y in range(top + 2, bottom):
            c.put((x0 + x1) // 2, y, tones[2])


def weapon(name):
    c = Canvas(8, 16)
    if name == "rusty_knife":
        _blade(c, 3, 4, 3, 7, RUST)
        c.put(3, 5, RUST[0])
        c.shade(rect(2, 8, 5, 8), RUST)
        c.shade(rect(3, 9, 4, 11), WOOD)
        c.put(3, 12, RUST[2])
    elif name == "sword":
        _blade(c, 3, 5, 0, 6, STEEL)
        c.shade(rect(1, 7, 6, 7), GOLD)
        c.shade(rect(3, 8, 4, 10), LEATHER)
        c.shade(rect(3, 11, 4, 11), GOLD)
    elif name == "Knight_sword":
        _blade(c, 2, 5, 0, 6, DARK_STEEL)
        c.shade(rect(0, 7, 7, 7) | {(0, 6), (7, 6)}, GOLD)
        c.shade(rect(3, 8, 4, 10), LEATHER)
        c.shade(rect(2, 11, 5, 12), GOLD)
    elif name == "katana":
        blade = set()
        for y in range(0, 8):
            bend = 1 if y < 3 else 0
            blade |= {(4 + bend, y), (3 + bend, y)} if y > 0 else {(5, 0)}
        c.shade(blade, STEEL)
        for y in range(1, 8):
            c.put(3 + (1 if y < 3 else 0), y, STEEL[4])  # the bright edge
        c.shade(ellipse(3.5, 8.5, 2.2, 1.0), GOLD)
        grip = rect(3, 9, 4, 13)
        c.shade(grip, [rgb("#101018"), rgb("#202030"), rgb("#303048")])
        for y in range(9, 14):
            c.put(3 + y % 2, y, rgb("#c8c0d8"))
        c.put(3, 14, GOLD[2])
    elif name == "morning_star":
        c.shade(rect(3, 6, 4, 13), WOOD)
        c.shade(rect(3, 10, 4, 11), LEATHER)
        head = ellipse(4, 3.5, 2.6, 2.6)
        spikes = {(4, 0), (1, 3), (7, 3), (4, 7), (2, 1), (6, 1), (2, 6), (6, 6)}
        c.shade(head | spikes, DARK_STEEL, "round", (4, 3.5), (3, 3))
        for s in spikes:
            c.put(*s, DARK_STEEL[4])
        c.put(3, 2, DARK_STEEL[4])
    elif name == "magic_staff":
        c.shade(rect(3, 4, 4, 15), WOOD)
        c.shade({(2, 2), (2, 3), (5, 2), (5, 3), (3, 4), (4, 4)}, GOLD)
        orb = ellipse(3.5, 2, 1.7, 1.7)
        c.shade(orb, ramp("#2a1060", "#5a28b0", "#9a60f0", "#e0c0ff"), "round")
        c.shade(rect(3, 9, 4, 10), LEATHER)
    elif name == "bow":
        arc = set()
        for y in range(0, 16):
            t = (y - 7.5) / 7.5
            x = 2 + int(round(3.4 * (1 - t * t)))
            arc |= {(x, y), (x - 1, y)} if abs(t) < 0.85 else {(x, y)}
        c.shade(arc, WOOD)
        for y in range(1, 15):
            c.put(1, y, rgb("#e8e0c8"))
        c.shade(rect(4, 7, 5, 9), LEATHER)
        for s in ((2, 0), (2, 15)):
            c.put(*s, GOLD[2])
    c.outline()
    return c


def arrow():
    c = Canvas(5, 12)
    c.shade({(2, 0), (1, 1), (2, 1), (3, 1), (1, 2), (2, 2), (3, 2)}, STEEL)
    c.shade(rect(2, 3, 2, 9), WOOD)
    feathers = ramp("#6a1818", "#a82828", "#e05040", "#ff9070")
    c.shade({(1, 8), (3, 8), (0, 9), (1, 9), (3, 9), (4, 9), (0, 10), (1, 10), (3, 10), (4, 10)}, feathers)
    c.put(2, 10, WOOD[2])
    c.outline()
    return c


FIRE = [rgb("#5a0c04"), rgb("#a01c08"), rgb("#e04a10"), rgb("#ff8c20"), rgb("#ffd050"), rgb("#fff6c0")]


def fireball():
    """Flies to the right: a hot head with flames trailing to the left."""
    c = Canvas(12, 8)
    for y in range(8):
        for x in range(12):
            dx = (x + 0.5 - 8.5) / 3.2
            dy = (y + 0.5 - 4) / 3.1
            head = dx * dx + dy * dy
            tail = (x + 0.5 - 8) / -8.0  # 0 at the head, 1 at the far tail
            width = 3.0 * (1 - tail) ** 0.8 if 0 <= tail <= 1 else 0
            wave = 0.6 * math.sin(x * 1.7)
            in_tail = abs(y + 0.5 - 4 - wave * tail) < width
            if head <= 1.0:
                heat = 5 - int(head * 3.2)
            elif in_tail:
                heat = max(0, 4 - int(tail * 4.4) - (abs(y + 0.5 - 4) > width * 0.55))
            else:
                continue
            c.put(x, y, FIRE[max(0, min(5, heat))])
    c.outline(dark=rgb("#2a0600"), tint=0.6)
    return c


def king_bomb():
    c = Canvas(16, 16)
    c.shade(ellipse(8, 9.5, 6, 5.8), DARK_STEEL, "round")
    c.shade(rect(6, 2, 9, 4), GOLD)  # crowned fuse cap
    for x in (6, 9):
        c.put(x, 1, GOLD[3])
    c.paint(rect(3, 9, 13, 9), GOLD[1])
    for x in range(3, 14, 2):
        c.put(x, 9, GOLD[3])
    c.put(5, 6, DARK_STEEL[4])
    c.put(4, 7, DARK_STEEL[3])
    c.put(8, 0, FIRE[4])
    c.put(7, 1, FIRE[3])
    c.outline()
    return c


BALL = ramp("#5a6a10", "#8aa41c", "#b8d430", "#dcf060", "#f4ffa8")


def tennis_ball(with_fuse):
    size = 16 if with_fuse else 10
    c = Canvas(size, size)
    cx = size / 2
    cy = size / 2 + (1.5 if with_fuse else 0)
    r = 5.6 if with_fuse else 4.4
    ball = ellipse(cx, cy, r, r)
    c.shade(ball, BALL, "round")
    # the seam: two curves facing each other
    for y in range(int(cy - r), int(cy + r) + 1):
        t = (y + 0.5 - cy) / r
        for side in (-1, 1):
            x = int(cx + side * (r * 0.75 - r * 0.55 * t * t))
            if (x, y) in ball:
                c.put(x, y, rgb("#f8f8ec"))
    if with_fuse:
        c.put(int(cx), int(cy - r) - 1, rgb("#3a2a1a"))
        c.put(int(cx) + 1, int(cy - r) - 2, rgb("#3a2a1a"))
        c.put(int(cx) + 1, int(cy - r) - 3, FIRE[4])
        c.put(int(cx) + 2, int(cy - r) - 3, FIRE[3])
    c.outline()
    return c


def explosion():
    """The blast of a tennis-ball bomb, 100 art pixels across: the explosion's reach."""
    size = 100
    c = Canvas(size, size)
    rng = random.Random(9)
    lobes = [rng.uniform(0.82, 1.0) for _ in range(14)]
    centre = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            d = math.hypot(dx, dy) / (size / 2)
            a = (math.atan2(dy, dx) / (2 * math.pi)) % 1 * len(lobes)
            i = int(a)
            f = a - i
            edge = lobes[i] * (1 - f) + lobes[(i + 1) % len(lobes)] * f
            edge *= 0.96 + 0.04 * math.sin(a * 9.0)
            if d > edge:
                continue
            t = d / edge
            heat = 5 - int(t * 5.6)
            # puffs of smoke at the rim
            if t > 0.78:
                col = with_alpha(mix(rgb("#3a2a2a"), rgb("#6a4a3a"), (math.sin(x * 0.7) * math.cos(y * 0.6) + 1) / 2), 210)
            else:
                col = FIRE[max(1, min(5, heat))]
            c.put(x, y, col)
    for _ in range(26):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.3, 0.75) * size / 2
        x, y = int(centre + math.cos(a) * d), int(centre + math.sin(a) * d)
        c.put(x, y, FIRE[5])
        c.put(x + 1, y, FIRE[4])
    return c


def potion(liquid, big):
    w, h = (10, 13) if big else (8, 11)
    c = Canvas(w, h)
    glass = ramp("#5a6a80", "#9ab0c8", "#d8e8f8")
    cork = ramp("#4a2c14", "#7a4e26", "#a87440")
    cx = w / 2
    if big:
        body = ellipse(cx, 8.5, 4.4, 4.0)
        neck = rect(4, 2, 5, 4)
        stopper = rect(3, 0, 6, 1)
    else:
        body = rect(2, 5, 5, 9) | ellipse(cx, 6, 2.4, 1.6)
        neck = rect(3, 2, 4, 4)
        stopper = rect(3, 0, 4, 1)
    c.shade(body, glass, "round")
    fill = {(x, y) for x, y in body if y >= (7 if big else 6)}
    c.shade(fill, liquid, "round", (cx - 0.5, 8 if big else 7), (4, 3))
    c.shade(neck, glass)
    c.shade(stopper, cork)
    c.put(int(cx) - 2, (6 if big else 5), rgb("#ffffff"))
    c.put(int(cx) - 2, (7 if big else 6), glass[2])
    c.outline()
    return c


POTIONS = {
    "flask_big_red": (ramp("#4a0a14", "#8a1424", "#d0283a", "#ff7080"), True),
    "flask_big_blue": (ramp("#0c1a4a", "#18348a", "#2e62d0", "#80b0ff"), True),
    "flask_green": (ramp("#0c3a14", "#187024", "#2eb040", "#90f0a0"), False),
    "flask_yellow": (ramp("#4a3a08", "#8a6c10", "#d8b020", "#fff080"), False),
}


def slash(frame):
    """Four frames of a sword arc around a wielder standing 7.5 art pixels above the centre."""
    c = Canvas(16, 12)
    cx, cy = 8.0, -1.5
    spans = ((-70, -20), (-70, 25), (-65, 70), (-60, 70))
    lo, hi = spans[frame]
    core = rgb("#ffffff")
    edge = rgb("#a8e0ff")
    rim = rgb("#4a8ad0")
    fade = 1.0 if frame < 3 else 0.55
    for y in range(12):
        for x in range(16):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            r = math.hypot(dx, dy)
            ang = math.degrees(math.atan2(dx, dy))  # 0 straight down, positive to the right
            if not lo <= ang <= hi:
                continue
            # thicker toward the leading end of the swing
            lead = (ang - lo) / max(hi - lo, 1)
            thick = 2.0 + 2.6 * lead if frame < 3 else 1.4 + 1.8 * lead
            if 9.5 - thick <= r <= 9.5:
                inner = r - (9.5 - thick)
                col = core if inner > thick * 0.45 else edge
                if r > 9.0:
                    col = rim if frame == 3 else edge
                c.put(x, y, with_alpha(col, 255 * fade * (0.55 + 0.45 * lead)))
    return c


MAGIC = [rgb("#2a0a5a"), rgb("#5a20b0"), rgb("#8a50f0"), rgb("#c090ff"), rgb("#f0e0ff")]


def magic(frame):
    """A burst of arcane light: it grows for 14 frames, then thins and fades to a faint ring."""
    size = 32
    c = Canvas(size, size)
    t = frame / 24.0
    radius = 3 + 12.5 * min(1.0, frame / 14.0) ** 0.7
    thickness = max(1.2, 4.5 * (1 - t))
    alpha = 255 if frame <= 12 else 255 - (frame - 12) * 14
    centre = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            d = math.hypot(dx, dy)
            ring = abs(d - radius)
            col = None
            if ring < thickness:
                col = MAGIC[4] if ring < thickness * 0.3 else (MAGIC[3] if ring < thickness * 0.65 else MAGIC[2])
            elif d < radius and frame < 18:
                glow = (d / radius) * (1 - frame / 18.0)
                if glow > 0.2 or (glow > 0.05 and (x + y + frame) % 5 == 0):
                    col = with_alpha(MAGIC[3] if glow > 0.6 else MAGIC[2], 40 + 150 * glow)
            if col is not None:
                c.set(x, y, with_alpha(col, min(col[3], alpha)))
    # sparks thrown outward, turning as the burst grows
    for k in range(8):
        a = k * math.pi / 4 + frame * 0.12
        d = radius + 1.5 + (k % 2) * 1.5
        x, y = int(centre + math.cos(a) * d), int(centre + math.sin(a) * d)
        if 0 <= x < size and 0 <= y < size:
            c.put(x, y, with_alpha(MAGIC[4], alpha))
    return c


def item_pictures():
    out = {}
    for name in ("rusty_knife", "sword", "morning_star", "katana", "magic_staff", "bow", "Knight_sword"):
        out["weapons/%s.png" % name] = (weapon(name), 2)
    out["weapons/arrow.png"] = (arrow(), 2)
    out["weapons/kingbomb.png"] = (king_bomb(), 2)
    for i in range(4):
        out["weapons/melee/attack_%d.png" % i] = (slash(i), 2)
    for i in range(25):
        out["weapons/magicstaff/magic_%d.png" % i] = (magic(i), 2)
    out["enemies/fireball0.png"] = (fireball(), 2)
    out["gadgets/tennisball.png"] = (tennis_ball(True), 2)
    out["gadgets/tennisball_hud.png"] = (tennis_ball(False), 2)
    out["gadgets/explosion.png"] = (explosion(), 2)
    for name, (liquid, big) in POTIONS.items():
        out["potions/%s.png" % name] = (potion(liquid, big), 2)
    return out
