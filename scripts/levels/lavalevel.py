#!/usr/bin/env python3
"""Builds "LavaLevel" (assets/scenes/LavaLevel.json) and its rock art
(assets/art/YClassRock.json) from the beat layout below.

Run from the repository root: python3 scripts/levels/lavalevel.py
The scene is data like any other; this script only saves typing it out.
"""
import json
import math
import random

rng = random.Random(22)
objects = []
art_parts = {}
names = {}


def uniq(name):
    n = names.get(name, 0)
    names[name] = n + 1
    return name if n == 0 else f"{name} {n + 1}"


def add(o):
    objects.append(o)
    return o


def r2(v):
    return round(v, 3)


# ---- art -------------------------------------------------------------------

def crack_shapes(w, d, density):
    """Jagged glowing cracks over a block w wide, d deep (top at y 0)."""
    shapes = []
    n = max(1, int(w * density))
    for _ in range(n):
        x = rng.uniform(-w / 2 + 0.6, w / 2 - 0.6)
        y = -rng.uniform(0.4, min(d - 0.5, 4.5))
        pts = []
        steps = rng.randint(3, 5)
        ang = rng.uniform(-0.6, 0.6)
        seg = []
        for i in range(steps):
            seg.append((x, y))
            x += math.cos(ang) * rng.uniform(0.4, 0.9)
            y += math.sin(ang) * rng.uniform(0.3, 0.7) - 0.15
            if x > w / 2 - 0.1:
                break
            y = max(-d + 0.2, min(-0.3, y))
            # kept within ±50° so the crack always runs to the right and never folds back
            ang = max(-0.87, min(0.87, ang + rng.uniform(-0.7, 0.7)))
        if x <= w / 2 - 0.1:
            seg.append((x, y))
        if len(seg) < 2:
            continue
        th = rng.uniform(0.05, 0.09)
        upper = [[r2(px), r2(py + th)] for px, py in seg]
        lower = [[r2(px), r2(py - th)] for px, py in reversed(seg)]
        glow_up = [[r2(px), r2(py + th * 4)] for px, py in seg]
        glow_lo = [[r2(px), r2(py - th * 4)] for px, py in reversed(seg)]
        shapes.append({"type": "polygon", "points": glow_up + glow_lo, "fill": "#ff3a0a38", "tint": "none",
                       "blend": "add"})
        shapes.append({"type": "polygon", "points": upper + lower, "fill": "#ff8a2a", "tint": "none",
                       "blend": "add"})
    return shapes


def rock_part(w, d):
    key = f"rock_{w:g}x{d:g}".replace(".", "_")
    if key in art_parts:
        return key
    top = []
    k = max(2, int(w / 0.8))
    for i in range(k + 1):
        x = -w / 2 + w * i / k
        top.append([r2(x), r2(-rng.uniform(0.0, 0.12) if 0 < i < k else 0)])
    body = [[r2(-w / 2), r2(-d)]] + top + [[r2(w / 2), r2(-d)]]
    shapes = [{"type": "polygon", "points": body,
               "fill": {"linear": ["#050304", "#140a0b", "#24130f"], "from": [0, -d], "to": [0, 0],
                        "stops": [0, 0.7, 1]}, "tint": "none",
               "outline": {"color": "#020101", "width": 0.05}}]
    # a lip of cooled crust along the walkable top
    crust = [[p[0], p[1]] for p in top] + [[r2(w / 2), -0.35]] + [
        [r2(-w / 2 + w * i / k), r2(-0.3 - rng.uniform(0, 0.15))] for i in range(k, -1, -1)]
    shapes.append({"type": "polygon", "points": crust, "fill": "#3a2019", "tint": "none"})
    shapes += crack_shapes(w, d, 0.22)
    # a few basalt facets
    for _ in range(max(1, int(w / 5))):
        x = rng.uniform(-w / 2 + 0.5, w / 2 - 0.5)
        y = -rng.uniform(1, max(1.2, d - 1))
        s = rng.uniform(0.4, 0.9)
        shapes.append({"type": "polygon", "points": [[r2(x - s), r2(y)], [r2(x), r2(y + s * 0.6)],
                                                      [r2(x + s), r2(y)], [r2(x), r2(y - s * 0.5)]],
                       "fill": "#1d0f0e80", "tint": "none"})
    art_parts[key] = {"shapes": shapes}
    return key


def lava_part(w, h):
    key = f"lava_{w:g}x{h:g}".replace(".", "_")
    if key in art_parts:
        return key
    shapes = [
        {"type": "box", "center": [0, r2(-h / 2)], "size": [w, h],
         "fill": {"linear": ["#5a0c04", "#e83a08", "#ff9a20", "#ffe070"], "from": [0, -h], "to": [0, 0],
                  "stops": [0, 0.55, 0.9, 1]}, "tint": "none", "blend": "alpha"},
        {"type": "box", "center": [0, -0.35], "size": [w, 0.7],
         "fill": {"pattern": ["#ffd04038", "#ff802000"], "period": 0.9, "angle": 75, "offset": "_MainTex"},
         "tint": "none", "blend": "add"},
    ]
    for _ in range(max(1, int(w / 2.5))):
        x = rng.uniform(-w / 2 + 0.4, w / 2 - 0.4)
        shapes.append({"type": "ellipse", "center": [r2(x), -0.12], "size": [r2(rng.uniform(0.6, 1.6)), 0.16],
                       "fill": "#4a1206", "tint": "none"})
    shapes.append({"type": "box", "center": [0, 0.25], "size": [w, 0.6],
                   "fill": {"linear": ["#ff600000", "#ff6a1a50"], "from": [0, 0.55], "to": [0, -0.05]},
                   "tint": "none", "blend": "add"})
    art_parts[key] = {"shapes": shapes}
    return key


