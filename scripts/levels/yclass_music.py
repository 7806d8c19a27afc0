#!/usr/bin/env python3
"""Writes the demon planet's music: its theme and its boss track, on the
instruments of the shared boss track (assets/music/boss_theme.json)."""
import copy
import json

base = json.load(open("assets/music/boss_theme.json"))


def bars(pattern, times):
    return [pattern] * times


def song(tempo, tracks, gain=1.0):
    s = {"tempo": tempo, "stepsPerBeat": 4, "steps": 16 * 16, "gain": gain, "peak": 0.85,
         "instruments": copy.deepcopy(base["instruments"]), "tracks": tracks}
    return s


# E phrygian over a slow, heavy pulse: E - F - E - D, then C - D - F - E
roots = ["E", "F", "E", "D", "C", "D", "F", "E"]
octave = {"E": ("E1", "E2"), "F": ("F1", "F2"), "D": ("D1", "D2"), "C": ("C2", "C3")}
chords = {"E": "E3 G3 B3 E4", "F": "F3 A3 C4 F4", "D": "D3 F3 A3 D4", "C": "C3 E3 G3 C4"}


def bass_bar(r, busy):
    lo, hi = octave[r]
    if busy:
        return f"{lo} . {lo} {hi} {lo} . {lo} . {lo} . {lo} {hi} {lo} {hi} {lo} ."
    return f"{lo} - - - . . {lo} . {lo} - - - . . {hi} ."


def arp_bar(r):
    a, b, c, d = chords[r].split()
    return f"{a} . {b} . {c} . {d} . {c} . {b} . {a} . {b} ."


theme = song(96, [
    {"instrument": "kick", "gain": 1.0, "notes": bars("x . . . . . . . x . x . . . . .", 15) +
     ["x . . . . . . . x . x . x . x ."]},
    {"instrument": "snare", "gain": 0.5, "notes": bars(". . . . . . . . . . . . x . . .", 15) +
     [". . . . . . . . . . . . x . x x"]},
    {"instrument": "hat", "gain": 0.12, "notes": bars(". . x . . . x . . . x . . . x .", 16)},
    {"instrument": "bass", "gain": 0.7, "notes": [bass_bar(r, i >= 8) for i, r in enumerate(roots * 2)]},
    {"instrument": "arp", "gain": 0.14, "notes": [arp_bar(r) if i >= 4 else ". . . . . . . . . . . . . . . ."
                                                  for i, r in enumerate(roots * 2)]},
    {"instrument": "lead", "gain": 0.22, "notes": bars(". . . . . . . . . . . . . . . .", 8) + [
        "E4 - - - - - F4 - E4 - - - D4 - - -",
        "F4 - - - - - G4 - A4 - - - G4 - F4 -",
        "E4 - - - - - - - B3 - - - C4 - D4 -",
        "D4 - - - - - - - . . . . . . . .",
        "C4 - - - E4 - - - G4 - - - F4 - E4 -",
        "D4 - - - F4 - - - A4 - - - G4 - F4 -",
        "F4 - - - A4 - - - C5 - - - B4 - A4 -",
        "B4 - - - - - - - - - - - . . . ."]},
], gain=0.95)

boss_roots = ["E", "E", "F", "E", "C", "D", "F", "E"]
boss = song(160, [
    {"instrument": "kick", "gain": 1.1, "notes": bars("x . . x x . . . x . . x x . x .", 16)},
    {"instrument": "snare", "gain": 0.6, "notes": bars(". . . . x . . . . . . . x . . .", 15) +
     [". . . . x . . . . . x . x x x x"]},
    {"instrument": "hat", "gain": 0.18, "notes": bars("x x x x x x x x x x x x x x x x", 16)},
    {"instrument": "bass", "gain": 0.65, "notes": [bass_bar(r, True) for r in boss_roots * 2]},
    {"instrument": "arp", "gain": 0.18, "notes": [arp_bar(r) for r in boss_roots * 2]},
    {"instrument": "lead", "gain": 0.24, "notes": bars(". . . . . . . . . . . . . . . .", 8) + [
        "E5 - . . E5 - . . F5 - . . E5 - . .",
        "B4 - . . . . . . B4 - . . C5 - D5 -",
        "F5 - . . F5 - . . G5 - . . F5 - . .",
        "E5 - - - - - - - . . . . . . . .",
        "C5 - . . E5 - . . G5 - . . E5 - . .",
        "D5 - . . F5 - . . A5 - . . F5 - . .",
        "F5 - . . A5 - . . C6 - . . A5 - . .",
        "B5 - - - - - - - G#5 - - - - - - -"]},
])

for name, s in (("yclass_theme", theme), ("yclass_boss", boss)):
    with open(f"assets/music/{name}.json", "w") as f:
        json.dump(s, f, indent=1)
        f.write("\n")
