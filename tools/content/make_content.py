#!/usr/bin/env python3
"""Writes the game's data assets (JSON) and the few pictures they need (PNG) into content/.

The content is authored here, in code, so it stays reviewable and consistent: run this script after a change
and commit what it writes. Only the standard library is used.
"""
import random
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def write_json(path, data):
    file = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


# --- pictures --------------------------------------------------------------------------------------------

def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats in 0..1, y = 0 at the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            raw += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    file = os.path.join(ROOT, path + ".png")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "wb") as f:
        f.write(png)


def coverage(distance):
    """Anti-aliased coverage of a shape edge at a signed distance (negative inside), one pixel wide."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box_distance(px, py, cx, cy, half, radius):
    qx = abs(px - cx) - (half - radius)
    qy = abs(py - cy) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def overlay_tile(path, base):
    """The flat picture a block shows in Timed play: a rounded tile with a soft top-lit gradient and a rim."""
    size = 128
    light = mix(base, (1, 1, 1), 0.28)
    dark = mix(base, (0, 0, 0), 0.22)

    def pixel(x, y):
        d = rounded_box_distance(x, y, size / 2, size / 2, size / 2 - 2, 20)
        a = coverage(d)
        if a <= 0:
            return (0, 0, 0, 0)
        t = y / size
        c = mix(light, dark, t)
        rim = coverage(-d - 7)  # inside the rim
        c = mix(mix(base, (1, 1, 1), 0.45), c, rim)  # a thin light rim
        gloss = max(0.0, 1 - ((x - size * 0.35) ** 2 + (y - size * 0.28) ** 2) / (size * 0.3) ** 2) * 0.18
        c = mix(c, (1, 1, 1), gloss)
        return (*c, a)

    write_png(path, size, size, pixel)


def polygon_distance(x, y, points):
    """Signed distance to a closed polygon (negative inside), by its edges and an even-odd inside test."""
    best = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        best = min(best, math.hypot(x - (ax + ex * t), y - (ay + ey * t)))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -best if inside else best


def star_points(cx, cy, outer, inner, points=5):
    out = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / points
        out.append((cx + math.sin(a) * r, cy - math.cos(a) * r))
    return out


def star_distance(x, y, cx, cy, outer, inner, points=5):
    return polygon_distance(x, y, star_points(cx, cy, outer, inner, points))


def heart_distance(x, y, cx, cy, s):
    # Two circles and a point, unioned: reads as a heart at icon sizes.
    u, v = (x - cx) / s, (y - cy) / s
    d1 = math.hypot(u + 0.5, v + 0.25) - 0.55
    d2 = math.hypot(u - 0.5, v + 0.25) - 0.55
    # the lower triangle
    tri = max(abs(u) * 0.78 + (v - 0.95) * 0.62, -(v + 0.05))
    return min(d1, d2, tri) * s


def gem_points(cx, cy, s):
    # A cut gem seen from the side: a flat table, a crown with bevelled shoulders, a pointed pavilion.
    return [(cx - s * 0.45, cy - s * 0.62), (cx + s * 0.45, cy - s * 0.62), (cx + s * 0.95, cy - s * 0.12),
            (cx, cy + s * 0.9), (cx - s * 0.95, cy - s * 0.12)]


def gem_distance(x, y, cx, cy, s):
    return polygon_distance(x, y, gem_points(cx, cy, s))


def icon(path, color, distance_fn, size=96, facets=0):
    base = hex_rgb(color)
    light = mix(base, (1, 1, 1), 0.45)
    dark = mix(base, (0, 0, 0), 0.25)

    def pixel(x, y):
        d = distance_fn(x, y)
        a = coverage(d)
        outline = coverage(d - 3.0)  # a soft dark outline just outside
        if a <= 0 and outline <= 0:
            return (0, 0, 0, 0)
        c = mix(light, dark, y / size)
        if facets and y < facets:
            c = mix(c, (1, 1, 1), 0.25)  # the crown catches the light
        if a <= 0:
            return (*mix(base, (0, 0, 0), 0.55), outline * 0.9)
        return (*c, max(a, outline * 0.9))

    write_png(path, size, size, pixel)


# --- block skins -----------------------------------------------------------------------------------------

def skins():
    """The patterns a block skin lays over every block, white and translucent so the block's colour shows:
    skin 0 is the plain block (no picture), 1 a cut gem, 2 diagonal stripes, 3 nested rings."""
    size = 128
    c = size / 2

    def gem(x, y):
        d = abs(x - c) + abs(y - c)  # a diamond
        outer = coverage(d - 46)
        if outer <= 0:
            return (1, 1, 1, 0)
        # Four facets lit differently, with a brighter table in the middle.
        lit = 0.55 if (x < c) == (y < c) else 0.3
        if d < 22:
            lit = 0.7
        edge = coverage(abs(d - 46) - 1.5) * 0.35
        return (1, 1, 1, max(outer * lit, edge))

    def stripes(x, y):
        band = ((x + y) / 22.0) % 2.0
        inside = coverage(rounded_box_distance(x, y, c, c, c - 6, 16))
        a = 0.42 if band < 1.0 else 0.0
        return (1, 1, 1, a * inside)

    def rings(x, y):
        r = math.hypot(x - c, y - c)
        a = 0.0
        for radius, alpha in ((44, 0.5), (28, 0.45), (10, 0.6)):
            a = max(a, coverage(abs(r - radius) - 4) * alpha)
        return (1, 1, 1, a)

    for number, pixel in ((1, gem), (2, stripes), (3, rings)):
        write_png(f"Sprites/Skins/Skin {number}", size, size, pixel)


# --- item kinds ------------------------------------------------------------------------------------------

# Base kind first: a neutral slate block for bonus blocks, the loss fill and developer moves.
PALETTE = [
    ("#8D99AE", "Slate"),
    ("#FF5A5F", "Coral"),
    ("#FFB400", "Amber"),
    ("#7BD389", "Mint"),
    ("#2EC4B6", "Teal"),
    ("#3A86FF", "Azure"),
    ("#8F5BFF", "Violet"),
    ("#FF5DA2", "Rose"),
]


def shade(rgb, t):
    """t > 0 lightens towards white, t < 0 darkens towards black; returns #RRGGBBAA."""
    c = mix(rgb, (1, 1, 1), t) if t >= 0 else mix(rgb, (0, 0, 0), -t)
    return "#" + "".join(f"{int(round(v * 255)):02X}" for v in c) + "FF"