def stone_stripe_parts():
    art_parts["spireFar"] = {"shapes": []}
    shapes = []
    x = -60
    while x < 60:
        w = rng.uniform(1.2, 3.5)
        h = rng.uniform(8, 22)
        shapes.append({"type": "polygon", "points": [[r2(x), 0], [r2(x + w * 0.35), r2(h)], [r2(x + w * 0.55), r2(h * 0.96)],
                                                      [r2(x + w), 0]], "fill": "#1a0708", "tint": "none"})
        x += w + rng.uniform(1, 6)
    art_parts["spireFar"]["shapes"] = shapes
    near = []
    x = -60
    while x < 60:
        w = rng.uniform(2, 5)
        h = rng.uniform(5, 14)
        near.append({"type": "polygon", "points": [[r2(x), 0], [r2(x + w * 0.4), r2(h)], [r2(x + w * 0.6), r2(h * 0.93)],
                                                    [r2(x + w), 0]], "fill": "#0d0405", "tint": "none"})
        if rng.random() < 0.5:
            cy = rng.uniform(1, h * 0.6)
            near.append({"type": "polygon", "points": [[r2(x + w * 0.45), r2(cy)], [r2(x + w * 0.5), r2(cy + 1.5)],
                                                        [r2(x + w * 0.55), r2(cy)]], "fill": "#ff4a1060",
                         "tint": "none", "blend": "add"})
        x += w + rng.uniform(2, 9)
    art_parts["spireNear"] = {"shapes": near}
    # volcanoes with glowing craters and lava runs
    vol = []
    for cx, h, w in ((-35, 16, 34), (5, 24, 44), (40, 13, 26)):
        vol.append({"type": "polygon", "points": [[cx - w / 2, 0], [cx - 3, h], [cx + 3, h], [cx + w / 2, 0]],
                    "fill": {"linear": ["#1a0606", "#2c0b08"], "from": [0, 0], "to": [0, h]}, "tint": "none"})
        vol.append({"type": "ellipse", "center": [cx, h + 0.6], "size": [9, 4], "fill": "#ff501860",
                    "tint": "none", "blend": "add"})
        vol.append({"type": "box", "center": [cx, h], "size": [6, 0.6], "fill": "#ff7a20", "tint": "none",
                    "blend": "add"})
        for side in (-1, 1):
            vol.append({"type": "polygon", "points": [[cx + side * 2.2, h], [cx + side * 2.8, h],
                                                       [cx + side * (w / 4 + 1), h * 0.35],
                                                       [cx + side * (w / 4), h * 0.3]],
                        "fill": "#ff5a1468", "tint": "none", "blend": "add"})
    art_parts["volcanoes"] = {"shapes": vol}
    art_parts["sky"] = {"shapes": [
        {"type": "box", "center": [0, 0], "size": [600, 260],
         "fill": {"linear": ["#4a0d06", "#1e0505", "#090203", "#040102"], "from": [0, -40], "to": [0, 70],
                  "stops": [0, 0.3, 0.65, 1]}, "tint": "none"},
    ] + [{"type": "ellipse", "center": [r2(rng.uniform(-190, 190)), r2(rng.uniform(10, 50))],
          "size": [r2(rng.uniform(30, 70)), r2(rng.uniform(3, 7))], "fill": "#2a0a0a50", "tint": "none"}
         for _ in range(14)]}
    art_parts["crustLedge"] = {"shapes": [
        {"type": "roundedBox", "center": [0, -0.35], "size": [4, 0.7], "radius": 0.2, "fill": "#2a1712",
         "tint": "none", "outline": {"color": "#020101", "width": 0.05}}] + crack_shapes(4, 0.7, 0.5)}
    art_parts["geyserVent"] = {"shapes": [
        {"type": "polygon", "points": [[-1.6, 0], [-1.0, 0.7], [1.0, 0.7], [1.6, 0]], "fill": "#1a0b0a",
         "tint": "none", "outline": {"color": "#020101", "width": 0.05}},
        {"type": "ellipse", "center": [0, 0.7], "size": [1.8, 0.35], "fill": "#ff7a20", "tint": "none",
         "blend": "add"}]}
    art_parts["geyserColumn"] = {"shapes": [
        {"type": "polygon", "points": [[-0.9, 0], [-0.6, 9], [0.6, 9], [0.9, 0]],
         "fill": {"linear": ["#ffe070", "#ff7a18", "#d82a06a0"], "from": [0, 0], "to": [0, 9]}, "tint": "none",
         "blend": "add"},
        {"type": "polygon", "points": [[-0.35, 0], [-0.2, 8.5], [0.2, 8.5], [0.35, 0]], "fill": "#fff2b0",
         "tint": "none", "blend": "add"}]}
    art_parts["lavaFall"] = {"shapes": [
        {"type": "box", "center": [0, -6], "size": [1.6, 12],
         "fill": {"pattern": ["#ff7a20c0", "#d8300aa0"], "period": 1.3, "angle": 0, "offset": "_MainTex"},
         "tint": "none", "blend": "add"},
        {"type": "box", "center": [0, -6], "size": [0.6, 12], "fill": "#ffd06090", "tint": "none", "blend": "add"}]}


# ---- scene pieces ----------------------------------------------------------

def rock(x0, x1, top, depth=10, name="Rock"):
    w = r2(x1 - x0)
    part = rock_part(w, depth)
    return add({"name": uniq(name), "layer": "Floor", "position": [r2((x0 + x1) / 2), r2(top), 0],
                "components": [{"type": "BoxCollider2D", "size": [w, depth], "offset": [0, r2(-depth / 2)]},
                               {"type": "ShapeRenderer", "art": "YClassRock", "part": part, "sortingOrder": 4}]})


def ceiling(x0, x1, bottom, thick=3, name="Ceiling"):
    w = r2(x1 - x0)
    part = rock_part(w, thick)
    return add({"name": uniq(name), "layer": "Floor", "position": [r2((x0 + x1) / 2), r2(bottom + thick), 0],
                "scale": [1, 1, 1],
                "components": [{"type": "BoxCollider2D", "size": [w, thick], "offset": [0, r2(-thick / 2)]},
                               {"type": "ShapeRenderer", "art": "YClassRock", "part": part, "sortingOrder": 4}]})


def light(x, y, radius=6, intensity=0.8, pulse=True, name="Lava Light"):
    comps = [{"type": "Light2D", "color": "#ff5a14", "intensity": intensity, "radius": radius, "sortingOrder": 9}]
    if pulse:
        comps.append({"type": "LavaLight", "color1": "#c8260a", "color2": "#ffa030"})
    return add({"name": uniq(name), "position": [r2(x), r2(y), 0], "components": comps})


