"""Full-screen pictures of the menus: 1280 by 720, drawn as pixel art at scale 2 with the texts
set on top. Where the game puts its buttons the pictures show only the backdrop.
"""
import math

from PIL import Image, ImageDraw

import characters
import items
import ui
from pixelart import Canvas, dither, ellipse, hash01, mix, ramp, rect, rgb

W, H = 640, 360          # art pixels
FLOOR_Y = 300
BRICK = ramp("#0c0a10", "#15121b", "#1d1926", "#262131", "#302a3d", "#3b344a", "#474058", "#555068")
FLOOR = ramp("#0c0a10", "#15121b", "#1e1a26", "#282330", "#332d3d", "#3f384a")
FLAME = [rgb("#a01c08"), rgb("#e04a10"), rgb("#ff8c20"), rgb("#ffd050"), rgb("#fff6c0")]


def backdrop(torches, tint=None, darkness=0.0):
    """A torch-lit dungeon wall over a strip of floor."""
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            light = 0.0
            for tx, ty in torches:
                d = math.hypot((x - tx) * 0.8, y - ty)
                light += max(0.0, 1.0 - d / 190.0) ** 1.5
            vignette = max(0.0, 1.0 - math.hypot((x - W / 2) / (W * 0.62), (y - H * 0.45) / (H * 0.8)))
            level = 0.15 + 0.7 * vignette + 1.2 * light - darkness
            if y < FLOOR_Y:
                course = y // 12
                off = (course % 2) * 12
                bi = (x + off) // 24
                lx, ly = (x + off) % 24, y % 12
                if lx == 0 or ly == 0:
                    tone = 0
                else:
                    tone = 2 + (hash01(bi, course, 1) < 0.35)
                    if lx == 1 or ly == 1:
                        tone += 1
                    elif lx == 23 or ly == 11:
                        tone -= 1
                    if hash01(x, y, 2) < 0.04:
                        tone -= 1
                pal = BRICK
                if FLOOR_Y - 8 <= y:
                    level -= (y - (FLOOR_Y - 8)) * 0.06
            else:
                row = (y - FLOOR_Y) // 10
                off = (row % 2) * 16
                lx, ly = (x + off) % 32, (y - FLOOR_Y) % 10
                tone = 0 if lx == 0 or ly == 0 else 2 + (hash01((x + off) // 32, row, 3) < 0.4)
                if ly == 1 and tone:
                    tone += 1
                pal = FLOOR
                level += (y - FLOOR_Y) * 0.004
            shift = level * 3.2 - 2.6
            steps = int(math.floor(shift))
            if dither(x, y, shift - steps):
                steps += 1
            if tone == 0:
                steps = min(steps, 0)
            i = max(0, min(len(pal) - 1, tone + steps))
            col = pal[i]
            if light > 0.05:
                col = mix(col, rgb("#ff9a40"), min(0.4, light * 0.34))
            if tint:
                col = mix(col, tint[0], tint[1])
            c.put(x, y, col)
    for tx, ty in torches:
        _torch(c, tx, ty)
    return c


def _torch(c, x, y):
    """An iron sconce with a burning torch; the flame's foot is at (x, y)."""
    iron = ramp("#101014", "#26262e", "#44444e", "#6a6a76")
    c.shade(rect(x - 1, y + 1, x + 1, y + 14), ramp("#2a170c", "#4a2a14", "#6e4420", "#94622e"))
    c.shade(rect(x - 3, y - 1, x + 3, y + 2), iron)
    c.shade(rect(x - 1, y + 9, x + 1, y + 18), iron)
    c.shade(rect(x - 5, y + 16, x + 5, y + 18), iron)
    for fy in range(y - 16, y):
        for fx in range(x - 6, x + 7):
            t = (y - fy) / 16.0
            sway = 1.2 * math.sin(fy * 0.55) * t
            width = 4.8 * (1 - t) ** 0.65
            dist = abs(fx + 0.5 - x - sway)
            if dist < width:
                core = dist < width * 0.45
                heat = (4 if t < 0.45 else 3) if core else (2 if t < 0.6 else 1)
                c.put(fx, fy, FLAME[max(0, min(4, heat))])
    for sx, sy in ((x - 3, y - 19), (x + 2, y - 22), (x, y - 25)):
        c.put(sx, sy, FLAME[3])


def _panel(c, x0, y0, x1, y1):
    """A parchment sheet held by a dark wooden frame, for the help and credits texts."""
    for x, y in rect(x0 + 3, y0 + 3, x1 + 3, y1 + 3):
        c.put(x, y, mix(c.get(x, y), (0, 0, 0, 255), 0.55))
    sheet = Canvas(x1 - x0 + 1, y1 - y0 + 1)
    inner = ui.wooden_frame(sheet, sheet.w, sheet.h, 4)
    ui.parchment(sheet, inner, 11)
    c.blit(sheet, x0, y0)


def _paste_scaled(img, canvas_or_img, scale, centre_bottom, flip=False):
    src = canvas_or_img if isinstance(canvas_or_img, Image.Image) else canvas_or_img.image(1)
    big = src.resize((src.width * scale, src.height * scale), Image.NEAREST)
    if flip:
        big = big.transpose(Image.FLIP_LEFT_RIGHT)
    x, y = centre_bottom
    img.alpha_composite(big, (int(x - big.width / 2), int(y - big.height)))


def _shadow(img, cx, cy, rx, ry):
    shade = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shade).ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=(0, 0, 0, 110))
    img.alpha_composite(shade)


