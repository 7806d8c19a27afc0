# Caran's theme: A minor with a cold lift, 96 bpm, 16 bars. Bell arpeggios over a slow pad,
# a soft pulse bass, a light kick and shimmering hats; the lead enters in bar 9.
import json, os
E=lambda a,d,s,r,c=1: {"attack":a,"decay":d,"sustain":s,"release":r,"curve":c}
inst={
 "pad":{"layers":[
   {"osc":"saw","freq":1,"lowpass":1400,"lowpassEnd":900,"gain":0.35,"vibratoRate":0.3,"vibratoDepth":0.08,"env":E(0.6,0.4,0.8,1.2)},
   {"osc":"saw","freq":1.006,"lowpass":1200,"gain":0.35,"env":E(0.7,0.4,0.8,1.2)},
   {"osc":"triangle","freq":2,"gain":0.25,"env":E(0.9,0.2,0.7,1.4)}]},
 "bell":{"hold":False,"layers":[
   {"osc":"sine","freq":1,"length":0.05,"env":E(0.002,0.5,0.0,0.9,2.5)},
   {"osc":"sine","freq":2.76,"length":0.03,"gain":0.35,"env":E(0.002,0.2,0.0,0.4,3)},
   {"osc":"sine","freq":5.4,"length":0.02,"gain":0.12,"env":E(0.001,0.08,0.0,0.2,3)}]},
 "bass":{"layers":[
   {"osc":"triangle","freq":1,"lowpass":600,"env":E(0.01,0.2,0.7,0.15)},
   {"osc":"sine","freq":0.5,"gain":0.6,"env":E(0.01,0.2,0.8,0.15)}]},
 "lead":{"layers":[
   {"osc":"square","freq":1,"duty":0.3,"lowpass":2600,"vibratoRate":5,"vibratoDepth":0.12,"env":E(0.03,0.2,0.6,0.35)},
   {"osc":"sine","freq":2,"gain":0.3,"env":E(0.03,0.2,0.5,0.35)}]},
 "kick":{"pitched":False,"layers":[
   {"osc":"sine","freq":130,"freqEnd":42,"slideTime":0.1,"length":0.06,"env":E(0.001,0,1,0.22,2)}]},
 "hat":{"pitched":False,"layers":[
   {"osc":"noise","length":0.003,"highpass":9000,"env":E(0.0005,0,1,0.06,2.5),"seed":47}]},
 "shimmer":{"pitched":False,"layers":[
   {"osc":"noise","length":0.3,"highpass":6000,"lowpass":12000,"gain":0.5,"env":E(0.25,0,1,0.6),"seed":53}]},
}
# chords per bar (root for the bass, tones for pad and bells)
prog=[("A2",["A3","C4","E4","B4"]),("F2",["F3","A3","C4","E4"]),("C3",["G3","C4","E4","B4"]),("E2",["G3","B3","D4","E4"])]
prog2=[("A2",["A3","C4","E4","B4"]),("D3",["F3","A3","D4","E4"]),("F2",["F3","A3","C4","G4"]),("E2",["G#3","B3","D4","E4"])]
bars=[prog,prog,prog2,prog]
chords=[c for four in bars for c in four]
def row(tokens): return " ".join(tokens)
pad=[];bell=[];bass=[];kick=[];hat=[];shim=[]
for i,(root,tones) in enumerate(chords):
    pad.append([row([tones[0]]+["-"]*15), row([tones[1]]+["-"]*15), row([tones[2]]+["-"]*15)])
    up=[tones[0],tones[1],tones[2],tones[3]]
    hi=[t[:-1]+str(int(t[-1])+1) for t in up]
    seq=(up+hi[:2]+up[2:]+hi) if i%2==0 else (hi[::-1]+up[::-1][:2]+hi[:2]+up)
    seq=seq[:8]
    bell.append(row(sum([[s,"."] for s in seq],[])))
    b1=root; b2=root[:-1]+str(int(root[-1])+1)
    bass.append(row([b1,"-","-",".",".",".",b1,".",b2,"-",".",".",b1,"-",".","."]) if i>=4 else row([b1]+["-"]*7+[b1]+["-"]*5+[".","."]))
    kick.append(row(["x",".",".",".",".",".",".",".","x",".",".","x",".",".",".","."]) if i>=4 else row(["x"]+["."]*15))
    hat.append(row([".",".","x",".",".",".","x",".",".",".","x",".",".",".","x","x"]) if i>=4 else row(["."]*16))
    shim.append(row(["x"]+["."]*15) if i%4==0 else row(["."]*16))
pads=[[p[k] for p in pad] for k in range(3)]
lead_bars=[
 "E5 - - - D5 - C5 - B4 - - - C5 - D5 -",
 "C5 - - - - - A4 - - - - - . . . .",
 "G4 - - - C5 - E5 - G5 - - - F5 - E5 -",
 "D5 - - - - - - - B4 - - - . . . .",
 "E5 - - - D5 - C5 - B4 - - - A4 - B4 -",
 "A4 - - - - - F4 - A4 - D5 - . . . .",
 "C5 - - - B4 - A4 - G4 - - - A4 - B4 -",
 "B4 - - - - - - - G#4 - - - - - . .",
]
lead=["."*1 and row(["."]*16)]*8+lead_bars
tracks=[{"instrument":"pad","gain":0.16,"notes":pads[0]},{"instrument":"pad","gain":0.13,"notes":pads[1]},{"instrument":"pad","gain":0.11,"notes":pads[2]},
        {"instrument":"bell","gain":0.22,"notes":bell},{"instrument":"bass","gain":0.45,"notes":bass},
        {"instrument":"lead","gain":0.16,"notes":lead},{"instrument":"kick","gain":0.7,"notes":kick},
        {"instrument":"hat","gain":0.12,"notes":hat},{"instrument":"shimmer","gain":0.1,"notes":shim}]
out={"tempo":96,"stepsPerBeat":4,"steps":256,"gain":1.0,"peak":0.8,"instruments":inst,"tracks":tracks}
json.dump(out,open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'music', 'caran_theme.json'),'w'),indent=1)
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'music', 'caran_theme.json'),'a').write('\n')