def items():
    for index, (color, label) in enumerate(PALETTE):
        rgb = hex_rgb(color)
        sprite = f"Sprites/Items/Overlay {index}"
        overlay_tile(sprite, rgb)
        write_json(f"Items/ItemTemplate {index}", {
            "backgroundColor": shade(rgb, -0.45),
            "underlayColor": shade(rgb, -0.25),
            "bottomColor": shade(rgb, -0.30),
            "topColor": shade(rgb, 0.30),
            "leftColor": shade(rgb, 0.12),
            "rightColor": shade(rgb, -0.15),
            "overlayColor": shade(rgb, 0.0),
            "customItemTemplate": "",
            "overlaySprite": sprite,
            "isTower": False,
            "template": "Item",
            "label": label,
        })


# --- bonuses and targets ---------------------------------------------------------------------------------

BONUSES = [
    ("Star", "#FFD23F", lambda x, y: star_distance(x, y, 48, 50, 42, 19)),
    ("Heart", "#FF4D6D", lambda x, y: heart_distance(x, y, 48, 40, 34)),
    ("Gem", "#4CC9F0", lambda x, y: gem_distance(x, y, 48, 52, 40)),
]


def bonuses_and_targets():
    write_json("Targets/Score", {"$type": "ScoreTargetScriptable", "bonusItem": None, "descending": True})
    for name, color, fn in BONUSES:
        icon(f"Sprites/Bonus/{name}", color, fn, facets=36 if name == "Gem" else 0)
        write_json(f"Bonus/{name}", {"sprite": f"Sprites/Bonus/{name}", "template": "Bonus"})
        write_json(f"Targets/{name}", {"$type": "BonusItemTargetScriptable", "bonusItem": f"Bonus/{name}",
                                       "descending": True})


