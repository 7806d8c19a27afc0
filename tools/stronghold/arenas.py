#!/usr/bin/env python3
"""Writes the two stronghold boss arenas (assets/scenes/ReactorArena.json and
AnubisArena.json): each fight alone, as the level holds it."""
from common import header, box, deck, walls, text, save


def reactor_fight(x, ref, y=0, armed=False):
    """The reactor's hall from x (its west edge, 36 units wide, floor at y): the
    camera zone with its exit barrier, the reactor at x + 28, its glow and
    beams. Armed, a trigger at the hall's entry starts the fight (the zone and
    an entry barrier under it, the reactor switched on 2 s after the mech
    walks in, the boss track); else the reactor is on from the start."""
    barriers = [{"name": "Exit Barrier", "layer": "Floor", "position": [17, 1, 0], "components": [
        {"type": "BoxCollider2D", "size": [1, 14]},
        {"type": "ShapeRenderer", "art": "Stronghold", "part": "barrier", "sortingOrder": 5}]}]
    if armed:
        barriers.append({"name": "Entry Barrier", "layer": "Floor", "position": [-17, 1, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 14]},
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "barrier", "sortingOrder": 5}]})
    zone = {"name": "Reactor Zone", "id": ref + "zone", "position": [x + 18, y + 6, 0], "components": [
        {"type": "BoxCollider2D", "size": [34, 16], "isTrigger": True},
        {"type": "IsVisible", "stickToMe": True, "chooseZDist": True, "chooseZValue": -18}],
        "children": barriers}
    reactor = {"template": "Reactor", "name": "Reactor", "id": ref + "boss", "position": [x + 28, y, 0],
               "overrides": {"E_Reactor": {"CameraStopper": {"ref": ref + "zone"}}}}
    out = []
    if armed:
        zone["active"] = False
        zone["position"] = [15, 3, 0]  # under the trigger
        reactor["active"] = False
        out.append({"name": "Reactor Trigger", "position": [x + 3, y + 3, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 8], "isTrigger": True},
            {"type": "TurnOnSandShark", "sandShark": {"ref": ref + "boss"}, "secondTime": True,
             "bossMusic": "stronghold_boss", "timeOffset": -1}], "children": [zone]})
    else:
        out.append(zone)
    out += [
        reactor,
        {"name": "Reactor Glow", "position": [x + 28, y + 4.5, 2], "components": [
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "reactorGlow", "sortingOrder": -8}]},
        {"name": "Reactor Beam Left", "position": [x + 22, y + 14, 3], "components": [
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "beamShaft", "sortingOrder": -7},
            {"type": "Light2D", "color": "#60d0ff", "intensity": 0.4, "radius": 8, "volumetric": True}]},
        {"name": "Reactor Beam Right", "position": [x + 33, y + 14, 3], "components": [
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "beamShaft", "sortingOrder": -7}]},
    ]
    return out


def reactor_arena():
    o = header("boss_theme", spawn_x=-6)
    o += [box("West Wall", -14, 10, 2, 30), box("East Wall", 62, 10, 2, 30)]
    o += deck(-16, 64, 0)
    o += walls(-12, 64, 0)
    o += reactor_fight(0, "r")
    o += [{"template": "AmmoCrate", "name": "Ammo Crate", "position": [2, 1.0125, 0],
           "overrides": {"E_AmmoCrate": {"bType": "Laser", "pType": "SMG"}}}]
    o += [text("Sign Title", -6, 6.5, "REACTOR ARENA", 0.8),
          text("Sign Note", -6, 5.6, "Step off the red line. Three lobs, then a beam.", 0.42, "#b9d8e6", False),
          {"name": "Finish", "position": [52, 3, 0], "components": [
              {"type": "BoxCollider2D", "size": [2, 6], "isTrigger": True},
              {"type": "FinishLevel", "victoryCanvas": "LevelFinishVictory", "levelFinished": 0}]},
          box("World Bottom", 24, -30, 120, 20, layer="Default", tag="DeathBox", trigger=True)]
    save("ReactorArena", o)


