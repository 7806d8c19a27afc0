#!/usr/bin/env python3
"""Builds Voex, the desert planet, as data: its art (sky, land, terrain, ruins), its
pieces' templates and the scenes "Voex" and "SandSharkArena". Run from the repository
root; it rewrites the files it owns and nothing else."""
import json, math, random, sys, os

ROOT = sys.argv[1] if len(sys.argv) > 1 else '.'
rnd = random.Random(21)

def W(path, data):
    with open(os.path.join(ROOT, path), 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')

def r3(v): return round(v, 3)
def P(pts): return [[r3(x), r3(y)] for x, y in pts]

FLOOR = 512      # layer 9, "Floor"
GROUND_ORDER = 30
QS_ORDER = 76

# ---------------------------------------------------------------- terrain profile
# Each walkable piece: (x0, x1, y0, y1). Gaps between pieces are pits.
segs = []
pits = []    # (x0, x1, top, depth, kind) kind: 'sand' or 'death'
def flat(x0, x1, y): segs.append((x0, x1, y, y))
def slope(x0, x1, y0, y1): segs.append((x0, x1, y0, y1))
def qpit(x0, x1, top, depth=2.6, ramp=3.0, killer=True):
    """A quicksand pit: a vertical left wall, a firm bed, a ramp out on the right."""
    pits.append((x0, x1, top, depth, 'sand' if killer else 'strip', ramp))
def dpit(x0, x1, top):
    pits.append((x0, x1, top, 0, 'death', 0))

# 1 dunes 0-90
flat(-16, 20, 0); slope(20, 26, 0, 2); flat(26, 36, 2); slope(36, 42, 2, 0); flat(42, 56, 0)
slope(56, 60, 0, 1.5); flat(60, 72, 1.5); slope(72, 76, 1.5, 0); flat(76, 104, 0)
# 2 quicksand flats 90-200
qpit(104, 111, 0); flat(111, 126, 0); qpit(126, 134, 0); flat(134, 140, 0); slope(140, 148, 0, 2.5)
flat(148, 151, 2.5); slope(151, 154, 2.5, 0.2)  # a dune chute into the next pit
qpit(154, 163, 0); flat(163, 172, 0); qpit(172, 180, 0); flat(180, 214, 0)
# 3 drone canyon 200-320
slope(214, 218, 0, 1.5); flat(218, 246, 1.5); slope(246, 250, 1.5, 0); flat(250, 282, 0)
slope(282, 286, 0, 2); flat(286, 300, 2); slope(300, 304, 2, 0); flat(304, 336, 0)
# 4 cactus field 320-430
slope(336, 342, 0, 2.5); flat(342, 352, 2.5); slope(352, 358, 2.5, 0); flat(358, 396, 0)
slope(396, 402, 0, 3); flat(402, 412, 3); slope(412, 418, 3, 0); flat(418, 470, 0)
# 5 obelisk ruins 430-640
flat(470, 520, 0); slope(520, 530, 0, 3); flat(530, 560, 3); slope(560, 566, 3, 0); flat(566, 598, 0)
qpit(598, 614, 0, depth=3.0, ramp=3.5); flat(614, 700, 0)
# 6 breather 640-700 (in the flat above); step down into the arena
segs[-1] = (614, 692, 0, 0); slope(692, 700, 0, -2)
# 7 arena 1, floor -2: quicksand strips at the edges
qpit(700, 705, -2, depth=1.4, ramp=1.5, killer=False); flat(705, 745, -2); qpit(745, 750.5, -2, depth=1.4, ramp=1.5, killer=False); flat(750.5, 784, -2)
# 8 the descent to -50: slopes of 37 degrees (the mech keeps its footing), death pits only in the last third
slope(784, 792, -2, -8); flat(792, 800, -8); slope(800, 806, -8, -13); qpit(806, 814, -13, depth=2.6)
flat(814, 826, -13); slope(826, 834, -13, -19); flat(834, 846, -19); slope(846, 854, -19, -25)
qpit(854, 862, -25); flat(862, 880, -25); slope(880, 888, -25, -31); flat(888, 900, -31)
dpit(900, 903, -31); flat(903, 918, -31); slope(918, 926, -31, -37); flat(926, 936, -37)
dpit(936, 939, -37); flat(939, 952, -37); slope(952, 960, -37, -43); flat(960, 976, -43); slope(976, 984, -43, -50)
# 9 cave mouth breather, 10 arena 2 and the walk-off
flat(984, 1014, -50); flat(1014, 1096, -50); flat(1096, 1112, -50)

def surface_y(x):
    for x0, x1, y0, y1 in segs:
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    for p in pits:
        if p[0] <= x <= p[1]:
            return p[2]
    return None

DEPTH = 14  # how far the ground body reaches below its top

# ---------------------------------------------------------------- colours
SAND_TOP = '#f0c27a'; SAND = '#d89a52'; SAND_DEEP = '#8a4e2e'; SAND_DARK = '#5a2e24'
QS_A = '#7a4a2a'; QS_B = '#9a6236'

# ---------------------------------------------------------------- art: terrain
terrain_parts = {}
def terrain_part(name, pieces):
    shapes = []
    for x0, x1, y0, y1 in pieces:
        bottom = min(y0, y1) - DEPTH
        shapes.append({"type": "polygon", "points": P([(x0, y0), (x1, y1), (x1, bottom), (x0, bottom)]),
                       "fill": {"linear": [SAND_DARK, SAND_DEEP, SAND], "stops": [0, 0.6, 1],
                                "from": [0, bottom], "to": [0, max(y0, y1)]}})
        shapes.append({"type": "polygon", "points": P([(x0, y0), (x1, y1), (x1, y1 - 0.45), (x0, y0 - 0.45)]),
                       "fill": SAND_TOP})
        # ripples and pebbles in the body
        n = max(1, int((x1 - x0) / 3))
        for i in range(n):
            fx = x0 + (i + rnd.random()) * (x1 - x0) / n
            fy = surface_y(fx) if surface_y(fx) is not None else y0
            d = 1.0 + rnd.random() * 5
            w = 0.8 + rnd.random() * 1.6
            shapes.append({"type": "ellipse", "center": [r3(fx), r3(fy - d)], "size": [r3(w), r3(0.14)],
                           "fill": '#b0703e' if rnd.random() < 0.6 else '#e8b068'})
    terrain_parts[name] = {"shapes": shapes}

# ---------------------------------------------------------------- art: sky and land
def sky_art():
    shapes = [{"type": "box", "center": [0, 12], "size": [420, 300],
               "fill": {"linear": ["#ffb066", "#f07a4a", "#b0507a", "#5a3a7a", "#2a2050"],
                        "stops": [0, 0.24, 0.42, 0.62, 1], "from": [0, -10], "to": [0, 70]}, "tint": "none"}]
    moon = [{"type": "circle", "center": [0, 0], "radius": 16, "fill": {"radial": ["#fff0d840", "#ffd0a000"], "center": [0, 0], "radius": 16}, "tint": "none", "blend": "add", "bloom": False},
            {"type": "circle", "center": [0, 0], "radius": 9, "fill": {"radial": ["#fff6e8", "#f4e4d8"], "center": [-2, 2], "radius": 9}, "tint": "none"},
            {"type": "circle", "center": [-4, 2], "radius": 1.6, "fill": "#e0ccc4", "tint": "none"},
            {"type": "circle", "center": [4, -3], "radius": 2.2, "fill": "#e6d2c8", "tint": "none"},
            {"type": "circle", "center": [1, 4.5], "radius": 0.9, "fill": "#dcc6bc", "tint": "none"}]
    for i in range(40):  # first stars in the violet
        x = rnd.uniform(-200, 200); y = rnd.uniform(40, 70)
        shapes.append({"type": "circle", "center": [r3(x), r3(y)], "radius": r3(rnd.uniform(0.12, 0.3)), "fill": "#fff4e0c0", "tint": "none"})
    return {"material": "VoexSky", "parts": {"sky": {"shapes": shapes}, "moon": {"shapes": moon}}}

def ridge(x0, x1, base, hmin, hmax, step, fills, flat_tops=False):
    pts = [(x0, base)]
    x = x0
    while x <= x1:
        h = rnd.uniform(hmin, hmax)
        if flat_tops:
            w = rnd.uniform(6, 14)
            pts += [(x, base + h * 0.2), (x + 1.5, base + h), (x + w - 1.5, base + h), (x + w, base + h * 0.2)]
            x += w + rnd.uniform(4, 12)
        else:
            pts.append((x, base + h)); x += step * rnd.uniform(0.6, 1.4)
    # the body reaches far down, so no edge shows from the basin below
    pts.append((x1 + step, base)); pts.append((x1 + step, base - 90)); pts.append((x0, base - 90))
    return pts

def land_art():
    parts = {}
    # far mesas (flat tops), mid dunes, near dunes
    mesa = ridge(-120, 120, 0, 8, 16, 10, None, flat_tops=True)
    parts["mesasFar"] = {"shapes": [{"type": "polygon", "points": P(mesa), "fill": {"linear": ["#6a3a5a", "#a05a5a"], "from": [0, -10], "to": [0, 16]}, "tint": "none"}]}
    mesa2 = ridge(-120, 120, 0, 5, 11, 10, None, flat_tops=True)
    parts["mesasMid"] = {"shapes": [{"type": "polygon", "points": P(mesa2), "fill": {"linear": ["#7a3a3a", "#c0704a"], "from": [0, -10], "to": [0, 11]}, "tint": "none"}]}
    dunes = []
    x = -120
    pts = [(-120, 0)]
    while x < 130:
        pts.append((x, 2.5 + 2.5 * math.sin(x * 0.09) + 1.2 * math.sin(x * 0.23 + 1)))
        x += 2.5
    pts += [(130, -80), (-120, -80)]
    parts["dunesNear"] = {"shapes": [{"type": "polygon", "points": P(pts), "fill": {"linear": ["#a0603a", "#e0a060"], "from": [0, -8], "to": [0, 5]}, "tint": "none"}]}
    # an obelisk, ruined blocks, the arch, the cave mouth, a rock spire
    parts["obelisk"] = {"shapes": [
        {"type": "polygon", "points": P([(-0.9, 0), (0.9, 0), (0.6, 9), (0, 10.4), (-0.6, 9)]), "fill": {"linear": ["#7a4a34", "#d8a468"], "from": [-0.9, 0], "to": [0.9, 6]}, "outline": {"color": "#4a2a20", "width": 0.06}},
        {"type": "polygon", "points": P([(0, 10.4), (0.6, 9), (0.9, 0), (0.2, 0), (0.15, 9)]), "fill": "#00000030"},
        {"type": "box", "center": [0, 4.8], "size": [0.8, 0.12], "fill": "#ffb04a", "tint": "_EmissionColor", "blend": "add"},
        {"type": "box", "center": [0, 6.0], "size": [0.6, 0.12], "fill": "#ffb04a", "tint": "_EmissionColor", "blend": "add"},
        {"type": "circle", "center": [0, 7.2], "radius": 0.18, "fill": "#ffb04a", "tint": "_EmissionColor", "blend": "add"}]}
    parts["obeliskBroken"] = {"shapes": [
        {"type": "polygon", "points": P([(-0.9, 0), (0.9, 0), (0.75, 4.2), (0.1, 5.1), (-0.3, 4.4), (-0.75, 4.6)]), "fill": {"linear": ["#7a4a34", "#d0986a"], "from": [-0.9, 0], "to": [0.9, 4]}, "outline": {"color": "#4a2a20", "width": 0.06}},
        {"type": "polygon", "points": P([(1.4, 0), (3.8, 0.2), (3.6, 1.0), (1.5, 0.9)]), "fill": "#b07a4a"}]}
    def block(cx, cy, w, h, c="#c89060"):
        return {"type": "roundedBox", "center": [cx, cy], "size": [w, h], "radius": 0.08, "fill": {"linear": ["#8a5a3a", c], "from": [0, cy - h / 2], "to": [0, cy + h / 2]}, "outline": {"color": "#4a2a20", "width": 0.05}}
    parts["blockW"] = {"shapes": [block(0, 0, 2.0, 1.0)]}
    parts["post"] = {"shapes": [block(0, 0, 0.35, 3.5, "#b07a4a")]}
    # the rock arch over the breather, 30 wide
    arch = []
    for i in range(0, 31):
        t = i / 30.0; x = -15 + 30 * t
        arch.append((x, 7 + 4.5 * math.sin(math.pi * t)))
    inner = [(x, y - 2.2) for x, y in reversed(arch)]
    parts["arch"] = {"shapes": [
        {"type": "polygon", "points": P([(-17, 0), (-12.5, 0), (-12.6, 5.5)] + [(x, y - 2.2) for x, y in arch[3:-3]][::1] + [(12.6, 5.5), (12.5, 0), (17, 0), (16, 9), (14, 11)] + [(x, y + 0.6) for x, y in reversed(arch[2:-2])] + [(-14, 11), (-16, 9)]),
         "fill": {"linear": ["#6a3a2a", "#b8744a", "#d89a60"], "stops": [0, 0.6, 1], "from": [0, 0], "to": [0, 12]}, "outline": {"color": "#3a2018", "width": 0.08}}]}
    # the cave mouth: a dark hollow in a sandstone cliff, 24 wide, 14 tall
    parts["caveMouth"] = {"shapes": [
        {"type": "polygon", "points": P([(-12, 0), (-11, 9), (-8, 14), (-2, 16), (6, 15), (11, 12), (13, 6), (12, 0)]), "fill": {"linear": ["#5a2e24", "#a8683e"], "from": [0, 0], "to": [0, 16]}, "outline": {"color": "#2a1410", "width": 0.08}},
        {"type": "polygon", "points": P([(-7, 0), (-6.5, 5), (-4, 8), (0, 9), (4, 8), (6.5, 5), (7, 0)]), "fill": {"linear": ["#0e0810", "#2a1820"], "from": [0, 0], "to": [0, 9]}},
        {"type": "polygon", "points": P([(-6, 8.2), (-5.6, 7.0), (-5.2, 8.4)]), "fill": "#5a2e24"},
        {"type": "polygon", "points": P([(-1, 9.0), (-0.5, 7.4), (0, 9.0)]), "fill": "#5a2e24"},
        {"type": "polygon", "points": P([(3, 8.5), (3.5, 7.2), (4, 8.3)]), "fill": "#5a2e24"}]}
    parts["canyonWall"] = {"shapes": [
        {"type": "polygon", "points": P([(-20, 0), (-19, 8), (-15, 11), (-9, 12.5), (-3, 11.8), (3, 13.5), (10, 12), (16, 10.5), (20, 8), (20, 0)]), "fill": {"linear": ["#6a3424", "#b86a44", "#d88a58"], "stops": [0, 0.7, 1], "from": [0, 0], "to": [0, 13]}},
        {"type": "polygon", "points": P([(-20, 4), (20, 5.2), (20, 5.6), (-20, 4.4)]), "fill": "#00000022"},
        {"type": "polygon", "points": P([(-20, 8), (20, 8.8), (20, 9.1), (-20, 8.3)]), "fill": "#ffffff14"}]}
    parts["mesaPillar"] = {"shapes": [
        {"type": "polygon", "points": P([(-5.5, 0), (-5, 6), (-5.3, 6.6), (5.3, 6.6), (5, 6), (5.5, 0)]), "fill": {"linear": ["#6a3424", "#c07848"], "from": [0, 0], "to": [0, 6.6]}, "outline": {"color": "#3a1c14", "width": 0.08}},
        {"type": "box", "center": [0, 6.45], "size": [10.6, 0.3], "fill": SAND_TOP}]}
    parts["ledge"] = {"shapes": [
        {"type": "polygon", "points": P([(-2.5, 0), (2.5, 0), (2.2, -0.8), (-2.2, -0.8)]), "fill": {"linear": ["#7a4a34", "#d8a468"], "from": [0, -0.8], "to": [0, 0]}, "outline": {"color": "#4a2a20", "width": 0.05}},
        {"type": "box", "center": [0, -0.08], "size": [5, 0.16], "fill": SAND_TOP}]}
    parts["barrier"] = {"shapes": [
        {"type": "polygon", "points": P([(-0.8, 0), (0.8, 0), (0.6, 9), (-0.6, 9)]), "fill": {"linear": ["#5a3a2a", "#a87040"], "from": [0, 0], "to": [0, 9]}, "outline": {"color": "#2a1410", "width": 0.06}},
        {"type": "box", "center": [0, 3], "size": [1.0, 0.15], "fill": "#ff8a2a", "tint": "_EmissionColor", "blend": "add"},
        {"type": "box", "center": [0, 6], "size": [1.0, 0.15], "fill": "#ff8a2a", "tint": "_EmissionColor", "blend": "add"}]}
    parts["bone"] = {"shapes": [
        {"type": "capsule", "from": [-1.6, 0.2], "to": [1.6, 0.35], "radius": 0.14, "fill": "#efe2c8"},
        {"type": "capsule", "from": [-0.8, 0.25], "to": [-0.9, 1.3], "radius": 0.1, "fill": "#efe2c8"},
        {"type": "capsule", "from": [0.0, 0.28], "to": [0.0, 1.5], "radius": 0.1, "fill": "#efe2c8"},
        {"type": "capsule", "from": [0.8, 0.3], "to": [0.9, 1.3], "radius": 0.1, "fill": "#efe2c8"}]}
    parts["finish"] = {"shapes": [
        {"type": "box", "center": [0, 3], "size": [0.3, 6], "fill": "#4a3a30"},
        {"type": "polygon", "points": P([(0.15, 6), (2.6, 5.3), (0.15, 4.6)]), "fill": "#ff8a2a", "tint": "_EmissionColor", "blend": "add"},
        {"type": "circle", "center": [0, 6.2], "radius": 0.3, "fill": "#ffd080", "tint": "_EmissionColor", "blend": "add"}]}
    return {"material": "VoexLand", "materials": {"VoexLand": {"_Color": "#ffffff", "_EmissionColor": "#ff9a3a"}}, "parts": parts}

def quicksand_part(w, depth):
    return {"shapes": [
        {"type": "box", "center": [0, -depth / 2], "size": [w, depth], "fill": {"linear": ["#3a2018e8", "#6a3e24e0"], "from": [0, -depth], "to": [0, 0]}},
        {"type": "box", "center": [0, -0.35], "size": [w, 0.7], "fill": {"pattern": [QS_A, QS_B], "period": 1.1, "angle": 78, "offset": "_MainTex"}},
        {"type": "box", "center": [0, -0.03], "size": [w, 0.08], "fill": "#c08a52"}]}

qs_parts = {}
def qs_name(w, d):
    n = "qs%s_%s" % (str(w).replace('.', 'p'), str(d).replace('.', 'p'))
    if n not in qs_parts: qs_parts[n] = quicksand_part(w, d)
    return n

# ---------------------------------------------------------------- scene helpers
objs = []
def obj(name, pos, comps=None, **kw):
    o = {"name": name, "position": [r3(pos[0]), r3(pos[1]), r3(pos[2] if len(pos) > 2 else 0)]}
    if comps: o["components"] = comps
    o.update(kw)
    return o
def shape(art, part, order=GROUND_ORDER, layer=None):
    c = {"type": "ShapeRenderer", "art": art, "part": part, "sortingOrder": order}
    if layer: c["sortingLayer"] = layer
    return c
def tmpl(t, name, pos, overrides=None):
    o = {"template": t, "name": name, "position": [r3(pos[0]), r3(pos[1]), 0]}
    if overrides: o["overrides"] = overrides
    return o

counter = {}
def nm(base):
    counter[base] = counter.get(base, 0) + 1
    return "%s %d" % (base, counter[base])

def ground_objects(out, x_from, x_to):
    """Colliders for every piece in [x_from, x_to), and the drawn land in chunks."""
    pieces = [s for s in segs if s[0] >= x_from and s[0] < x_to]
    for x0, x1, y0, y1 in pieces:
        if y0 == y1:
            out.append(obj(nm("Ground"), ((x0 + x1) / 2, y0), [{"type": "BoxCollider2D", "size": [r3(x1 - x0), DEPTH], "offset": [0, -DEPTH / 2]}], layer="Floor"))
        else:
            bottom = min(y0, y1) - DEPTH
            cx = (x0 + x1) / 2
            out.append(obj(nm("Slope"), (cx, 0), [{"type": "PolygonCollider2D", "points": P([(x0 - cx, y0), (x1 - cx, y1), (x1 - cx, bottom), (x0 - cx, bottom)])}], layer="Floor"))
    # drawn in chunks of about 60 units, so the view drops what it cannot see
    chunk = []
    start = None
    for s in pieces:
        if start is None: start = s[0]
        chunk.append(s)
        if s[1] - start >= 60:
            name = "land%d" % len(terrain_parts)
            terrain_part(name, chunk)
            out.append(obj(nm("Land"), (0, 0), [shape("VoexTerrain", name)]))
            chunk = []; start = None
    if chunk:
        name = "land%d" % len(terrain_parts)
        terrain_part(name, chunk)
        out.append(obj(nm("Land"), (0, 0), [shape("VoexTerrain", name)]))

def pit_objects(out, x_from, x_to):
    for x0, x1, top, depth, kind, ramp in pits:
        if not (x_from <= x0 < x_to): continue
        w = x1 - x0
        if kind == 'death':
            out.append(obj(nm("Pit Death Box"), ((x0 + x1) / 2, top - 9), [{"type": "BoxCollider2D", "size": [r3(w + 1), 6], "isTrigger": True}], tag="DeathBox"))
            continue
        bed = top - depth
        bedw = w - ramp
        # the firm bed, the ramp out, the quicksand over both, a killer strip for walkers
        out.append(obj(nm("Pit Bed"), (x0 + bedw / 2, bed), [{"type": "BoxCollider2D", "size": [r3(bedw), DEPTH], "offset": [0, -DEPTH / 2]}], layer="Floor"))
        cx = x1 - ramp / 2
        out.append(obj(nm("Pit Ramp"), (cx, 0), [{"type": "PolygonCollider2D", "points": P([(-ramp / 2, bed), (ramp / 2, top), (ramp / 2, bed - DEPTH), (-ramp / 2, bed - DEPTH)])}], layer="Floor"))
        name = "pit%d" % len(terrain_parts)
        terrain_parts[name] = {"shapes": [
            {"type": "polygon", "points": P([(x0, bed), (x1 - ramp, bed), (x1, top), (x1, bed - DEPTH), (x0, bed - DEPTH)]), "fill": {"linear": [SAND_DARK, SAND_DEEP], "from": [0, bed - DEPTH], "to": [0, top]}}]}
        out.append(obj(nm("Pit Land"), (0, 0), [shape("VoexTerrain", name)]))
        out.append(obj(nm("Quicksand"), ((x0 + x1) / 2, top - depth / 2), [{"type": "BoxCollider2D", "size": [r3(w), r3(depth)], "isTrigger": True}], layer="Quicksand",
                       children=[obj("Quicksand Surface", (0, depth / 2, -0.1), [shape("VoexLand", qs_name(w, round(depth, 2)), QS_ORDER), {"type": "QuicksandOffset", "scrollSpeed": 0.5}])]))
        if kind == 'strip': continue  # an arena's edge: no walkers, and the shark swims here
        out.append(obj(nm("Walker Killer"), (x0 + bedw / 2, bed + 0.4), [{"type": "BoxCollider2D", "size": [r3(max(bedw - 0.6, 0.5)), 0.5], "isTrigger": True}], layer="EnemyKiller"))

def spawner(out, enemy, pos, appear="Both", ground=True, offset=True, extra=None):
    c = {"type": "EnemySpawner", "enemyPrefab": enemy, "myAppearOn": appear, "groundMe": ground, "floorMask": FLOOR, "spawnWithOffset": offset}
    if extra: c.update(extra)
    out.append(obj(nm("Spawner " + enemy), pos, [shape("Turrets", "spawnerMarker", 1), c]))

def checkpoint(out, name, x):
    out.append(obj(name, (x, surface_y(x) + 1), [{"type": "BoxCollider2D", "size": [1.5, 8], "isTrigger": True}, {"type": "CheckPoint", "floorMask": FLOOR}], tag="CheckPoint"))

def ammo(out, x, name=None):
    out.append(tmpl("AmmoCrate", name or nm("Ammo Crate"), (x, surface_y(x) + 0.75), {"E_AmmoCrate": {"bType": "Cannon", "pType": "Homing"}}))

def crate(out, x):
    out.append(tmpl("SupplyCrate", nm("Supply Crate"), (x, surface_y(x) + 0.75)))

def deco(out, part, pos, order=10, z=0.5, scale=None):
    o = obj(nm(part[0].upper() + part[1:]), (pos[0], pos[1], pos[2] if len(pos) > 2 else z), [shape("VoexLand", part, order)])
    if scale: o["scale"] = scale
    out.append(o)

# ---------------------------------------------------------------- music
def theme():
    boss = json.load(open(os.path.join(ROOT, 'assets/music/boss_theme.json')))
    ins = boss['instruments']
    ins = {k: ins[k] for k in ['bass', 'arp', 'lead', 'kick', 'snare', 'hat']}
    # a hand drum in place of the snare's crack: darker, shorter
    bars_bass = ["D2 . . D2 . . D3 . D2 . . D2 . Eb2 . .", "D2 . . D2 . . D3 . D2 . . C2 . Eb2 . .",
                 "C2 . . C2 . . C3 . C2 . . C2 . D2 . .", "Bb1 . . Bb1 . . Bb2 . A1 . . A1 . A2 . ."]
    bars_arp = ["D4 F#4 A4 F#4 D4 F#4 A4 F#4 D4 Eb4 A4 Eb4 D4 Eb4 A4 Eb4",
                "D4 F#4 A4 F#4 D4 F#4 A4 F#4 C4 Eb4 G4 Eb4 C4 Eb4 G4 Eb4",
                "C4 Eb4 G4 Eb4 C4 Eb4 G4 Eb4 C4 Eb4 G4 Eb4 D4 F#4 A4 F#4",
                "Bb3 D4 G4 D4 Bb3 D4 G4 D4 A3 C#4 E4 C#4 A3 C#4 E4 C#4"]
    lead_a = ["D5 . . . Eb5 . F#5 . G5 . . . F#5 . Eb5 .", "D5 . . . . . . . . . C5 . Eb5 . D5 .",
              "C5 . . . D5 . Eb5 . G5 . . . F#5 . Eb5 .", "D5 . . . . . . . A4 . . . . . . ."]
    lead_b = ["A5 . . . G5 . F#5 . G5 . . . Eb5 . D5 .", "F#5 . . . Eb5 . D5 . C5 . . . Eb5 . . .",
              "G5 . . . F#5 . Eb5 . D5 . . . C5 . Eb5 .", "D5 . . . . . . . . . . . . . . ."]
    silent = ". . . . . . . . . . . . . . . ."
    kick = ["x . . . . . x . x . . . . . . .", "x . . . . . x . x . . . . . x ."]
    snare = [". . . . x . . . . . . . x . . x", ". . . . x . . . . . x . x . . ."]
    hat = ["x . x x x . x x x . x x x . x x"]
    bass, arp, lead, k, s, h = [], [], [], [], [], []
    for bar in range(16):
        q = bar % 4
        bass.append(bars_bass[q])
        arp.append(bars_arp[q] if bar >= 4 else silent)
        lead.append(silent if bar < 4 else (lead_a[q] if bar < 12 else lead_b[q]))
        k.append(kick[bar % 2]); s.append(snare[bar % 2] if bar >= 2 else silent); h.append(hat[0] if bar >= 4 else silent)
    return {"tempo": 100, "stepsPerBeat": 4, "steps": 256, "gain": 1.0, "peak": 0.8, "instruments": ins,
            "tracks": [{"instrument": "kick", "gain": 0.9, "notes": k}, {"instrument": "snare", "gain": 0.35, "notes": s},
                       {"instrument": "hat", "gain": 0.1, "notes": h}, {"instrument": "bass", "gain": 0.55, "notes": bass},
                       {"instrument": "arp", "gain": 0.22, "notes": arp}, {"instrument": "lead", "gain": 0.32, "notes": lead}]}

# ---------------------------------------------------------------- the fixed parts of every level
def level_frame(name, theme_clip, spawn_x, spawn_y):
    base = json.load(open(os.path.join(ROOT, 'assets/scenes/Voex.json')))
    out = []
    for o in base['objects']:
        n = o.get('name') or o.get('template')
        if n in ('BulletPool', 'MainCamera', 'GlobalVariables', 'SoundFX', 'Fader', 'EventSystem', 'Canvas', 'ControlsCanvas'):
            out.append(o)
        elif n == 'Music':
            for c in o['components']:
                if c['type'] == 'AudioSource': c['clip'] = theme_clip
                if c['type'] == 'MusicManager': c['startMusic'] = theme_clip
            out.append(o)
    out.append(obj("Spawn", (spawn_x, spawn_y)))
    out.append({"template": "LevelStart", "position": [spawn_x, spawn_y, 0], "overrides": {"MainSetter": {"footstepType": 0}}})
    return out

def backdrop(out, x0, x1, y, sky=True):
    """Sky, far mesas, mid mesas and near dunes at depth, every ~200 units."""
    sx = x0 if sky else x1 + 1000
    while sx <= x1 + 200:
        out.append(obj(nm("Sky"), (sx, 0, 120), [shape("VoexSky", "sky", 0, "Background")]))
        sx += 400
    x = x0 - 60
    while x < x1 + 120:
        out.append(obj(nm("Mesas Far"), (x, y - 6, 70), [shape("VoexLand", "mesasFar", 1, "Background")]))
        out.append(obj(nm("Mesas Mid"), (x + 60, y - 7, 38), [shape("VoexLand", "mesasMid", 2, "Background")]))
        out.append(obj(nm("Dunes Near"), (x + 30, y - 6, 14), [shape("VoexLand", "dunesNear", 3, "Background")]))
        x += 220

def haze(out, x, y, w=40):
    out.append(obj(nm("Heat Haze"), (x, y + 1.5, 2), [{"type": "ParticleSystem", "capacity": 120, "emissionRate": 10, "shape": "Circle", "radius": w / 2,
        "speedMin": 0.1, "speedMax": 0.4, "lifetimeMin": 3, "lifetimeMax": 5, "sizeMin": 1.2, "sizeMax": 2.6, "startColor": "#ffd8a018", "startColor2": "#ffe8c010",
        "endColor": "#ffd8a000", "endSize": 2.5, "gravity": [0.1, 0.15], "softness": 1, "sortingOrder": 8}]))
    out.append(obj(nm("Drifting Sand"), (x, y + 2, -0.5), [{"type": "ParticleSystem", "capacity": 200, "emissionRate": 22, "shape": "Circle", "radius": w / 2,
        "speedMin": 1.5, "speedMax": 3.5, "lifetimeMin": 2, "lifetimeMax": 4, "sizeMin": 0.05, "sizeMax": 0.12, "startColor": "#f0c890c0", "startColor2": "#d8a060a0",
        "endColor": "#e0b07000", "gravity": [1.6, -0.2], "softness": 0.4, "sortingOrder": 80}]))

# ---------------------------------------------------------------- the sharks' arenas
ARENAS = {
    # first: floor -2, fixed start (751.5, -1.2), surfaces at x <= 725
    1: dict(first=True, floor=-2, x0=700, x1=750.5, trig=705, focus=(726, 5.5), rest=(733, -10.5), right=(748, -4.4),
            erupt_y=-2, health=600, entry=699),
    2: dict(first=False, floor=-50, x0=1020, x1=1068.5, trig=1024, focus=(1044, -44.5), rest=(1045, -58.5), right=(1064, -52.4),
            erupt_y=-50, health=800, entry=1019),
}

def eruption_ps():
    return {"type": "ParticleSystem", "capacity": 260, "emissionRate": 120, "playOnEnable": True, "shape": "Cone", "angle": 25, "radius": 1.6,
            "speedMin": 3, "speedMax": 9, "lifetimeMin": 0.5, "lifetimeMax": 1.1, "sizeMin": 0.15, "sizeMax": 0.45,
            "startColor": "#f4cc88", "startColor2": "#c88a4a", "endColor": "#a0683800", "endSize": 1.4, "gravity": [0, -9], "drag": 0.5, "sortingOrder": 77}

def arena(out, k, end_ref=None):
    a = ARENAS[k]
    tag = "1" if k == 1 else "2"
    fl = a['floor']
    rest = obj("Shark %s Rest Spot" % tag, a['rest']); rest["id"] = "rest" + tag
    right = obj("Shark %s Right Spot" % tag, a['right']); right["id"] = "right" + tag
    erupt = obj("Shark %s Eruption" % tag, a['rest'], [eruption_ps()], children=[
        obj("Glow", (0, 0.3, -0.1), [shape("SandShark", "warning", 78), {"type": "Light2D", "color": "#ffb060", "intensity": 0.7, "radius": 3}])])
    erupt["id"] = "erupt" + tag
    out += [rest, right, erupt]
    shark = {"template": "SandShark", "name": "Sand Shark %s" % tag, "id": "shark" + tag, "active": False,
             "position": [a['rest'][0], a['rest'][1], 0],
             "overrides": {"EnemyHealth": {"maxHealth": a['health']},
                           "ESandShark": {"firstTime": a['first'], "restSpot": {"ref": "rest" + tag}, "rightSpot": {"ref": "right" + tag},
                                          "eruptPS": {"ref": "erupt" + tag}, "floor": {"ref": "sharkfloor" + tag},
                                          "CameraStopper": {"ref": "zone" + tag}}}}
    if end_ref: shark["overrides"]["ESandShark"]["CinemaEnd"] = {"ref": end_ref}
    out.append(shark)
    # the trigger holds the arena: the entry barrier, the camera zone and its exit barrier
    zone = obj("Arena %s Zone" % tag, (a['focus'][0], a['focus'][1]), [
        {"type": "BoxCollider2D", "size": [r3(a['x1'] - a['x0'] + 2), 26], "offset": [r3((a['x0'] + a['x1']) / 2 - a['focus'][0]), r3(fl + 12 - a['focus'][1])], "isTrigger": True},
        {"type": "IsVisible", "stickToMe": True, "chooseZDist": True, "chooseZValue": -22}], active=False,
        children=[obj("Exit Barrier", (a['x1'] - a['focus'][0], fl - a['focus'][1]), [shape("VoexLand", "barrier", 31), {"type": "BoxCollider2D", "size": [1.4, 30], "offset": [0, 15]}], layer="Floor")])
    zone["id"] = "zone" + tag
    entry = obj("Entry Barrier", (a['entry'] - a['trig'], 0), [shape("VoexLand", "barrier", 31), {"type": "BoxCollider2D", "size": [1.4, 30], "offset": [0, 15]}], layer="Floor", active=False)
    # parented to the trigger: world positions become local
    zone["position"] = [r3(a['focus'][0] - a['trig']), r3(a['focus'][1] - fl), 0]
    entry["position"] = [r3(a['entry'] - a['trig']), 0, 0]
    trig = obj("Shark %s Trigger" % tag, (a['trig'], fl), [
        {"type": "BoxCollider2D", "size": [1.5, 12], "offset": [0, 5], "isTrigger": True},
        {"type": "TurnOnSandShark", "sandShark": {"ref": "shark" + tag}, "secondTime": not a['first'], "bossMusic": "boss_theme",
         "timeOffset": 0, "warningCanvas": "SandSharkWarning"}], children=[entry, zone])
    out.append(trig)

def build(out, x_from, x_to, arenas_only=False):
    ground_objects(out, x_from, x_to)
    pit_objects(out, x_from, x_to)

def gun_dropper(out, x, y, appear="Both"):
    spawner(out, "GunDropper", (x, y), appear, ground=False, extra={"bGunDropperType": "Cannon", "fGunDropperType": "Cannon", "pGunDropperType": "Homing"})

def beats(out):
    S = surface_y
    # 1 dunes
    for x in (12, 47, 84):
        out.append(tmpl("Cactus", nm("Cactus"), (x, S(x))))
    spawner(out, "Grunt", (34, S(34) + 1.5)); spawner(out, "GruntScout", (52, S(52) + 1.5))
    spawner(out, "CaranPatroller", (64, S(64) + 1.5)); spawner(out, "GruntScout", (88, S(88) + 1.5))
    crate(out, 70)
    deco(out, "bone", (24, S(24), 0.6)); deco(out, "obeliskBroken", (58, S(58), 4), order=6, scale=[0.8, 0.8, 1])
    # 2 quicksand flats
    checkpoint(out, "CheckPoint 1", 92)
    spawner(out, "Grunt", (118, 1.5)); spawner(out, "Grunt", (168, 1.5))
   
    out.append(tmpl("Cactus", nm("Cactus"), (122, 0))); out.append(tmpl("Cactus", nm("Cactus"), (166, 0)))
    deco(out, "bone", (116, 0, 0.6))
    # 3 drone canyon
    checkpoint(out, "CheckPoint 2", 202); ammo(out, 206); crate(out, 264)
    for x in (215, 255, 295):
        deco(out, "canyonWall", (x, S(x) - 0.5, 3), order=5)
    spawner(out, "FlyingTurret", (240, S(240) + 8), "PhoenixOnly", ground=False)
    spawner(out, "Bomber", (244, 8), "BehemothOnly", ground=False)
    spawner(out, "FloorTurret", (236, S(236)), "BehemothOnly", ground=True, offset=False)
    gun_dropper(out, 252, 6)
    spawner(out, "Grunt", (262, 1.5))
    spawner(out, "FlyingTurret", (296, 9), "PhoenixOnly", ground=False)
    gun_dropper(out, 306, 6)
    spawner(out, "GruntScout", (314, 1.5)); crate(out, 310)
    # 4 cactus field, a mortar on the mesa
    for x in (330, 346, 368, 392, 421):
        out.append(tmpl("Cactus", nm("Cactus"), (x, S(x))))
    for x in (350, 374, 386, 409, 424):
        out.append(tmpl("CactusMine", nm("Cactus Mine"), (x, S(x))))
    deco(out, "mesaPillar", (372, 0, 1.5), order=7)
    out.append(obj("Mesa Top", (372, 6.6), [{"type": "BoxCollider2D", "size": [10.6, 1.0], "offset": [0, -0.5]}], layer="Floor"))
    spawner(out, "Mortar", (373, 6.6), "Both", ground=False, offset=False)
    spawner(out, "Grunt", (356, 1.5)); spawner(out, "GruntScout", (398, S(398) + 1.5)); spawner(out, "Grunt", (416, S(416) + 1.5))
    crate(out, 364)
    # 5 obelisk ruins
    checkpoint(out, "CheckPoint 3", 432); ammo(out, 436)
    for x in (446, 478, 505, 548, 584, 624):
        deco(out, "obelisk", (x, S(x), 2.5), order=6)
    for x in (462, 532, 610):
        deco(out, "obeliskBroken", (x, S(x), 1.2), order=7)
    spawner(out, "Grunt", (452, 1.5)); spawner(out, "Grunt", (484, 1.5))
    # ruin walls with turret doors: the mech shoots its way through
    for x in (470, 576):
        y = S(x)
        # the wall stands on the door's frame: the way under it is clear once the door is shot away
        out.append(obj(nm("Ruin Wall"), (x, y + 4.5), [shape("VoexLand", "blockW", 31), {"type": "BoxCollider2D", "size": [2.0, 1.0]}], layer="Floor",
                       children=[obj("Upper", (0, 1.0 * (i + 1), 0), [shape("VoexLand", "blockW", 31)]) for i in range(6)] +
                                [obj("Upper Body", (0, 3.5, 0), [{"type": "BoxCollider2D", "size": [2.0, 6.0]}], layer="Floor")] +
                                [obj("Lintel Post", (side * 1.0, -2.25, 0.05), [shape("VoexLand", "post", 32)]) for side in (-1, 1)]))
        spawner(out, "TurretDoor", (x, y + 1.3), "Both", ground=False, offset=False)
    spawner(out, "Wheely", (536, 3.8), "BehemothOnly"); spawner(out, "Wheely", (548, 3.8), "BehemothOnly")
    spawner(out, "FlyingTurret", (528, 8), "PhoenixOnly", ground=False); crate(out, 512)
    checkpoint(out, "CheckPoint 4", 542); ammo(out, 556)
    spawner(out, "Grunt", (590, 1.5)); crate(out, 618); spawner(out, "GruntScout", (620, 1.5))
    spawner(out, "Grunt", (630, 1.5)); spawner(out, "FlyingTurret", (636, 5), "PhoenixOnly", ground=False)
    # the moat's hover shortcut: a high ledge with a reward over the quicksand
    out.append(obj("Moat Ledge", (596, 5.2), [shape("VoexLand", "ledge", 31), {"type": "BoxCollider2D", "size": [5, 0.8], "offset": [0, -0.4]}], layer="Floor"))
    out.append(tmpl("HoverPickUp", "Moat Reward", (606, 7.5)))
    # 6 breather under the arch
    deco(out, "arch", (670, 0, -0.2), order=32)
    checkpoint(out, "CheckPoint 5", 680); ammo(out, 684, "Ammo Crate Arch"); crate(out, 688)
    # 8 the descent
    checkpoint(out, "CheckPoint 6", 786)
    spawner(out, "Grunt", (796, -8 + 1.5)); spawner(out, "Mortar", (820, -13), "Both", ground=False, offset=False)
    spawner(out, "GruntScout", (840, -19 + 1.5)); crate(out, 844)
    spawner(out, "Grunt", (870, -25 + 1.5)); ammo(out, 876)
    checkpoint(out, "CheckPoint 7", 882)
    spawner(out, "Grunt", (912, -31 + 1.5))
    spawner(out, "Mortar", (930, -37), "Both", ground=False, offset=False); spawner(out, "GruntScout", (946, -37 + 1.5))
    spawner(out, "Grunt", (975, -43 + 1.5))
    for x in (794, 836, 866, 910, 944):
        out.append(tmpl("Cactus", nm("Cactus"), (x, S(x))))
    # 9 the cave mouth
    deco(out, "caveMouth", (1004, -50, 1.5), order=5)
    checkpoint(out, "CheckPoint 8", 996); ammo(out, 1000, "Ammo Crate Cave"); crate(out, 1008)

def finish(out, x, y):
    out.append(obj("Finish Beacon", (x + 1, y, 0.4), [shape("VoexLand", "finish", 31), {"type": "Light2D", "color": "#ffb060", "intensity": 0.8, "radius": 4}]))
    out.append(obj("Finish", (x, y + 4), [{"type": "BoxCollider2D", "size": [2, 10], "isTrigger": True},
               {"type": "FinishLevel", "victoryCanvas": "LevelFinishVictory", "levelFinished": 2}]))

def walls(out, x0, y0, x1, y1, bottom):
    out.append(obj("West Wall", (x0 + 1, y0 + 10), [{"type": "BoxCollider2D", "size": [2, 30]}], layer="Floor"))
    out.append(obj("East Wall", (x1 - 1, y1 + 10), [{"type": "BoxCollider2D", "size": [2, 40]}], layer="Floor"))
    out.append(obj("World Bottom", ((x0 + x1) / 2, bottom), [{"type": "BoxCollider2D", "size": [r3(x1 - x0 + 80), 20], "isTrigger": True}], tag="DeathBox"))

def camera_sets(out, xs):
    """Zones that set how the camera follows: on the dunes it keeps to the ground (not the
    jumps), on the descent it follows the mech down."""
    for x0, x1, ylo, yhi, follow in xs:
        out.append(obj(nm("Camera Follow"), ((x0 + x1) / 2, (ylo + yhi) / 2), [{"type": "BoxCollider2D", "size": [r3(x1 - x0), r3(yhi - ylo)], "isTrigger": True},
                   {"type": "CameraSet", "followY": follow, "followOnYWhenGrounded": True}]))

def mark_floor(out, x0, x1, ident):
    for o in out:
        if o.get("name", "").startswith("Ground ") and "components" in o:
            c = o["components"][0]
            w = c.get("size", [0])[0]
            if abs(o["position"][0] - w / 2 - x0) < 1e-3 and abs(o["position"][0] + w / 2 - x1) < 1e-3:
                o["id"] = ident
                return
    raise SystemExit("no ground piece %s-%s" % (x0, x1))

def cinema_end(out, ident, pos):
    o = obj("Cinema End", pos, [{"type": "BoxCollider2D", "size": [1.5, 6], "isTrigger": True},
            {"type": "CinematicController", "turnOffMusic": False, "deactivateEnemies": False,
             "takeList": [{"takeType": "Stop", "speed": 0, "timer": 0.5}, {"takeType": "GoRight", "speed": 0, "timer": 2.5}]}], tag="Cinematic")
    o["id"] = ident
    out.append(o)

def voex():
    out = level_frame("Voex", "voex_theme", 4, 0)
    backdrop(out, -400, 1240, 0)
    # the pale moon, lower each time it shows: it sinks as the level goes down
    for i, (mx, my) in enumerate(((120, 32), (620, 24), (1060, -24))):
        out.append(obj("Moon %d" % (i + 1), (mx, my, 110), [shape("VoexSky", "moon", 1, "Background")]))
    backdrop(out, 760, 1240, -44, sky=False)
    build(out, -100, 2000)
    mark_floor(out, 705, 745, "sharkfloor1")
    mark_floor(out, 1014, 1096, "sharkfloor2")
    beats(out)
    out.append(obj("Sign Title", (8, 6.2), [{"type": "WorldText", "text": "VOEX", "fontSize": 1.1, "bold": True, "color": "#fff0d8"}]))
    out.append(obj("Sign Subtitle", (8, 5.0), [{"type": "WorldText", "text": "Desert Planet", "fontSize": 0.55, "color": "#ffd8a8"}]))
    arena(out, 1)
    cinema_end(out, "cinemaend", (1090, -400))
    arena(out, 2, "cinemaend")
    finish(out, 1094, -50)
    walls(out, -16, 0, 1112, -50, -90)
    camera_sets(out, [(-10, 700, -10, 40, False), (752, 1018, -70, 20, True), (1069, 1110, -70, -20, False)])
    for x in range(20, 700, 60):
        haze(out, x, surface_y(x) or 0)
    for x in range(780, 1100, 60):
        haze(out, x, surface_y(x) or -50)
    return {"name": "Voex", "objects": out}

def shark_arena():
    out = level_frame("SandSharkArena", "voex_theme", 686, 0)
    backdrop(out, 600, 820, 0)
    build(out, 660, 790)
    # the breather's floor, cut at the arena's west wall
    out.append(obj("Ground West", (676, 0), [{"type": "BoxCollider2D", "size": [32, DEPTH], "offset": [0, -DEPTH / 2]}], layer="Floor"))
    terrain_part("landWest", [(660, 692, 0, 0)])
    out.append(obj("Land West", (0, 0), [shape("VoexTerrain", "landWest")]))
    mark_floor(out, 705, 745, "sharkfloor1")
    arena(out, 1)
    finish(out, 780, -2)
    out.append(obj("West Wall", (661, 10), [{"type": "BoxCollider2D", "size": [2, 30]}], layer="Floor"))
    out.append(obj("East Wall", (785, 8), [{"type": "BoxCollider2D", "size": [2, 30]}], layer="Floor"))
    out.append(obj("World Bottom", (722, -40), [{"type": "BoxCollider2D", "size": [200, 20], "isTrigger": True}], tag="DeathBox"))
    out.append(obj("Sign Title", (680, 6.5), [{"type": "WorldText", "text": "SAND SHARK ARENA", "fontSize": 0.8, "bold": True, "color": "#fff0d8"}]))
    out.append(obj("Sign Note", (680, 5.6), [{"type": "WorldText", "text": "Walk right. Jump the fin, leave the eruption, shoot it when it surfaces.", "fontSize": 0.4, "color": "#ffd8a8"}]))
    haze(out, 720, -2)
    return {"name": "SandSharkArena", "objects": out}

segs_before = list(segs)
scene = voex()
arena_scene = shark_arena()
W('assets/scenes/Voex.json', scene)
W('assets/scenes/SandSharkArena.json', arena_scene)
W('assets/art/VoexTerrain.json', {"material": "VoexTerrain", "parts": terrain_parts})
land = land_art(); land["parts"].update(qs_parts)
W('assets/art/VoexLand.json', land)
W('assets/art/VoexSky.json', sky_art())
W('assets/music/voex_theme.json', theme())
print("objects", len(scene["objects"]), "terrain parts", len(terrain_parts))
