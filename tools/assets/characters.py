"""Characters: Tamblo, the slime, the knight, the dragon and Koning Morvek Dral.

Everybody faces right (the game mirrors them when they walk left) and stands with the feet on
the bottom rows of the picture, where the game puts their colliders. Tamblo, the knight and the
dragon are 16 by 28 art pixels (32 by 56 on screen), the slime 16 by 16; the boss is drawn at
scale 3 by the game and so is made at screen resolution, 40 by 56.
"""
from pixelart import Canvas, ellipse, mix, polygon, ramp, rect, rgb, shift, with_alpha

SKIN = ramp("#7a4630", "#b0694a", "#e09a72", "#f6c49a")
HOOD = ramp("#133a3a", "#1d5b55", "#2a8173", "#3fa68d", "#6fd0ae")
SCARF = ramp("#6a1f14", "#a8381e", "#dd6228", "#f7a040")
TUNIC = ramp("#1a2440", "#273a6a", "#3a5a98", "#5a82c0")
BELT = ramp("#2b1a10", "#4f3119", "#7a5128")
TROUSERS = ramp("#1f1a24", "#2f2838", "#43394f")
BOOTS = ramp("#24150d", "#45291a", "#6b4428", "#8c5f3a")
EYE = rgb("#1a1020")
WHITE = rgb("#fbf6ea")


def _legs(c, x_back, x_front, lift_back, lift_front, trousers, boots, top=21):
    for x, lift, tones in ((x_back, lift_back, [darker(t) for t in trousers]), (x_front, lift_front, trousers)):
        leg = rect(x, top, x + 1, 23 - lift)
        c.shade(leg, tones)
        boot = rect(x, 24 - lift, x + 2, 26 - lift) - {(x + 2, 24 - lift)}
        c.shade(boot, boots if tones is trousers else [darker(t) for t in boots])


def darker(col):
    return mix(col, (10, 8, 16, 255), 0.28)


def tamblo(kind, frame):
    """kind: "idle" (breathing bob), "walk" (stepping cycle) or "ghost" (fading spirit)."""
    c = Canvas(16, 28)
    if kind == "walk":
        legs = ((6, 9, 0, 0, -1, 1), (7, 8, 0, 1, 0, 0), (7, 8, 0, 0, 1, -1), (7, 8, 1, 0, 0, 0))[frame]
        x_back, x_front, lift_back, lift_front, swing_back, swing_front = legs
        if frame == 0:
            x_back, x_front = 5, 9
        elif frame == 2:
            x_back, x_front = 8, 6
        bob = (0, -1, 0, -1)[frame]
        swing = (1, 0, -1, 0)[frame]
        blink = False
    else:
        x_back, x_front, lift_back, lift_front = 6, 9, 0, 0
        bob = (0, 0, 1, 1)[frame] if kind == "idle" else 0
        swing = 0
        blink = kind == "idle" and frame == 3
    if kind != "ghost":
        _legs(c, x_back, x_front, lift_back, lift_front, TROUSERS, BOOTS)
    else:
        tail = polygon([(4, 20), (12, 20), (12, 23), (10, 26), (8, 23 + frame % 2), (6, 26), (4, 23)], (16, 28))
        c.shade(tail, TUNIC)
    b = bob
    # back arm, torso, front arm
    c.shade(rect(4 - max(swing, 0), 15 + b, 5, 19 + b), [darker(t) for t in TUNIC])
    c.put(4 - max(swing, 0), 20 + b, SKIN[1])
    torso = polygon([(5, 14 + b), (11.9, 14 + b), (12.9, 21.9 + b), (4, 21.9 + b)], (16, 28))
    c.shade(torso, TUNIC)
    c.paint(rect(5, 19 + b, 11, 19 + b), BELT[1])
    c.put(8, 19 + b, BELT[2])
    c.put(9, 19 + b, rgb("#d8b050"))
    front_arm = rect(10 + max(swing, 0), 15 + b, 11 + max(swing, 0), 18 + b)
    c.shade(front_arm, TUNIC)
    c.paint(rect(10 + max(swing, 0), 19 + b, 11 + max(swing, 0), 19 + b), SKIN[2])
    # hood, face and the hood's tip falling back
    head = ellipse(8, 9 + b, 6, 5.6)
    tip = polygon([(3, 6 + b), (5, 3 + b), (1, 4 + b), (0, 7 + b), (2, 10 + b)], (16, 28))
    c.shade(tip | head, HOOD, "round", (7.5, 8 + b), (7, 6))
    face = ellipse(10.2, 10.2 + b, 3.6, 3.3) & head
    c.shade(face, SKIN, "round", (10, 9.5 + b), (3.6, 3.3))
    for x, y in face:
        if (x - 1, y) not in face and (x, y - 1) in face:
            c.put(x, y, HOOD[1])  # the hood's rim shades the cheek
    if not blink:
        for ex in (10, 12):
            c.put(ex, 10 + b, EYE)
            c.put(ex, 9 + b, EYE)
        c.put(10, 9 + b, WHITE)
        c.put(12, 9 + b, WHITE)
    else:
        c.put(10, 10 + b, EYE)
        c.put(12, 10 + b, EYE)
    c.put(13, 11 + b, SKIN[1])
    # scarf with its tail blowing back
    flutter = (frame % 2) if kind == "walk" else 0
    scarf = rect(5, 13 + b, 12, 14 + b) | rect(3 - flutter, 14 + b, 5, 15 + b) | {(3 - flutter, 16 + b), (2 - flutter, 16 + b)}
    c.shade(scarf, SCARF)
    if kind == "ghost":
        _ghostify(c, frame)
        return c
    c.outline()
    return c


