import json, os, random
random.seed(7)
OUT="#0a0c12"
def ol(w=0.05): return {"color": OUT, "width": w}
def lin(cols,f,t,stops=None):
    d={"linear":cols,"from":f,"to":t}
    if stops: d["stops"]=stops
    return d
def rad(cols,c,r): return {"radial":cols,"center":c,"radius":r}
def box(c,s,fill,**k): d={"type":"box","center":c,"size":s,"fill":fill}; d.update(k); return d
N={"tint":"none"}
parts={}
def deck(w):
    h=w/2
    sh=[box([0,-3],[w,6],lin(["#0e1118","#262d3a","#3a4354"],[0,-6],[0,-0.6],[0,0.7,1]),tint="none"),
        box([0,-0.3],[w,0.6],lin(["#5a6678","#9aa8ba"],[0,-0.6],[0,0]),tint="none",outline=ol(0.04)),
        box([0,-0.72],[w,0.24],{"pattern":["#e0a81c","#15171c"],"period":0.6,"angle":45},tint="none"),
        box([0,-1.5],[w,0.08],"#2ea8ff",tint="none",blend="add")]
    x=-h+2
    while x<h-0.1:
        sh.append(box([x,-3.4],[0.06,5.0],"#0a0d14",tint="none"))
        sh.append({"type":"circle","center":[x-0.35,-1.0],"radius":0.07,"fill":"#6a7688","tint":"none"})
        sh.append({"type":"circle","center":[x+0.35,-1.0],"radius":0.07,"fill":"#6a7688","tint":"none"})
        x+=4
    for i in range(int(w/8)):
        cx=-h+4+i*8
        sh.append(box([cx,-2.6],[2.2,0.7],lin(["#1a2030","#2c3444"],[0,-2.95],[0,-2.25]),tint="none",outline=ol(0.03)))
        sh.append(box([cx-0.6,-2.6],[0.3,0.3],"#ff3040",tint="none",blend="add"))
    return {"shapes":sh}
parts["deck16"]=deck(16); parts["deck4"]=deck(4)
def ceiling(w):
    h=w/2
    sh=[box([0,2],[w,4],lin(["#3a4354","#1c2230","#0e1118"],[0,0],[0,4]),tint="none"),
        box([0,0.25],[w,0.5],lin(["#8a98aa","#4c586a"],[0,0],[0,0.5]),tint="none",outline=ol(0.04)),
        box([0,0.62],[w,0.2],{"pattern":["#e0a81c","#15171c"],"period":0.6,"angle":-45},tint="none")]
    x=-h+1
    while x<h:
        sh.append(box([x,0.95],[1.2,0.16],"#40c8ff" if int(x)%8<4 else "#ff3a48",tint="none",blend="add"))
        x+=4
    return {"shapes":sh}
parts["ceiling16"]=ceiling(16)
stars=[]
for i in range(60):
    x=random.uniform(-7.5,7.5); y=random.uniform(0.3,5.7); r=random.choice([0.03,0.04,0.05,0.07])
    stars.append({"type":"circle","center":[x,y],"radius":r,"fill":random.choice(["#ffffff","#cfe4ff","#ffe8d0"]),"tint":"none"})
def window(cx,cy,w,h):
    sh=[box([cx,cy],[w+0.6,h+0.6],lin(["#394252","#596474"],[0,cy-h/2],[0,cy+h/2]),tint="none",outline=ol(0.05)),
        box([cx,cy],[w,h],lin(["#04060e","#0a1030","#1a1448"],[0,cy-h/2],[0,cy+h/2]),tint="none")]
    for s in stars:
        x=cx+s["center"][0]*w/15; y=cy-h/2+s["center"][1]*h/6
        sh.append({"type":"circle","center":[x,y],"radius":s["radius"],"fill":s["fill"],"tint":"none"})
    sh.append(box([cx,cy-h/2-0.05],[w+0.6,0.7],lin(["#394252","#596474"],[0,cy-h/2-0.4],[0,cy-h/2+0.3]),tint="none"))
    sh.append(box([cx,cy],[0.25,h],"#394252",tint="none"))
    return sh
