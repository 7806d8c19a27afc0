#!/usr/bin/env python3
"""Writes the final boss's templates ("Anubis", "AnubisMissile"), its clips and
its animator controller."""
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
def save(sub, name, d): json.dump(d, open(os.path.join(ROOT, sub, name + ".json"), "w"), indent=1)
def sr(part, order): return {"type": "ShapeRenderer", "art": "Anubis", "part": part, "sortingOrder": order}

anubis = {
 # The hull is untagged: only its burning touch carries the tag the mech's touch rules read.
 "name": "Anubis", "layer": "Enemy", "id": "root",
 "components": [
  {"type": "Rigidbody2D", "mass": 4, "drag": 3, "gravityScale": 0, "constraints": "FreezeRotation"},
  {"type": "BoxCollider2D", "size": [5.4, 2.2], "offset": [0.2, -0.1]},
  {"type": "AudioSource", "playOnAwake": False, "volume": 1},
  {"type": "EnemyApplyMaterial", "caranMaterial": "AnubisCaran", "voexMaterial": "AnubisVoex",
   "lavaMaterial": "AnubisLava", "spaceMaterial": "AnubisSpace"},
  {"type": "EnemyHealth", "maxHealth": 1600, "credits": 1000, "canHurtFlash": True, "multiple": True,
   "multipleRend": [{"ref": "body"}, {"ref": "head"}, {"ref": "wingf"}, {"ref": "wingb"}, {"ref": "gun"}]},
  {"type": "E_Anubis", "laserLayer": 768, "normalForce": 20, "swoopForce": 10, "bulletSpeed": 4, "bulletDamage": 20,
   "missilePrefab": "AnubisMissile", "laser": {"ref": "laser"}, "victory": "stronghold_victory",
   "gunEnd": {"ref": "gunend"}, "aS": {"ref": "root"},
   "laserCharge": "anubis_charge", "laserShoot": "anubis_beam", "bulletShoot": "interceptor_gun",
   "dying": "anubis_dying", "smallExplosion": "explosion", "largeExplosion": "explosion_big",
   "missileShoot": "missile_launch"}],
 "children": [
  {"name": "Rig", "components": [{"type": "Animator", "controller": "Anubis"}, {"type": "AnubisDeathPassUp"}],
   "children": [
    {"name": "WingBack", "id": "wingb", "position": [0.4, 0.3, 0.02], "components": [sr("wingBack", 20)]},
    {"name": "Thrust", "position": [3.55, -0.05, 0.01], "components": [sr("thrust", 19),
        {"type": "Light2D", "color": "#60c0ff", "intensity": 0.6, "radius": 2.5}]},
    {"name": "Body", "id": "body", "components": [sr("body", 22)]},
    {"name": "Core", "position": [0.6, -0.2, -0.01], "components": [sr("core", 24),
        {"type": "Light2D", "color": "#ff3048", "intensity": 0.7, "radius": 3}]},
    {"name": "Head", "id": "head", "position": [-1.6, 0.55, -0.01], "components": [sr("head", 23)],
     "children": [{"name": "Eye", "components": [sr("eye", 25)]}]},
    {"name": "Gun", "id": "gun", "position": [-1.9, -0.75, -0.02], "components": [sr("gun", 24)],
     "children": [{"name": "GunEnd", "id": "gunend", "position": [-1.5, 0, 0]}]},
    {"name": "Emitter", "position": [0.6, -1.05, -0.02], "components": [sr("emitter", 24)]},
    {"name": "WingFront", "id": "wingf", "position": [0.3, 0.1, -0.03], "components": [sr("wingFront", 26)]}]},
  {"name": "Laser", "id": "laser", "active": False, "position": [0.6, -1.1, -0.04],
   "children": [{"name": "Length", "scale": [1, 1, 1], "components": [sr("beam", 27),
       {"type": "Light2D", "color": "#ff3060", "intensity": 0.8, "radius": 5}]}]},
  {"name": "Touch", "tag": "Enemy", "layer": "Enemy", "components": [
      {"type": "BoxCollider2D", "size": [5.0, 1.8], "isTrigger": True},
      {"type": "Burn", "knockbackMultiplier": 1}]}]}
save("templates", "Anubis", anubis)