def _ghostify(c, frame):
    """A pale blue spirit that rises and fades out over the three frames."""
    spirit = ramp("#20304a", "#4d7aa6", "#8cc0e0", "#d8f4ff")
    alpha = (210, 140, 70)[frame]
    rise = frame * 2
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            col = c.get(x, y)
            if col is None:
                continue
            lum = (col[0] * 3 + col[1] * 4 + col[2]) / 8 / 255
            tone = spirit[min(3, int(lum * 4.5) + 1)]
            out.put(x, y - rise, with_alpha(tone, alpha))
    out.outline(dark=with_alpha(spirit[0], 255), tint=0.0)
    for y in range(out.h):
        for x in range(out.w):
            col = out.get(x, y)
            if col is not None and col[3] == 255:
                out.put(x, y, with_alpha(col, alpha))
    c.px = out.px


# ---------------------------------------------------------------- slime

SLIME = ramp("#1c2a10", "#2f4a16", "#4b7021", "#6f9a2c", "#a6cf4a")
# The slimes take on the colour of where they live.
THEME_SLIMES = {
    "crypt": ramp("#14202a", "#1e3a48", "#2e5e6a", "#4a8c8a", "#8cd0b8"),
    "cavern": ramp("#3a1406", "#6a2a0a", "#a04a12", "#d07a20", "#f8b848"),
}


def slime(frame, tones=SLIME):
    """Squash and stretch while it gathers itself for the next hop."""
    c = Canvas(16, 16)
    rx, ry, lift = ((6.5, 5.0, 0), (7.5, 4.0, 0), (5.5, 6.4, 1), (6.2, 5.4, 0))[frame]
    bottom = 14.5 - lift
    cy = bottom - ry
    body = ellipse(8, cy, rx, ry) | rect(int(8 - rx + 1), int(bottom - 2), int(8 + rx - 1), int(bottom) - 1)
    c.shade(body, tones, "round", (7.2, cy - 0.8), (rx, ry))
    # a drip, bubbles and the shine
    c.put(int(8 - rx + 2), int(bottom), tones[2])
    for bx, by in ((5, cy + 1), (10, cy + 2.5)):
        c.put(int(bx), int(by), tones[4])
    c.put(int(8 - rx * 0.5), int(cy - ry * 0.55), mix(tones[4], (255, 255, 255, 255), 0.6))
    c.put(int(8 - rx * 0.5) + 1, int(cy - ry * 0.55), mix(tones[4], (255, 255, 255, 255), 0.3))
    # eyes look the way it hops
    ey = int(cy)
    for ex in (9, 12):
        c.put(ex, ey, EYE)
        c.put(ex, ey - 1, WHITE)
    if frame == 1:
        c.put(10, ey + 2, EYE)
        c.put(11, ey + 2, EYE)
    else:
        c.put(10, ey + 2, EYE)
    if lift:
        c.paint(rect(5, 15, 10, 15), (0, 0, 0, 70))
    c.outline()
    return c