def _title(img, text, y, size, fill, stroke=(30, 12, 6, 255)):
    fnt = ui.font(ui.DISPLAY_FONT, size)
    ui.draw_text(img, (640, y), text, fnt, fill, stroke=stroke, stroke_width=4, shadow=(4, 6, (0, 0, 0, 190)))


def _text(img, xy, text, size, fill=ui.INK, face=None, anchor="mm"):
    fnt = ui.font(face or ui.TEXT_FONT, size)
    ui.draw_text(img, xy, text, fnt, fill, anchor=anchor)


GOLD_TEXT = (248, 214, 110, 255)


def main_menu():
    c = backdrop([(60, 130), (330, 130), (600, 130)])
    img = c.image(2)
    _title(img, "Tamblo's Ossivar", 105, 132, GOLD_TEXT)
    # Tamblo faces the king across the floor; the buttons stand on the left
    _shadow(img, 830, 622, 46, 12)
    _shadow(img, 1085, 624, 84, 16)
    _shadow(img, 960, 640, 30, 8)
    _paste_scaled(img, characters.tamblo("idle", 0).image(2), 3, (830, 630))
    sword = items.weapon("sword").image(2)
    _paste_scaled(img, sword, 3, (830 + 18 * 3, 630 - 28 * 3 + 10 * 3 + 48))
    _paste_scaled(img, characters.king("idle", 0).image(1), 4, (1085, 632), flip=True)
    _paste_scaled(img, characters.slime(0).image(2), 2, (960, 644), flip=True)
    return img


def _parchment_screen(title, left, right):
    """A torch-lit wall with a parchment panel between `left` and `right` and a gold title above."""
    c = backdrop([(40, 60), (600, 60)], darkness=0.25)
    _panel(c, left, 62, right, 345)
    img = c.image(2)
    _title(img, title, 65, 84, GOLD_TEXT)
    return img


