"""The three visual themes: one palette each, and the patterns their rooms are built from."""
from pixelart import ramp, rgb

THEMES = {
    # Blue-grey slate dungeon with squared flagstones and dressed blocks.
    "default": {
        "floor_style": "flagstones",
        "wall_style": "blocks",
        "floor": ramp("#15131c", "#221f2c", "#2e2a3a", "#3b3649", "#494358", "#585168", "#6a637a"),
        "floor_alt": ramp("#15131c", "#24202b", "#312b38", "#3f3746", "#4c4354", "#5b5163", "#6c6274"),
        "wall": ramp("#0f0d14", "#1e1b27", "#2b2736", "#3a3447", "#4a4358", "#5b536a", "#6e667e", "#857c95"),
        "mortar": rgb("#110f17"),
        "void": rgb("#0b0a10"),
        "accent": ramp("#1f3a44", "#2d5563", "#3f7383", "#5a96a4"),  # puddles
        "wood": ramp("#2a1a12", "#402819", "#5a3922", "#764d2e", "#93653c"),
        "metal": ramp("#1c1e26", "#363a46", "#565c6c", "#8890a0", "#c2c8d4"),
        "glyph": rgb("#6fc0d8"),
        "door_wood": ramp("#261710", "#3d2516", "#56361f", "#70482a", "#8b5d37"),
    },
    # Lilac marble crypt: chequered slabs, small bricks, bone and a green grave-light.
    "crypt": {
        "floor_style": "slabs",
        "wall_style": "bricks",
        "floor": ramp("#141017", "#211a25", "#2d2433", "#3a2f41", "#483b50", "#574961", "#685974"),
        "floor_alt": ramp("#17141a", "#29242c", "#39323b", "#4a424b", "#5c535b", "#6f666c", "#847a7f"),
        "wall": ramp("#0e0b10", "#1b151e", "#28202c", "#362b3b", "#45384b", "#55465b", "#67576d", "#7d6c82"),
        "mortar": rgb("#0f0b11"),
        "void": rgb("#09070b"),
        "accent": ramp("#1b3a2a", "#27573b", "#3a7c52", "#5fb070"),  # grave moss and glow
        "wood": ramp("#1e1418", "#2f1f25", "#432d33", "#5a3e43", "#715156"),
        "metal": ramp("#1d1a20", "#3a3540", "#5d5765", "#8d8696", "#c9c2cf"),
        "glyph": rgb("#7fe0a0"),
        "door_wood": ramp("#1c1217", "#2d1d23", "#412a31", "#573a41", "#6e4c52"),
        "bone": ramp("#5a5246", "#857b69", "#b3a88f", "#dcd2b8"),
    },
    # Ochre cavern: rounded cobbles, rough rock walls, moss and mushrooms.
    "cavern": {
        "floor_style": "cobbles",
        "wall_style": "rock",
        "floor": ramp("#150f0b", "#231911", "#322419", "#423022", "#533d2c", "#654b37", "#795b43"),
        "floor_alt": ramp("#15100b", "#261b12", "#362719", "#463421", "#58422a", "#6b5134", "#80623f"),
        "wall": ramp("#0e0a07", "#1b140e", "#281e15", "#36291c", "#463524", "#57432d", "#6a5237", "#806443"),
        "mortar": rgb("#0d0906"),
        "void": rgb("#080605"),
        "accent": ramp("#1e2c12", "#2f4419", "#44611f", "#62852b"),  # moss
        "wood": ramp("#241710", "#3a2617", "#533720", "#6d4a2a", "#8a5f36"),
        "metal": ramp("#211c18", "#3d352e", "#615649", "#918270", "#c8b9a2"),
        "glyph": rgb("#f0a040"),
        "door_wood": ramp("#22150d", "#372213", "#4f321c", "#684426", "#835731"),
    },
}

THEME_NAMES = ["default", "crypt", "cavern"]