def _monster_gait(kind, frame):
    """Leg positions, leg lifts and body bob of the knight and the dragon: a run cycle or an idle breath."""
    if kind == "run":
        x_back, x_front = ((5, 9), (7, 8), (8, 6), (7, 8))[frame]
        lift_back, lift_front = ((0, 0), (0, 1), (0, 0), (1, 0))[frame]
        return x_back, x_front, lift_back, lift_front, (0, -1, 0, -1)[frame]
    return 6, 9, 0, 0, (0, 0, 1, 1)[frame]


# ---------------------------------------------------------------- knight

STEEL = ramp("#262a36", "#444b5e", "#687289", "#9aa4ba", "#d4dcea")
TABARD = ramp("#3a0c12", "#6a1620", "#962532", "#c4404a")
PLUME = ramp("#5a1a1a", "#a02828", "#e04a3a", "#ff8a5a")


def knight(kind, frame):
    c = Canvas(16, 28)
    x_back, x_front, lift_back, lift_front, b = _monster_gait(kind, frame)
    _legs(c, x_back, x_front, lift_back, lift_front, STEEL, STEEL)
    c.shade(rect(3, 14 + b, 5, 19 + b), [darker(t) for t in STEEL])
    torso = polygon([(4.5, 13 + b), (12, 13 + b), (12.9, 21.9 + b), (4, 21.9 + b)], (16, 28))
    c.shade(torso, STEEL)
    tabard = polygon([(6, 15 + b), (11, 15 + b), (11.5, 22.9 + b), (5.5, 22.9 + b)], (16, 28))
    c.shade(tabard, TABARD)
    c.paint(rect(5, 19 + b, 11, 19 + b), BELT[1])
    c.put(8, 19 + b, rgb("#d8b050"))
    # cross on the tabard
    c.paint(rect(8, 16 + b, 8, 18 + b) | rect(7, 17 + b, 9, 17 + b), rgb("#e8d8a0"))
    c.shade(rect(11, 14 + b, 12, 18 + b), STEEL)
    c.shade(rect(12, 14 + b, 13, 15 + b), STEEL)  # pauldron
    # helmet with visor slit, plume
    helm = ellipse(8.5, 8.5 + b, 5.2, 5.4) | rect(4, 9 + b, 13, 12 + b)
    c.shade(helm, STEEL, "round", (8, 7.5 + b), (5.5, 5.5))
    c.paint(rect(9, 9 + b, 13, 9 + b), (20, 16, 24, 255))
    c.put(12, 9 + b, (255, 90, 60, 255))
    c.put(11, 9 + b, (170, 40, 30, 255))
    for y in range(10 + b, 13 + b):
        c.put(10, y, STEEL[1])
    sway = (0, 0, 1, 1)[frame] if kind == "idle" else (frame % 2)
    plume = polygon([(6, 4 + b), (9, 2 + b), (8, 4 + b), (5, 7 + b), (2 - sway, 9 + b), (3 - sway, 6 + b)], (16, 28))
    c.shade(plume, PLUME)
    c.outline()
    return c


# ---------------------------------------------------------------- dragon

SCALES = ramp("#16301c", "#24502a", "#377a3a", "#56a44a", "#8ed06a")
BELLY = ramp("#6a5218", "#a8862c", "#dcbc4c", "#f8e88a")
WING = ramp("#3a1820", "#66283a", "#96404e", "#c4666a")


def dragon(kind, frame):
    c = Canvas(16, 28)
    x_back, x_front, lift_back, lift_front, b = _monster_gait(kind, frame)
    flap = frame % 2 if kind == "run" else (1 if frame in (1, 2) else 0)
    tail_y = 22 + (0, 1, 1, 0)[frame]
    tail = polygon([(6, 19 + b), (5, 22 + b), (2, tail_y + 1), (0, tail_y - 1), (1, tail_y), (4, 20 + b)], (16, 28))
    c.shade(tail, SCALES)
    wing = polygon([(6, 14 + b), (1, 9 + b - flap * 2), (0, 14 + b - flap), (2, 13 + b), (3, 17 + b)], (16, 28))
    c.shade(wing, WING)
    _legs(c, x_back, x_front, lift_back, lift_front, SCALES, [SCALES[0], SCALES[1], SCALES[2], BELLY[1]])
    torso = polygon([(5, 13 + b), (11, 13 + b), (12.5, 21.9 + b), (4.5, 21.9 + b)], (16, 28))
    c.shade(torso, SCALES)
    belly = polygon([(8, 14 + b), (11, 14 + b), (11.8, 21.5 + b), (8.5, 21.5 + b)], (16, 28))
    c.shade(belly, BELLY)
    for y in (16, 18, 20):
        c.put(10, y + b, BELLY[1])
    c.shade(rect(10, 15 + b, 11, 18 + b), SCALES)
    c.put(12, 18 + b, BELLY[3])  # claw
    # head with snout, horn and eye
    head = ellipse(8, 9 + b, 4.6, 4.2) | polygon([(9, 7 + b), (15, 9 + b), (15, 12 + b), (9, 12.9 + b)], (16, 28))
    c.shade(head, SCALES, "round", (9, 9 + b), (6, 4.5))
    jaw = rect(10, 11 + b, 14, 12 + b)
    c.shade(jaw, BELLY)
    horn = polygon([(5, 6 + b), (3, 2 + b), (7, 5 + b)], (16, 28))
    c.shade(horn, BELLY)
    c.put(10, 8 + b, (255, 220, 60, 255))
    c.put(10, 9 + b, EYE)
    c.put(14, 9 + b, SCALES[0])
    spine = [(5, 12), (4, 15), (4, 18)]
    for sx, sy in spine:
        c.put(sx, sy + b, BELLY[2])
    c.outline()
    return c


