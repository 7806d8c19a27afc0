#!/usr/bin/env python3
"""Writes assets/scenes/Space Scene.json: the stronghold on foot, nine beats
from the hangar deck to the command hall (about 33 screens)."""
from common import header, box, deck, walls, text, save
from arenas import reactor_fight, anubis_fight

FLOOR = 512  # "Floor"
o = []
n = [0]


def uid(base):
    n[0] += 1
    return f"{base} {n[0]}"


def spawner(x, y, prefab, appear="Both", ground=True, offset=True):
    return {"name": uid("Spawner " + prefab), "position": [x, y, 0], "components": [
        {"type": "ShapeRenderer", "art": "Turrets", "part": "spawnerMarker", "sortingOrder": 1},
        {"type": "EnemySpawner", "enemyPrefab": prefab, "myAppearOn": appear, "groundMe": ground,
         "floorMask": FLOOR, "spawnWithOffset": offset}]}


def checkpoint(x, y):
    return {"name": uid("CheckPoint"), "tag": "CheckPoint", "position": [x, y + 4, 0], "components": [
        {"type": "BoxCollider2D", "size": [1, 10], "isTrigger": True},
        {"type": "CheckPoint", "floorMask": FLOOR}]}


def ammo(x, y, b, p):
    return {"template": "AmmoCrate", "name": uid("Ammo Crate"), "position": [x, y + 1.0125, 0],
            "overrides": {"E_AmmoCrate": {"bType": b, "pType": p}}}


def supply(x, y):
    return {"template": "SupplyCrate", "name": uid("Supply Crate"), "position": [x, y + 1.0125, 0]}


def t(tmpl, x, y, z=0, **kw):
    d = {"template": tmpl, "name": uid(tmpl), "position": [x, y, z]}
    d.update(kw)
    return d


def camera(x0, x1, y0, y1, follow):
    return {"name": uid("Camera Zone"), "position": [(x0 + x1) / 2, (y0 + y1) / 2, 0], "components": [
        {"type": "BoxCollider2D", "size": [x1 - x0, y1 - y0], "isTrigger": True},
        {"type": "CameraSet", "followY": follow, "followOnYWhenGrounded": True}]}


def ceiling(x0, x1, y):
    out = []
    x = x0
    while x < x1:
        out.append(t("StrongholdCeiling16", x + 8, y))
        x += 16
    return out


def bulkhead(name, x0, y):
    """A wall from x0 eastward over a floor hatch's far edge, its foot 2.9 over
    the deck: the hatch's button shows under it, and a mech that runs on
    over the opened hatch is stopped above the hole and drops in."""
    return {"name": name, "layer": "Floor", "position": [x0 + 3, y + 2.9, 0], "components": [
        {"type": "BoxCollider2D", "size": [6, 10], "offset": [0, 5]},
        {"type": "ShapeRenderer", "art": "Stronghold", "part": "bulkhead", "sortingOrder": 3}]}


o += header("stronghold_theme", spawn_x=4)
# ---- 1. hangar deck (0-36): calm, a supply crate, windows to space
o += [box("West Wall", -4, 10, 2, 30)]
o += deck(-8, 148, 0)  # the hatch (148-152) and its landing (152-156) follow
o += walls(-2, 150, 0)
o += [supply(24, 0), text("Sign Title", 10, 6.5, "TERRAN STRONGHOLD", 0.8),
      text("Sign Note", 10, 5.6, "Hangar deck 7. Blast doors ahead.", 0.42, "#b9d8e6", False)]
for x in (8, 20, 32):
    o.append(t("StrongholdNeonBlue", x, 8.6, 0.5))
# ---- 2. blast-door corridors (36-144): doors, door buttons, turret doors, grunts
o += ceiling(36, 148, 9.5)
o += [checkpoint(40, 0), ammo(104, 0, "Laser", "Homing")]
o += [t("BlastDoor", 52, 0), t("ButtonDoor", 72, 0), t("BlastDoor", 96, 0), t("ButtonDoor", 122, 0)]
o += [spawner(62, 2, "Grunt"), spawner(84, 2, "GruntScout"), spawner(110, 2, "Grunt"),
      spawner(132, 2, "GruntBrute", "BehemothOnly"), spawner(132, 2, "GruntScout", "PhoenixOnly"),
      spawner(140, 2, "Grunt"),
      spawner(80, 1.3, "TurretDoor", ground=False, offset=False),
      spawner(116, 1.3, "TurretDoor", ground=False, offset=False)]
