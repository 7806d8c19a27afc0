import json, os
OUT="#0c0e14"
def ol(w=0.06): return {"color": OUT, "width": w}
def lin(a,b,f,t): return {"linear":[a,b],"from":f,"to":t}
def rad(cols,c,r): return {"radial":cols,"center":c,"radius":r}
parts={}
# Pedestal: dark steel with hazard stripes along its lip.
parts["base"]={"shapes":[
 {"type":"polygon","points":[[-3.2,0],[3.2,0],[2.7,1.2],[-2.7,1.2]],"fill":lin("#1c222c","#465262",[0,0],[0,1.2]),"outline":ol()},
 {"type":"box","center":[0,1.05],"size":[5.2,0.3],"fill":{"pattern":["#e8b020","#16181e"],"period":0.5,"angle":45},"outline":ol(0.04)},
 {"type":"box","center":[-2.2,0.5],"size":[0.5,0.5],"fill":"#ff3040","blend":"add","tint":"none"},
 {"type":"box","center":[2.2,0.5],"size":[0.5,0.5],"fill":"#30a0ff","blend":"add","tint":"none"},
]}
# The column inside the cage: the glowing core (its weak read).
parts["core"]={"shapes":[
 {"type":"roundedBox","center":[0,4.2],"size":[1.6,5.6],"radius":0.7,"fill":lin("#3cf0ff","#c8ffff",[-0.8,0],[0,0]),"blend":"add","tint":"none"},
 {"type":"roundedBox","center":[0,4.2],"size":[0.7,5.0],"radius":0.35,"fill":"#ffffff","blend":"add","tint":"none"},
]}
parts["coreGlow"]={"shapes":[
 {"type":"circle","center":[0,4.2],"radius":4.2,"fill":rad(["#40e0ff70","#2080ff30","#1040ff00"],[0,4.2],4.2),"blend":"add","tint":"none"},
]}
# Back frame behind the core: girders and pipes.
parts["frame"]={"shapes":[
 {"type":"box","center":[-2.0,4.2],"size":[0.5,6.0],"fill":lin("#2a3240","#5a6878",[-2.25,0],[-1.75,0]),"outline":ol()},
 {"type":"box","center":[2.0,4.2],"size":[0.5,6.0],"fill":lin("#5a6878","#2a3240",[1.75,0],[2.25,0]),"outline":ol()},
 {"type":"box","center":[0,1.5],"size":[4.6,0.6],"fill":lin("#222a36","#4c5868",[0,1.2],[0,1.8]),"outline":ol()},
 {"type":"capsule","from":[-2.6,2.0],"to":[-2.6,6.5],"radius":0.18,"fill":lin("#3a6a8a","#80b8d8",[-2.8,0],[-2.4,0]),"outline":ol(0.04)},
 {"type":"capsule","from":[2.6,2.0],"to":[2.6,6.5],"radius":0.18,"fill":lin("#80b8d8","#3a6a8a",[2.4,0],[2.8,0]),"outline":ol(0.04)},
]}
# The casing plates that are flung off at the end (each drawn about its own centre).
parts["plateLeft"]={"shapes":[
 {"type":"polygon","points":[[-0.5,-2.4],[0.45,-2.1],[0.45,2.1],[-0.5,2.4]],"fill":lin("#3a4656","#8494a8",[-0.5,0],[0.45,0]),"outline":ol()},
 {"type":"box","center":[0,1.2],"size":[0.7,0.2],"fill":"#ff3848","blend":"add","tint":"none"},
 {"type":"box","center":[0,-1.2],"size":[0.7,0.2],"fill":"#ff3848","blend":"add","tint":"none"},
]}
parts["plateRight"]={"shapes":[
 {"type":"polygon","points":[[-0.45,-2.1],[0.5,-2.4],[0.5,2.4],[-0.45,2.1]],"fill":lin("#8494a8","#3a4656",[-0.45,0],[0.5,0]),"outline":ol()},
 {"type":"box","center":[0,1.2],"size":[0.7,0.2],"fill":"#30a8ff","blend":"add","tint":"none"},
 {"type":"box","center":[0,-1.2],"size":[0.7,0.2],"fill":"#30a8ff","blend":"add","tint":"none"},
]}
parts["cap"]={"shapes":[
 {"type":"polygon","points":[[-2.4,-0.5],[2.4,-0.5],[1.8,0.5],[-1.8,0.5]],"fill":lin("#2e3846","#7888a0",[0,-0.5],[0,0.5]),"outline":ol()},
 {"type":"box","center":[0,-0.3],"size":[4.4,0.2],"fill":{"pattern":["#e8b020","#16181e"],"period":0.4,"angle":45}},
]}
parts["ring"]={"shapes":[
 {"type":"roundedBox","center":[0,0],"size":[3.2,0.45],"radius":0.15,"fill":lin("#5a6a7e","#a8b8cc",[0,-0.22],[0,0.22]),"outline":ol()},
]}
parts["mainGun"]={"shapes":[
 {"type":"circle","center":[0,0],"radius":0.7,"fill":rad(["#5c6a7c","#262e3a"],[0.15,0.2],0.8),"outline":ol()},
 {"type":"box","center":[-1.2,0],"size":[1.8,0.5],"fill":lin("#2c3440","#8a98ac",[0,-0.25],[0,0.25]),"outline":ol()},
 {"type":"box","center":[-2.15,0],"size":[0.3,0.7],"fill":"#20262e","outline":ol()},
 {"type":"circle","center":[0,0],"radius":0.25,"fill":"#ff3040","blend":"add","tint":"none"},
]}
parts["smallGun"]={"shapes":[
 {"type":"roundedBox","center":[0,0],"size":[0.9,0.7],"radius":0.15,"fill":lin("#2a323e","#6a7888",[0,-0.35],[0,0.35]),"outline":ol()},
 {"type":"box","center":[-0.45,0.35],"size":[0.7,0.32],"fill":lin("#343e4a","#8896a8",[0,0.2],[0,0.5]),"outline":ol()},
]}
parts["muzzleGlow"]={"shapes":[
 {"type":"circle","center":[0,0],"radius":0.45,"fill":rad(["#ffffff","#ff3050c0","#ff104000"],[0,0],0.45),"blend":"add","tint":"none"}]}
