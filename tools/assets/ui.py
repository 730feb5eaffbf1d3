"""Interface pictures: HUD panel, boss bar, minimap, menu buttons and save slots.

Frames and panels are pixel art at scale 2 like the world; labels are set in the game's own
fonts at screen resolution on top.
"""
from PIL import Image, ImageDraw, ImageFont

import characters
from pixelart import Canvas, ellipse, hash01, mix, ramp, rect, rgb

DISPLAY_FONT = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf"
TEXT_FONT = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Regular.ttf"
TEXT_FONT_BOLD = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Bold.ttf"
KEY_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TEXT_FONT_ITALIC = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Italic.ttf"

PARCHMENT = ramp("#8a6c44", "#b8966a", "#d8bc8c", "#e8d4a8", "#f4e6c4")
FRAME_WOOD = ramp("#1e120a", "#3a2414", "#5a3a20", "#7a5230", "#9a6c40")
GOLD = ramp("#5a3a0c", "#9a6a18", "#d8a830", "#f8dc70")
IRON = ramp("#121218", "#24242e", "#3a3a48", "#5a5a6c", "#8a8aa0")
CREAM = (243, 227, 176, 255)
INK = (40, 24, 16, 255)


def font(path, size):
    return ImageFont.truetype(path, size)


def draw_text(img, xy, text, fnt, fill, stroke=None, stroke_width=0, shadow=None, anchor="mm"):
    d = ImageDraw.Draw(img)
    x, y = xy
    if shadow:
        d.text((x + shadow[0], y + shadow[1]), text, font=fnt, fill=shadow[2], anchor=anchor,
               stroke_width=stroke_width, stroke_fill=shadow[2])
    d.text((x, y), text, font=fnt, fill=fill, anchor=anchor, stroke_width=stroke_width, stroke_fill=stroke)


