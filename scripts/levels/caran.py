# Builds assets/scenes/Caran.json from the shipped ridge-to-ridge layout plus
# the lake's extension, the research station, the breather and the lift fight.
import json, subprocess, copy, os, sys
WT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..') + '/'
SPAWN=os.environ.get('SPAWN')
OUT=os.environ.get('OUT', WT + 'assets/scenes/Caran.json')
src=json.loads(subprocess.check_output(['git','-C',WT,'show','a06f102:assets/scenes/Caran.json']))
objs=src['objects']
head=objs[:13]          # pools, camera, globals, sound, music, fader, events, canvases, backdrops, Spawn, LevelStart
body=objs[13:]

LAKE_AT, LAKE_ADD = 172, 36       # the lake grows by two screens
STATION_AT, STATION_ADD = 394, 108  # the station goes in before the storm ridge
def sx(x):
    return x + (LAKE_ADD if x >= LAKE_AT else 0) + (STATION_ADD if x >= STATION_AT else 0)

def P(x,y,z=0): return [round(x,3),round(y,3),z]
FLOOR_TEMPLATES={'CaranGround16':16,'CaranGround8':8,'CaranGround4':4,'CaranSlope':8,'CaranSlopeSteep':4}
ENEMY_TEMPLATES={'Grunt','CaranPatroller','Wheely','CaranGruntUnarmed'}

floors=[]; rocks=[]; enemies=[]; rest=[]
def floor(t,x,y,name,scale=None,rock=True):
    o={"template":t,"position":P(x,y),"name":name}
    if scale: o["scale"]=scale
    floors.append(o)
    if rock and t in FLOOR_TEMPLATES:
        w=FLOOR_TEMPLATES[t]
        rocks.append({"name":name+" Rock","position":P(x,y),"components":[{"type":"ShapeRenderer","art":"CaranRock","part":f"rock{w}","sortingOrder":1}]})
n=[200]
def nm(base):
    n[0]+=1; return f"{base} {n[0]}"
def spawn(t,x,y,appear="Both",ground=True,offset=True,name=None,extra=None):
    o={"name":name or nm("Spawner "+t),"position":P(x,y),
       "components":[{"type":"ShapeRenderer","art":"Turrets","part":"spawnerMarker","sortingOrder":1},
                     dict({"type":"EnemySpawner","enemyPrefab":t,"myAppearOn":appear,"groundMe":ground,"floorMask":512,"spawnWithOffset":offset},**(extra or {}))]}
    enemies.append(o); return o
def ceiling_turret(x,y,appear="Both"):
    # hung from the underside at y
    spawn("CeilingTurret",x,y,appear,ground=False,offset=False)
def checkpoint(x,y,name):
    rest.append({"name":name,"tag":"CheckPoint","position":P(x,y+3),"components":[{"type":"BoxCollider2D","size":[1.5,8],"isTrigger":True},{"type":"CheckPoint","floorMask":512}],
                 "children":[{"name":"Beacon","position":[0,-3,0.5],"components":[{"type":"ShapeRenderer","art":"CaranLevel","part":"beacon","sortingOrder":3}]}]})
def thing(t,x,y,name,over=None):
    o={"template":t,"name":name,"position":P(x,y)}
    if over: o["overrides"]=over
    rest.append(o); return o
def art(name,x,y,art_,part,order,z=0,scale=None,light=None):
    o={"name":name,"position":P(x,y,z),"components":[{"type":"ShapeRenderer","art":art_,"part":part,"sortingOrder":order}]}
    if scale: o["scale"]=scale
    if light: o["components"].append(dict({"type":"Light2D"},**light))
    rest.append(o); return o
def box(name,x,y,w,h,layer="Floor",tag=None,trigger=False,comps=None):
    o={"name":name,"layer":layer,"position":P(x,y),"components":[dict({"type":"BoxCollider2D","size":[w,h]},**({"isTrigger":True} if trigger else {}))]+(comps or [])}
    if tag: o["tag"]=tag
    rest.append(o); return o