def wallBase():
    sh=[box([0,7],[16,14],lin(["#161b26","#202734","#181d28"],[0,0],[0,14]),tint="none")]
    for x in (-8,-4,0,4):
        sh.append(box([x+2,7],[0.05,14],"#0c0f16",tint="none"))
    for y in (3.5,10.5):
        sh.append(box([0,y],[16,0.05],"#0c0f16",tint="none"))
    return sh
w=wallBase()+window(0,7,9,4.5)
w+= [box([0,12.4],[16,0.12],"#2ea8ff",tint="none",blend="add"), box([0,1.6],[16,0.08],"#1c5a8a",tint="none")]
w+= [box([-6.8,7],[0.6,14],lin(["#2a3240","#4a5666"],[-7.1,0],[-6.5,0]),tint="none",outline=ol(0.04)),
     box([6.8,7],[0.6,14],lin(["#4a5666","#2a3240"],[6.5,0],[7.1,0]),tint="none",outline=ol(0.04))]
parts["wallWindow"]={"shapes":w}
p=wallBase()
for i,(y,c) in enumerate([(3.0,"#3a6a8a"),(4.0,"#4a5a6a"),(9.5,"#3a6a8a"),(11.0,"#5a4a4a")]):
    p.append({"type":"capsule","from":[-8,y],"to":[8,y],"radius":0.28,"fill":lin([c,"#9ab8cc",c],[0,y-0.28],[0,y+0.28]),"tint":"none","outline":ol(0.03)})
for x in (-6,-2,2,6):
    p.append(box([x,7],[0.7,14],lin(["#262e3a","#465060"],[x-0.35,0],[x+0.35,0]),tint="none"))
    for y in range(1,14,2):
        p.append({"type":"polygon","points":[[x-0.35,y],[x+0.35,y+1],[x+0.35,y+1.15],[x-0.35,y+0.15]],"fill":"#1a2028","tint":"none"})
p.append(box([-4,6.5],[1.4,0.9],"#102030",tint="none",outline=ol(0.03)))
p.append(box([-4,6.5],[1.0,0.5],"#30d0ff",tint="none",blend="add"))
p.append(box([4,5.5],[0.5,0.5],"#ff3040",tint="none",blend="add"))
parts["wallPipes"]={"shapes":p}
# Far space behind everything.
fs=[box([0,0],[240,80],lin(["#020308","#080c20","#140c2c"],[0,-40],[0,40]),tint="none")]
for i in range(220):
    fs.append({"type":"circle","center":[random.uniform(-120,120),random.uniform(-40,40)],"radius":random.choice([0.1,0.15,0.2,0.3]),"fill":random.choice(["#ffffff","#cfe4ff","#ffe8d0","#a0b0ff"]),"tint":"none"})
fs.append({"type":"circle","center":[30,-20],"radius":18,"fill":rad(["#3050a0","#182858"],[24,-12],20),"tint":"none"})
parts["space"]={"shapes":fs}
parts["pillar"]={"shapes":[box([0,7],[1.4,14],lin(["#2c3442","#5a6676","#2c3442"],[-0.7,0],[0.7,0]),tint="none",outline=ol()),
   *[{"type":"polygon","points":[[-0.7,y],[0.7,y+1.2],[0.7,y+1.45],[-0.7,y+0.25]],"fill":"#1c222c","tint":"none"} for y in range(0,13,2)]]}
parts["alarm"]={"shapes":[box([0,0],[0.9,0.5],"#20242c",tint="none",outline=ol(0.04)),
   {"type":"ellipse","center":[0,-0.35],"size":[0.7,0.4],"fill":"#ff2030","tint":"none","blend":"add"}]}
parts["neonBlue"]={"shapes":[box([0,0],[4,0.14],"#40d0ff",tint="none",blend="add"),
   box([0,0],[4.4,0.5],lin(["#40d0ff00","#40d0ff50","#40d0ff00"],[0,-0.25],[0,0.25]),tint="none",blend="add")]}
parts["neonRed"]={"shapes":[box([0,0],[4,0.14],"#ff3848",tint="none",blend="add"),
   box([0,0],[4.4,0.5],lin(["#ff384800","#ff384850","#ff384800"],[0,-0.25],[0,0.25]),tint="none",blend="add")]}
