#!/usr/bin/env python3
"""Writes assets/art/Anubis.json: the stronghold's last boss, a jackal-headed
gunship facing -x, about 7 x 4 units."""
import json, os
OUT = "#0a0b10"
def ol(w=0.06): return {"color": OUT, "width": w}
def lin(cols, f, t): return {"linear": cols, "from": f, "to": t}
def rad(cols, c, r): return {"radial": cols, "center": c, "radius": r}
P = {}
P["wingBack"] = {"shapes": [
    {"type": "polygon", "points": [[0.2, 0.4], [2.2, 2.6], [3.6, 2.9], [2.8, 1.6], [3.3, 0.6], [1.6, -0.1]],
     "fill": lin(["#181c26", "#343c4c"], [0.2, 0], [3.6, 2.9]), "outline": ol()},
    {"type": "polygon", "points": [[2.2, 2.6], [3.6, 2.9], [3.5, 2.75], [2.3, 2.45]], "fill": "#ff3040", "tint": "none", "blend": "add"}]}
P["body"] = {"shapes": [
    {"type": "polygon", "points": [[-2.0, 0.3], [-0.8, 0.9], [1.6, 0.9], [3.4, 0.4], [3.6, -0.3], [2.4, -0.9], [-0.6, -1.1], [-1.8, -0.6]],
     "fill": lin(["#2a303e", "#6c7890", "#3a4254"], [0, -1.1], [0, 0.9]), "outline": ol()},
    {"type": "polygon", "points": [[-1.6, 0.2], [1.4, 0.55], [3.0, 0.25], [1.2, 0.15]], "fill": "#d8a830", "outline": ol(0.03)},
    {"type": "polygon", "points": [[-0.4, -0.7], [2.2, -0.6], [2.0, -0.8], [-0.3, -0.9]], "fill": "#d8a830"},
    {"type": "box", "center": [2.8, -0.05], "size": [0.9, 0.5], "fill": "#1a1e28", "outline": ol(0.04)},
    {"type": "box", "center": [2.8, -0.05], "size": [0.6, 0.14], "fill": "#40d0ff", "tint": "none", "blend": "add"}]}
P["head"] = {"shapes": [
    # neck and long muzzle, ears raised behind
    {"type": "polygon", "points": [[-0.2, -0.3], [-1.0, 0.2], [-2.6, 0.15], [-3.3, -0.05], [-2.6, -0.35], [-1.2, -0.55], [0.1, -0.7]],
     "fill": lin(["#232836", "#5c6880"], [0, -0.7], [0, 0.2]), "outline": ol()},
    {"type": "polygon", "points": [[-0.9, 0.15], [-0.5, 1.6], [-0.2, 0.2]], "fill": lin(["#2a303e", "#6c7890"], [0, 0.2], [0, 1.6]), "outline": ol()},
    {"type": "polygon", "points": [[-0.35, 0.1], [0.15, 1.4], [0.25, 0.05]], "fill": lin(["#1c2230", "#4c5870"], [0, 0.1], [0, 1.4]), "outline": ol()},
    {"type": "polygon", "points": [[-0.75, 0.3], [-0.5, 1.2], [-0.35, 0.3]], "fill": "#d8a830", "tint": "none"},
    {"type": "polygon", "points": [[-3.3, -0.05], [-2.4, -0.2], [-1.4, -0.25], [-1.4, -0.35], [-2.6, -0.35]], "fill": "#111318", "tint": "none"}]}
P["eye"] = {"shapes": [
    {"type": "polygon", "points": [[-1.35, 0.02], [-0.85, 0.1], [-0.95, -0.06]], "fill": "#ff3040", "tint": "none", "blend": "add"},
    {"type": "circle", "center": [-1.05, 0.02], "radius": 0.45, "fill": rad(["#ff405080", "#ff203000"], [-1.05, 0.02], 0.45), "tint": "none", "blend": "add"}]}
