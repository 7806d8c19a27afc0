#!/usr/bin/env python3
"""Writes the two stronghold boss arenas (assets/scenes/ReactorArena.json and
AnubisArena.json): each fight alone, as the level holds it."""
from common import header, box, deck, walls, text, save


def reactor_fight(x, ref):
    """The reactor's hall from x (its west edge, 36 units wide): the camera zone
    with its barriers, the reactor at x + 28, its glow and beams."""
    return [
        {"name": "Reactor Zone", "id": ref + "zone", "position": [x + 18, 6, 0], "components": [
            {"type": "BoxCollider2D", "size": [34, 16], "isTrigger": True},
            {"type": "IsVisible", "stickToMe": True, "chooseZDist": True, "chooseZValue": -18}],
         "children": [
             {"name": "Exit Barrier", "layer": "Floor", "position": [17, 1, 0], "components": [
                 {"type": "BoxCollider2D", "size": [1, 14]},
                 {"type": "ShapeRenderer", "art": "Stronghold", "part": "barrier", "sortingOrder": 5}]}]},
        {"template": "Reactor", "name": "Reactor", "position": [x + 28, 0, 0],
         "overrides": {"E_Reactor": {"CameraStopper": {"ref": ref + "zone"}}}},
        {"name": "Reactor Glow", "position": [x + 28, 4.5, 2], "components": [
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "reactorGlow", "sortingOrder": -8}]},
        {"name": "Reactor Beam Left", "position": [x + 22, 14, 3], "components": [
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "beamShaft", "sortingOrder": -7},
            {"type": "Light2D", "color": "#60d0ff", "intensity": 0.4, "radius": 8, "volumetric": True}]},
        {"name": "Reactor Beam Right", "position": [x + 33, 14, 3], "components": [
            {"type": "ShapeRenderer", "art": "Stronghold", "part": "beamShaft", "sortingOrder": -7}]},
    ]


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


if __name__ == "__main__":
    reactor_arena()