parts["reactorGlow"]={"shapes":[{"type":"circle","center":[0,0],"radius":9,"fill":rad(["#30c0ff40","#1060ff18","#0030ff00"],[0,0],9),"tint":"none","blend":"add"}]}
parts["coolantGlow"]={"shapes":[box([0,0],[8,3],lin(["#20b0ff00","#20d0ff40"],[0,-1.5],[0,1.5]),tint="none",blend="add")]}
parts["beamShaft"]={"shapes":[{"type":"polygon","points":[[-0.6,0],[0.6,0],[2.2,-12],[-2.2,-12]],"fill":lin(["#60d0ff40","#60d0ff00"],[0,0],[0,-12]),"tint":"none","blend":"add"}]}
parts["sign"]={"shapes":[box([0,0],[3.2,1.0],"#101620",tint="none",outline={"color":"#2ea8ff","width":0.05})]}
json.dump({"material":"Stronghold","parts":parts},open(os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","..","assets","art","Stronghold.json"),"w"))
# The coolant trench's bed (24 x 3, top at 0) and its ramp out (8 across, 3.5 up, foot at 0).
parts["trenchBed"]={"shapes":[box([0,-1.5],[24,3],lin(["#0a1a26","#163448","#1e4a62"],[0,-3],[0,0]),tint="none"),
   box([0,-0.1],[24,0.2],"#3ad8ff",tint="none",blend="add"),
   *[box([x,-1.6],[0.06,2.6],"#08121a",tint="none") for x in range(-10,12,4)]]}
parts["trenchRamp"]={"shapes":[
   {"type":"polygon","points":[[-4,0],[4,3.5],[4,-3],[-4,-3]],"fill":lin(["#0e1118","#262d3a","#3a4354"],[0,-3],[0,3.5]),"tint":"none","outline":ol(0.04)},
   {"type":"polygon","points":[[-4,0],[4,3.5],[4,3.2],[-4,-0.3]],"fill":{"pattern":["#e0a81c","#15171c"],"period":0.6,"angle":45},"tint":"none"},
   {"type":"polygon","points":[[-3.6,-0.6],[3.6,2.55],[3.6,2.45],[-3.6,-0.7]],"fill":"#2ea8ff","tint":"none","blend":"add"}]}
# The bulkhead over a floor hatch's far lip: 6 x 10 from its foot, a striped
# lip low enough to turn a running mech back into the hatch.
parts["bulkhead"]={"shapes":[box([0,5],[6,10],lin(["#1a2030","#2c3444","#202734"],[0,0],[0,10]),tint="none",outline=ol(0.05)),
   box([0,0.2],[6,0.4],{"pattern":["#e0a81c","#15171c"],"period":0.6,"angle":45},tint="none"),
   box([0,0.5],[6,0.08],"#ff3a48",tint="none",blend="add"),
   *[box([x,5.4],[0.06,9.2],"#0c0f16",tint="none") for x in (-1.5,1.5)],
   box([0,4.5],[1.6,0.7],"#101620",tint="none",outline={"color":"#2ea8ff","width":0.04}),
   box([-0.45,4.5],[0.3,0.3],"#ff3040",tint="none",blend="add")]}
# An energy barrier across a doorway: 1 wide, 14 tall, centred.
parts["barrier"]={"shapes":[
  box([0,0],[0.9,14],lin(["#ff203000","#ff304880","#ff203000"],[-0.45,0],[0.45,0]),tint="none",blend="add"),
  box([0,0],[0.12,14],"#ff8090",tint="none",blend="add"),
  *[box([0,y],[0.9,0.06],"#ff506080",tint="none",blend="add") for y in range(-6,7,2)],
  box([0,-6.8],[1.2,0.5],"#2a303c",tint="none",outline=ol(0.04)),
  box([0,6.8],[1.2,0.5],"#2a303c",tint="none",outline=ol(0.04))]}
json.dump({"material":"Stronghold","parts":parts},open(os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","..","assets","art","Stronghold.json"),"w"))