P["core"] = {"shapes": [
    {"type": "circle", "center": [0, 0], "radius": 0.42, "fill": "#1a1c24", "outline": ol()},
    {"type": "circle", "center": [0, 0], "radius": 0.28, "fill": rad(["#ffffff", "#ff4050"], [0, 0], 0.28), "tint": "none", "blend": "add"},
    {"type": "circle", "center": [0, 0], "radius": 0.9, "fill": rad(["#ff405070", "#ff203000"], [0, 0], 0.9), "tint": "none", "blend": "add"}]}
P["wingFront"] = {"shapes": [
    {"type": "polygon", "points": [[0.0, 0.2], [1.6, 2.2], [3.2, 2.4], [2.3, 1.2], [2.9, 0.1], [1.3, -0.3]],
     "fill": lin(["#3a4254", "#8a96ac"], [0, 0], [3.2, 2.4]), "outline": ol()},
    {"type": "polygon", "points": [[1.6, 2.2], [3.2, 2.4], [3.1, 2.25], [1.7, 2.05]], "fill": "#ff3040", "tint": "none", "blend": "add"},
    {"type": "polygon", "points": [[0.6, 0.5], [1.8, 1.8], [2.0, 1.7], [0.9, 0.4]], "fill": "#d8a830"}]}
P["gun"] = {"shapes": [
    {"type": "roundedBox", "center": [0, 0], "size": [0.8, 0.55], "radius": 0.12, "fill": lin(["#242a36", "#6a7690"], [0, -0.3], [0, 0.3]), "outline": ol()},
    {"type": "box", "center": [-0.85, 0], "size": [1.1, 0.22], "fill": lin(["#343c4a", "#9aa6ba"], [0, -0.11], [0, 0.11]), "outline": ol(0.04)},
    {"type": "box", "center": [-1.4, 0], "size": [0.14, 0.34], "fill": "#d8a830", "outline": ol(0.03)}]}
P["emitter"] = {"shapes": [
    {"type": "ellipse", "center": [0, 0], "size": [0.9, 0.45], "fill": "#1a1e28", "outline": ol()},
    {"type": "ellipse", "center": [0, -0.05], "size": [0.5, 0.22], "fill": "#ff5070", "tint": "none", "blend": "add"}]}
P["thrust"] = {"shapes": [
    {"type": "polygon", "points": [[0, 0.25], [1.2, 0.05], [1.6, 0], [1.2, -0.05], [0, -0.25]], "fill": lin(["#c8f4ff", "#40a0ff00"], [0, 0], [1.6, 0]), "tint": "none", "blend": "add"},
    {"type": "polygon", "points": [[0, 0.12], [0.7, 0], [0, -0.12]], "fill": "#ffffff", "tint": "none", "blend": "add"}]}
P["beam"] = {"shapes": [
    {"type": "capsule", "from": [0, 0], "to": [15, 0], "radius": 0.55, "fill": lin(["#ff2a5cc0", "#ff2a5c90"], [0, 0], [15, 0]), "tint": "none", "blend": "add"},
    {"type": "capsule", "from": [0, 0], "to": [15, 0], "radius": 0.26, "fill": "#ff9ab4", "tint": "none", "blend": "add"},
    {"type": "capsule", "from": [0, 0], "to": [15, 0], "radius": 0.1, "fill": "#ffffff", "tint": "none", "blend": "add"}]}
P["missile"] = {"shapes": [
    {"type": "polygon", "points": [[0, 0.32], [0.12, 0.1], [0.12, -0.28], [-0.12, -0.28], [-0.12, 0.1]], "fill": lin(["#5a2028", "#d8404c"], [-0.12, 0], [0.12, 0]), "outline": ol(0.04)},
    {"type": "circle", "center": [0, 0.05], "radius": 0.35, "fill": rad(["#ff405060", "#ff203000"], [0, 0.05], 0.35), "tint": "none", "blend": "add"}]}
mats = {"AnubisCaran": {"_Color": "#d8ecff"}, "AnubisVoex": {"_Color": "#f0d8a8"},
        "AnubisLava": {"_Color": "#a08884"}, "AnubisSpace": {"_Color": "#ffffff"}}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "Anubis.json")
json.dump({"material": "AnubisSpace", "materials": mats, "parts": P}, open(out, "w"), indent=1)