def level_types():
    # The popup templates each Adventure level type opens (built in Scripts/Popups/LevelPopupPrefabs).
    score_popups = {"prePlayPopup": "PrePlayScore", "preFailedPopup": "PreFailed", "failedPopup": "FailedScore",
                    "preWinPopup": "PreWinScore", "winPopup": "WinScore"}
    bonus_popups = {"prePlayPopup": "PrePlay", "preFailedPopup": "PreFailed", "failedPopup": "FailedTargets",
                    "preWinPopup": "PreWinBonus", "winPopup": "Win"}
    for name in ("Adventure", "Classic", "Timed"):
        write_json(f"LevelStateHandlers/{name}LevelStateHandler", {"$type": f"{name}LevelStateHandler"})
    adventure = "LevelStateHandlers/AdventureLevelStateHandler"
    write_json("LevelTypes/Score", {"elevelType": "Score", "targets": ["Targets/Score"], **score_popups,
                                    "selectable": True, "singleColorMode": True, "stateHandler": adventure})
    write_json("LevelTypes/CollectItems", {"elevelType": "CollectItems",
                                           "targets": ["Targets/Star", "Targets/Heart", "Targets/Gem"], **bonus_popups,
                                           "selectable": True, "singleColorMode": False,
                                           "stateHandler": adventure})
    for name in ("Classic", "Timed"):
        write_json(f"LevelTypes/{name}", {"elevelType": "Classic", "targets": [], "prePlayPopup": "",
                                          "preFailedPopup": "PreFailed", "failedPopup": f"Failed{name}",
                                          "preWinPopup": "", "winPopup": "", "selectable": False,
                                          "singleColorMode": False,
                                          "stateHandler": f"LevelStateHandlers/{name}LevelStateHandler"})


# --- piece layouts ---------------------------------------------------------------------------------------

def grid(*rows):
    cells = [[c == "#" for c in r.ljust(5, ".")] for r in rows]
    while len(cells) < 5:
        cells.append([False] * 5)
    return cells


def rotate(cells):
    """90 degrees clockwise, then moved back to the top-left corner."""
    rot = [[cells[4 - x][y] for x in range(5)] for y in range(5)]
    while not any(rot[0]):
        rot = rot[1:] + [[False] * 5]
    while not any(r[0] for r in rot):
        rot = [r[1:] + [False] for r in rot]
    return rot


def orientations(cells, count):
    out = [cells]
    for _ in range(count - 1):
        out.append(rotate(out[-1]))
    return out


# name, layout, chance, scoreForSpawn, spawnFromLevel, orientations
SHAPES = [
    ("Dot", grid("#"), 0.6, 0, 1, 1),
    ("Line2", grid("##"), 1.0, 0, 1, 2),
    ("Line3", grid("###"), 1.0, 0, 1, 2),
    ("Line4", grid("####"), 0.8, 60, 2, 2),
    ("Line5", grid("#####"), 0.5, 200, 4, 2),
    ("Square2", grid("##", "##"), 1.0, 0, 1, 1),
    ("Square3", grid("###", "###", "###"), 0.35, 300, 5, 1),
    ("Rect2x3", grid("###", "###"), 0.6, 120, 3, 2),
    ("Corner3", grid("##", "#."), 1.0, 0, 1, 4),
    ("L4", grid("#.", "#.", "##"), 0.8, 60, 2, 4),
    ("J4", grid(".#", ".#", "##"), 0.8, 60, 2, 4),
    ("L5", grid("#..", "#..", "###"), 0.5, 250, 4, 4),
    ("T4", grid("###", ".#."), 0.7, 100, 3, 4),
    ("S4", grid(".##", "##."), 0.6, 150, 3, 2),
    ("Z4", grid("##.", ".##"), 0.6, 150, 3, 2),
]


def shapes():
    for name, cells, chance, score, level, count in SHAPES:
        for index, layout in enumerate(orientations(cells, count)):
            suffix = "" if count == 1 else f" {index}"
            write_json(f"Shapes/{name}{suffix}", {
                "rows": [{"cells": row} for row in layout],
                "scoreForSpawn": score,
                "chanceForSpawn": chance,
                "spawnFromLevel": level,
            })


# --- levels ----------------------------------------------------------------------------------------------

