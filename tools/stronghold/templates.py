import json, os
W=os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","..","assets","templates")+"/"
def sr(part, order, layer=None, art="Stronghold"):
    d={"type":"ShapeRenderer","art":art,"part":part,"sortingOrder":order}
    if layer: d["sortingLayer"]=layer
    return d
def save(name, d): json.dump(d, open(W+name+".json","w"), indent=1)
save("StrongholdDeck16",{"name":"StrongholdDeck16","layer":"Floor","components":[sr("deck16",2),{"type":"BoxCollider2D","size":[16,6],"offset":[0,-3]}]})
save("StrongholdDeck4",{"name":"StrongholdDeck4","layer":"Floor","components":[sr("deck4",2),{"type":"BoxCollider2D","size":[4,6],"offset":[0,-3]}]})
save("StrongholdCeiling16",{"name":"StrongholdCeiling16","layer":"Floor","components":[sr("ceiling16",2),{"type":"BoxCollider2D","size":[16,4],"offset":[0,2]}]})
# Back walls stand 6 units behind the play plane and start 1 unit under the deck top.
save("StrongholdWall",{"name":"StrongholdWall","children":[{"name":"Panel","position":[0,-1,6],"scale":[1.3,1.3,1],"components":[sr("wallWindow",-10)]},
   {"name":"Neon","position":[0,14.6,5.9],"components":[{"type":"Light2D","color":"#2ea8ff","intensity":0.35,"radius":7}]}]})
save("StrongholdPipes",{"name":"StrongholdPipes","children":[{"name":"Panel","position":[0,-1,6],"scale":[1.3,1.3,1],"components":[sr("wallPipes",-10)]},
   {"name":"Glow","position":[-5.2,7.5,5.9],"components":[{"type":"Light2D","color":"#30d0ff","intensity":0.3,"radius":5}]}]})
save("StrongholdSpace",{"name":"StrongholdSpace","children":[{"name":"Stars","position":[0,4,90],"components":[sr("space",0,"Background")]}]})
save("StrongholdPillar",{"name":"StrongholdPillar","position":[0,0,0],"children":[{"name":"Girder","position":[0,0,0.5],"components":[sr("pillar",-4)]}]})
save("StrongholdAlarm",{"name":"StrongholdAlarm","components":[sr("alarm",4),{"type":"Light2D","color":"#ff2030","intensity":0.9,"radius":6}]})
save("StrongholdNeonBlue",{"name":"StrongholdNeonBlue","components":[sr("neonBlue",3),{"type":"Light2D","color":"#40d0ff","intensity":0.5,"radius":4}]})
save("StrongholdNeonRed",{"name":"StrongholdNeonRed","components":[sr("neonRed",3),{"type":"Light2D","color":"#ff3848","intensity":0.5,"radius":4}]})