# Grunts and walkers that stood at pit edges, moved in from the edge.
# The storm ridge's grunts are spread along it, the first well clear of its checkpoint.
MOVE={'Grunt 9':41,'Patroller 8':35,'Grunt 47':244,'Grunt 84':460,'Grunt 88':424,'Grunt 83':412,'Grunt 95':470}
DROP={'Grunt 51','Grunt 14','Grunt 28','Grunt 45','Grunt 76','Patroller 20','Grunt 94','Grunt 98','Wheely 96','Death Box 48','Death Box 86','Patroller 85','Finish Beacon','Finish Label','Finish','East Wall','World Bottom','Wheely 36','Patroller 37','Death Box 10'}
for o in body:
    name=o.get('name','')
    if name in DROP or o.get('template')=='CaranSnowfall': continue
    x,y=o['position'][0],o['position'][1]
    if name in MOVE: x=MOVE[name]
    t=o.get('template')
    X=sx(x)
    if name=='Slope Up 32':
        # the lake's exit ramp climbs from the bed straight to the shore: no lip to catch on
        floor('CaranSlope',X,1,name,scale=[1,5/3,1]); continue
    if t in FLOOR_TEMPLATES and not name.startswith('Cave Ceiling'):
        floor(t,X,y,name,o.get('scale')); continue
    if name.startswith('Cave Ceiling'):
        floors.append({"template":t,"position":P(X,y+6),"name":name}); continue
    if name.startswith('Icicles') and 220<=x<=290:
        o=copy.deepcopy(o); o['position']=P(X,y+6); rest.append(o); continue
    if name=='West Wall':
        rest.append(o); continue
    if t in ENEMY_TEMPLATES:
        if name=='Grunt 9': t='CaranGruntUnarmed'
        spawn(t,X,y,name="Spawner "+name); continue
    o=copy.deepcopy(o); o['position']=P(X,y,o['position'][2]); rest.append(o)

# The cave and storm-ridge gaps are filled: a grunt halts at a ledge's edge, and its touch
# throws a mech that lands beside it back into the gap.
floor('CaranGround8',sx(255.5),12,'Cave Gap Fill')
floor('CaranGround8',sx(412.5),11.4,'Ridge Gap Fill')
# The first pit is filled: pits that cost a life come with the next planet; here
# the ridge just steps down to the road.
floor('CaranGround8',sx(50.5),3,'Ridge Step Fill')
# --- 1. landing ridge: glowing ice at the ridge top
art("Glow Ice 1",44,6,"CaranStation","glowIce",3,light={"color":"#7ff6ff","intensity":0.5,"radius":3})
# --- 2. outpost road: the first ceiling turret under the ice ledge, a supply crate, CP1
ceiling_turret(80.5,8.0)
thing("SupplyCrate",101,3+0.75,"Supply Crate Road")
checkpoint(135,6,"CheckPoint Road")
# --- 3. frozen lake, 76 wide: bed, floes, the Behemoth's ammunition crate, a hover pickup
floor('CaranGround16',181,1,'Lake Bed 3'); floor('CaranGround16',197,1,'Lake Bed 4')
floor('CaranGround8',209,1,'Lake Bed 5')
for o in rest:
    if o.get('name')=='Frozen Lake Holder':
        o['position']=P(179,3.4)
        lake=o['children'][0]
        for c in lake['components']:
            if c['type']=='BoxCollider2D': c['size']=[76,4.8]
            if c['type']=='WaterMesh2D': c['width']=76
rest[:]=[o for o in rest if not o.get('name','').startswith('Floe ')]
for i,fx in enumerate((151,160,169,178,187,196,205)):
    thing("IceFloe",fx,5.75,f"Floe {33+i}")
thing("AmmoCrate",186,1+0.75,"Ammo Crate Lake Bed")
thing("HoverPickUp",191,9.5,"Hover Pickup Floes")
spawn("Wheely",172,1.6,name="Spawner Wheely Lake Bed")
for i,(x,h) in enumerate(((146,3.2),(166,3.6),(199,3.0))):
    # behind the mechs, so a Behemoth on the bed is never hidden by one
    art(f"Frozen Tower {i}",x,1,"CaranStation","glowIce",8,scale=[1.4,h,1],light={"color":"#7ff6ff","intensity":0.35,"radius":3})
checkpoint(220,6,"CheckPoint Shore")
# --- 4. ice caves: rows of ceiling turrets, the climb, CP3, ammunition, the gun dropper
checkpoint(262,12,"CheckPoint Caves")
thing("AmmoCrate",268,12+0.75,"Ammo Crate Caves")
for x in (276,298,318):
    ceiling_turret(x,22)
spawn("CaranGunDropper",312,19,ground=False,offset=True,extra={"bGunDropperType":"MachineGun","pGunDropperType":"Spread","fGunDropperType":"MachineGun"},name="Spawner Gun Dropper Caves")
# health halfway along the turret rows
thing("SupplyCrate",291,12+0.75,"Supply Crate Caves")
for x in (270,290,315):
    art(f"Cave Glow {x}",x,12,"CaranStation","glowIce",3,light={"color":"#7ff6ff","intensity":0.6,"radius":3.5})
# --- 5. wheely slopes: a checkpoint at the foot of the chute, Behemoth-only extra wheelies, Phoenix-only turrets over a hover shortcut, a supply crate
checkpoint(336,7.2,"CheckPoint Slopes")
spawn("Wheely",368,14.8,"BehemothOnly",name="Spawner Wheely Slope Extra A")
spawn("Wheely",416,12.9,"BehemothOnly",name="Spawner Wheely Slope Extra B")
# the hover shortcut: ledges too far apart for a jump, over the chute and its pool
for i,x in enumerate((392,404,416)):
    floors.append({"template":"CaranPlatform","position":P(x,18.5),"name":f"Hover Ledge {i}"})
