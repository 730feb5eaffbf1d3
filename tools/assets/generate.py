#!/usr/bin/python3
"""Draws every picture of Tamblo's Ossivar and writes the collider files, the asset manifest and
one contact sheet per theme.

Run from anywhere with Debian's Python (it needs python3-pil):  /usr/bin/python3 tools/assets/generate.py
The output is committed; running the generator again reproduces it byte for byte.
"""
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import items  # noqa: E402
import menus  # noqa: E402
import room  # noqa: E402
import ui  # noqa: E402
from themes import THEME_NAMES, THEMES  # noqa: E402

SPRITES = "assets/sprites"

# One record each: shape, size, trigger flag, offsets, feedback flag. Each covers the body as
# drawn in the picture named beside it (pictures are centred on the object's position), which
# the game draws at the given scale.
COLLIDERS = {
    "enemies/knight.collider": ("box;20;36;false;0;8;true", "enemies/knight_f_idle_anim_f0.png", 1),
    "enemies/swampy.collider": ("circle;10;false;0;4;true", "enemies/swampy_idle_anim_f0.png", 1),
    "enemies/lizard.collider": ("box;20;34;false;0;9;true", "enemies/lizard_f_idle_anim_f0.png", 1),
    # The boss also carries a box over its legs and robe; this circle covers its face and stays
    # clear of where its upward arrow and its king bomb appear, 54 pixels above its position.
    "enemies/King.collider": ("circle;15;false;0;-22;true", "enemies/King_Idle_0.png", 3),
}

MUSIC = ["game", "boss", "mainmenu", "pause", "gameover", "victory"]
EFFECTS = ["button_click", "door", "melee_attack", "bow_attack", "staff_attack", "fireball",
           "explosion", "slime_move", "tamblo_hurt", "pressureplate"]
FONTS = ["assets/font/celtic_garamond.ttf", "assets/font/dungeonfont.ttf"]


def room_pictures(theme_name):
    theme = THEMES[theme_name]
    out = {
        "room/level_walls.png": room.wall_picture_cached(theme).image(2),
        "room/level_tiles.png": room.floor_picture(theme).image(2),
        "room/door-all-closed.png": room.door_picture(theme, False, False).image(2),
        "room/door-all-open.png": room.door_picture(theme, False, True).image(2),
        "room/bossdoor-all-closed.png": room.door_picture(theme, True, False).image(2),
        "room/bossdoor-all-open.png": room.door_picture(theme, True, True).image(2),
        "room/decorations/empty.png": room.gap_picture(theme, False).image(2),
        "room/decorations/empty_with_edge.png": room.gap_picture(theme, True).image(2),
        "room/decorations/crate.png": room.crate_picture(theme).image(2),
        "room/decorations/pressure_plate.png": room.pressure_plate_picture(theme).image(2),
    }
    for i, name in enumerate(("big_crack", "big_crack_alt", "big_crack_alt_2")):
        out["room/decorations/%s.png" % name] = room.big_crack(theme, i).image(2)
    for name in ("floor_2", "floor_3", "floor_5"):
        out["room/decorations/%s.png" % name] = room.small_decoration(theme, name, theme_name).image(2)
    for i in range(4):
        out["room/decorations/floor_spikes_anim_f%d.png" % i] = room.spikes_picture(theme, i).image(2)
    return out


def world_pictures():
    """Theme name to {path relative to the theme folder: picture}."""
    default = {}
    for source in (characters.character_frames(), items.item_pictures()):
        for path, (canvas, scale) in source.items():
            default[path] = canvas.image(scale)
    default.update(room_pictures("default"))
    themes = {"default": default}
    for name in THEME_NAMES[1:]:
        themes[name] = room_pictures(name)
        for path, (canvas, scale) in characters.themed_character_frames(name).items():
            themes[name][path] = canvas.image(scale)
    return themes