def bubbles(w):
    return {"name": "Bubbles", "components": [{
        "type": "ParticleSystem", "capacity": 40, "emissionRate": max(2, w * 0.6), "playOnEnable": True,
        "shape": "Circle", "radius": r2(w / 2), "lifetimeMin": 0.4, "lifetimeMax": 0.9, "speedMin": 0.5,
        "speedMax": 1.6, "angle": 20, "sizeMin": 0.08, "sizeMax": 0.22, "startColor": "#ffd060",
        "startColor2": "#ff6a10", "endColor": "#ff300000", "gravity": [0, -1], "additive": True,
        "sortingOrder": 7}]}


def lava_pit(x0, x1, top, floor_y, name="Lava Crack", light_it=True, order=5):
    """Lava from top down to a firm floor; the sides are the rock around it."""
    w = r2(x1 - x0)
    h = r2(top - floor_y)
    cx = r2((x0 + x1) / 2)
    add({"name": uniq(name + " Bed"), "layer": "Floor", "position": [cx, r2(floor_y), 0],
         "components": [{"type": "BoxCollider2D", "size": [w, 8], "offset": [0, -4]},
                        {"type": "ShapeRenderer", "art": "YClassRock", "part": rock_part(w, 8), "sortingOrder": 3}]})
    o = add({"name": uniq(name), "layer": "Lava", "position": [cx, r2(top - 0.25), 0],
             "components": [{"type": "BoxCollider2D", "size": [w, r2(h - 0.25)], "offset": [0, r2(-(h - 0.25) / 2)],
                             "isTrigger": True},
                            {"type": "ShapeRenderer", "art": "YClassRock", "part": lava_part(w, h), "sortingOrder": order}],
             "children": [bubbles(w)]})
    if light_it:
        o["components"].append({"type": "Light2D", "color": "#ff6a1a", "intensity": 0.8, "radius": r2(max(5, w)),
                                "sortingOrder": 9})
        o["components"].append({"type": "LavaLight", "color1": "#b8240a", "color2": "#ffa030"})
    return o


def rising_lava(x0, x1, bottom, top, floor_y, start=2.4, repeat=2.4, up=0.8, down=0.8, name="Rising Lava",
                parent=None):
    """A body whose top is its position: it rises from under the floor to `top`."""
    w = r2(x1 - x0)
    h = r2(top - floor_y + 3)
    cx = r2((x0 + x1) / 2)
    o = {"name": uniq(name), "layer": "Lava", "position": [cx, r2(bottom), 0],
         "components": [{"type": "BoxCollider2D", "size": [w, h], "offset": [0, r2(-h / 2)], "isTrigger": True},
                        {"type": "ShapeRenderer", "art": "YClassRock", "part": lava_part(w, h), "sortingOrder": 3},
                        {"type": "RisingLava", "topX": r2(top), "bottomX": r2(bottom), "startTime": start,
                         "repeatTime": repeat, "upSpeed": up, "downSpeed": down, "squash": False},
                        {"type": "Light2D", "color": "#ff6a1a", "intensity": 0.9, "radius": r2(max(6, w * 0.7)),
                         "sortingOrder": 9},
                        {"type": "LavaLight", "color1": "#b8240a", "color2": "#ffb040"}],
         "children": [bubbles(w)]}
    if parent is not None:
        parent.setdefault("children", []).append(o)
    else:
        add(o)
    return o


def spawner(x, y, template, appear="Both", ground=True, offset=True, extra=None, name=None):
    comp = {"type": "EnemySpawner", "enemyPrefab": template, "myAppearOn": appear, "groundMe": ground,
            "floorMask": 512, "spawnWithOffset": offset}
    if extra:
        comp.update(extra)
    return add({"name": uniq(name or f"Spawner {template}"), "position": [r2(x), r2(y), 0],
                "components": [{"type": "ShapeRenderer", "art": "Turrets", "part": "spawnerMarker", "sortingOrder": 1},
                               comp]})


def checkpoint(x, y, name="CheckPoint"):
    return add({"name": uniq(name), "tag": "CheckPoint", "position": [r2(x), r2(y + 3), 0],
                "components": [{"type": "BoxCollider2D", "size": [1.5, 8], "isTrigger": True},
                               {"type": "CheckPoint", "floorMask": 512}]})


def ammo(x, y, b="Laser", p="SMG"):
    return add({"template": "AmmoCrate", "name": uniq("Ammo Crate"), "position": [r2(x), r2(y + 1.0125), 0],
                "overrides": {"E_AmmoCrate": {"bType": b, "pType": p}}})


def supply(x, y):
    return add({"template": "SupplyCrate", "name": uniq("Supply Crate"), "position": [r2(x), r2(y + 1.0125), 0]})


def crumble(x, y):
    return add({"template": "CrumblingLedge", "name": uniq("Crumbling Ledge"), "position": [r2(x), r2(y - 0.2), 0]})


def stalactite(x, ceiling_bottom):
    return add({"template": "Stalactite", "name": uniq("Stalactite"), "position": [r2(x), r2(ceiling_bottom), 0]})


def health(x, y):
    return add({"template": "HealthPickUp", "name": uniq("Health"), "position": [r2(x), r2(y + 1.2), 0],
                "overrides": {"MoveToPlayer": {"followRange": 7}}})


def boss_track(x, y):
    """The boss track from here on, once."""
    return add({"name": uniq("Boss Track"), "position": [r2(x), r2(y + 5), 0],
                "components": [{"type": "BoxCollider2D", "size": [2, 12], "isTrigger": True},
                               {"type": "TurnOnSandShark", "secondTime": True, "bossMusic": "yclass_boss"}]})


def sign(x, y, text, size=0.55, color="#ffcf9a", bold=False):
    return add({"name": uniq("Sign"), "position": [r2(x), r2(y), 0],
                "components": [{"type": "WorldText", "text": text, "fontSize": size, "bold": bold, "color": color}]})


def embers(x, y, width=40, rate=10, name="Embers"):
    return add({"name": uniq(name), "position": [r2(x), r2(y), 0], "components": [{
        "type": "ParticleSystem", "capacity": 160, "emissionRate": rate, "playOnEnable": True,
        "simulationSpace": "World", "shape": "Circle", "radius": r2(width / 2), "lifetimeMin": 3,
        "lifetimeMax": 6, "speedMin": 0.6, "speedMax": 1.8, "angle": 40, "sizeMin": 0.05, "sizeMax": 0.14,
        "startColor": "#ffb040", "startColor2": "#ff4a10", "endColor": "#ff200000", "gravity": [0, 0.5],
        "additive": True, "sortingOrder": 12}]})