# The roofs the turrets hang from sit above the Behemoth's highest jump from a ledge,
# so no mech bumps into a roof's side.
ceiling_turret(404,30.0,"PhoenixOnly"); ceiling_turret(416,30.0,"PhoenixOnly")
floors.append({"template":"CaranPlatform","position":P(404,30.5),"name":"Hover Roof 0"})
floors.append({"template":"CaranPlatform","position":P(416,30.5),"name":"Hover Roof 1"})
thing("HealthPickUp",416,19.5,"Health Pickup Shortcut")
thing("SupplyCrate",412,11.4+0.75,"Supply Crate Slopes")
# --- 6. research station (x 430-538): blast door, grunts behind it, turrets on the roof, CP4
for i,x in enumerate(range(438,542,16)):
    floor('CaranGround16',x,11.4,f"Station Ground {i}")
checkpoint(434,11.4,"CheckPoint Station")
thing("AmmoCrate",440,11.4+0.75,"Ammo Crate Station")
for i,x in enumerate((458,474,490,506,522)):
    art(f"Station Bay {i}",x,11.4,"CaranStation","stationBay",0,z=2)
    floors.append({"name":f"Station Roof {i}","layer":"Floor","position":P(x,20.7),
                   "components":[{"type":"ShapeRenderer","art":"CaranStation","part":"stationRoof","sortingOrder":4},{"type":"BoxCollider2D","size":[16,1.2],"offset":[0,-0.6]}]})
    art(f"Station Lamp {i}",x,19.3,"CaranStation","stationLamp",5,light={"color":"#7ff6ff","intensity":0.8,"radius":5})
thing("BlastDoor",451.5,11.4,"Station Door")
rest.append({"name":"Station Sign Text","position":P(458,22.2),"components":[{"type":"WorldText","text":"CARAN RESEARCH STATION","fontSize":0.42,"bold":True,"color":"#7ff6ff"}]})
spawn("FloorTurret",462,21.3,ground=False,offset=False,name="Spawner Roof Turret A")
for x in (464,490):
    spawn("Grunt",x,12.7)
ceiling_turret(504,19.5)
spawn("CaranPatroller",520,12.7)
box("Station Floor Sound",470,13.4,30,4,layer="Default",trigger=True,comps=[{"type":"ChangeFootSoundFX","toConcrete":True}])
# --- 7. storm ridge: every Caran enemy, denser; gun dropper, supply crate
# the ledge and its turret out of range of the ridge's checkpoint
ceiling_turret(sx(432),19.5)
floors.append({"template":"CaranPlatform","position":P(sx(432),20),"name":"Storm Ledge"})
spawn("CaranGunDropper",sx(440),22,ground=False,extra={"bGunDropperType":"MachineGun","pGunDropperType":"Spread","fGunDropperType":"MachineGun"},name="Spawner Gun Dropper Ridge")
thing("SupplyCrate",sx(443),14.4+0.75,"Supply Crate Ridge")
thing("SupplyCrate",sx(467),14.4+0.75,"Supply Crate Ridge End")
checkpoint(sx(398),11.4,"CheckPoint Ridge")
# --- 8. breather on the lift top
floor('CaranGround16',639,14.4,'Breather Ground'); floor('CaranGround4',649,14.4,'Breather Edge')
checkpoint(633,14.4,"CheckPoint Lift")
thing("AmmoCrate",640,14.4+0.75,"Ammo Crate Lift")
thing("SupplyCrate",644,14.4+0.75,"Supply Crate Lift")
art("Lift Sign",646.5,17.0,"Mechanisms","warningSign",6)
# --- 9. the lift fight
LX,LY,DROPY=655,14.4,40
MID=LY-DROPY/2; BOT=LY-DROPY
e=box("E",649,-10.8,4,38.4)
e["components"].append({"type":"ShapeRenderer","art":"CaranStation","part":"shaftWall","sortingOrder":3})
e["components"][0]["offset"]=[0,0]
# the art hangs down from the top of the face
e["children"]=[]
rest.remove(e); e["components"].pop(); rest.append(e)
art("E Face",649,8.4,"CaranStation","shaftWall",3)
box("Shaft Cap",661.5,24,3,32)
art("Shaft Cap Face",661.5,40,"CaranStation","shaftWall",3,scale=[0.75,0.8,1])
art("Shaft Glow",655,MID-6,"Mechanisms","liftShaft",1,z=1,scale=[1,1.6,1])
box("Shaft Death Box",685.75,BOT+13,52.5,2,layer="Default",tag="DeathBox",trigger=True)
for i,x in enumerate((667,683,699)):
    floor('CaranGround16',x,BOT,f"Landing {i}")