def anubis_fight(x, ref, finish_level, y=0, finish_dx=60):
    """The command hall from x (the anchor, its floor's left corner): 34 x 14,
    its ceiling, the trigger that starts the fight (its zone and barriers
    under it), the boss under the anchor, its target points, and the end
    trigger it puts on the mech."""
    ax = x
    zone_children = [
        {"name": "Entry Barrier", "layer": "Floor", "position": [-17.5, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 14]},
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "barrier", "sortingOrder": 5}]},
        {"name": "Exit Barrier", "layer": "Floor", "position": [17.5, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 14]},
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "barrier", "sortingOrder": 5}]}]
    o = [
        {"name": "Anubis Trigger", "id": ref + "trigger", "position": [ax + 3, y + 3, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 8], "isTrigger": True},
            {"type": "TurnOnSandShark", "sandShark": {"ref": ref + "boss"}, "secondTime": True,
             "bossMusic": "stronghold_boss", "timeOffset": -1}],
         "children": [
             {"name": "Anubis Zone", "id": ref + "zone", "active": False, "position": [14, 4, 0], "components": [
                 {"type": "BoxCollider2D", "size": [34, 14], "isTrigger": True},
                 {"type": "IsVisible", "stickToMe": True, "chooseZDist": True, "chooseZValue": -18}],
              "children": zone_children}]},
        {"name": "Anubis Anchor", "position": [ax, y, 0], "children": [
            {"name": "TopRight", "id": ref + "tr", "position": [28, 11, 0]},
            {"name": "Right", "id": ref + "r", "position": [29, 7, 0]},
            {"name": "Middle", "id": ref + "mid", "position": [17, 8, 0]},
            {"name": "BottomRight", "id": ref + "br", "position": [30, 2.5, 0]},
            {"name": "BottomLeft", "id": ref + "bl", "position": [4, 2.5, 0]},
            {"template": "Anubis", "name": "Anubis", "id": ref + "boss", "active": False,
             "position": [17, 6, 0],
             "overrides": {"E_Anubis": {
                 "pos_TopRight": {"ref": ref + "tr"}, "pos_Right": {"ref": ref + "r"},
                 "pos_Middle": {"ref": ref + "mid"}, "pos_BottomRight": {"ref": ref + "br"},
                 "pos_BottomLeft": {"ref": ref + "bl"}, "otherIsVisible": {"ref": ref + "zone"},
                 "CinemaTestFinish": {"ref": ref + "finish"}}}}]},
        {"name": "Finish", "id": ref + "finish", "position": [ax + finish_dx, y + 3, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 6], "isTrigger": True},
            {"type": "FinishLevel", "victoryCanvas": "LevelFinishVictory", "levelFinished": finish_level}]},
        {"name": "Hall Ceiling", "template": "StrongholdCeiling16", "position": [ax + 8, y + 14, 0]},
        {"name": "Hall Ceiling 2", "template": "StrongholdCeiling16", "position": [ax + 24, y + 14, 0]},
        {"name": "Hall Ceiling 3", "template": "StrongholdCeiling16", "position": [ax + 40, y + 14, 0]},
    ]
    for i, px in enumerate((6, 17, 28)):
        o.append({"template": "StrongholdNeonBlue", "name": f"Hall Neon {i}", "position": [ax + px, y + 13.2, 0.5]})
    for i, px in enumerate((1, 33)):
        o.append({"template": "StrongholdAlarm", "name": f"Hall Alarm {i}", "position": [ax + px, y + 12.8, 0.3]})
    return o


def anubis_arena():
    o = header("stronghold_theme", spawn_x=-8)
    o += [box("West Wall", -16, 10, 2, 30), box("East Wall", 72, 10, 2, 30)]
    o += deck(-18, 74, 0)
    o += walls(-14, 74, 0)
    o += anubis_fight(0, "a", 0)
    o += [{"template": "GunPickUp", "name": "Gun Pick Up", "position": [-4, 1.5, 0],
           "overrides": {"GunPickUp": {"bGunType": "Laser", "pGunType": "SMG"}}}]
    o += [text("Sign Title", -8, 6.5, "COMMAND HALL", 0.8),
          text("Sign Note", -8, 5.6, "Bursts, missiles, a sweeping beam, a low swoop.", 0.42, "#b9d8e6", False),
          box("World Bottom", 28, -30, 140, 20, layer="Default", tag="DeathBox", trigger=True)]
    save("AnubisArena", o)


if __name__ == "__main__":
    reactor_arena()
    anubis_arena()