def board(rows, columns, art):
    """art: one string per row. '.' empty, '1'..'7' an item kind, 'a'..'g' that kind carrying a bonus,
    '#' a disabled cell, '~' a highlighted empty cell, '*' a bonus on an empty cell."""
    level_rows = []
    for r in range(rows):
        line = art[r] if r < len(art) else ""
        line = line.ljust(columns, ".")
        cells, bonus, disabled, highlighted = [], [], [], []
        for ch in line[:columns]:
            kind = None
            if ch.isdigit():
                kind = int(ch)
            elif "a" <= ch <= "g":
                kind = ord(ch) - ord("a") + 1
            cells.append(f"Items/ItemTemplate {kind}" if kind is not None else None)
            bonus.append(("a" <= ch <= "g") or ch == "*")
            disabled.append(ch == "#")
            highlighted.append(ch == "~")
        level_rows.append({"cells": cells, "bonusItems": bonus, "disabled": disabled, "highlighted": highlighted})
    return level_rows


def level(path, rows, columns, art, level_type, targets, timer=0):
    write_json(path, {
        "rows": rows,
        "columns": columns,
        "levelRows": board(rows, columns, art),
        "levelType": level_type,
        "enableTimer": timer > 0,
        "timerDuration": timer if timer > 0 else 120,
        "bonusItemColors": {},
        "targetInstance": [{"targetScriptable": t, "amount": a, "totalAmount": a} for t, a in targets],
        "emptyCellPercentage": 10,
    })