for x in (44, 60, 76, 100, 116, 136):
    o.append(t("StrongholdNeonRed" if x % 3 else "StrongholdNeonBlue", x, 8.6, 0.5))
# ---- 3. maintenance shafts (144-252): hatches down, wall hatches, ceiling turrets, kamikazes, coolant
# The upper corridor ends at a floor hatch (148-152) over the first shaft.
o += deck(152, 156, 0, "Hatch Landing") + [t("FloorHatch", 150, 0), bulkhead("Shaft Stop", 151.2, 0)]
o += deck(144, 148, -14) + deck(152, 196, -14, "Lower Deck")
o += ceiling(152, 240, -6)
o += walls(152, 252, -14, "StrongholdPipes")
o += [camera(140, 162, -20, 12, True), checkpoint(160, -14)]
# A wall hatch across the shaft: one hit on its button raises the shutter.
o += [t("WallHatch", 176, -14)]
o += [t("CeilingTurret", 186, -6.1), t("CeilingTurret", 230, -6.1)]
o += [spawner(168, -12, "Grunt"), spawner(190, -10, "Kamikaze", "PhoenixOnly", ground=False),
      spawner(192, -12, "GruntScout", "BehemothOnly")]
# The coolant trench: 3.5 deep over x 196-220, its bed the water's floor; a
# ramp climbs out at its east end (from the bed the Behemoth's jump in water
# is not 1.5 units).
o += [{"name": "Trench Bed", "layer": "Floor", "position": [208, -17.5, 0], "components": [
          {"type": "BoxCollider2D", "size": [24, 3], "offset": [0, -1.5]},
          {"type": "ShapeRenderer", "art": "Stronghold", "part": "trenchBed", "sortingOrder": 2}]},
      {"name": "Trench Ramp", "layer": "Floor", "position": [216, -17.5, 0], "components": [
          {"type": "PolygonCollider2D", "points": [[-4, 0], [4, 3.5], [4, -3], [-4, -3]]},
          {"type": "ShapeRenderer", "art": "Stronghold", "part": "trenchRamp", "sortingOrder": 2}]}]
o += [{"name": "Coolant Holder", "position": [208, -15.75, 0], "components": [{"type": "CreateWater"}],
       "children": [{"name": "Coolant", "layer": "Water", "active": False, "components": [
           {"type": "BoxCollider2D", "size": [24, 3.5], "isTrigger": True},
           {"type": "WaterSimulation2D"}, {"type": "WaterRipple2D"},
           {"type": "WaterMesh2D", "width": 24, "height": 3.5, "sortingOrder": 25,
            "deepColor": "#062a40e0", "surfaceColor": "#30d0ffc0"},
           {"type": "WaterStart"}, {"type": "WaterCulling"}]}]},
      {"name": "Coolant Glow", "position": [208, -15, 0.5], "scale": [3, 1.2, 1], "components": [
          {"type": "ShapeRenderer", "art": "Stronghold", "part": "coolantGlow", "sortingOrder": 24},
          {"type": "Light2D", "color": "#30d0ff", "intensity": 0.6, "radius": 10}]}]