def fixed_pictures():
    out = menus.menu_pictures()
    buttons = {"play": "Play", "help": "Help", "credits": "Credits", "quit": "Quit", "continue": "Continue",
               "mainmenu": "Main menu", "restart": "Restart", "nextlevel": "Next level"}
    for key, label in buttons.items():
        out["assets/menu/%s_button.png" % key] = ui.button(label, (252, 62))
    out["assets/menu/back_button.png"] = ui.button("Back", (112, 51))
    out["assets/menu/saveslot.png"] = ui.save_slot()
    out["assets/hud/hud_bg.png"] = ui.hud_background()
    out["assets/bossbar/bossbar_bg.png"] = ui.boss_bar_background()
    out["assets/bossbar/bossbar_fg.png"] = ui.boss_bar_fill()
    out["assets/minimap/border.png"] = ui.minimap_border()
    out["assets/minimap/minimap_cleared.png"] = ui.minimap_room(True)
    out["assets/minimap/minimap_discovered.png"] = ui.minimap_room(False)
    out["assets/minimap/boss_icon.png"] = ui.boss_icon()
    out["assets/minimap/tamblo_icon.png"] = ui.tamblo_icon()
    return out


def save(path, img):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img.save(full, format="PNG", optimize=False, compress_level=9)


def write_text(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)


def write_manifest(themes, fixed):
    lines = [
        "# Every asset the game reads, written by tools/assets/generate.py.",
        "# image <path> <width> <height>  a picture and its size in pixels",
        "# themed <path>                 every theme folder must resolve it, itself or through \"default\"",
        "# collider <path> <picture> <scale>  a collider record that must lie inside that themed",
        "#                               picture drawn at that scale",
        "# music <path> / sound <path>   a WAV track or sound effect",
        "# font <path>                   a TrueType font copied in by the build",
    ]
    for theme in THEME_NAMES:
        for rel in sorted(themes[theme]):
            img = themes[theme][rel]
            lines.append("image %s/%s/%s %d %d" % (SPRITES, theme, rel, img.width, img.height))
    for path in sorted(fixed):
        lines.append("image %s %d %d" % (path, fixed[path].width, fixed[path].height))
    for rel in sorted(themes["default"]) + sorted(COLLIDERS):
        lines.append("themed %s" % rel)
    for rel in sorted(COLLIDERS):
        _, picture, scale = COLLIDERS[rel]
        lines.append("collider %s/default/%s %s %d" % (SPRITES, rel, picture, scale))
    for name in MUSIC:
        lines.append("music assets/music/%s.wav" % name)
    for name in EFFECTS:
        lines.append("sound assets/music/%s.wav" % name)
    for path in FONTS:
        lines.append("font %s" % path)
    write_text("tools/assets/manifest.txt", "\n".join(lines) + "\n")