def geyser(x, y, offset, name="Geyser"):
    col_id = f"geyser_col_{len(objects)}"
    return add({"name": uniq(name), "position": [r2(x), r2(y), 0],
                "components": [{"type": "ShapeRenderer", "art": "YClassRock", "part": "geyserVent", "sortingOrder": 6},
                               {"type": "LavaGeyserPlay", "timeOffset": offset, "risingLava": {"ref": col_id}},
                               {"type": "Light2D", "color": "#ff6a1a", "intensity": 0.6, "radius": 4,
                                "sortingOrder": 9},
                               {"type": "LavaLight", "color1": "#a0200a", "color2": "#ff9a30"}],
                "children": [
                    {"name": "Spray", "position": [0, 0.7, 0], "components": [{
                        # the eruption: a spout through the column's live moment
                        "type": "ParticleSystem", "capacity": 200, "emissionRate": 70, "duration": 2.8,
                        "playOnEnable": False,
                        "shape": "Cone", "angle": 12, "radius": 0.4, "lifetimeMin": 0.6, "lifetimeMax": 1.3,
                        "speedMin": 6, "speedMax": 11, "sizeMin": 0.15, "sizeMax": 0.4, "startColor": "#ffe070",
                        "startColor2": "#ff5a10", "endColor": "#60100000", "gravity": [0, -6], "additive": True,
                        "sortingOrder": 11}]},
                    {"name": "Warning", "position": [0, 0.8, 0], "components": [{
                        # the warning: smoke before the column comes up
                        "type": "ParticleSystem", "capacity": 60, "emissionRate": 25, "duration": 1.5,
                        "playOnEnable": False,
                        "shape": "Circle", "radius": 0.6, "lifetimeMin": 0.8, "lifetimeMax": 1.6, "speedMin": 0.6,
                        "speedMax": 1.5, "angle": 25, "sizeMin": 0.2, "sizeMax": 0.5, "startColor": "#3a2a2a80",
                        "startColor2": "#5a3a3060", "endColor": "#20101000", "gravity": [0, 0.6],
                        "sortingOrder": 10}]},
                    {"name": "Column", "id": col_id, "layer": "Lava", "active": False, "position": [0, 0.6, 0],
                     "components": [{"type": "BoxCollider2D", "size": [1.6, 9], "offset": [0, 4.5], "isTrigger": True},
                                    {"type": "ShapeRenderer", "art": "YClassRock", "part": "geyserColumn",
                                     "sortingOrder": 11},
                                    {"type": "Light2D", "color": "#ffa040", "intensity": 1.2, "radius": 7,
                                     "sortingOrder": 9}]}]})


def lava_fall(x, top, name="Lava Fall"):
    add({"name": uniq(name), "position": [r2(x), r2(top), 0],
         "components": [{"type": "ShapeRenderer", "art": "YClassRock", "part": "lavaFall", "sortingOrder": 1},
                        {"type": "Light2D", "color": "#ff5a14", "intensity": 0.6, "radius": 5, "sortingOrder": 9},
                        {"type": "LavaLight", "color1": "#a0200a", "color2": "#ff8a28"}]})


# The rock that shuts the magma arena's exit, and fills the beast's pit once it is dead.
EXIT_ROCK = (7.6, 5.0)


def exit_rock_part(w, h):
    key = "exitRock"
    if key in art_parts:
        return key
    hw, hh = w / 2, h / 2
    body = [[-hw, -hh], [-hw + 0.2, hh - 1.2], [-hw + 1.1, hh - 0.2], [-0.8, hh], [1.4, hh - 0.15],
            [hw - 0.5, hh - 0.7], [hw, -hh + 1.4], [hw - 0.2, -hh]]
    shapes = [{"type": "polygon", "points": [[r2(x), r2(y)] for x, y in body],
               "fill": {"linear": ["#0a0506", "#1c0e0c", "#331912"], "from": [0, -hh], "to": [0, hh]},
               "tint": "none", "outline": {"color": "#020101", "width": 0.06}}]
    for sh in crack_shapes(w - 0.8, h - 0.6, 0.5):
        sh = dict(sh)
        sh["points"] = [[p[0], r2(p[1] + hh - 0.3)] for p in sh["points"]]
        shapes.append(sh)
    art_parts[key] = {"shapes": shapes}
    return key


def exit_wall_part(w, h):
    """Rock hanging from the roof (top at 0) to a ragged, glowing lower edge at -h."""
    key = "exitWall"
    if key in art_parts:
        return key
    hw = w / 2
    teeth = [(-hw, -h + 0.5), (-hw + 0.9, -h - 0.15), (-hw + 1.6, -h + 0.35), (-hw + 2.6, -h - 0.2),
             (-0.2, -h + 0.3), (0.9, -h - 0.1), (1.8, -h + 0.4), (hw - 0.9, -h - 0.15), (hw, -h + 0.45)]
    body = [[-hw, 1.5]] + [[r2(x), r2(y)] for x, y in teeth] + [[hw, 1.5]]
    shapes = [{"type": "polygon", "points": body,
               "fill": {"linear": ["#2a1410", "#120908", "#070405"], "from": [0, -h], "to": [0, 0],
                        "stops": [0, 0.35, 1]}, "tint": "none", "outline": {"color": "#020101", "width": 0.06}}]
    # the underside glows with the arena's lava
    shapes.append({"type": "polygon", "points": [[r2(x), r2(y + 0.5)] for x, y in teeth] +
                   [[r2(x), r2(y)] for x, y in reversed(teeth)], "fill": "#ff5a1450", "tint": "none",
                   "blend": "add"})
    for x0, y0, x1, y1 in ((-2.6, -h + 1.2, -1.4, -h + 2.6), (0.4, -h + 0.9, 1.6, -h + 2.2),
                           (-1.0, -h + 3.4, 0.2, -h + 4.6), (2.0, -h + 2.8, 2.9, -h + 4.2)):
        shapes.append({"type": "polygon", "points": [[x0, r2(y0)], [x1, r2(y1)], [r2(x1 + 0.12), r2(y1 - 0.05)],
                                                      [r2(x0 + 0.12), r2(y0 - 0.05)]],
                       "fill": "#ff8a2a", "tint": "none", "blend": "add"})
    art_parts[key] = {"shapes": shapes}
    return key


