# Adds Caran's rock roots, station and shaft art to the level art files.
import json, os, random
root=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets') + '/'
def load(p): return json.load(open(root+p))
def save(p,d): json.dump(d,open(root+p,'w'),indent=1); open(root+p,'a').write('\n')

g={'material':'CaranRock','parts':{}}
R=random.Random(19)
def rock(w, top=-5.9, bottom=-40):
    h=w/2
    shapes=[{"type":"polygon","points":[[-h,bottom],[-h,top],[h,top],[h,bottom]],
             "fill":{"linear":["#0a121c","#131f2e","#1c2b3d"],"from":[0,bottom],"to":[0,top],"stops":[0,0.55,1]},"tint":"none"}]
    # strata and a few glowing ice seams, so the roots read as rock, not a flat band
    for i in range(int(w/3)):
        x=R.uniform(-h+0.8,h-0.8); y=R.uniform(bottom+4,top-1.5); l=R.uniform(0.8,2.2)
        shapes.append({"type":"polygon","points":[[x-l,y],[x-l*0.4,y+0.14],[x+l,y+0.05],[x+l*0.5,y-0.1]],"fill":"#2a3d5440","tint":"none"})
    for i in range(max(1,int(w/8))):
        x=R.uniform(-h+1,h-1); y=R.uniform(top-9,top-2)
        shapes.append({"type":"polygon","points":[[x,y],[x+0.25,y+0.7],[x+0.1,y+1.3],[x-0.2,y+0.6]],"fill":"#7ff6ff50","tint":"none","blend":"add"})
    return {"shapes":shapes}
for w in (4,8,16): g['parts'][f'rock{w}']=rock(w)
save('art/CaranRock.json',g)

a={'material':'CaranStation','parts':{}}
P=a['parts']
# research station: a wall bay 16 wide, 8.1 tall, with cyan window strips and a lamp
def bay():
    s=[{"type":"box","center":[0,4.05],"size":[16,8.1],"fill":{"linear":["#1f2f42","#34495f","#3e566f"],"from":[0,0],"to":[0,8.1],"stops":[0,0.5,1]},"tint":"none","outline":{"color":"#0b1017","width":0.05}}]
    for x in (-6,-2,2,6):
        s.append({"type":"box","center":[x,4.3],"size":[3.2,6.6],"fill":"#2b3e53","tint":"none","outline":{"color":"#0b1017","width":0.04}})
    for x in (-4,4):
        s.append({"type":"box","center":[x,5.6],"size":[5.0,0.7],"fill":"#7ff6ffc0","tint":"none","blend":"add"})
        s.append({"type":"box","center":[x,5.6],"size":[5.6,1.3],"fill":"#7ff6ff30","tint":"none","blend":"add"})
    s.append({"type":"box","center":[0,0.35],"size":[16,0.7],"fill":"#d9a72a","tint":"none"})
    for x in range(-8,8):
        s.append({"type":"polygon","points":[[x,0],[x+0.5,0],[x+1,0.7],[x+0.5,0.7]],"fill":"#16202c","tint":"none"})
    return {"shapes":s}
P['stationBay']=bay()
# roof slab 16 wide, 1.2 thick, snow on top, icicles under the eave
roof=[{"type":"box","center":[0,-0.6],"size":[16.4,1.2],"fill":{"linear":["#2a3a4e","#4b6581"],"from":[0,-1.2],"to":[0,0]},"tint":"none","outline":{"color":"#0b1017","width":0.05}},
      {"type":"polygon","points":[[-8.3,0],[8.3,0],[8.1,0.45],[3,0.62],[-2,0.5],[-8.1,0.42]],"fill":{"linear":["#ffffff","#d4eaf7"],"from":[0,0.6],"to":[0,0]},"tint":"none","outline":{"color":"#0b1017","width":0.04}}]
for i in range(9):
    x=-7.5+i*1.85; l=R.uniform(0.4,0.9)
    roof.append({"type":"polygon","points":[[x-0.15,-1.2],[x+0.15,-1.2],[x,-1.2-l]],"fill":{"linear":["#f4fdff","#8fd6f0"],"from":[0,-1.2],"to":[0,-1.2-l]},"tint":"none"})
P['stationRoof']={"shapes":roof}
P['stationLamp']={"shapes":[{"type":"box","center":[0,0],"size":[0.9,0.35],"fill":"#2b3e53","tint":"none","outline":{"color":"#0b1017","width":0.03}},
                            {"type":"box","center":[0,-0.25],"size":[0.7,0.18],"fill":"#c8ffff","tint":"none","blend":"add"}]}
P['stationSign']={"shapes":[{"type":"box","center":[0,0],"size":[6.4,1.3],"fill":"#0d1b3e","tint":"none","outline":{"color":"#38f0ff","width":0.08}}]}
# the shaft's west face: blue rock with glowing ice veins, 4 wide
def ewall(h=40):
    s=[{"type":"box","center":[0,-h/2],"size":[4,h],"fill":{"linear":["#0c1a2e","#1d3a5e","#2b5683"],"from":[-2,0],"to":[2,0],"stops":[0,0.6,1]},"tint":"none","outline":{"color":"#0b1017","width":0.06}}]
    for i in range(14):
        y=-R.uniform(1,h-1); x=R.uniform(-1.2,1.4)
        s.append({"type":"polygon","points":[[x,y],[x+0.5,y+0.9],[x+0.3,y+1.8],[x-0.1,y+0.8]],"fill":"#7ff6ff60","tint":"none","blend":"add"})
    for i in range(10):
        y=-R.uniform(1,h-1)
        s.append({"type":"polygon","points":[[1.2,y],[2,y+0.3],[2,y-0.6],[1.5,y-0.4]],"fill":"#3e6e9c","tint":"none"})
    return {"shapes":s}
P['shaftWall']=ewall()
# glowing ice: a cluster of tall crystals with an additive halo
ice=[{"type":"polygon","points":[[-1.6,0],[0,0.25],[1.6,0],[0,-0.1]],"fill":"#7ff6ff30","tint":"none","blend":"add"}]
for (x,hh,w) in ((-0.9,1.6,0.35),(-0.3,2.6,0.45),(0.35,2.0,0.4),(0.9,1.2,0.3)):
    ice.append({"type":"polygon","points":[[x-w,0],[x-w*0.7,hh*0.8],[x,hh],[x+w*0.7,hh*0.8],[x+w,0]],"fill":{"linear":["#e9fdff","#7ff6ff","#2c8fc0"],"from":[0,hh],"to":[0,0]},"tint":"none","outline":{"color":"#0b1017","width":0.04}})
    ice.append({"type":"polygon","points":[[x-w*0.3,0.2],[x-w*0.2,hh*0.75],[x,hh*0.95],[x+w*0.1,hh*0.7]],"fill":"#ffffff70","tint":"none","blend":"add"})
ice.append({"type":"circle","center":[0,1.2],"radius":2.4,"fill":{"radial":["#7ff6ff38","#7ff6ff00"],"center":[0,1.2],"radius":2.4},"tint":"none","blend":"add"})
P['glowIce']={"shapes":ice}
save('art/CaranStation.json',a)