floor('CaranGround4',709,BOT,'Landing Edge')
rest.append({"name":"Lift Stop","id":"liftstop","active":False,"position":P(LX+6,BOT),
             "components":[{"type":"ShapeRenderer","art":"Mechanisms","part":"liftStop","sortingOrder":6},{"type":"Light2D","color":"#40ff80","intensity":0.6,"radius":3}]})
rest.append({"name":"End","id":"end","tag":"Cinematic","position":P(LX,60),
             "components":[{"type":"BoxCollider2D","size":[1,4],"isTrigger":True},
                           {"type":"CinematicController","turnOffMusic":False,"deactivateEnemies":False,
                            "takeList":[{"takeType":"Stop","speed":0,"timer":0.5},{"takeType":"GoRight","speed":0,"timer":2.5}]}]})
rest.append({"template":"Lift","name":"Elevator","position":P(LX,LY),
             "overrides":{"Elevator":{"endPosition":[0,-DROPY,0],"stop":{"ref":"liftstop"},"cinemaTest":{"ref":"end"}}}})
rest.append({"name":"InterceptorDesiredPos","position":P(LX+14,MID+7)})
spawn("Interceptor",LX+18,MID+4,ground=False,offset=False,name="Spawner Interceptor")
rest.append({"name":"Shaft Camera","layer":"Default","position":P(675,-6),"components":[{"type":"BoxCollider2D","size":[76,44],"isTrigger":True},{"type":"CameraSet","followY":True,"followOnYWhenGrounded":True}]})
art("Finish Beacon",684,BOT,"CaranLevel","beacon",3)
rest.append({"name":"Finish Label","position":P(685.3,BOT+5.2),"components":[{"type":"WorldText","text":"EXTRACTION","fontSize":0.55,"bold":True,"color":"#e8feff"}]})
rest.append({"name":"Finish","layer":"Default","position":P(685,BOT+3.6),"components":[{"type":"BoxCollider2D","size":[2,8],"isTrigger":True},{"type":"FinishLevel","victoryCanvas":"LevelFinishVictory","levelFinished":1}]})
box("East Wall",712,BOT+20,2,44)

# snow the whole way, heavier over the storm ridge
snow=[]
for i,x in enumerate(range(0,700,36)):
    y=5 if x<144 else 8 if x<216 else 14
    if x>=648: y=BOT+12 if x>=660 else 16
    snow.append({"template":"CaranSnowfall","position":P(x,y),"name":f"Snowfall {i}"})
for i,x in enumerate(range(548,640,22)):
    snow.append({"template":"CaranSnowfall","position":P(x,17),"name":f"Storm Snowfall {i}"})

# the sky once, wide enough for the whole level, so the aurora has no seam
for h in head:
    if h.get('template')=='CaranBackdrop': h.setdefault('overrides',{})
backdrops=[{"template":"CaranRidgesBackdrop","position":P(x,0),"name":f"Caran Ridges {i}"} for i,x in enumerate((-40,200,440,680))]
sky={"name":"Aurora Sky","position":P(340,0,90),"scale":[3.0,1.0,1],"components":[{"type":"ShapeRenderer","art":"CaranSky","part":"sky","sortingOrder":0,"sortingLayer":"Background"}]}
newhead=[h for h in head if h.get('template')!='CaranBackdrop']
for h in newhead:
    if h.get('name')=='Music':
        for c in h['components']:
            if c['type']=='AudioSource': c['clip']='caran_theme'
            if c['type']=='MusicManager': c['startMusic']='caran_theme'

floorParent={"name":"Ground","components":[{"type":"SetFloorMat","mat":"Ground"}],"children":floors}
rockParent={"name":"Rock Roots","children":rocks}
spawnParent={"name":"Spawners","components":[{"type":"EnemySpawnerDebug"}],"children":enemies}
world_bottom={"name":"World Bottom","layer":"Default","tag":"DeathBox","position":P(350,BOT-22),"components":[{"type":"BoxCollider2D","size":[820,20],"isTrigger":True}]}
out={"name":"Caran","objects":newhead[:9]+[sky]+backdrops+newhead[9:]+[floorParent,rockParent]+rest+[spawnParent]+snow+[world_bottom]}
if SPAWN:
    sxy=[float(v) for v in SPAWN.split(',')]
    for h in out['objects']:
        if h.get('name')=='Spawn' or h.get('template')=='LevelStart': h['position']=[sxy[0],sxy[1],0]
json.dump(out,open(OUT,'w'),indent=1)
open(OUT,'a').write('\n')
print(len(floors),len(rocks),len(enemies),len(rest))
