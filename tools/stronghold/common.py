"""Pieces shared by the stronghold's scene builders (the level and the two
boss arenas): what every walking level holds, ground, walls and decor."""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def header(music, spawn_x=0, footsteps=1):
    return [
        {"template": "BulletPool", "name": "BulletPool"},
        {"template": "MainCamera", "position": [spawn_x, 0, 0]},
        {"name": "GlobalVariables", "id": "gvars", "components": [
            {"type": "GlobalVariables", "pauseCanvas": "PauseCanvas", "optionsCanvas": "OptionsCanvas",
             "quitCanvas": "QuitCanvas"}]},
        {"name": "SoundFX", "components": [
            {"type": "AudioSource", "volume": 1, "playOnAwake": False},
            {"type": "SoundFX", "progress": "ui_progress", "good": "ui_confirm", "bad": "ui_error"}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": music, "volume": 0, "loop": True, "playOnAwake": False},
            {"type": "MusicManager", "startMusic": music}]},
        {"template": "Fader"},
        {"name": "EventSystem", "components": [
            {"type": "EventSystem", "onCancel": [{"target": {"ref": "gvars"}, "op": "Pause"}]}]},
        {"name": "Canvas", "components": [
            {"type": "Canvas", "referenceResolution": [2960, 1440], "matchWidthOrHeight": 0.5},
            {"type": "RectTransform"}]},
        {"template": "ControlsCanvas", "position": [0, 0, 0]},
        {"name": "Spawn", "position": [spawn_x, 0, 0]},
        {"template": "LevelStart", "position": [spawn_x, 0, 0],
         "overrides": {"MainSetter": {"footstepType": footsteps}}},
        {"template": "StrongholdSpace", "position": [spawn_x, 0, 0]},
    ]


def box(name, x, y, w, h, layer="Floor", tag=None, trigger=False, **extra):
    o = {"name": name, "layer": layer, "position": [x, y, 0],
         "components": [{"type": "BoxCollider2D", "size": [w, h], **({"isTrigger": True} if trigger else {})}]}
    if tag:
        o["tag"] = tag
    o.update(extra)
    return o


def deck(x0, x1, y, name="Deck"):
    """Deck plates with their tops at y from x0 to x1 (16-unit pieces, 4-unit ends)."""
    out = []
    x = x0
    i = 0
    while x1 - x >= 16:
        out.append({"template": "StrongholdDeck16", "name": f"{name} {i}", "position": [x + 8, y, 0]})
        x += 16
        i += 1
    while x1 - x >= 4:
        out.append({"template": "StrongholdDeck4", "name": f"{name} {i}", "position": [x + 2, y, 0]})
        x += 4
        i += 1
    return out


def walls(x0, x1, y, kind="StrongholdWall", every=20.8):
    out = []
    x = x0
    i = 0
    while x < x1:
        out.append({"template": kind if i % 3 != 2 else "StrongholdPipes", "name": f"Back {x:.0f}",
                    "position": [x, y, 0]})
        x += every
        i += 1
    return out


def text(name, x, y, s, size=0.6, color="#e8feff", bold=True):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "WorldText", "text": s, "fontSize": size, "bold": bold, "color": color}]}


def save(scene, objects):
    path = os.path.join(ASSETS, "scenes", scene + ".json")
    with open(path, "w") as f:
        json.dump({"name": scene, "objects": objects}, f, indent=1)