def help_screen():
    img = _parchment_screen("How to play", 85, 555)
    head = ui.font(ui.DISPLAY_FONT, 40)
    ui.draw_text(img, (420, 170), "Controls", head, ui.INK)
    ui.draw_text(img, (880, 170), "Developer keys", head, ui.INK)
    d = ImageDraw.Draw(img)
    rows = [
        (["W", "A", "S", "D"], "Move"),
        (["up", "left", "down", "right"], "Attack in that direction"),
        (["Space"], "Throw a tennis-ball bomb"),
        (["Esc"], "Pause and resume"),
        (["Mouse"], "Click the buttons"),
    ]
    y = 230
    for keys, what in rows:
        x = 220
        for k in keys:
            x = _keycap(d, x, y, k) + 8
        _text(img, (452, y), what, 27, anchor="lm")
        y += 62
    dev = [("F11", "Collider outlines"), ("F12", "Frames per second"), ("PgUp", "Game speed + 0.1"),
           ("PgDn", "Game speed - 0.1"), ("Home", "Normal game speed"), ("F1", "Go to the boss room"),
           ("F2", "Defeat the room's enemies"), ("F3", "Swap to a random weapon"), ("F4", "Skip to the next floor")]
    y = 222
    for k, what in dev:
        _keycap(d, 760, y, k, small=True)
        _text(img, (850, y), what, 23, anchor="lm")
        y += 36
    tips = ["Potions raise Tamblo's stats for good. A pressure plate holds its spikes down while something stands on it.",
            "A cleared room opens its doors. Slay Koning Morvek Dral to finish the floor - only then is the run saved."]
    for i, line in enumerate(tips):
        _text(img, (640, 590 + i * 34), line, 22, face=ui.TEXT_FONT_ITALIC)
    return img