def barrier(x, y, height, name):
    """A basalt column with glowing bands, standing on (x, y) of its parent; layer Floor."""
    key = f"barrier{height:g}"
    if key not in art_parts:
        shapes = [{"type": "polygon", "points": [[-0.8, 0], [0.8, 0], [0.6, height], [-0.6, height]],
                   "fill": {"linear": ["#0c0607", "#2a1511"], "from": [0, 0], "to": [0, height]}, "tint": "none",
                   "outline": {"color": "#020101", "width": 0.06}}]
        for by in range(2, int(height), 3):
            shapes.append({"type": "box", "center": [0, by], "size": [1.1, 0.18], "fill": "#ff7a20", "tint": "none",
                           "blend": "add"})
            shapes.append({"type": "box", "center": [0, by], "size": [1.5, 0.6], "fill": "#ff4a1040", "tint": "none",
                           "blend": "add"})
        art_parts[key] = {"shapes": shapes}
    return {"name": name, "layer": "Floor", "position": [r2(x), r2(y), 0],
            "components": [{"type": "BoxCollider2D", "size": [1.4, height], "offset": [0, r2(height / 2)]},
                           {"type": "ShapeRenderer", "art": "YClassRock", "part": key, "sortingOrder": 6}]}


def backdrop(x, y):
    add({"name": uniq("Backdrop"), "position": [r2(x), r2(y), 0], "children": [
        {"name": "Sky", "position": [0, 0, 95], "scale": [1.4, 1, 1], "components": [
            {"type": "ShapeRenderer", "art": "YClassRock", "part": "sky", "sortingOrder": 0,
             "sortingLayer": "Background"}]},
        {"name": "Volcanoes", "position": [0, -6, 70], "components": [
            {"type": "ShapeRenderer", "art": "YClassRock", "part": "volcanoes", "sortingOrder": 1,
             "sortingLayer": "Background"}]},
        {"name": "Far Spires", "position": [0, -8, 40], "components": [
            {"type": "ShapeRenderer", "art": "YClassRock", "part": "spireFar", "sortingOrder": 2,
             "sortingLayer": "Background"}]},
        {"name": "Near Spires", "position": [0, -9, 18], "components": [
            {"type": "ShapeRenderer", "art": "YClassRock", "part": "spireNear", "sortingOrder": 3,
             "sortingLayer": "Background"}]},
        {"name": "Ash", "position": [0, 6, 10], "components": [{
            "type": "ParticleSystem", "capacity": 200, "emissionRate": 12, "playOnEnable": True,
            "simulationSpace": "World", "shape": "Circle", "radius": 40, "lifetimeMin": 6, "lifetimeMax": 10,
            "speedMin": 0.2, "speedMax": 0.6, "angle": 180, "sizeMin": 0.04, "sizeMax": 0.1,
            "startColor": "#6a5a5890", "startColor2": "#3a302e80", "endColor": "#20181800", "gravity": [0, -0.2],
            "sortingOrder": 12}]}]})


# ---- the level -------------------------------------------------------------

def scaffold():
    base = json.load(open("assets/scenes/LavaLevel.json")) if False else None
    return base