def parchment(c, area, seed):
    """Aged paper: warm tones, darker toward the edges, with fibres."""
    xs = [p[0] for p in area]
    ys = [p[1] for p in area]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    for x, y in area:
        edge = min(x - x0, x1 - x, y - y0, y1 - y)
        tone = 3
        if edge < 2:
            tone = 1
        elif edge < 4:
            tone = 2
        n = hash01(x // 3, y // 2, seed)
        if n < 0.12 and tone > 1:
            tone -= 1
        elif n > 0.93 and tone == 3:
            tone = 4
        c.put(x, y, PARCHMENT[tone])


def wooden_frame(c, w, h, thickness):
    outer = rect(0, 0, w - 1, h - 1)
    inner = rect(thickness, thickness, w - 1 - thickness, h - 1 - thickness)
    frame = outer - inner
    for x, y in frame:
        edge_out = min(x, y, w - 1 - x, h - 1 - y)
        tone = 2 + (hash01(x // 6, y // 6, 3) < 0.4)
        if edge_out == 0:
            tone = 0
        elif edge_out == thickness - 1:
            tone = 1
        elif x == edge_out or y == edge_out:
            tone = 4 if (x == 1 or y == 1) else tone
        c.put(x, y, FRAME_WOOD[tone])
    for cx, cy in ((thickness // 2, thickness // 2), (w - 1 - thickness // 2, thickness // 2),
                   (thickness // 2, h - 1 - thickness // 2), (w - 1 - thickness // 2, h - 1 - thickness // 2)):
        c.shade(ellipse(cx + 0.5, cy + 0.5, 1.6, 1.6), GOLD, "round")
    return inner


def hud_background():
    w, h = 100, 163
    c = Canvas(w, h)
    inner = wooden_frame(c, w, h, 3)
    parchment(c, inner, 5)
    # faint rules under the headings ("Level", "Stats:" rows, "Gadgets:")
    for y in (27, 116):
        for x in range(8, w - 8):
            if (x + y) % 2 == 0 or x % 7:
                c.put(x, y, PARCHMENT[1])
        c.put(7, y, PARCHMENT[0])
        c.put(w - 8, y, PARCHMENT[0])
    img = c.image(2)
    return img.crop((0, 0, 200, 325))


def boss_bar_background():
    img = Image.new("RGBA", (400, 18), (0, 0, 0, 0))
    c = Canvas(400, 18)
    body = rect(0, 1, 399, 16) | rect(2, 0, 397, 17)
    c.shade(body, [IRON[0], IRON[1], IRON[2], IRON[3], IRON[4]])
    trough = rect(8, 4, 391, 13)
    for x, y in trough:
        c.put(x, y, (26, 8, 10, 255) if y > 4 else (12, 4, 6, 255))
    for x in (3, 396):
        c.shade(ellipse(x + 0.5, 8.5, 2.2, 2.2), GOLD, "round")
    for x in range(0, 400):
        c.put(x, 17 if 2 <= x <= 397 else 16, IRON[0])
    img.alpha_composite(c.image(1))
    return img


def boss_bar_fill():
    c = Canvas(380, 6)
    rows = [rgb("#ff8a7a"), rgb("#e83a36"), rgb("#c82026"), rgb("#a8141c"), rgb("#80101a"), rgb("#5a0a12")]
    for y in range(6):
        for x in range(380):
            c.put(x, y, rows[y])
    return c.image(1)


def minimap_border():
    w = 130
    c = Canvas(w, w)
    frame = rect(0, 0, w - 1, w - 1) - rect(4, 4, w - 5, w - 5)
    stone = ramp("#15131c", "#2b2736", "#3e3850", "#5a526a", "#787090")
    for x, y in frame:
        e = min(x, y, w - 1 - x, w - 1 - y)
        tone = (0, 3, 2, 1)[e]
        if e == 1 and (x < 2 or y < 2):
            tone = 4
        c.put(x, y, stone[tone])
    for x, y in rect(4, 4, w - 5, w - 5):
        n = hash01(x // 2, y // 2, 8)
        c.put(x, y, rgb("#16141c") if n > 0.08 else rgb("#1c1a24"))
    for cx, cy in ((2, 2), (w - 3, 2), (2, w - 3), (w - 3, w - 3)):
        c.shade(ellipse(cx + 0.5, cy + 0.5, 2.2, 2.2), GOLD, "round")
    return c.image(2)


def minimap_room(cleared):
    c = Canvas(22, 22)
    if cleared:
        wall = ramp("#2b2736", "#4a4358", "#6e667e", "#9a92ae")
        c.shade(rect(0, 0, 21, 21), wall)
        floor = rect(3, 3, 18, 18)
        for x, y in floor:
            c.put(x, y, rgb("#c8b890") if (x // 4 + y // 4) % 2 else rgb("#bcaa80"))
        for x in range(3, 19):
            c.put(x, 3, rgb("#8a7a58"))
        for y in range(3, 19):
            c.put(3, y, rgb("#8a7a58"))
    else:
        for x, y in rect(0, 0, 21, 21):
            e = min(x, y, 21 - x, 21 - y)
            if e == 0:
                c.put(x, y, rgb("#6a6280") if (x + y) % 3 else rgb("#3a3548"))
            elif e >= 2:
                c.put(x, y, rgb("#2a2636") if (x + y) % 2 else rgb("#262230"))
    return c.image(2)


def boss_icon():
    c = Canvas(14, 14)
    bone = ramp("#5a1010", "#a01c1c", "#e03a2a", "#ff8a6a")
    skull = ellipse(7, 7.5, 5.2, 4.8) | rect(4, 10, 9, 12)
    c.shade(skull, bone, "round", (6.5, 7), (5.5, 5.5))
    for ex in (4, 8):
        c.paint(rect(ex, 7, ex + 1, 8), rgb("#1a0406"))
    c.put(6, 10, rgb("#1a0406"))
    c.put(7, 10, rgb("#1a0406"))
    for x in (5, 7, 9):
        c.put(x, 12, rgb("#1a0406"))
    crown = rect(3, 2, 10, 3) | {(3, 1), (6, 0), (7, 0), (10, 1), (3, 0), (10, 0)}
    c.shade(crown, GOLD)
    c.outline()
    return c.image(2)


def tamblo_icon():
    return characters.minimap_head().image(2)


def button(label, size):
    """A carved plaque with a gold rim and its label."""
    w, h = size
    aw, ah = w // 2, (h + 1) // 2
    c = Canvas(aw, ah)
    body = rect(1, 0, aw - 2, ah - 1) | rect(0, 1, aw - 1, ah - 2)
    stone = ramp("#120e16", "#221a26", "#2e2434", "#3c3044", "#4e4058", "#64546e")
    for x, y in body:
        e = min(x, y, aw - 1 - x, ah - 1 - y)
        if e == 0:
            col = stone[0]
        elif e == 1:
            col = GOLD[3] if (x == 1 or y == 1) else GOLD[1]
        elif e == 2:
            col = stone[1]
        else:
            col = stone[3] if y < ah * 0.45 else stone[2]
            if hash01(x // 3, y // 2, 4) < 0.08:
                col = stone[4]
        c.put(x, y, col)
    for cx in (3, aw - 4):
        c.put(cx, 3, GOLD[2])
        c.put(cx, ah - 4, GOLD[2])
    img = c.image(2).crop((0, 0, w, h))
    size_pt = 38 if h > 55 else 32
    fnt = font(DISPLAY_FONT, size_pt)
    draw_text(img, (w / 2, h / 2 + 1), label, fnt, CREAM, stroke=(30, 16, 10, 255), stroke_width=2,
              shadow=(2, 3, (0, 0, 0, 160)))
    return img


def save_slot():
    w, h = 170, 135
    c = Canvas(w, h)
    inner = wooden_frame(c, w, h, 5)
    parchment(c, inner, 9)
    # a small arched door as the slot's emblem, above where the game writes the slot text
    door = rect(74, 16, 95, 40) | ellipse(85, 17, 11, 9)
    arch = ramp("#3a3040", "#5a4c60", "#7a6a80", "#9a8aa0")
    c.shade(door, arch)
    opening = rect(78, 20, 91, 40) | ellipse(85, 21, 7, 6)
    for x, y in opening:
        plank = (x - 78) // 4
        c.put(x, y, FRAME_WOOD[2 + (plank % 2)] if (x - 78) % 4 else FRAME_WOOD[1])
    c.put(89, 31, GOLD[3])
    for x in range(60, 110):
        c.put(x, 41, PARCHMENT[1])
    # ornaments under the text
    for x in range(40, 130):
        if x % 4 != 3:
            c.put(x, 116, PARCHMENT[1])
    c.shade(ellipse(85, 116.5, 2.5, 2.5), GOLD, "round")
    img = c.image(2)
    return img.crop((0, 0, 340, 270))