parts["sightLine"]={"shapes":[
 {"type":"capsule","from":[0,0],"to":[6,0],"radius":0.04,"fill":lin("#ff3040ff","#ff304070",[0,0],[6,0]),"blend":"add","tint":"none"}]}
parts["beam"]={"shapes":[
 {"type":"capsule","from":[0,0],"to":[15,0],"radius":0.5,"fill":lin("#ff2a5cc0","#ff2a5c90",[0,0],[15,0]),"blend":"add","tint":"none"},
 {"type":"capsule","from":[0,0],"to":[15,0],"radius":0.24,"fill":"#ff9ab4","blend":"add","tint":"none"},
 {"type":"capsule","from":[0,0],"to":[15,0],"radius":0.09,"fill":"#ffffff","blend":"add","tint":"none"}]}
parts["missile"]={"shapes":[
 {"type":"circle","center":[0,0],"radius":0.32,"fill":rad(["#ffe0e0","#ff3040"],[0.08,0.08],0.32),"outline":ol(0.05)},
 {"type":"circle","center":[0,0],"radius":0.7,"fill":rad(["#ff405090","#ff203000"],[0,0],0.7),"blend":"add","tint":"none"}]}
mats={"ReactorCaran":{"_Color":"#d8ecff","_EmissionColor":"#40e0ff"},
      "ReactorVoex":{"_Color":"#f0d8a8","_EmissionColor":"#40e0ff"},
      "ReactorLava":{"_Color":"#9a8684","_EmissionColor":"#40e0ff"},
      "ReactorSpace":{"_Color":"#ffffff","_EmissionColor":"#40e0ff"}}
json.dump({"material":"ReactorSpace","materials":mats,"parts":parts},open(os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","..","assets","art","Reactor.json"),"w"),indent=1)