def _keycap(d, x, y, label, small=False):
    """Draws one key; arrow keys get a drawn arrow instead of a letter."""
    arrows = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}
    fnt = ui.font(ui.KEY_FONT, 15 if small else 19)
    text_w = 0 if label in arrows else d.textlength(label, font=fnt)
    w = max(40 if small else 46, int(text_w) + 22)
    h = 30 if small else 40
    box = (x, y - h // 2, x + w, y + h // 2)
    d.rectangle((box[0] + 2, box[1] + 4, box[2] + 2, box[3] + 4), fill=(60, 40, 24, 255))
    d.rectangle(box, fill=(236, 226, 204, 255), outline=(60, 40, 24, 255), width=2)
    d.line((box[0] + 3, box[3] - 3, box[2] - 3, box[3] - 3), fill=(190, 176, 150, 255), width=2)
    cx, cy = x + w / 2, y
    if label in arrows:
        dx, dy = arrows[label]
        px, py = -dy, dx
        tip = (cx + dx * 11, cy + dy * 11)
        left = (cx - dx * 3 + px * 10, cy - dy * 3 + py * 10)
        right = (cx - dx * 3 - px * 10, cy - dy * 3 - py * 10)
        d.polygon([tip, left, right], fill=(50, 32, 20, 255))
        d.line((cx - dx * 10, cy - dy * 10, cx - dx * 2, cy - dy * 2), fill=(50, 32, 20, 255), width=5)
    else:
        d.text((cx, cy - 1), label, font=fnt, fill=(40, 24, 16, 255), anchor="mm")
    return x + w


def credits_screen():
    img = _parchment_screen("Credits", 110, 530)
    head = ui.font(ui.DISPLAY_FONT, 52)
    ui.draw_text(img, (640, 178), "Tamblo's Ossivar", head, ui.INK)
    lines = [
        (222, "Made by the Tamblo's Ossivar studio", 30, ui.TEXT_FONT_ITALIC),
        (282, "Design, programming, pixel art, music and sound", 24, ui.TEXT_FONT_BOLD),
        (314, "the Tamblo's Ossivar team", 26, None),
        (370, "Built on our own quorl engine", 24, ui.TEXT_FONT_BOLD),
        (402, "with SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and Box2D", 26, None),
        (452, "Fonts, from Debian's font packages", 24, ui.TEXT_FONT_BOLD),
        (482, "EB Garamond by Georg Duffner - SIL Open Font License 1.1", 25, None),
        (512, "Blankenburg by Peter Wiegel - SIL Open Font License 1.1", 25, None),
        (542, "DejaVu Sans by the DejaVu fonts team - Bitstream Vera licence", 25, None),
        (606, "Thank you for playing!", 30, ui.TEXT_FONT_ITALIC),
    ]
    for y, text, size, face in lines:
        _text(img, (640, y), text, size, face=face)
    _paste_scaled(img, characters.tamblo("idle", 0).image(2), 2, (300, 640))
    _paste_scaled(img, characters.slime(2).image(2), 2, (985, 640), flip=True)
    return img


def pause_screen():
    c = backdrop([(130, 150), (510, 150)], darkness=0.35)
    img = c.image(2)
    _title(img, "Paused", 115, 110, GOLD_TEXT)
    _text(img, (640, 430), "Press Escape to return to the dungeon", 30, fill=(220, 206, 176, 255), face=ui.TEXT_FONT_ITALIC)
    _shadow(img, 640, 652, 40, 10)
    _paste_scaled(img, characters.tamblo("idle", 2).image(2), 2, (640, 660))
    return img


def game_over_screen():
    c = backdrop([(110, 140), (530, 140)], tint=((90, 0, 0, 255), 0.22), darkness=0.3)
    img = c.image(2)
    _title(img, "Game Over", 90, 112, (232, 64, 48, 255), stroke=(30, 0, 0, 255))
    _text(img, (640, 395), "Tamblo has fallen, and the save of this run is lost.", 30, fill=(230, 200, 180, 255), face=ui.TEXT_FONT_ITALIC)
    # a grave with Tamblo's spirit rising above it
    grave = Canvas(24, 28)
    stone = ramp("#1a1820", "#34303e", "#4e4858", "#6a6476", "#8a8496")
    grave.shade(rect(3, 8, 20, 26) | ellipse(12, 9, 8.6, 8), stone)
    for x, y in rect(9, 10, 14, 11) | rect(11, 7, 12, 17):
        grave.put(x, y, stone[0])
    grave.shade(rect(0, 25, 23, 27), ramp("#1a120c", "#2e2014", "#44301c", "#5a4026"))
    grave.outline()
    _paste_scaled(img, grave.image(1), 6, (640, 690))
    _paste_scaled(img, characters.tamblo("ghost", 0).image(2), 2, (640, 540))
    return img


def level_complete_screen():
    c = backdrop([(110, 150), (530, 150)], tint=((120, 90, 20, 255), 0.1))
    img = c.image(2)
    _title(img, "Level complete!", 150, 118, GOLD_TEXT)
    # The game writes "Your progress is saved." below this line, only when the save went through.
    _text(img, (640, 460), "Koning Morvek Dral is beaten - for now.", 30, fill=(240, 224, 190, 255), face=ui.TEXT_FONT_ITALIC)
    _shadow(img, 560, 652, 40, 10)
    _paste_scaled(img, characters.tamblo("walk", 1).image(2), 2, (560, 660))
    crown = characters.king("idle", 0).image(1).crop((12, 0, 29, 12))
    _paste_scaled(img, crown, 3, (720, 660))
    for i in range(12):
        a = i * 0.52
        x = 640 + math.cos(a) * (170 + 40 * hash01(i, 1)) * 1.6
        y = 600 + math.sin(a) * 60
        ImageDraw.Draw(img).rectangle((x, y, x + 3, y + 3), fill=(255, 226, 120, 255))
    return img


def death_overlay():
    """Darkens the dying room toward a blood-red rim; the game writes its label on top."""
    img = Image.new("RGBA", (1280, 720))
    px = []
    for y in range(0, 720, 2):
        row = []
        for x in range(0, 1280, 2):
            d = math.hypot((x - 640) / 640.0, (y - 360) / 360.0)
            alpha = 150 + min(90, int(max(0.0, d - 0.3) * 120))
            red = int(40 * min(1.0, d))
            row.append((red, 0, 0, alpha))
        px.append(row)
    small = Image.new("RGBA", (640, 360))
    small.putdata([c for row in px for c in row])
    img = small.resize((1280, 720), Image.NEAREST)
    return img


def menu_pictures():
    return {
        "assets/menu/mainmenu.png": main_menu(),
        "assets/menu/helpscene.png": help_screen(),
        "assets/menu/creditsscene.png": credits_screen(),
        "assets/menu/pausescene.png": pause_screen(),
        "assets/menu/gameoverscene.png": game_over_screen(),
        "assets/menu/levelcompletescene.png": level_complete_screen(),
        "assets/menu/deathoverlay.png": death_overlay(),
    }