# ---------------------------------------------------------------- the boss

ROBE = ramp("#1e0f2a", "#341a48", "#4e2a6a", "#6e3e8e", "#9460b4")
ERMINE = ramp("#8a8296", "#c4bccc", "#eeeaf2", "#ffffff")
GOLD = ramp("#5a3a0c", "#9a6a18", "#d8a830", "#f8dc70", "#fff4b8")
CORPSE = ramp("#2c3a30", "#4a5e4a", "#6e8a68", "#9cb88e")
BEARD = ramp("#4c4a52", "#7a7882", "#aeacb4", "#dcdae0")
CAPE = ramp("#2a0808", "#4e1010", "#781a18", "#a02a22")


def king(kind, frame):
    """Koning Morvek Dral, 40 by 56: a rotting king in a purple robe and a heavy crown."""
    c = Canvas(40, 56)
    if kind == "walk":
        b = (0, -1, 0, -1)[frame]
        step = (1, 0, -1, 0)[frame]
        sway = (1, 0, -1, 0)[frame]
    else:
        b = (0, 0, 1, 1)[frame]
        step = 0
        sway = (0, 1, 1, 0)[frame]
    # cape behind
    cape = polygon([(13, 22 + b), (7 - sway, 52), (15, 53), (24, 53), (27, 22 + b)], (40, 56))
    c.shade(cape, CAPE)
    # feet under the robe
    for fx, lift in ((15 - step * 2, max(0, step)), (22 + step * 2, max(0, -step))):
        c.shade(rect(fx, 50 - lift, fx + 5, 53 - lift), [(40, 26, 18, 255), (70, 46, 28, 255), (100, 68, 40, 255), (130, 92, 56, 255)])
    robe = polygon([(12, 24 + b), (28, 24 + b), (31 + sway, 51), (9 + sway, 51)], (40, 56))
    c.shade(robe, ROBE)
    # robe folds and the gold hem
    for fx in (15, 20, 25):
        for y in range(32 + b, 50):
            if (fx + sway * (y - 30) // 20, y) in robe:
                c.put(fx + sway * (y - 30) // 20, y, ROBE[1])
    for x in range(8, 33):
        for y in (49, 50):
            if (x, y) in robe:
                c.put(x, y, GOLD[2] if y == 49 else GOLD[1])
    belt = {(x, y) for (x, y) in robe if 36 + b <= y <= 37}
    c.paint(belt, GOLD[1])
    c.paint(rect(19, 36 + b, 21, 37 + b), GOLD[3])
    c.put(20, 36 + b, (200, 30, 40, 255))
    # arms: the back one shaded, the front one ends in a bony hand
    c.shade(rect(8, 26 + b, 11, 35 + b), [darker(t) for t in ROBE])
    c.shade(rect(8, 36 + b, 10, 38 + b), [darker(t) for t in CORPSE])
    c.shade(rect(28, 26 + b, 32, 34 + b), ROBE)
    c.shade(rect(29, 35 + b, 32, 38 + b), CORPSE)
    c.put(33, 37 + b, CORPSE[2])
    # ermine collar
    collar = ellipse(20, 24.5 + b, 10, 3.6)
    c.shade(collar, ERMINE, "round")
    for x, y in ((13, 24), (17, 25), (22, 24), (26, 25)):
        c.put(x, y + b, (30, 26, 34, 255))
    # head, beard, glowing eyes
    head = ellipse(20.5, 15 + b, 7, 7.4)
    c.shade(head, CORPSE, "round")
    beard = polygon([(14, 18 + b), (16, 21 + b), (27, 21 + b), (27, 18 + b), (26.5, 25 + b), (22, 31 + b), (19, 29 + b), (14.5, 24 + b)], (40, 56))
    c.shade(beard, BEARD)
    for x, y in ((18, 22), (21, 24), (23, 21), (20, 27)):
        c.put(x, y + b, BEARD[1])
    c.paint(rect(18, 14 + b, 27, 14 + b), CORPSE[0])  # heavy brow
    for ex in (21, 25):
        c.put(ex, 15 + b, (255, 80, 40, 255))
        c.put(ex + 1, 15 + b, (255, 190, 90, 255))
        c.put(ex, 16 + b, (120, 20, 10, 255))
    c.paint(rect(23, 17 + b, 24, 18 + b), CORPSE[1])  # nose
    c.paint(rect(21, 19 + b, 25, 19 + b), (40, 16, 20, 255))  # grim mouth
    c.put(25, 20 + b, (40, 16, 20, 255))
    # crown with points and gems
    crown = rect(13, 6 + b, 27, 10 + b)
    for px in (13, 17, 21, 25):
        crown |= polygon([(px, 7 + b), (px + 1.5, 1 + b), (px + 3, 7 + b)], (40, 56))
    c.shade(crown, GOLD)
    for gx, col in ((15, (200, 30, 40, 255)), (20, (40, 120, 220, 255)), (25, (200, 30, 40, 255))):
        c.put(gx, 8 + b, col)
        c.put(gx, 7 + b, mix(col, (255, 255, 255, 255), 0.5))
    c.paint(rect(13, 10 + b, 27, 10 + b), GOLD[1])
    c.outline()
    return c


def bone():
    """The bone the king drags along on the way to each floor: 32 by 12 on screen."""
    c = Canvas(16, 6)
    tones = ramp("#6a604e", "#a49a80", "#d8cfb4", "#f6f0dc")
    shape = rect(3, 2, 12, 3) | ellipse(2, 1.8, 1.6, 1.4) | ellipse(2, 4.2, 1.6, 1.4) | ellipse(14, 1.8, 1.6, 1.4) | ellipse(14, 4.2, 1.6, 1.4)
    c.shade(shape, tones)
    c.outline()
    return c


def minimap_head():
    """Tamblo's hooded head for the minimap, 10 by 10 art pixels."""
    c = Canvas(10, 10)
    head = ellipse(5, 5.2, 4.2, 4.0)
    c.shade(head, HOOD, "round")
    face = ellipse(6.2, 6, 2.6, 2.4) & head
    c.shade(face, SKIN, "round")
    c.put(6, 6, EYE)
    c.put(8, 6, EYE)
    c.outline()
    return c


def character_frames():
    """Every animated character picture: relative path to canvas and its art scale."""
    out = {}
    for i in range(4):
        out["tamblo/tamblo_idle_%d.png" % i] = (tamblo("idle", i), 2)
        out["tamblo/tamblo_walk_%d.png" % i] = (tamblo("walk", i), 2)
        out["enemies/swampy_idle_anim_f%d.png" % i] = (slime(i), 2)
        out["enemies/knight_f_idle_anim_f%d.png" % i] = (knight("idle", i), 2)
        out["enemies/knight_f_run_anim_f%d.png" % i] = (knight("run", i), 2)
        out["enemies/lizard_f_idle_anim_f%d.png" % i] = (dragon("idle", i), 2)
        out["enemies/lizard_f_run_anim_f%d.png" % i] = (dragon("run", i), 2)
        out["enemies/King_Idle_%d.png" % i] = (king("idle", i), 1)
        out["enemies/King_Walk_%d.png" % i] = (king("walk", i), 1)
    for i in range(3):
        out["tamblo/tamblo_ghost_%d.png" % i] = (tamblo("ghost", i), 2)
    out["bone.png"] = (bone(), 2)
    return out


def themed_character_frames(theme_name):
    """The pictures a theme draws its own way: so far the slimes."""
    tones = THEME_SLIMES.get(theme_name)
    if tones is None:
        return {}
    return {"enemies/swampy_idle_anim_f%d.png" % i: (slime(i, tones), 2) for i in range(4)}