o += [spawner(212, -12, "Kamikaze", "PhoenixOnly", ground=False), spawner(208, -18, "Wheely", "BehemothOnly")]
o += deck(220, 236, -14, "Shaft Deck")
o += [checkpoint(224, -14)]
# The second floor hatch (236-240) over the last shaft, a wall behind it.
o += deck(240, 244, -14, "Hatch Landing 2") + [t("FloorHatch", 238, -14), bulkhead("Shaft Stop 2", 239.2, -14)]
o += deck(232, 236, -28) + deck(240, 348, -28, "Approach Deck")
o += [camera(228, 250, -34, -2, True)]
# ---- 4. reactor approach (252-342): mortars, flying turrets, wheelies, grunts
lower = -28
o += ceiling(240, 568, lower + 12)
o += walls(240, 620, lower)
o += [spawner(260, lower + 2, "Grunt"), spawner(268, lower + 2, "Mortar", ground=True, offset=False),
      spawner(276, lower + 6, "FlyingTurret", "PhoenixOnly", ground=False),
      spawner(278, lower + 2, "Wheely", "BehemothOnly"), spawner(288, lower + 2, "GruntScout"),
      spawner(296, lower + 2, "Grunt"), spawner(304, lower + 2, "Mortar", ground=True, offset=False),
      spawner(310, lower + 6, "FlyingTurret", "PhoenixOnly", ground=False),
      spawner(312, lower + 2, "Wheely", "BehemothOnly"), spawner(320, lower + 2, "GruntBrute"),
      spawner(328, lower + 2, "Grunt"), spawner(334, lower + 2, "GruntScout"),
      ammo(300, lower, "Laser", "SMG")]
for i, x in enumerate((280, 300, 320, 338)):
    o.append({"name": uid("Reactor Glow Far"), "position": [x, lower + 6, 3], "scale": [0.5 + 0.2 * i] * 2 + [1],
              "components": [{"type": "ShapeRenderer", "art": "Stronghold", "part": "reactorGlow", "sortingOrder": -8}]})
# ---- 5. breather (342-360): quiet airlock
o += [checkpoint(346, lower), ammo(350, lower, "Laser", "Spread"), supply(354, lower),
      t("StrongholdNeonBlue", 352, lower + 8.6, 0.5)]
# ---- 6. reactor core (360-396)
o += deck(348, 616, lower, "Core Deck")
o += reactor_fight(360, "r", y=lower, armed=True)
# ---- 7. security gauntlet (396-540): every enemy kind, red alarm lights
o += [checkpoint(400, lower), checkpoint(470, lower), ammo(430, lower, "Laser", "Homing"),
      ammo(500, lower, "Laser", "SMG")]
kinds = [(408, "Grunt", "Both", True), (414, "TurretDoor", "Both", False), (420, "GruntScout", "Both", True),
         (426, "Wheely", "BehemothOnly", True), (436, "FloorTurret", "BehemothOnly", True),
         (440, "FlyingTurret", "PhoenixOnly", False), (446, "Mortar", "Both", True),
         (452, "GruntBrute", "Both", True), (458, "Kamikaze", "PhoenixOnly", False),
         (464, "Bomber", "BehemothOnly", False), (478, "GunDropper", "PhoenixOnly", False),
         (484, "Grunt", "Both", True), (490, "CaranPatroller", "Both", True), (506, "GruntScout", "Both", True),
         (512, "Mortar", "Both", True), (518, "Grunt", "Both", True), (526, "GruntBrute", "Both", True)]
for x, k, appear, ground in kinds:
    y = lower + (2 if ground else 6)
    if k == "TurretDoor":
        y = lower + 1.3
    o.append(spawner(x, y, k, appear, ground=ground, offset=ground))
o += [t("CeilingTurret", 432, lower + 11.9), t("CeilingTurret", 496, lower + 11.9)]
for x in range(404, 540, 14):
    o.append(t("StrongholdAlarm", x, lower + 11.2, 0.3))
# ---- 8. breather: the silent walk-in (540-567)
o += [checkpoint(544, lower), ammo(552, lower, "Laser", "Spread"), supply(556, lower),
      {"name": "Walk-in", "tag": "Cinematic", "position": [560, lower + 3, 0], "components": [
          {"type": "BoxCollider2D", "size": [1, 8], "isTrigger": True},
          {"type": "CinematicController", "turnOffMusic": True, "deactivateEnemies": True,
           "takeList": [{"takeType": "Stop", "speed": 0, "timer": 1}, {"takeType": "GoRight", "speed": 0, "timer": 2}]}]}]
# ---- 9. the command hall (570-604) and the way out
o += anubis_fight(570, "a", 4, y=lower, finish_dx=38)
o += [box("East Wall", 612, lower + 12, 2, 54),
      box("World Bottom", 300, lower - 40, 680, 20, layer="Default", tag="DeathBox", trigger=True)]
save("Space Scene", o)
