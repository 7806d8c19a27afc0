import json, os
W=os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","..","assets","templates")+"/"
def sr(part, order, art="Reactor"): return {"type":"ShapeRenderer","art":art,"part":part,"sortingOrder":order}
def explosion(i, pos):
    return {"name":f"Blast{i}","active":False,"position":pos,"components":[
      {"type":"ParticleSystem","playOnEnable":True,"shape":"Circle","capacity":40,"emissionRate":400.0,"duration":0.12,
       "radius":0.3,"lifetimeMin":0.25,"lifetimeMax":0.6,"speedMin":1.5,"speedMax":5.0,"sizeMin":0.2,"sizeMax":0.45,
       "startColor":"#fff0b8","startColor2":"#ff9a38","endColor":"#a0200000","endSize":2.2,"drag":4,"additive":True,"sortingOrder":62},
      {"type":"ParticleSystem","playOnEnable":True,"shape":"Circle","capacity":30,"emissionRate":12.0,"radius":0.4,
       "lifetimeMin":0.8,"lifetimeMax":1.4,"speedMin":0.3,"speedMax":1.2,"sizeMin":0.3,"sizeMax":0.6,
       "startColor":"#3c3842d0","startColor2":"#5c5664c0","endColor":"#2a283000","endSize":2.6,"drag":2,"gravity":[0,1.5],"sortingOrder":61},
      {"type":"Light2D","color":"#ffb050","intensity":0.9,"radius":2.5}]}
def piece(name, part, pos, size, mass):
    return {"name":name,"id":name.lower(),"layer":"EnemyIgnorePlayer","position":pos,"components":[
      sr(part, 30),
      {"type":"Rigidbody2D","bodyType":"Kinematic","mass":mass,"gravityScale":0,"angularDrag":0.5},
      {"type":"BoxCollider2D","size":size,"enabled":False}]}
reactor={
 "name":"Reactor","tag":"Enemy","layer":"Enemy","id":"root",
 "components":[
  {"type":"BoxCollider2D","size":[4.0,6.4],"offset":[0,4.0]},
  {"type":"AudioSource","playOnAwake":False,"volume":1},
  {"type":"EnemyApplyMaterial","caranMaterial":"ReactorCaran","voexMaterial":"ReactorVoex","lavaMaterial":"ReactorLava","spaceMaterial":"ReactorSpace"},
  {"type":"EnemyHealth","maxHealth":1200,"health":1200,"credits":500,"canHurtFlash":True,"multiple":True,
   "multipleRend":[{"ref":"platel"},{"ref":"plater"},{"ref":"cap"},{"ref":"maingun"},{"ref":"smallgun"}]},
  {"type":"E_Reactor","mainGunEnd":{"ref":"mainend"},"smallGunEnd":{"ref":"smallend"},
   "pieces":[{"ref":"platel"},{"ref":"plater"},{"ref":"cap"},{"ref":"ringtop"},{"ref":"ringlow"},{"ref":"maingun"},{"ref":"smallgun"}],
   "missile":"ReactorMissile","missileSpeed":6,"aS":{"ref":"root"},
   "laserCharge":"reactor_charge","laserShoot":"reactor_beam","missileShoot":"reactor_lob",
   "smallExplosion":"explosion","largeExplosion":"explosion_big","laserLayer":768,
   "laser":{"ref":"laser"},"redLaser":{"ref":"redlaser"}}],
 "children":[
  {"name":"Core","children":[
    {"name":"CoreLight","components":[sr("core",22),{"type":"Light2D","color":"#40d8ff","intensity":1.0,"radius":7}]},
    {"name":"CoreGlow","position":[0,0,0.02],"components":[sr("coreGlow",12)]},
    {"name":"MainGunEnd","id":"mainend","position":[-3.3,7.3,0],"components":[sr("muzzleGlow",33)],"children":[
      {"name":"RedLaser","id":"redlaser","active":False,"children":[{"name":"Length","scale":[5,1,1],"components":[sr("sightLine",34)]}]},
      {"name":"Laser","id":"laser","active":False,"children":[{"name":"Length","scale":[2,1,1],"components":[sr("beam",34),
         {"type":"Light2D","color":"#ff3060","intensity":0.8,"radius":5}]}]}]},
    {"name":"SmallGunEnd","id":"smallend","position":[-3.0,3.4,0]}]},
  {"name":"Frame","position":[0,0,0.05],"components":[sr("frame",18)],"children":[
    {"name":"Base","components":[sr("base",28)]}]},
  {"name":"Explosions","children":[explosion(i,p) for i,p in enumerate([[-1,2.5,-0.1],[1.2,5.5,-0.1],[-0.8,6.5,-0.1],[0.9,3,-0.1],[0,4.5,-0.1]])]},
  {"name":"Pieces","children":[
    piece("PlateLeft","plateLeft",[-1.35,4.2,-0.02],[0.95,4.6],4),
    piece("PlateRight","plateRight",[1.35,4.2,-0.02],[0.95,4.6],4),
    piece("Cap","cap",[0,7.5,-0.02],[4.6,1.0],6),
    piece("RingTop","ring",[0,6.2,-0.03],[3.2,0.45],2),
    piece("RingLow","ring",[0,2.4,-0.03],[3.2,0.45],2),
    piece("MainGun","mainGun",[-1.0,7.3,-0.04],[2.6,0.8],3),
    piece("SmallGun","smallGun",[-2.3,3.2,-0.04],[1.0,0.8],2)]}]}
# Fixed ids for the pieces referenced above
for p in reactor["children"][3]["children"]:
    p["id"]={"PlateLeft":"platel","PlateRight":"plater","Cap":"cap","RingTop":"ringtop","RingLow":"ringlow","MainGun":"maingun","SmallGun":"smallgun"}[p["name"]]
json.dump(reactor,open(W+"Reactor.json","w"),indent=1)
missile={"name":"ReactorMissile","tag":"Enemy","layer":"EnemyBullet","components":[
  {"type":"Rigidbody2D","mass":3,"gravityScale":1,"collisionDetectionMode":"Continuous"},
  {"type":"CircleCollider2D","radius":0.3},
  sr("missile",58),
  {"type":"Light2D","color":"#ff3050","intensity":0.8,"radius":1.4},
  {"type":"EnemyBullet","speed":0,"damage":60}]}
json.dump(missile,open(W+"ReactorMissile.json","w"),indent=1)
