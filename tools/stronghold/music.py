#!/usr/bin/env python3
"""Writes the stronghold's music as note patterns: the theme (cold, steady,
E minor), the boss track (fast, F# minor, driving) and the victory sting.
Instruments are borrowed from the boss theme and the victory sting files."""
import copy, json, os
M = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "music")
boss = json.load(open(os.path.join(M, "boss_theme.json")))
sting = json.load(open(os.path.join(M, "victory_sting.json")))
inst = copy.deepcopy(boss["instruments"])
for k, v in sting["instruments"].items():
    inst.setdefault(k, copy.deepcopy(v))
NOTES = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
def n(name, octv):  # "E", 2 -> "E2"
    return f"{name}{octv}"
def semis(root, k):
    i = NOTES.index(root) + k
    return NOTES[i % 12], i // 12
def chord_notes(root, minor, octv):
    out = []
    for k in (0, 3 if minor else 4, 7, 12):
        nm, up = semis(root, k)
        out.append(n(nm, octv + up))
    return out
def bar(xs): return " ".join(xs)
def drums(kick, snare, hat, bars):
    return ([kick] * bars, [snare] * bars, [hat] * bars)

def song(name, tempo, prog, lead_bars, kick, snare, hat, bass_style, arp_oct=4, pad=True, gains=None):
    bars = len(prog)
    k, s, h = drums(kick, snare, hat, bars)
    bass, arp, pads1, pads2 = [], [], [], []
    for root, minor in prog:
        b1 = n(root, 2) if root not in ("A", "Bb", "B") else n(root, 1)
        b2 = n(root, 3) if root not in ("A", "Bb", "B") else n(root, 2)
        if bass_style == "drive":
            bass.append(bar([b1, ".", b1, b2] * 4))
        else:
            bass.append(bar([b1, "-", "-", ".", b1, "-", b2, ".", b1, "-", "-", ".", b1, ".", b2, "."]))
        c = chord_notes(root, minor, arp_oct)
        arp.append(bar([c[0], c[1], c[2], c[3], c[2], c[1]] * 2 + [c[0], c[1], c[2], c[3]]))
        p = chord_notes(root, minor, 4)
        pads1.append(bar([p[0]] + ["-"] * 15))
        pads2.append(bar([p[2]] + ["-"] * 15))
    g = {"kick": 1.0, "snare": 0.55, "hat": 0.16, "bass": 0.55, "arp": 0.16, "pad": 0.1, "lead": 0.26}
    g.update(gains or {})
    tracks = [{"instrument": "kick", "gain": g["kick"], "notes": k},
              {"instrument": "snare", "gain": g["snare"], "notes": s},
              {"instrument": "hat", "gain": g["hat"], "notes": h},
              {"instrument": "bass", "gain": g["bass"], "notes": bass},
              {"instrument": "arp", "gain": g["arp"], "notes": arp},
              {"instrument": "lead", "gain": g["lead"], "notes": lead_bars}]
    if pad:
        tracks += [{"instrument": "pad", "gain": g["pad"], "notes": pads1},
                   {"instrument": "pad", "gain": g["pad"], "notes": pads2}]
    used = {t["instrument"] for t in tracks}
    d = {"tempo": tempo, "stepsPerBeat": 4, "steps": 16 * bars, "gain": 1.0, "peak": 0.85,
         "instruments": {k: v for k, v in inst.items() if k in used}, "tracks": tracks}
    json.dump(d, open(os.path.join(M, name + ".json"), "w"), indent=1)

rest = ". . . . . . . . . . . . . . . ."
# The theme: Em, C, D, Bm twice, then Am, C, D, Em
theme_prog = [("E", True), ("C", False), ("D", False), ("B", True)] * 2 + [("A", True), ("C", False), ("D", False), ("E", True)] * 2
theme_lead = [rest] * 4 + [
    "E5 - - - G5 - - - B5 - - - A5 - G5 -",
    "E5 - - - - - - - C5 - - - E5 - - -",
    "F#5 - - - A5 - - - D6 - - - C6 - A5 -",
    "B5 - - - - - - - F#5 - - - - - - -",
    "A5 - - - C6 - - - E6 - - - D6 - C6 -",
    "G5 - - - - - - - E5 - - - G5 - - -",
    "F#5 - A5 - D6 - - - C6 - B5 - A5 - F#5 -",
    "E5 - - - - - - - - - - - . . . .",
    rest, rest, rest, rest]
song("stronghold_theme", 124, theme_prog, theme_lead,
     "x . . . . . . . x . . . . . . .", ". . . . x . . . . . . . x . . .", ". . x . . . x . . . x . . . x x",
     "steady", gains={"hat": 0.12, "arp": 0.14})
# The boss track: F#m, D, E, C#m; then Bm, D, E, F#m
boss_prog = [("F#", True), ("D", False), ("E", False), ("C#", True)] * 2 + [("B", True), ("D", False), ("E", False), ("F#", True)] * 2
boss_lead = [rest] * 4 + [
    "F#5 - A5 - C#6 - A5 - F#5 - E5 - F#5 - - -",
    "D5 - F#5 - A5 - - - B5 - A5 - F#5 - - -",
    "E5 - G#5 - B5 - - - C#6 - B5 - G#5 - E5 -",
    "C#6 - - - - - - - G#5 - - - - - - -",
    "B5 - D6 - F#6 - - - E6 - D6 - B5 - - -",
    "A5 - D6 - F#6 - - - E6 - D6 - A5 - - -",
    "G#5 - B5 - E6 - - - D6 - C#6 - B5 - G#5 -",
    "F#5 - - - - - - - - - - - F#6 - - -",
    rest, rest, rest, rest]
song("stronghold_boss", 162, boss_prog, boss_lead,
     "x . . x x . . . x . . x x . x .", ". . . . x . . . . . . . x . . x", "x x x x x x x x x x x x x x x x",
     "drive", arp_oct=5, pad=False, gains={"hat": 0.16, "arp": 0.14, "lead": 0.28})
# The victory: the theme's key made bright, once through.
v = copy.deepcopy(sting)
shift = {"C": "E", "E": "G#", "G": "B", "A": "C#", "B": "D#", "F": "A", "D": "F#"}
def up4(tok):
    # a major third up: C major -> E major
    if tok in (".", "-", "x"): return tok
    name = tok[:-1]; octv = int(tok[-1])
    i = NOTES.index(name) + 4
    return NOTES[i % 12].replace("Ab", "G#").replace("Eb", "D#").replace("Bb", "A#") + str(octv + i // 12)
for t in v["tracks"]:
    if t["instrument"] in ("kick", "snare", "crash"): continue
    t["notes"] = [" ".join(up4(x) for x in b.split()) for b in t["notes"]]
v["tempo"] = 120
json.dump(v, open(os.path.join(M, "stronghold_victory.json"), "w"), indent=1)