def build():
    stone_stripe_parts()
    keep = json.load(open(STANDIN))
    # The fixed pieces every level holds come from the stand-in: pools, camera, pause,
    # music, fader, event system, canvases.
    for o in keep["objects"]:
        if o.get("name") in ("GlobalVariables", "SoundFX", "Fader", "EventSystem", "Canvas") or \
                o.get("template") in ("BulletPool", "Fader", "ControlsCanvas"):
            add(o)
    # The camera's bloom drops to 0.2 by itself in this scene (UnderwaterSoundController).
    add({"template": "MainCamera", "position": [0, 0, 0]})
    add({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "yclass_theme", "volume": 0, "loop": True, "playOnAwake": False},
        {"type": "MusicManager", "startMusic": "yclass_theme"}]})
    add({"name": "Spawn", "position": [2, 1, 0]})
    add({"template": "LevelStart", "position": [2, 0, 0], "overrides": {"MainSetter": {"footstepType": 1}}})
    add({"name": "West Wall", "layer": "Floor", "position": [-14, 12, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 40]}]})
    add({"name": "East Wall", "layer": "Floor", "position": [1172, -40, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 60]}]})
    add({"name": "World Bottom", "layer": "Default", "tag": "DeathBox", "position": [579, -95, 0],
         "components": [{"type": "BoxCollider2D", "size": [1240, 20], "isTrigger": True}]})
    add({"name": "Level Camera", "layer": "Default", "position": [579, -20, 0],
         "components": [{"type": "BoxCollider2D", "size": [1200, 120], "isTrigger": True},
                        {"type": "CameraSet", "followY": True, "followOnYWhenGrounded": True}]})
    # The backdrop follows the floor down: level to x 420, -14 to the descent, then down to -60.
    for x in range(-40, 1240, 110):
        y = 0 if x < 420 else (-14 if x < 800 else max(-60, -14 - (x - 800) * 46 / 240))
        backdrop(x, y)

    beats = []

    # 1. caldera rim, 0-110: cracks with firm beds, lights, grunts, ceiling turrets
    beats.append(("caldera rim", 0, 110))
    sign(6, 6, "Y-CLASS", 1.1, "#ffe0c0", True)
    sign(6, 4.9, "Demon Planet", 0.55, "#ffb080")
    rock(-16, 20, 0)
    lava_pit(20, 27, 0, -1.2)
    rock(27, 44, 0)
    lava_pit(44, 52, 0, -1.5)
    rock(52, 68, 0)
    rock(68, 92, 0)
    lava_pit(92, 100, 0, -1.6)
    rock(100, 126, 0)
    ceiling(56, 68, 8.5)
    ceiling(80, 90, 8.5)
    for x in (10, 34, 58, 82, 104):
        light(x, 1.5, 5, 0.5)
    supply(40, 0)
    health(66, 0)
    health(108, 0)
    spawner(30, 1.5, "Grunt")
    spawner(52, 1.5, "Grunt")
    spawner(62, 8.2, "CeilingTurret", ground=False, offset=False)
    spawner(78, 1.5, "Grunt")
    spawner(85, 8.2, "CeilingTurret", ground=False, offset=False)
    spawner(100, 1.5, "Grunt")
    spawner(88, 1.5, "GruntBrute", appear="BehemothOnly")
    spawner(70, 6, "FlyingTurret", appear="PhoenixOnly", ground=False)
    embers(40, -1, 60, 8)
    embers(95, -1, 40, 6)

    # 2. rising-lava channel, 110-230: low basins between ledges, crumbling ledges, first kamikaze
    beats.append(("rising-lava channel", 110, 230))
    checkpoint(112, 0)
    ammo(118, 0)
    rock(126, 142, -4, name="Channel Floor")
    rising_lava(126, 142, -5.5, -2.3, -4)
    rock(142, 164, 0)
    rock(164, 180, -4, name="Channel Floor")
    rising_lava(164, 180, -5.5, -2.3, -4, start=3.6)
    rock(180, 186, 0)
    # a mech that falls in wades east under the ledges to a step out
    lava_pit(186, 205, -3, -6, name="Lava Lane")
    for x in (188.2, 192.4, 196.6, 200.8):
        crumble(x, 0)
    rock(205, 208, -3, 6, name="Lane Step")
    rock(208, 210, 0)
    rock(210, 224, -4, name="Channel Floor")
    rising_lava(210, 224, -5.5, -2.3, -4, start=1.2)
    rock(224, 226, 0)
    rock(226, 262, 0)
    spawner(150, 1.5, "Grunt")
    spawner(172, 3, "Kamikaze", ground=False)
    spawner(205, 1.5, "Grunt")
    spawner(215, 4, "FlyingTurret", appear="PhoenixOnly", ground=False)
    spawner(204, 1.5, "GruntBrute", appear="BehemothOnly")
    embers(170, -3, 60, 10)
    embers(215, -3, 30, 8)

    # 3. stalactite bridge, 230-330: a 25-unit lava lake, stalactites to shoot down, turrets above
    beats.append(("stalactite bridge", 230, 330))
    checkpoint(232, 0)
    lava_pit(262, 287, 0, -2.2, name="Lava Lake")
    rock(287, 340, 0)
    ceiling(264, 283, 5.8, 3, name="Lake Roof")
    for x in (266, 270.5, 275, 279.5):
        stalactite(x, 5.8)
    rock(284.5, 287, -1.1, 2, name="Lake Step")
    ceiling(290, 300, 8.5, 3, name="Bank Roof")
    spawner(294, 8.2, "CeilingTurret", ground=False, offset=False)
    health(258, 0)
    health(292, 0)
    health(326, 0)
    spawner(300, 1.5, "Grunt")
    spawner(312, 1.5, "Grunt")
    spawner(320, 5, "FlyingTurret", appear="PhoenixOnly", ground=False)
    spawner(318, 1.5, "GruntBrute", appear="BehemothOnly")
    for x in (266, 276, 284):
        light(x, 1.2, 7, 0.9)
    embers(275, -1, 30, 14)

    # 4. drill approach, 330-400: kamikazes, grunts, flying turrets
    beats.append(("drill approach", 330, 400))
    ammo(334, 0)
    health(366, 2)
    rock(340, 360, 0)
    rock(360, 372, 2)
    rock(372, 430, 0)
    for x, t, a in ((344, "Grunt", "Both"), (352, "Kamikaze", "Both"),
                    (364, "FlyingTurret", "PhoenixOnly"), (366, "GruntBrute", "BehemothOnly"),
                    (370, "Grunt", "Both"), (380, "Grunt", "Both"),
                    (386, "FlyingTurret", "PhoenixOnly"), (388, "GruntBrute", "BehemothOnly"),
                    (394, "Kamikaze", "Both")):
        spawner(x, 3.5 if t in ("Kamikaze", "FlyingTurret") else 2.5, t, appear=a,
                ground=t not in ("Kamikaze", "FlyingTurret"))
    embers(370, -1, 50, 8)

    # 5. breather, 400-420
    beats.append(("breather", 400, 420))
    checkpoint(402, 0)
    ammo(408, 0)
    supply(413, 0)
    sign(410, 5, "DANGER - DRILL SITE", 0.5, "#ffb080", True)
    boss_track(417, 0)

    # 6. drill arena, 420-470: a drop of 14, a lava pool in the middle, platforms round it
    beats.append(("drill arena", 420, 470))
    ceiling(426, 432, 6, 8, name="Arena Overhang")
    rock(430, 441, -14, 6, name="Arena Floor")
    # In front of the drill, so its bit stands in the lava rather than on it.
    lava_pit(441, 455, -14, -17, name="Drill Pool", order=30)
    rock(455, 560, -14, 6, name="Arena Floor")
    add({"template": "CrumblingLedge", "name": "Arena Ledge", "position": [448, -9.5, 0]}) if False else None
    # West of the line of fire: a mech under a ledge cannot shoot up at the pods.
    rock(430.6, 434.6, -9.5, 1, name="Arena Platform")
    rock(456, 460, -10, 1, name="Arena Platform")
    add({"name": "Drill Arena Wall", "layer": "Floor", "position": [429, -7, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 14]}]})
    light(448, -13, 9, 1)
    # The camera holds the arena (430-468) while the mech is in it; the barrier east
    # of it is the zone's child, so the drill's fall takes it away.
    # Centred on the arena, so the whole of it and the barrier are in view.
    add({"name": "Drill Zone", "id": "drillzone", "position": [449, -7.5, 0],
         # from the floor up to under the drop's edge: the camera holds once the mech is down
         "components": [{"type": "BoxCollider2D", "size": [38, 17], "offset": [0, -3.5], "isTrigger": True},
                        {"type": "IsVisible", "stickToMe": True, "chooseZDist": True, "chooseZValue": -21}],
         "children": [barrier(20, -6.5, 26, "Drill Exit Barrier")]})
    add({"template": "Drill", "name": "Drill", "id": "drill", "active": False, "position": [448, -14, 0],
         "overrides": {"DrillBoss": {"CameraStopper": {"ref": "drillzone"}}}})
    # Past the drop: the drill rises as the mech lands. Nothing puts it back to
    # sleep, so a continue finds it fighting and rebuilds it.
    # Tall enough that a hovering Phoenix cannot pass over it.
    add({"name": "Drill Wake", "position": [433, 0, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 28], "isTrigger": True},
                        {"type": "BossWake", "wake": [{"ref": "drill"}]}]})

    # 7. geyser gorge, 470-640
    beats.append(("geyser gorge", 470, 640))
    checkpoint(474, -14)
    offs = [0, 1.2, 2.5, 3.7, 0.6, 1.9, 3.1, 4.3, 0.3]
    for i, x in enumerate((490, 502, 514, 528, 576, 590, 604, 618, 630)):
        geyser(x, -14, offs[i])
    checkpoint(562, -14)
    supply(566, -14)
    health(558, -14)
    rock(560, 646, -14, 6, name="Gorge Floor")
    for x0, x1, y in ((494, 510, -7), (520, 536, -6.5), (582, 600, -7), (610, 626, -6.5)):
        rock(x0, x1, y, 1, name="Hover Ledge")
    add({"template": "HoverPickUp", "name": uniq("Hover Reward"), "position": [528, -5, 0]})
    add({"template": "HealthPickUp", "name": uniq("Health Reward"), "position": [618, -5, 0]})
    rock(540, 546, -11, 3, name="Basalt Pillar")
    spawner(536, -12.5, "Mortar", ground=True, offset=False)
    spawner(543.5, -9.6, "TurretDoor", ground=False, offset=False)
    spawner(612, -12.5, "Mortar", ground=True, offset=False)
    spawner(498, -12.5, "Grunt")
    spawner(552, -12.5, "Grunt")
    spawner(596, -12.5, "Grunt")
    spawner(600, -10, "Kamikaze", ground=False)
    spawner(585, -9, "FlyingTurret", appear="PhoenixOnly", ground=False)
    spawner(584, -12.5, "GruntBrute", appear="BehemothOnly")
    spawner(625, -12.5, "Grunt")
    ceiling(470, 640, 2, 10, name="Gorge Roof")
    embers(510, -15, 60, 12)
    embers(600, -15, 60, 12)

    # 8. pump hall, 640-780: lowland basins that flood, the high route over them
    beats.append(("pump hall", 640, 780))
    checkpoint(642, -14)
    # The flood starts when the mech walks in; a continue switches it off for good.
    flood = add({"name": "Flood", "position": [645, -10, 0],
                 "components": [{"type": "BoxCollider2D", "size": [2, 12], "isTrigger": True},
                                {"type": "TurnOnSandShark", "secondTime": False}],
                 "children": []})
    rock(646, 662, -18, 6, name="Basin Floor")
    rock(662, 670, -14, 6, name="Hall Step")
    rock(670, 690, -18, 6, name="Basin Floor")
    rock(690, 698, -14, 6, name="Hall Step")
    rock(698, 720, -18, 6, name="Basin Floor")
    rock(720, 728, -14, 6, name="Hall Step")
    rock(728, 748, -18, 6, name="Basin Floor")
    rock(748, 800, -14, 6, name="Hall Floor")
    for (x0, x1), st in zip(((646, 662), (670, 690), (698, 720), (728, 748)), (0.6, 1.4, 0.2, 1.0)):
        basin = rising_lava(x0, x1, -19.5, -15.2, -18, start=st, repeat=1.6, up=0.4, down=0.5,
                            name="Flood Basin", parent=flood)
        basin["active"] = False
        basin["position"] = [r2(basin["position"][0] - 645), r2(basin["position"][1] + 10), 0]
    for x0, x1, y in ((648, 660, -9), (672, 688, -8.5), (700, 718, -9), (730, 746, -8.5)):
        rock(x0, x1, y, 1, name="High Walk")
    for x in (654, 680, 709, 738):
        lava_fall(x, -2)
    spawner(666, -12.5, "Wheely", appear="BehemothOnly")
    spawner(680, -7, "Kamikaze", ground=False)
    spawner(694, -12.5, "Grunt")
    spawner(709, -7.5, "Wheely", appear="BehemothOnly")
    spawner(724, -12.5, "Grunt")
    spawner(738, -7, "Kamikaze", ground=False)
    spawner(712, -6, "FlyingTurret", appear="PhoenixOnly", ground=False)
    spawner(760, -12.5, "Grunt")
    spawner(770, -10, "Kamikaze", ground=False)
    ceiling(640, 780, 0, 8, name="Hall Roof")
    for x in (650, 680, 710, 740, 770):
        light(x, -6, 10, 0.7)

    # 9. descent, 780-1040: from y -14 to -60 by ledges, crumbling ledges over lava, chutes
    beats.append(("descent", 780, 1040))
    checkpoint(792, -14)
    ammo(796, -14)
    x, y = 800, -14
    steps = [(14, -4), (10, -4), (16, -5), (12, -4), (14, -4), (10, -5), (16, -4), (12, -4), (14, -4),
             (10, -4), (16, -4)]
    lava_after = {2, 5, 8}
    cp8_done = False
    idx = 0
    while x < 1040 and idx < len(steps):
        w, dy = steps[idx]
        rock(x, x + w, y, 8, name="Descent Ledge")
        if not cp8_done and x >= 915:
            checkpoint(x + 2, y)
            ammo(x + 6, y)
            cp8_done = True
        nx = x + w
        ny = y + dy
        if idx in lava_after:
            lava_pit(nx, nx + 12, ny, ny - 2, name="Lava Basin")
            for cx in (nx + 3, nx + 8):
                crumble(cx, ny + 1.8)
            lava_fall(nx + 6, ny + 12)
            nx += 12
        x, y = nx, ny
        idx += 1
    rock(x, 1090, -60, 8, name="Breather Floor")
    drop_x = x
    for i, (sx, t, a) in enumerate(((806, "Grunt", "Both"), (820, "FlyingTurret", "PhoenixOnly"),
                                    (836, "Grunt", "Both"), (850, "Kamikaze", "Both"),
                                    (866, "GruntBrute", "BehemothOnly"), (880, "Grunt", "Both"),
                                    (900, "FlyingTurret", "PhoenixOnly"), (930, "Grunt", "Both"),
                                    (945, "Kamikaze", "Both"), (960, "Grunt", "Both"),
                                    (975, "GruntBrute", "BehemothOnly"), (990, "FlyingTurret", "PhoenixOnly"),
                                    (1005, "Grunt", "Both"), (1018, "Kamikaze", "Both"))):
        gy = -14 - (sx - 800) * 46 / 240
        spawner(sx, gy + (4 if t in ("Kamikaze", "FlyingTurret") else 6), t, appear=a,
                ground=t not in ("Kamikaze", "FlyingTurret"))
    embers(860, -30, 80, 16)
    embers(980, -50, 80, 18)

    # 10. breather, 1040-1085: the walk-in
    beats.append(("walk-in breather", 1040, 1085))
    checkpoint(max(drop_x + 2, 1044), -60)
    ammo(1052, -60)
    supply(1057, -60)
    add({"name": "Walk-in", "tag": "Cinematic", "position": [1066, -57, 0],
         "components": [{"type": "BoxCollider2D", "size": [1, 8], "isTrigger": True},
                        {"type": "CinematicController", "turnOffMusic": False, "deactivateEnemies": True,
                         "takeList": [{"takeType": "Stop", "speed": 0, "timer": 1},
                                      {"takeType": "GoRight", "speed": 0, "timer": 2}]}]})
    light(1075, -58, 10, 1.0)
    boss_track(1080, -60)

    # 11. magma arena, 1085-1170
    beats.append(("magma arena", 1085, 1170))
    # The beast stands in a pit (1140-1148); its death slides the exit rock into it
    # (to 1143.6, -62.1, fixed by the fight), which bridges the pit and opens the exit.
    rock(1090, 1140, -60, 8, name="Magma Arena Floor")
    rock(1148, 1174, -60, 8, name="Magma Arena Floor")
    add({"name": "Magma Pit Floor", "layer": "Floor", "position": [1144, -67, 0],
         "components": [{"type": "BoxCollider2D", "size": [10, 2]}]})
    add({"template": "LavaPool12", "name": "Magma Pit", "position": [1144, -60.4, -0.5]})
    add({"name": "Magma Pit Death", "layer": "Default", "tag": "DeathBox", "position": [1144, -63.5, 0],
         "components": [{"type": "BoxCollider2D", "size": [7.6, 3], "isTrigger": True}]})
    ceiling(1085, 1172, -44, 14, name="Magma Roof")
    for x in (1100, 1120, 1140, 1160):
        light(x, -58, 9, 0.9)
    w, h = EXIT_ROCK
    add({"name": "Exit Rock", "id": "exitrock", "layer": "Floor", "position": [1157, r2(-60 + h / 2), 0],
         "components": [{"type": "BoxCollider2D", "size": [w, h]},
                        {"type": "ShapeRenderer", "art": "YClassRock", "part": exit_rock_part(w, h),
                         "sortingOrder": 12}]})
    # Down from the roof to just over the rock: nothing climbs or hovers past it.
    wall_h = r2(16 - h - 0.4)
    add({"name": "Exit Wall", "layer": "Floor", "position": [1157, -44, 0],
         "components": [{"type": "BoxCollider2D", "size": [w, wall_h], "offset": [0, r2(-wall_h / 2)]},
                        {"type": "ShapeRenderer", "art": "YClassRock", "part": exit_wall_part(w, wall_h),
                         "sortingOrder": 4}]})
    add({"name": "Stal1", "id": "stal1", "position": [1127, -47, 0]})
    add({"name": "Stal2", "id": "stal2", "position": [1140.6, -47, 0]})
    # Parked above the roof until the beast's death puts it on the mech: the walk-off.
    add({"name": "Walk-off", "id": "walkoff", "tag": "Cinematic", "position": [1130, -20, 0],
         "components": [{"type": "BoxCollider2D", "size": [1.5, 6], "isTrigger": True},
                        {"type": "CinematicController", "turnOffMusic": False, "deactivateEnemies": False,
                         "takeList": [{"takeType": "Stop", "speed": 0, "timer": 0.5},
                                      {"takeType": "GoRight", "speed": 0, "timer": 2.5}]}]})
    # The view reaches the exit rock, so a player sees what shuts the way on.
    add({"name": "Magma Zone", "id": "magmazone", "position": [1134, -52, 0],
         "components": [{"type": "BoxCollider2D", "size": [64, 22], "offset": [-4, 0], "isTrigger": True},
                        {"type": "IsVisible", "stickToMe": True, "chooseZDist": True, "chooseZValue": -22}]})
    add({"template": "MagmaBeast", "name": "MagmaBeast", "id": "beast", "active": False,
         "position": [1143.6, -60, 0.5],
         "overrides": {"EMagmaBoss": {"CameraStopper": {"ref": "magmazone"}, "stal1": {"ref": "stal1"},
                                      "stal2": {"ref": "stal2"}, "cinemaFinish": {"ref": "walkoff"},
                                      "otherRock": {"ref": "exitrock"}}}})
    # Twelve over the beast, within its width, so each falls onto it; used ones stay used.
    for i in range(12):
        add({"template": "MagmaStalactite", "name": f"Hanging Stalactite {i}",
             "position": [r2(1141.0 + 0.5 * i), -44.2 if i % 2 == 0 else -45.0, 0]})
    add({"name": "Magma Wake", "position": [1104, -52, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 20], "isTrigger": True},
                        {"type": "BossWake", "wake": [{"ref": "beast"}]}]})
    add({"name": "Finish", "layer": "Default", "position": [1165, -56, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 8], "isTrigger": True},
                        {"type": "FinishLevel", "victoryCanvas": "LevelFinishVictory", "levelFinished": 3}]})
    embers(1130, -62, 80, 20)
    return beats


STANDIN = "scripts/levels/lavalevel-base.json"

if __name__ == "__main__":
    beats = build()
    scene = {"name": "LavaLevel", "objects": objects}
    with open("assets/scenes/LavaLevel.json", "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    with open("assets/art/YClassRock.json", "w") as f:
        json.dump({"material": "YClassRock", "parts": art_parts}, f, indent=1)
        f.write("\n")
    for name, a, b in beats:
        print(f"{a:5d}-{b:5d} {name}")