def natural_key(path):
    """Sorts frame numbers as numbers: magic_2 before magic_10."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", path)]


def contact_sheet(theme, themes):
    """All sprites of one theme at 2x (the walls and floor as a room at 1x), grouped by folder."""
    resolved = dict(themes["default"])
    resolved.update(themes[theme])
    label_font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13)
    head_font = ImageFont.truetype(ui.DISPLAY_FONT, 34)
    width = 1900
    preview = room_preview(resolved)
    groups = {}
    for rel in sorted(resolved, key=natural_key):
        if rel in ("room/level_walls.png", "room/level_tiles.png"):
            continue
        groups.setdefault(os.path.dirname(rel) or ".", []).append(rel)
    placements, y = [], preview.height + 70
    for group, rels in groups.items():
        placements.append(("head", group, 20, y))
        y += 44
        x, row_h = 20, 0
        for rel in rels:
            img = resolved[rel]
            w, h = img.width * 2, img.height * 2
            cell_w = max(w, int(label_font.getlength(os.path.basename(rel)[:-4])) + 4)
            if x + cell_w > width - 20:
                x, y = 20, y + row_h + 28
                row_h = 0
            placements.append(("img", rel, x + (cell_w - w) // 2, y))
            placements.append(("label", os.path.basename(rel)[:-4], x, y + h + 2))
            x += cell_w + 14
            row_h = max(row_h, h)
        y += row_h + 40
    sheet = Image.new("RGBA", (width, y + 10), (44, 42, 52, 255))
    d = ImageDraw.Draw(sheet)
    d.text((20, 14), "Tamblo's Ossivar - theme \"%s\"" % theme, font=head_font, fill=(248, 214, 110, 255))
    d.text((20, 58), "room: walls, floor, doors and decorations together at 1x; everything below at 2x",
           font=label_font, fill=(200, 196, 210, 255))
    sheet.alpha_composite(preview, (20, 80))
    for kind, what, x, yy in placements:
        if kind == "head":
            d.text((x, yy), what + "/", font=head_font, fill=(230, 220, 200, 255))
        elif kind == "img":
            img = resolved[what]
            sheet.alpha_composite(img.resize((img.width * 2, img.height * 2), Image.NEAREST), (x, yy))
        else:
            d.text((x, yy), what, font=label_font, fill=(190, 186, 200, 255))
    save("tools/assets/contact_%s.png" % theme, sheet.convert("RGB"))


def room_preview(pictures):
    """A furnished room as the game lays it out: walls, floor, four doors and some floor detail."""
    img = Image.new("RGBA", (704, 704), (33, 33, 33, 255))
    img.alpha_composite(pictures["room/level_walls.png"])
    img.alpha_composite(pictures["room/level_tiles.png"], (96, 96))
    doors = ["room/door-all-closed.png", "room/door-all-open.png", "room/bossdoor-all-closed.png", "room/bossdoor-all-open.png"]
    for i, (rel, pos) in enumerate(zip(doors, ((304, 0), (608, 304), (304, 608), (0, 304)))):
        img.alpha_composite(pictures[rel].rotate(-90 * i), pos)

    def put(rel, cx, cy):
        p = pictures[rel]
        img.alpha_composite(p, (int(cx - p.width / 2), int(cy - p.height / 2)))
    # tile centres are 32 * n + 16 from the room's corner; the numbers below are in tiles
    for rel, tx, ty in (("room/decorations/big_crack.png", 4, 4), ("room/decorations/big_crack_alt.png", 12, 5),
                        ("room/decorations/big_crack_alt_2.png", 5, 12), ("room/decorations/floor_2.png", 9.5, 3.5),
                        ("room/decorations/floor_3.png", 13.5, 11.5), ("room/decorations/floor_5.png", 2.5, 8.5)):
        put(rel, 96 + tx * 32, 96 + ty * 32)
    for column in (6.5, 9.5):
        for row in range(3):
            gap = "room/decorations/empty_with_edge.png" if row == 0 else "room/decorations/empty.png"
            put(gap, 96 + column * 32, 96 + (row + 0.5) * 32)
    for i in range(2):
        for j in range(3):
            put("room/decorations/floor_spikes_anim_f%d.png" % (3 if j < 2 else 1), 96 + (7.5 + i) * 32, 96 + (j + 0.5) * 32)
    put("room/decorations/pressure_plate.png", 96 + 13.5 * 32, 96 + 2.5 * 32)
    for i in range(3):
        put("room/decorations/crate.png", 352 + i * 32, 352 - 96)
    put("tamblo/tamblo_idle_0.png", 352, 420)
    put("weapons/rusty_knife.png", 352 + 18, 430)
    put("enemies/swampy_idle_anim_f0.png", 250, 470)
    put("enemies/knight_f_idle_anim_f0.png", 470, 480)
    put("weapons/Knight_sword.png", 470 + 18, 481)
    put("enemies/lizard_f_idle_anim_f0.png", 540, 400)
    put("potions/flask_big_red.png", 176, 560)
    put("weapons/sword.png", 560, 560)
    return img


def main():
    themes = world_pictures()
    fixed = fixed_pictures()
    for theme, pictures in themes.items():
        for rel, img in pictures.items():
            save("%s/%s/%s" % (SPRITES, theme, rel), img)
    for path, img in fixed.items():
        save(path, img)
    for rel, (record, _, _) in COLLIDERS.items():
        write_text("%s/default/%s" % (SPRITES, rel), record + "\n")
    write_manifest(themes, fixed)
    for theme in THEME_NAMES:
        contact_sheet(theme, themes)


if __name__ == "__main__":
    main()