def more_levels(S, C):
    """Levels 31 to 60 in blocks of five: each block opens with a resting level, rises to a milestone, and
    the next block starts a little above the last one's rest; boards grow from 8 to 10 a side."""
    kinds = ["Targets/Star", "Targets/Heart", "Targets/Gem"]
    for n in range(31, 61):
        k = n - 30
        step = (k - 1) % 5
        block = (k - 1) // 5
        rng = random.Random(n)
        side = 8 if k <= 10 else 9 if k <= 20 else 10
        hardness = block + step * 0.4 - (0.6 if step == 0 else 0)
        collect = k % 2 == 0
        filled_rows = 2 + min(3, int(max(0, hardness) / 2))
        art = [""] * side
        for r in range(side - filled_rows, side):
            color = str(1 + (n + r) % 7)
            row = [color] * side
            for gap in rng.sample(range(side), 2 + rng.randrange(2)):
                row[gap] = "."
            art[r] = "".join(row)
        if hardness >= 2:
            wall = rng.randrange(1, side // 2)
            top = list("." * side)
            top[wall] = top[side - 1 - wall] = "#"
            art[side - filled_rows - 2] = "".join(top)
        timer = 0
        if collect:
            wanted = kinds[:1 + k % 3]
            total = 3 + int(hardness)
            targets = [(t, max(1, total // len(wanted))) for t in wanted]
            # Some of the wanted bonuses start on the board, on blocks of the lower rows.
            cells = [(r, c) for r in range(side - filled_rows, side) for c in range(side) if art[r][c].isdigit()]
            for r, c in rng.sample(cells, min(len(cells), total // 2 + 1)):
                row = list(art[r])
                row[c] = chr(ord("a") + int(row[c]) - 1)
                art[r] = "".join(row)
            level_type = C
        else:
            goal = int((500 + 45 * k) * (0.75 if step == 0 else 1.15 if step == 4 else 1.0)) // 50 * 50
            targets = [("Targets/Score", goal)]
            level_type = S
            # Milestones run against the clock: about 1.6 seconds of it for every 5 points.
            if step == 4:
                timer = int(goal / 5 * 1.6) // 10 * 10
        level(f"Levels/Level_{n}", side, side, art, level_type, targets, timer=timer)

def levels():
    level("Misc/ClassicLevel", 8, 8, [], "LevelTypes/Classic", [])
    level("Misc/TimeLevel", 8, 8, [], "LevelTypes/Timed", [])
    S, C = "LevelTypes/Score", "LevelTypes/CollectItems"
    level("Levels/Level_1", 8, 8, ["", "", "", "", "", "", "11.11111", "111.1111"], S, [("Targets/Score", 100)])
    level("Levels/Level_2", 8, 8, ["", "", "", "", "", "2......2", "22....22", "222..222"], S,
          [("Targets/Score", 200)])
    level("Levels/Level_3", 8, 8, ["", "", "", "..~~~~..", "", "3a3..3a3", "33333.33", "3333.333"], C,
          [("Targets/Star", 2)])
    level("Levels/Level_4", 8, 8, ["#......#", "", "", "", "", "", "", "#......#"], S, [("Targets/Score", 400)])
    level("Levels/Level_5", 8, 8, ["", "", "", "", "4b44.44b", "44.444.4", "4444b.44", "44.44444"], C,
          [("Targets/Heart", 3)])
    level("Levels/Level_6", 7, 7, ["", "", "", "...#...", "", "5.....5", "55...55"], S, [("Targets/Score", 500)],
          timer=150)
    level("Levels/Level_7", 8, 8, ["", "", "", "a......c", "6......6", "66.66.66", "6c66a666", "666.6666"], C,
          [("Targets/Star", 2), ("Targets/Gem", 2)])
    level("Levels/Level_8", 9, 9, ["##.....##", "#.......#", "", "", "....~....", "", "", "#.......#", "##.....##"],
          S, [("Targets/Score", 700)])
    level("Levels/Level_9", 8, 8, ["", "", "..#..#..", "", "", "7b7..7c7", "77a77.77", "777.7777"], C,
          [("Targets/Heart", 1), ("Targets/Gem", 1), ("Targets/Star", 1)], timer=180)
    level("Levels/Level_10", 10, 10, ["", "", "", "", "....##....", "....##....", "", "1........2",
                                      "13.4..5.62", "1234.56.72"], S, [("Targets/Score", 1000)])
    # From 11 on the boards grow, walls of switched-off cells close lines, more blocks start on the board and
    # countdowns get shorter; every fifth level is a milestone a little harder than its neighbours.
    level("Levels/Level_11", 8, 8, ["", "", "", "", "", "1......1", "11.11.11", "111..111"], S,
          [("Targets/Score", 600)])
    level("Levels/Level_12", 8, 8, ["", "..#..#..", "", "", "2a2..2a2", "22.22.22", "2222a.22", "22.22222"], C,
          [("Targets/Star", 3)])
    level("Levels/Level_13", 9, 9, ["#.......#", "", "", "", "", "", "3.......3", "33.3.3.33", "#33.3.33#"],
          S, [("Targets/Score", 800)])
    level("Levels/Level_14", 8, 8, ["", "", "", "b......c", "4......4", "44.44.44", "4b44c444", "444.4444"], C,
          [("Targets/Heart", 3), ("Targets/Gem", 2)])
    level("Levels/Level_15", 7, 7, ["", "", "", "", "5.....5", "55.5.55", "555.555"], S, [("Targets/Score", 400)],
          timer=120)
    level("Levels/Level_16", 8, 8, ["", "", "", "...##...", "...##...", "", "6......6", "66.66.66"], S,
          [("Targets/Score", 900)])
    level("Levels/Level_17", 8, 8, ["", "", "", "a..77..c", "7..77..7", "77.77.77", "7a77c777", "777.7777"], C,
          [("Targets/Star", 3), ("Targets/Gem", 3)])
    level("Levels/Level_18", 10, 10, ["", "", "....##....", "", "", "", "1........1", "11..11..11", "111.11.111",
                                      "1111..1111"], S, [("Targets/Score", 1100)])
    level("Levels/Level_19", 8, 8, ["", "", "", "", "2......2", "2b2..2b2", "22.2b.22", "2b22.222"], C,
          [("Targets/Heart", 4)], timer=150)
    level("Levels/Level_20", 9, 9, ["", "", "", "....#....", "...#.#...", "....#....", "3.......3", "33.333.33",
                                    "333.3.333"], S, [("Targets/Score", 1200)], timer=330)
    level("Levels/Level_21", 8, 8, ["", "", "", "a......b", "4c....c4", "44.44.44", "4b44a444", "444.4444"], C,
          [("Targets/Star", 2), ("Targets/Heart", 2), ("Targets/Gem", 2)])
    level("Levels/Level_22", 7, 7, ["#.....#", "", "", "", "5.....5", "55.5.55", "#55.55#"], S,
          [("Targets/Score", 600)], timer=150)
    level("Levels/Level_23", 8, 8, ["", "#......#", "", "6......6", "66....66", "666..666", "66.66.66", "6666.666"], S,
          [("Targets/Score", 1300)])
    level("Levels/Level_24", 10, 10, ["", "", "", "", "", "c........c", "77......77", "7c7.77.7c7",
                                      "777c77c777", "77.7777.77"], C, [("Targets/Gem", 5)])
    level("Levels/Level_25", 9, 9, ["", "", "....#....", "", "", "1.......1", "11.1.1.11", "111.1.111", "1111.1111"],
          S, [("Targets/Score", 1000)], timer=280)
    level("Levels/Level_26", 8, 8, ["#......#", "", "", "a......a", "2b....b2", "22.22.22", "2a22.222",
                                    "#22.222#"], C, [("Targets/Star", 4), ("Targets/Heart", 2)])
    level("Levels/Level_27", 10, 10, ["", "", "..#....#..", "", "", "", "", "3........3", "33.3..3.33",
                                      "333.33.333"], S, [("Targets/Score", 1600)])
    level("Levels/Level_28", 8, 8, ["", "", "", "a..44..b", "4c.44.c4", "44.44.44", "4b44a444", "4444.a44"], C,
          [("Targets/Star", 3), ("Targets/Heart", 2), ("Targets/Gem", 2)], timer=180)
    level("Levels/Level_29", 9, 9, ["", "", "", "", "5.......5", "55..5..55", "555.5.555", "55.555.55",
                                    "5555.5555"], S, [("Targets/Score", 1400)], timer=420)
    level("Levels/Level_30", 10, 10, ["#........#", "", "", "", "a........c", "6b......b6", "66c.66.a66",
                                      "666.66.666", "6a66b.c666", "#66.66.66#"], C,
          [("Targets/Star", 4), ("Targets/Heart", 4), ("Targets/Gem", 4)], timer=300)
    more_levels(S, C)
    # The tutorial: each phase leaves one gap that only its piece fills, and filling it clears the line, so
    # every drop the tray allows teaches the move and no phase can be lost.
    X = "########"
    level("Tutorial/TutorialLevel_1", 8, 8, [X, X, X, X, "111.1111", X, X, X], "LevelTypes/Classic", [])
    level("Tutorial/TutorialLevel_2", 8, 8, ["####2###", "####2###", "####.###", "####.###", "####.###",
                                             "####2###", "####2###", "####2###"], "LevelTypes/Classic", [])
    level("Tutorial/TutorialLevel_3", 8, 8, [X, X, X, "333..333", "333..333", X, X, X], "LevelTypes/Classic", [])


# --- the level map ---------------------------------------------------------------------------------------

def circle_distance(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box_distance(x, y, cx, cy, hw, hh, radius=0.0):
    qx = abs(x - cx) - (hw - radius)
    qy = abs(y - cy) - (hh - radius)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius


def picture(path, width, height, layers):
    """layers: (distance_fn, colour #RRGGBB, alpha) back to front; each lit from the top, with a thin dark
    outline so the pictures read over the map's gradient."""
    prepared = [(fn, hex_rgb(color), alpha) for fn, color, alpha in layers]

    def pixel(x, y):
        out = (0.0, 0.0, 0.0)
        out_a = 0.0
        for fn, rgb, alpha in prepared:
            d = fn(x, y)
            edge = coverage(d - 2.0) * 0.5
            a = coverage(d)
            if edge <= 0 and a <= 0:
                continue
            c = mix(mix(rgb, (1, 1, 1), 0.18), mix(rgb, (0, 0, 0), 0.18), y / height)
            c = mix(mix(rgb, (0, 0, 0), 0.6), c, a / max(a, edge, 1e-6))
            layer_a = max(a, edge) * alpha
            out = mix(out, c, layer_a / max(layer_a + out_a * (1 - layer_a), 1e-6))
            out_a = layer_a + out_a * (1 - layer_a)
        return (*out, out_a)

    write_png(path, width, height, pixel)


def map_pictures():
    picture("Sprites/Map/Tree", 150, 190, [
        (lambda x, y: box_distance(x, y, 75, 160, 12, 30, 4), "#7A4E2D", 1),
        (lambda x, y: min(circle_distance(x, y, 75, 62, 50), circle_distance(x, y, 42, 100, 36),
                          circle_distance(x, y, 108, 100, 36)), "#3FA66B", 1),
        (lambda x, y: circle_distance(x, y, 60, 52, 16), "#6FD08F", 0.8),
    ])
    picture("Sprites/Map/Pine", 130, 200, [
        (lambda x, y: box_distance(x, y, 65, 178, 10, 20, 3), "#6B4226", 1),
        (lambda x, y: min(polygon_distance(x, y, [(65, 8), (112, 82), (18, 82)]),
                          polygon_distance(x, y, [(65, 46), (122, 130), (8, 130)]),
                          polygon_distance(x, y, [(65, 86), (126, 166), (4, 166)])), "#2F8F6B", 1),
    ])
    picture("Sprites/Map/Bush", 170, 110, [
        (lambda x, y: min(circle_distance(x, y, 50, 70, 38), circle_distance(x, y, 90, 56, 44),
                          circle_distance(x, y, 128, 72, 36)), "#4DB27A", 1),
        (lambda x, y: min(circle_distance(x, y, 70, 48, 8), circle_distance(x, y, 112, 60, 8),
                          circle_distance(x, y, 92, 84, 7)), "#FF7AA8", 1),
    ])
    picture("Sprites/Map/Rock", 150, 100, [
        (lambda x, y: polygon_distance(x, y, [(14, 92), (30, 40), (70, 14), (118, 30), (140, 92)]), "#8A8FB3", 1),
        (lambda x, y: polygon_distance(x, y, [(44, 44), (70, 26), (96, 38), (70, 52)]), "#C4C8E8", 0.9),
    ])
    picture("Sprites/Map/Crystal", 130, 170, [
        (lambda x, y: polygon_distance(x, y, [(40, 160), (30, 70), (52, 20), (74, 70), (66, 160)]), "#8F5BFF", 1),
        (lambda x, y: polygon_distance(x, y, [(70, 160), (78, 90), (98, 52), (114, 96), (104, 160)]), "#3AC2FF", 1),
        (lambda x, y: box_distance(x, y, 65, 160, 56, 10, 8), "#5A4E8C", 1),
    ])
    picture("Sprites/Map/Cloud", 300, 140, [
        (lambda x, y: min(circle_distance(x, y, 90, 84, 46), circle_distance(x, y, 150, 64, 58),
                          circle_distance(x, y, 214, 86, 44), box_distance(x, y, 150, 108, 110, 24, 24)),
         "#FFFFFF", 0.55),
    ])
    picture("Sprites/Map/Marker", 110, 140, [
        (lambda x, y: min(circle_distance(x, y, 55, 52, 44), polygon_distance(x, y, [(20, 76), (90, 76), (55, 134)])),
         "#FFD23F", 1),
        (lambda x, y: circle_distance(x, y, 55, 52, 18), "#FFFFFF", 1),
    ])
    picture("Sprites/Map/Lock", 64, 64, [
        (lambda x, y: abs(circle_distance(x, y, 32, 26, 14)) - 5 if y < 34 else 99, "#E8E6FF", 1),
        (lambda x, y: box_distance(x, y, 32, 44, 22, 16, 5), "#E8E6FF", 1),
        (lambda x, y: box_distance(x, y, 32, 44, 4, 7, 2), "#46407A", 1),
    ])


def map_content():
    map_pictures()
    # The three kinds the tiled map paints its cells with: a won collecting level, any other won level and
    # the level being played. They live apart from "Items" so no piece is ever dealt in them.
    for name, color in (("Collect", "#FFB400"), ("Done", "#2EC4B6"), ("Current", "#FF5DA2")):
        rgb = hex_rgb(color)
        write_json(f"Map/MapItem {name}", {
            "backgroundColor": shade(rgb, -0.45), "underlayColor": shade(rgb, -0.25),
            "bottomColor": shade(rgb, -0.30), "topColor": shade(rgb, 0.30), "leftColor": shade(rgb, 0.12),
            "rightColor": shade(rgb, -0.15), "overlayColor": shade(rgb, 0.0), "customItemTemplate": "",
            "overlaySprite": "", "isTower": False, "template": "Item", "label": name,
        })
    # One stretch of ten pins winding up the map (x from the centre, y from the bottom); the map repeats it.
    pins = [(-250, 220), (0, 330), (250, 450), (300, 640), (80, 780), (-200, 880), (-320, 1070), (-120, 1230),
            (150, 1330), (320, 1500)]
    appear = {
        "parameters": [],
        "layers": [{"name": "Base Layer", "defaultState": "hidden", "states": [
            {"name": "hidden", "loop": False, "clip": {"name": "MapObjectHidden", "length": 0.1, "curves": [
                {"path": "", "property": "Transform.localScale.x", "keys": [[0, 0], [0.1, 0]]},
                {"path": "", "property": "Transform.localScale.y", "keys": [[0, 0], [0.1, 0]]}]}},
            {"name": "appear", "loop": False, "clip": {"name": "MapObjectAppear", "length": 0.6, "curves": [
                {"path": "", "property": "Transform.localScale.x", "interpolation": "smooth",
                 "keys": [[0, 0], [0.3, 1.12], [0.45, 0.96], [0.6, 1]]},
                {"path": "", "property": "Transform.localScale.y", "interpolation": "smooth",
                 "keys": [[0, 0], [0.3, 1.12], [0.45, 0.96], [0.6, 1]]}]}}],
            "transitions": []}],
    }
    write_json("Map/ScrollableMap", {
        "pins": [list(p) for p in pins],
        "levelSegmentGap": 170,
        "pathDotSpacing": 46,
        "decorativeSprites": ["Sprites/Map/Tree", "Sprites/Map/Rock", "Sprites/Map/Pine", "Sprites/Map/Bush",
                              "Sprites/Map/Crystal", "Sprites/Map/Tree", "Sprites/Map/Bush", "Sprites/Map/Pine"],
        "decorationStartOffset": 120,
        "decorationSpacing": 260,
        "decorationLeftPadding": 90,
        "decorationRightPadding": 90,
        "cloudLeft": -700,
        "cloudRight": 700,
        "cloudRepeat": 1800,
        "clouds": [
            {"sprite": "Sprites/Map/Cloud", "x": -300, "y": 560, "scale": 1.0, "speed": 26, "moveRight": True},
            {"sprite": "Sprites/Map/Cloud", "x": 380, "y": 1180, "scale": 0.75, "speed": 18, "moveRight": False},
            {"sprite": "Sprites/Map/Cloud", "x": 0, "y": 1620, "scale": 1.2, "speed": 14, "moveRight": True},
        ],
        "fireflies": [[400, 250], [420, 1050], [-420, 1450]],
        "appearAnimation": appear,
    })


# --- settings and resources ------------------------------------------------------------------------------

def settings():
    write_json("Variables/Coins", {"$type": "Coins", "sound": ""})
    for name in ("Score", "TimedBestScore"):
        write_json(f"Variables/{name}", {"$type": "ResourceItem", "defaultValue": 0, "sound": ""})
    write_json("Settings/GameSettings", {
        "coins": 100, "enableAds": True, "enableLuckySpin": True, "enablePreFailedPopup": True,
        "privacyPolicyUrl": "https://tessel.games/privacy",
        "storePageUrl": "https://tessel.games", "enableTimedMode": True, "globalTimedModeSeconds": 90, "continueTimerBonus": 30,
        "ScorePerLine": 10, "enablePool": True, "ResetComboAfterMoves": 3, "continuePrice": 15,
        "hintPrice": 0,
        "failedTimerStart": 5, "mapType": "Tiled", "maxLevelsInRow": 4, "maxRows": 5,
    })
    write_json("Settings/DailyBonusSettings", {
        "dailyBonusEnabled": True,
        "rewards": [{"resource": "Variables/Coins", "count": c} for c in (10, 15, 20, 25, 30, 40, 60)],
    })
    write_json("Settings/SpinSettings", {
        "costToSpin": 10,
        "rewards": [{"resource": "Variables/Coins", "rewardVisualTemplate": "SpinRewardCoins", "count": c,
                     "rewardPopupTemplate": "RewardPopup"} for c in (5, 50, 10, 25, 5, 100, 15, 20)],
    })
    write_json("Settings/DebugSettings", {"Win": "W", "Lose": "L", "UpdateDeck": "D", "TestLanguage": "English",
                                          "enableHotkeys": True, "BackKey": "Escape"})
    write_json("Settings/TutorialSettings", {
        "tutorialShapes": ["Shapes/Dot"] * 3 + ["Shapes/Line3 1"] * 3 + ["Shapes/Square2"] * 3,
        "tutorialLevels": ["Tutorial/TutorialLevel_1", "Tutorial/TutorialLevel_2", "Tutorial/TutorialLevel_3"],
    })


def main():
    items()
    skins()
    bonuses_and_targets()
    level_types()
    shapes()
    levels()
    map_content()
    settings()
    print("content written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    sys.exit(main())
