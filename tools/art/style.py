"""The game's one style: flat fills, a dark outline of the object's own hue,
a lighter belly or face, round joints. Outline widths are in world units."""

OUTLINE = 2.2  # characters and small props
OUTLINE_BIG = 3.0  # tiles, machines, HUD panels

WHITE = "#ffffff"
INK = "#1f2430"  # the darkest line, for eyes and text plates

# The three characters: their hues are used everywhere they are shown
# (the selector wheel, the minimap, the skill buttons).
TUXA = {"body": "#8ed8f8", "shade": "#5bb6e3", "line": "#1d3b57", "belly": "#effaff", "accent": "#ff9fba"}
DRUV = {"body": "#f2694c", "shade": "#c84a33", "line": "#4a1610", "belly": "#ffd3bd", "accent": "#ffe39a", "boot": "#3d2b2b"}
QUB = {"body": "#74c84a", "shade": "#509f35", "line": "#1d4514", "belly": "#dcf5ac", "accent": "#3b8a28", "mouth": "#7a1f2b", "tongue": "#f0707a"}

# HUD and menus.
HUD = {
    "panel": "#2f3850", "panel_line": "#151a26", "panel_light": "#46527a",
    "button": "#ffd45c", "button_shade": "#e0a52c", "button_line": "#5a3b0a",
    "off": "#9aa0ad", "off_shade": "#767c88", "off_line": "#3d414a",
    "icon": "#3a2a10", "good": "#5fd16b", "bad": "#ef5a5a", "sugar": "#fff4f8",
}

# The three worlds.
LAB = {
    "wall": "#dfe7ee", "wall_dark": "#c2cdd8", "tile_line": "#9fb0c0",
    "floor": "#8aa0b4", "floor_top": "#b7c9d9", "floor_line": "#3d4e60",
    "metal": "#a9b6c3", "metal_dark": "#6f7f90", "metal_line": "#33404e",
    "glass": "#bfeaff", "accent": "#38c6c0", "warn": "#ffcc33", "warn_dark": "#2b2b2b",
    "sky": "#eaf4fb", "far": "#cddbe7", "mid": "#b3c6d6",
}
SEWER = {
    "wall": "#6f7d63", "wall_dark": "#56644c", "tile_line": "#3b4634",
    "floor": "#7d6f5a", "floor_top": "#a0927a", "floor_line": "#3a3023",
    "metal": "#8b8f86", "metal_dark": "#5e625a", "metal_line": "#2c2f29",
    "accent": "#d98f2b", "slime": "#8fcf4a", "water": "#4f9fb0",
    "sky": "#2e3a33", "far": "#3c4a40", "mid": "#4c5b4f",
}
AIRPORT = {
    "wall": "#f3efe6", "wall_dark": "#ddd6c8", "tile_line": "#b8ae9c",
    "floor": "#6f7c8c", "floor_top": "#9aa8b8", "floor_line": "#2e3845",
    "metal": "#c0c7cf", "metal_dark": "#86909b", "metal_line": "#3a424c",
    "accent": "#2f7fe0", "warn": "#ffb020", "glass": "#a8d8f5",
    "sky": "#9fd3f7", "far": "#cfe9fb", "mid": "#7fb6dc",
}

WOOD = {"fill": "#c98d4f", "shade": "#a56c35", "line": "#4f2f12", "light": "#e2b07a"}
WATER = {"fill": "#4fb4e6", "light": "#a8e2fb", "line": "#1f5f86", "foam": "#eaf8ff"}
CANDY = {  # kind: (main, light)
    "Lollypop": ("#ff5f8f", "#ffd1df"),
    "GummyBear": ("#ffb02e", "#ffe09a"),
    "Banana": ("#ffe14d", "#fff6b8"),
    "CupCake": ("#ff7ab8", "#fff0a8"),
    "Strawberry": ("#f0364f", "#ffd0d6"),
    "Cake": ("#b5763f", "#ffe8f0"),
}