missile = {"name": "AnubisMissile", "layer": "EnemyBullet", "components": [
  {"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 0, "angularDrag": 0, "collisionDetectionMode": "Continuous"},
  # A trigger: it must not shove the mech it homes on, nor the boss it leaves.
  {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True},
  {"type": "ShapeRenderer", "art": "Anubis", "part": "missile", "sortingOrder": 60},
  {"type": "AudioSource", "clip": "explosion", "volume": 0.6},
  {"type": "PhoenixMissile", "speed": 7, "turnSpeed": 600, "damage": 50, "isAnubis": True,
   "impact": "NormalExplosionSansDecal", "smallExplosion2": "explosion"}],
 "children": [{"name": "Trail", "position": [0, -0.3, 0.01], "components": [
    {"type": "ParticleSystem", "capacity": 40, "emissionRate": 60, "playOnEnable": True, "shape": "Point",
     "lifetimeMin": 0.25, "lifetimeMax": 0.45, "speedMin": 0.2, "speedMax": 0.6, "sizeMin": 0.1, "sizeMax": 0.18,
     "startColor": "#ffb0a0", "startColor2": "#ff5040", "endColor": "#60202000", "endSize": 1.8, "drag": 2,
     "additive": True, "sortingOrder": 59}]}]}
save("templates", "AnubisMissile", missile)

def clip(name, length, loop, tracks, events=None):
    d = {"length": length, "loop": loop, "tracks": tracks}
    if events: d["events"] = events
    save("anim", name, d)
clip("AnubisHover", 2.0, True, [
    {"path": "Body", "property": "position", "interpolation": "smooth", "keys": [[0, [0, 0]], [1, [0, 0.12]], [2, [0, 0]]]},
    {"path": "Head", "property": "position", "interpolation": "smooth", "keys": [[0, [-1.6, 0.55]], [1.1, [-1.6, 0.7]], [2, [-1.6, 0.55]]]},
    {"path": "WingFront", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [1, 6], [2, 0]]},
    {"path": "WingBack", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [1, 4], [2, 0]]},
    {"path": "Thrust", "property": "scale", "keys": [[0, [1, 1]], [0.1, [1.3, 0.9]], [0.2, [1, 1]]]}])
clip("AnubisShoot", 0.6, False, [
    {"path": "Gun", "property": "position", "interpolation": "smooth",
     "keys": [[0, [-1.9, -0.75]], [0.05, [-1.6, -0.75]], [0.3, [-1.9, -0.75]]]},
    {"path": "Head", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.1, -8], [0.6, 0]]}])
clip("AnubisSpecial", 1.0, False, [
    {"path": "Core", "property": "scale", "interpolation": "smooth", "keys": [[0, [1, 1]], [0.5, [1.8, 1.8]], [1, [1, 1]]]},
    {"path": "Head/Eye", "property": "scale", "interpolation": "smooth", "keys": [[0, [1, 1]], [0.4, [1.6, 1.6]], [1, [1, 1]]]},
    {"path": "WingFront", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.4, 16], [1, 0]]}])
clip("AnubisSwoop", 2.0, False, [
    {"path": "", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.3, 12], [1.7, 12], [2, 0]]},
    {"path": "Thrust", "property": "scale", "interpolation": "smooth", "keys": [[0, [1, 1]], [0.3, [2.2, 1.3]], [1.7, [2.2, 1.3]], [2, [1, 1]]]}])
clip("AnubisDying", 4.0, False, [
    {"path": "", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.5, -10], [1.0, 6], [1.5, -14], [2.0, 8], [2.5, -18], [3.0, 10], [3.5, -22], [4.0, -30]]},
    {"path": "", "property": "position", "interpolation": "smooth", "keys": [[0, [0, 0]], [2, [0.2, -0.3]], [4, [0.4, -0.9]]]},
    {"path": "Body", "property": "color", "keys": [[0, "#ffffff"], [4, "#605860"]]},
    {"path": "WingFront", "property": "color", "keys": [[0, "#ffffff"], [4, "#605860"]]},
    {"path": "Thrust", "property": "scale", "keys": [[0, [1, 1]], [1, [0.5, 0.8]], [3, [0.1, 0.4]]]}],
    [{"time": 0.1, "op": "PlayDeathSound"}, {"time": 4.0, "op": "Kill"}])
ctrl = {"layers": [{"name": "Base", "defaultState": "Hover", "states": [
    {"name": "Hover", "clip": "AnubisHover"},
    {"name": "ShootingGun", "clip": "AnubisShoot", "loop": False},
    {"name": "Special", "clip": "AnubisSpecial", "loop": False},
    {"name": "FlyingSwoop", "clip": "AnubisSwoop", "loop": False},
    {"name": "Dying", "clip": "AnubisDying", "loop": False}],
  "transitions": [
    {"from": "ShootingGun", "to": "Hover", "exitTime": 1, "duration": 0.1},
    {"from": "Special", "to": "Hover", "exitTime": 1, "duration": 0.1},
    {"from": "FlyingSwoop", "to": "Hover", "exitTime": 1, "duration": 0.1}]}]}
save(os.path.join("anim", "controllers"), "Anubis", ctrl)
