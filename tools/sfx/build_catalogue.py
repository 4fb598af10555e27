#!/usr/bin/env python3
# Writes assets/audio/sfx.json, the recipes of every sound the game plays (format in
# src/platform/audio/Synth.h). The music and the repeated building blocks (thuds, creaks,
# barks, laughs) are easier to shape here than in the JSON; edit this, run it from the
# repository root, then listen with: build/sfx /tmp/sfx NAME

import json, math
C = {}
def note(n):  # 'A4' style -> Hz
    names = {'C':-9,'C#':-8,'D':-7,'D#':-6,'E':-5,'F':-4,'F#':-3,'G':-2,'G#':-1,'A':0,'A#':1,'B':2}
    return round(440 * 2 ** ((names[n[:-1]] + (int(n[-1]) - 4) * 12) / 12), 2)
def env(a, h, d): return {"attack": a, "hold": h, "decay": d}
def bp(f, q): return {"type": "bandpass", "freq": f, "q": q}
def lp(f, q=0.707): return {"type": "lowpass", "freq": f, "q": q}
def hp(f, q=0.707): return {"type": "highpass", "freq": f, "q": q}
def thud(start, f0, f1, decay, gain=1.0, noise=0.5, nlp=900):
    return [
        {"kind": "tone", "wave": "sine", "freq": [[0, f0], [decay * 0.6, f1]], "start": start, "env": env(0.002, 0.0, decay), "gain": gain},
        {"kind": "noise", "color": "pink", "start": start, "env": env(0.001, 0.0, decay * 0.5), "gain": gain * noise, "filters": [lp(nlp)]},
    ]
def click(start, freq, q=3.0, decay=0.03, gain=0.6):
    return {"kind": "noise", "start": start, "env": env(0.0005, 0.0, decay), "gain": gain, "filters": [bp(freq, q)]}
def creak(start, dur, rate, res, q=12, gain=1.0, jitter=0.35):
    # Clicks through a narrow resonance come out faint: the gain makes up for the Q.
    rate = [[t, v * 1.8] for t, v in rate] if isinstance(rate, list) else rate * 1.8
    return {"kind": "creak", "start": start, "duration": dur, "rate": rate, "jitter": jitter, "gain": round(gain * q * 1.6, 2),
            "env": [[0, 0], [dur * 0.15, 1], [dur * 0.8, 0.8], [dur, 0]],
            "filters": [bp(res, q), {"type": "peak", "freq": round(res * 2.1), "q": 2, "gain": 6}]}
def clang(start, base, decay, gain=1.0, ratios=(1, 2.76, 5.40, 8.93)):
    return [{"kind": "tone", "wave": "sine", "freq": round(base * r, 1), "start": start,
             "env": env(0.001, 0, decay / (1 + 0.6 * i)), "gain": gain / (1 + 0.7 * i)} for i, r in enumerate(ratios)]
def bark(start, f0, count=1, every=0.3, gain=1.0, pj=0.6):
    return {"kind": "voice", "vowel": "a", "breath": 0.35, "drive": 2.5, "start": start,
            "freq": [[0, f0 * 0.8], [0.04, f0 * 1.15], [0.16, f0 * 0.7]], "env": env(0.004, 0.05, 0.12), "gain": gain,
            "repeat": {"count": count, "every": every, "jitter": 0.03, "pitchJitter": pj, "gainJitter": 0.2},
            "filters": [hp(250), lp(3500)]}

# ---- keypad, completion, UI ----
C["soundBeep"] = {"about": "keypad key", "length": 0.15, "peak": 0.45, "layers": [
    {"kind": "tone", "wave": "square", "freq": 1046, "env": env(0.002, 0.08, 0.06), "filters": [lp(3000)]}]}
C["openCode"] = {"about": "keypad accepts the code", "length": 0.5, "peak": 0.5, "layers": [
    {"kind": "tone", "wave": "square", "freq": 880, "env": env(0.002, 0.09, 0.05), "filters": [lp(3500)]},
    {"kind": "tone", "wave": "square", "freq": 1318.5, "start": 0.15, "env": env(0.002, 0.18, 0.12), "filters": [lp(3500)]},
    {"kind": "tone", "wave": "sine", "freq": 2637, "start": 0.15, "env": env(0.002, 0.1, 0.15), "gain": 0.2}]}
C["SoundComplete"] = {"about": "a task done: soft rising chime", "length": 1.6, "peak": 0.55, "reverb": {"mix": 0.25, "decay": 1.0}, "layers":
    clang(0.0, note("G5"), 0.9, 0.8, (1, 2.0, 3.0, 4.1)) + clang(0.12, note("D6"), 1.1, 0.9, (1, 2.0, 3.0, 4.1))}
C["uiClick"] = {"about": "a button press", "length": 0.08, "peak": 0.4, "layers": [
    click(0, 3200, 4, 0.012, 1.0), {"kind": "tone", "wave": "sine", "freq": 1400, "env": env(0.001, 0, 0.025), "gain": 0.4}]}
C["coin"] = {"about": "a coin won", "length": 0.7, "peak": 0.5, "layers": [
    {"kind": "tone", "wave": "square", "freq": 988, "env": env(0.002, 0.07, 0.03), "filters": [lp(4000)], "gain": 0.7},
    {"kind": "tone", "wave": "square", "freq": 1319, "start": 0.08, "env": env(0.002, 0.1, 0.45), "filters": [lp(4000)], "gain": 0.7}]}
C["wheelTick"] = {"about": "the prize wheel passing a peg", "length": 0.05, "peak": 0.7, "layers": [
    click(0, 2600, 6, 0.015, 1.0), {"kind": "tone", "wave": "triangle", "freq": 1800, "env": env(0.0005, 0, 0.012), "gain": 0.5}]}
C["wheelWin"] = {"about": "the prize wheel stops on a prize", "length": 1.4, "peak": 0.55, "reverb": {"mix": 0.2, "decay": 0.8}, "layers": [
    {"kind": "tone", "wave": "triangle", "freq": note(n), "start": 0.1 * i, "env": env(0.003, 0.05, 0.5 if i < 3 else 0.9)}
    for i, n in enumerate(["C5", "E5", "G5", "C6"])] + [
    {"kind": "tone", "wave": "sine", "freq": 4186, "start": 0.35, "env": env(0.002, 0, 0.08), "gain": 0.25,
     "repeat": {"count": 6, "every": 0.09, "jitter": 0.02, "pitchJitter": 3}}]}

# ---- doors, locks, furniture ----
C["doorOpen"] = {"about": "a wooden door creaks open", "length": 1.4, "peak": 0.7, "reverb": {"mix": 0.2, "decay": 0.9}, "layers": [
    click(0, 2400, 4, 0.02, 0.8),
    creak(0.05, 1.1, [[0, 22], [0.35, 65], [0.8, 40], [1.1, 28]], 850, 14),
    creak(0.1, 0.9, [[0, 30], [0.5, 80], [0.9, 50]], 1500, 10, 0.5)]}
C["SoundDoor2"] = {"about": "a heavy door swings and settles", "length": 1.6, "peak": 0.75, "reverb": {"mix": 0.25, "decay": 1.1}, "layers": [
    click(0, 1800, 3, 0.03, 0.7),
    creak(0.02, 0.9, [[0, 18], [0.4, 45], [0.9, 25]], 520, 12),
    creak(0.1, 0.7, [[0, 25], [0.5, 55]], 1150, 9, 0.4)] + thud(0.95, 95, 55, 0.3, 1.0, 0.6, 600)}
C["doorClose"] = {"about": "a locked door: the handle rattles", "length": 0.55, "peak": 0.7, "reverb": {"mix": 0.15, "decay": 0.6}, "layers": [
    {"kind": "noise", "env": env(0.0005, 0.0, 0.035), "filters": [bp(2200, 3)], "repeat": {"count": 4, "every": 0.07, "jitter": 0.012, "pitchJitter": 2, "gainJitter": 0.3}},
    {"kind": "tone", "wave": "sine", "freq": 1730, "env": env(0.0005, 0, 0.05), "gain": 0.3, "repeat": {"count": 4, "every": 0.07, "jitter": 0.012, "pitchJitter": 1}},
] + thud(0.0, 150, 110, 0.1, 0.6, 0.4) + thud(0.3, 140, 100, 0.12, 0.7, 0.4)}
C["SoundCabinet"] = {"about": "a wardrobe door", "length": 1.0, "peak": 0.65, "reverb": {"mix": 0.15, "decay": 0.6}, "layers": [
    creak(0.0, 0.5, [[0, 35], [0.25, 75], [0.5, 50]], 1200, 9)] + thud(0.55, 230, 180, 0.09, 0.8, 0.8, 1500)}
C["safeclick"] = {"about": "the safe dial clicks and the bolt gives", "length": 0.8, "peak": 0.6, "layers": [
    click(0.0, 3200, 5, 0.01, 1), click(0.12, 3000, 5, 0.01, 1), click(0.22, 3300, 5, 0.01, 1)] + clang(0.42, 680, 0.25, 0.5) + thud(0.42, 130, 90, 0.12, 0.9, 0.6, 1200)}
C["OpenMetal"] = {"about": "an iron grate scrapes and clangs", "length": 1.7, "peak": 0.7, "reverb": {"mix": 0.3, "decay": 1.2}, "layers": [
    {"kind": "noise", "duration": 0.6, "env": [[0, 0], [0.05, 1], [0.5, 0.8], [0.6, 0]], "gain": 0.7,
     "filters": [bp([[0, 1300], [0.6, 2600]], 7), bp([[0, 2100], [0.6, 3600]], 9)]},
    {"kind": "creak", "duration": 0.6, "rate": [[0, 60], [0.6, 120]], "jitter": 0.5, "gain": 0.8, "filters": [bp(1900, 15)]},
] + clang(0.6, 410, 1.0, 1.0, (1, 2.71, 5.1, 7.9))}
C["metalhit"] = {"about": "metal struck on metal", "length": 1.3, "peak": 0.7, "reverb": {"mix": 0.25, "decay": 0.9}, "layers":
    clang(0.0, 520, 0.9, 1.0, (1, 2.76, 5.02, 7.48)) + [click(0, 4000, 1.5, 0.015, 1.0)]}

C["SoundPut"] = {"about": "something set down on the floor", "length": 0.35, "peak": 0.6, "layers":
    thud(0.0, 170, 95, 0.12, 1.0, 0.6, 1100) + [click(0.002, 1800, 2, 0.02, 0.3)]}
C["SoundDrink"] = {"about": "a can opened and gulped down", "length": 1.5, "peak": 0.65, "layers": [
    click(0.0, 3000, 3, 0.01, 0.8),
    {"kind": "noise", "start": 0.005, "env": env(0.004, 0.02, 0.3), "gain": 0.6, "filters": [hp(3500)]},
    {"kind": "tone", "wave": "sine", "freq": [[0, 320], [0.08, 170]], "start": 0.5, "env": env(0.005, 0.02, 0.1), "gain": 0.9,
     "repeat": {"count": 3, "every": 0.33, "jitter": 0.02, "pitchJitter": 1.5}},
    {"kind": "noise", "color": "pink", "start": 0.5, "env": env(0.005, 0.02, 0.08), "gain": 0.3, "filters": [lp(700)],
     "repeat": {"count": 3, "every": 0.33, "jitter": 0.02}}]}

# ---- breaking ----
C["breakwood"] = {"about": "a crate or barrel smashed", "length": 1.4, "peak": 0.8, "reverb": {"mix": 0.2, "decay": 0.8}, "layers": [
    {"kind": "crackle", "duration": 0.18, "rate": 500, "gain": 2.0, "drive": 1.5, "filters": [bp(1800, 2)], "env": env(0.001, 0.04, 0.14)},
    {"kind": "noise", "color": "pink", "env": env(0.002, 0.02, 0.35), "gain": 0.8, "filters": [lp(2600), hp(150)]},
    {"kind": "tone", "wave": "triangle", "freq": 420, "start": 0.12, "env": env(0.001, 0, 0.05), "gain": 0.5, "filters": [bp(700, 3)],
     "repeat": {"count": 7, "every": 0.1, "jitter": 0.04, "pitchJitter": 5, "gainStep": 0.85}},
] + thud(0.0, 110, 60, 0.22, 1.0, 0.5, 700)}
C["wallBreak"] = {"about": "a wall gives way", "length": 2.6, "peak": 0.85, "reverb": {"mix": 0.3, "decay": 1.5}, "layers": [
    {"kind": "noise", "color": "brown", "env": env(0.01, 0.2, 1.6), "gain": 1.2, "filters": [lp(700)]},
    {"kind": "tone", "wave": "sine", "freq": [[0, 60], [0.6, 34]], "env": env(0.005, 0.05, 0.9), "drive": 2},
    {"kind": "crackle", "duration": 0.8, "rate": 250, "gain": 1.2, "filters": [bp(1300, 1.5)], "env": env(0.002, 0.1, 0.6)},
    {"kind": "noise", "start": 0.3, "env": env(0.001, 0, 0.06), "gain": 0.5, "filters": [bp(900, 2)],
     "repeat": {"count": 11, "every": 0.15, "jitter": 0.06, "pitchJitter": 6, "gainStep": 0.88}}]}
C["SoundDoorCrash"] = {"about": "a door broken off its hinges", "length": 1.8, "peak": 0.85, "reverb": {"mix": 0.25, "decay": 1.2}, "layers": [
    {"kind": "crackle", "duration": 0.12, "rate": 700, "gain": 2, "drive": 2, "filters": [bp(2200, 2)], "env": env(0.001, 0.03, 0.09)},
    {"kind": "noise", "color": "pink", "env": env(0.003, 0.05, 0.45), "gain": 0.8, "filters": [bp(1500, 1.2)]},
] + thud(0.38, 75, 40, 0.5, 1.2, 0.8, 500)}
C["SoundBoxCrash"] = {"about": "the car ploughs into boxes", "length": 1.6, "peak": 0.85, "reverb": {"mix": 0.2, "decay": 1.0}, "layers": [
    {"kind": "noise", "color": "pink", "env": env(0.002, 0.1, 0.6), "gain": 1.0, "filters": [lp([[0, 5000], [0.7, 800]])]},
    {"kind": "crackle", "duration": 0.5, "rate": 180, "gain": 1.0, "filters": [bp(1200, 2)]},
    {"kind": "tone", "wave": "triangle", "freq": 300, "start": 0.15, "env": env(0.001, 0, 0.06), "gain": 0.6, "filters": [bp(600, 2)],
     "repeat": {"count": 8, "every": 0.12, "jitter": 0.05, "pitchJitter": 6, "gainStep": 0.85}},
] + thud(0.0, 80, 45, 0.4, 1.0, 0.5, 600)}
C["SoundBoxCrash2"] = {"about": "a second crash, with breaking glass", "length": 1.6, "peak": 0.8, "reverb": {"mix": 0.25, "decay": 1.0}, "layers": [
    {"kind": "noise", "env": env(0.001, 0.05, 0.4), "gain": 0.7, "filters": [hp(2500), bp(5000, 1)]},
    {"kind": "tone", "wave": "sine", "freq": 3800, "start": 0.05, "env": env(0.0005, 0, 0.12), "gain": 0.35,
     "repeat": {"count": 12, "every": 0.07, "jitter": 0.04, "pitchJitter": 7, "gainStep": 0.9}},
] + thud(0.0, 95, 55, 0.3, 0.9, 0.6, 800)}

# ---- electricity ----
C["electricsound"] = {"about": "the stun gun fires", "length": 0.7, "peak": 0.75, "layers": [
    {"kind": "tone", "wave": "saw", "freq": 110, "vibrato": [30, 1.5], "drive": 3, "env": env(0.004, 0.25, 0.25), "filters": [bp(1800, 0.8)]},
    {"kind": "tone", "wave": "square", "freq": 223, "drive": 2, "env": env(0.004, 0.2, 0.2), "gain": 0.4, "filters": [lp(3000)]},
    {"kind": "crackle", "rate": 500, "env": env(0.002, 0.3, 0.25), "gain": 1.5, "filters": [hp(1800)]},
    {"kind": "noise", "env": env(0.001, 0.0, 0.08), "gain": 0.8, "filters": [hp(3000)]}]}
C["SoundElectricalReset"] = {"about": "the power goes: breaker clunk and dying hum", "length": 2.0, "peak": 0.75, "reverb": {"mix": 0.2, "decay": 1.0}, "layers": [
    click(0, 2500, 2, 0.02, 1.0),
    {"kind": "tone", "wave": "saw", "freq": [[0, 100], [1.4, 38]], "env": [[0, 0.9], [1.4, 0.2], [1.8, 0]], "filters": [lp(700)], "gain": 0.8},
    {"kind": "tone", "wave": "sine", "freq": [[0, 50], [1.4, 19]], "env": [[0, 1], [1.5, 0]], "gain": 0.6},
    {"kind": "crackle", "duration": 0.4, "rate": 90, "env": env(0.001, 0.1, 0.3), "gain": 1.0, "filters": [hp(1500)]},
] + thud(0.0, 120, 80, 0.12, 0.8, 0.5, 1500)}

# ---- the catch ----
C["kickSound"] = {"about": "the kick that knocks the player down", "length": 0.45, "peak": 0.9, "layers": [
    {"kind": "tone", "wave": "sine", "freq": [[0, 120], [0.12, 45]], "env": env(0.001, 0.02, 0.25), "drive": 1.5},
    {"kind": "noise", "color": "pink", "env": env(0.0005, 0.0, 0.07), "gain": 0.9, "filters": [lp(2500)]},
    click(0, 1500, 1.0, 0.02, 0.7)]}
C["deadman"] = {"about": "the sting of being caught", "length": 3.6, "peak": 0.85, "reverb": {"mix": 0.4, "decay": 2.5}, "layers": [
    {"kind": "tone", "wave": "sine", "freq": [[0, 55], [1.0, 38]], "env": env(0.005, 0.2, 2.5), "drive": 1.5, "gain": 1.0},
    {"kind": "noise", "color": "brown", "env": env(0.003, 0.05, 1.2), "gain": 0.8, "filters": [lp(400)]},
] + [{"kind": "tone", "wave": "saw", "freq": f, "env": env(0.04, 0.6, 2.3), "gain": 0.35, "wander": 0.3,
      "filters": [lp([[0, 400], [0.5, 2600], [2.5, 700]])]} for f in (110, 116.54, 164.81, 174.61)] + [
    {"kind": "tone", "wave": "sine", "freq": f, "vibrato": [7, 0.4], "env": env(0.25, 0.7, 1.8), "gain": 0.22} for f in (1975.5, 2093)]}
C["SoundDeathMe"] = {"about": "the player's last cry", "length": 2.4, "peak": 0.85, "reverb": {"mix": 0.35, "decay": 1.8}, "layers": [
    {"kind": "voice", "vowel": "a", "breath": 0.3, "drive": 1.2, "vibrato": [6, 0.8], "freq": [[0, 480], [0.3, 690], [1.1, 360], [1.4, 300]],
     "env": env(0.04, 0.7, 0.7)},
    {"kind": "tone", "wave": "sine", "freq": [[0, 50], [1.0, 35]], "start": 0.1, "env": env(0.005, 0.2, 1.8), "drive": 1.2, "gain": 0.9}]}
C["SoundDropMe"] = {"about": "a body hits the floor, with a grunt", "length": 1.1, "peak": 0.85, "reverb": {"mix": 0.25, "decay": 1.0}, "layers": [
    {"kind": "voice", "vowel": "u", "breath": 0.4, "freq": [[0, 190], [0.15, 140]], "env": env(0.01, 0.06, 0.12), "gain": 0.6, "start": 0.0},
] + thud(0.12, 75, 40, 0.5, 1.2, 0.8, 500)}

# ---- dogs ----
C["soundDogVoice"] = {"about": "the dog barks, some way off", "length": 1.3, "peak": 0.7, "reverb": {"mix": 0.35, "decay": 1.2},
                      "filters": [lp(2800)], "layers": [bark(0.0, 520, 2, 0.34)]}
C["soundDogAttack"] = {"about": "the dog growls and lunges", "length": 1.6, "peak": 0.85, "reverb": {"mix": 0.15, "decay": 0.6}, "layers": [
    {"kind": "voice", "vowel": "o", "breath": 0.5, "drive": 3, "wander": 2, "vibrato": [28, 1.2], "freq": [[0, 90], [0.6, 110]],
     "env": [[0, 0], [0.08, 1], [0.55, 1], [0.65, 0]], "filters": [lp(2000)]},
    bark(0.62, 600, 3, 0.22, 1.2, 1.0)]}
C["SoundDogs"] = {"about": "a pack of dogs answers the whistle", "length": 3.2, "peak": 0.8, "reverb": {"mix": 0.35, "decay": 1.4}, "layers": [
    bark(0.0, 560, 3, 0.3), bark(0.45, 430, 4, 0.36, 0.8), bark(0.9, 680, 3, 0.27, 0.7), bark(1.3, 500, 4, 0.33, 0.9)]}

# ---- the old couple ----
def laugh(start, f0, vowel, count, every, pitchStep, breath, vib, gain=1.0, hold=0.04, decay=0.09):
    return {"kind": "voice", "vowel": vowel, "breath": breath, "vibrato": vib, "drive": 0.6, "start": start,
            "freq": [[0, f0 * 1.06], [hold + decay, f0 * 0.94]], "env": env(0.012, hold, decay), "gain": gain,
            "repeat": {"count": count, "every": every, "pitchStep": pitchStep, "gainStep": 0.93, "jitter": 0.01, "pitchJitter": 0.4}}
C["SoundGrannyLaught1"] = {"about": "the granny cackles", "length": 1.5, "peak": 0.8, "reverb": {"mix": 0.3, "decay": 1.1}, "layers": [
    laugh(0.0, 430, "e", 6, 0.15, 0.97, 0.4, [9, 1.0])]}
C["SoundGrannyLaught2"] = {"about": "the granny's long cackle", "length": 2.4, "peak": 0.8, "reverb": {"mix": 0.3, "decay": 1.2}, "layers": [
    {"kind": "noise", "duration": 0.3, "env": [[0, 0], [0.2, 0.6], [0.3, 0]], "gain": 0.5, "filters": [bp(1600, 2)]},
    laugh(0.32, 470, "a", 9, 0.14, 0.975, 0.45, [10, 1.2])]}
C["SoundGrandpaLaught1"] = {"about": "the grandpa's low laugh", "length": 1.7, "peak": 0.8, "reverb": {"mix": 0.3, "decay": 1.1}, "layers": [
    laugh(0.0, 140, "o", 4, 0.27, 0.95, 0.25, [5, 0.4], 1.0, 0.09, 0.13)]}
C["SoundSvist"] = {"about": "the grandpa whistles for the dogs", "length": 1.4, "peak": 0.6, "reverb": {"mix": 0.3, "decay": 1.0}, "layers": [
    {"kind": "tone", "wave": "sine", "freq": [[0, 1500], [0.12, 2300]], "env": env(0.02, 0.1, 0.1)},
    {"kind": "tone", "wave": "sine", "freq": [[0, 1700], [0.1, 2500], [0.6, 2300], [0.75, 1900]], "vibrato": [5, 0.3], "start": 0.35, "env": env(0.03, 0.55, 0.2)},
    {"kind": "noise", "env": [[0, 0], [0.05, 1], [1.05, 1], [1.15, 0]], "gain": 0.08, "filters": [bp(2200, 4)]}]}

# ---- steps ----
def step(name, start, f0, f1, decay, nf, gain=1.0):
    return thud(start, f0, f1, decay, gain, 0.7, nf) + [click(start + 0.003, nf * 2, 2, 0.02, 0.25 * gain)]
for i, (f0, nf) in enumerate([(130, 1100), (118, 950), (140, 1250), (125, 1000)]):
    layers = step("", 0.0, f0, f0 * 0.55, 0.09, nf)
    if i == 2: layers.append(creak(0.03, 0.22, [[0, 45], [0.22, 70]], 700, 10, 0.35))
    C["footstep%d" % (i + 1)] = {"about": "the player's step on old boards", "length": 0.3, "peak": 0.55, "layers": layers}
C["jump"] = {"about": "the player pushes off", "length": 0.3, "peak": 0.45, "layers": [
    {"kind": "noise", "color": "pink", "env": env(0.01, 0.02, 0.12), "filters": [bp(700, 1)]}] + step("", 0.0, 110, 70, 0.06, 900, 0.6)}
C["land"] = {"about": "the player lands", "length": 0.45, "peak": 0.6, "layers": step("", 0.0, 95, 50, 0.18, 800, 1.0)}
C["stepGranny"] = {"about": "the granny's shuffling steps, one walk cycle", "length": 1.1, "loop": True, "loopFade": 0.05, "peak": 0.6, "layers":
    step("", 0.05, 105, 62, 0.1, 900) + step("", 0.6, 100, 60, 0.1, 850, 0.9) +
    [{"kind": "noise", "color": "pink", "start": s, "env": env(0.02, 0.05, 0.1), "gain": 0.15, "filters": [bp(1500, 1.5)]} for s in (0.12, 0.67)] +
    [creak(0.62, 0.25, [[0, 40], [0.25, 60]], 650, 10, 0.3)]}
C["stepGrandpa"] = {"about": "the grandpa's heavy boots, one walk cycle", "length": 1.2, "loop": True, "loopFade": 0.05, "peak": 0.65, "layers":
    step("", 0.1, 85, 48, 0.14, 700, 1.0) + step("", 0.7, 82, 46, 0.14, 680, 1.0) + [click(0.1, 2600, 4, 0.015, 0.3), click(0.7, 2500, 4, 0.015, 0.3)]}
C["stepDog"] = {"about": "the dog's paws at a run, one cycle", "length": 0.45, "loop": True, "loopFade": 0.02, "peak": 0.75, "layers": [
    {"kind": "noise", "start": 0.01, "env": env(0.001, 0, 0.025), "filters": [bp(1400, 2)], "repeat": {"count": 4, "every": 0.11, "jitter": 0.01, "pitchJitter": 3, "gainJitter": 0.3}},
    {"kind": "tone", "wave": "sine", "freq": 260, "start": 0.01, "env": env(0.001, 0, 0.03), "gain": 0.5, "repeat": {"count": 4, "every": 0.11, "jitter": 0.01, "pitchJitter": 2}},
    {"kind": "noise", "color": "pink", "env": [[0, 0.2], [0.2, 0.5], [0.45, 0.2]], "gain": 0.12, "filters": [bp(1100, 1.2)]}]}

# ---- atmosphere ----
C["ambientDrone"] = {"about": "the house's low unease", "length": 8.0, "loop": True, "loopFade": 1.5, "peak": 0.4, "layers": [
    {"kind": "tone", "wave": "saw", "freq": 55, "wander": 0.15, "gain": 0.5, "filters": [lp([[0, 220], [3, 360], [6, 200], [9.5, 220]])]},
    {"kind": "tone", "wave": "saw", "freq": 55.4, "wander": 0.15, "gain": 0.5, "filters": [lp([[0, 260], [4, 180], [9.5, 260]])]},
    {"kind": "tone", "wave": "sine", "freq": 82.4, "gain": 0.3},
    {"kind": "noise", "color": "pink", "gain": 0.15, "filters": [bp([[0, 300], [4, 520], [9.5, 300]], 1.2)]},
    {"kind": "tone", "wave": "sine", "freq": 880, "vibrato": [0.2, 0.3], "env": [[0, 0], [3, 0.08], [6, 0.02], [9.5, 0]], "gain": 1.0}]}
C["heartbeat"] = {"about": "a heart beating hard, one beat", "length": 0.85, "loop": True, "loopFade": 0.02, "peak": 0.75, "filters": [lp(300)], "layers": [
    {"kind": "tone", "wave": "sine", "freq": [[0, 62], [0.1, 44]], "start": 0.0, "env": env(0.008, 0.02, 0.14)},
    {"kind": "tone", "wave": "sine", "freq": [[0, 56], [0.1, 40]], "start": 0.26, "env": env(0.008, 0.015, 0.12), "gain": 0.75}]}
C["wind"] = {"about": "wind over the grounds", "length": 6.0, "loop": True, "loopFade": 1.0, "peak": 0.45, "layers": [
    {"kind": "noise", "color": "pink", "filters": [bp([[0, 350], [2, 700], [4, 420], [7, 350]], 2.5)], "env": [[0, 0.7], [2, 1], [4, 0.6], [7, 0.7]]},
    {"kind": "noise", "color": "brown", "gain": 0.6, "filters": [lp(220)]},
    {"kind": "noise", "gain": 0.05, "filters": [bp([[0, 1800], [3, 2600], [7, 1800]], 8)]}]}
C["dragLoop"] = {"about": "something heavy dragged over boards", "length": 2.0, "loop": True, "loopFade": 0.4, "peak": 0.55, "layers": [
    {"kind": "noise", "color": "brown", "filters": [lp(500)], "env": [[0, 0.6], [0.7, 1], [1.3, 0.5], [2.4, 0.6]]},
    {"kind": "crackle", "rate": 70, "gain": 0.8, "filters": [bp(900, 3)]},
    creak(0.4, 0.8, [[0, 25], [0.8, 40]], 420, 8, 0.35)]}
C["carEngine"] = {"about": "an old car idling", "length": 1.0, "loop": True, "loopFade": 0.2, "peak": 0.6, "layers": [
    {"kind": "tone", "wave": "saw", "freq": 36, "wander": 0.3, "drive": 1.5, "filters": [lp(420)]},
    {"kind": "tone", "wave": "square", "freq": 72, "wander": 0.3, "gain": 0.35, "filters": [lp(600)]},
    {"kind": "creak", "rate": 72, "jitter": 0.15, "gain": 0.6, "filters": [bp(300, 3)]},
    {"kind": "noise", "color": "pink", "gain": 0.2, "filters": [lp(900)]}]}
C["sting"] = {"about": "a short shock of strings", "length": 1.6, "peak": 0.8, "reverb": {"mix": 0.35, "decay": 1.5}, "layers": [
    {"kind": "tone", "wave": "saw", "freq": f, "vibrato": [6.5, 0.35], "env": env(0.01, 0.25, 1.0), "gain": 0.4, "filters": [hp(300), lp(5000)]}
    for f in (1046.5, 1108.7, 1568, 1661.2)] + [{"kind": "noise", "env": env(0.002, 0.02, 0.2), "gain": 0.3, "filters": [hp(4000)]}]}
C["creak"] = {"about": "a floorboard somewhere in the house", "length": 1.0, "peak": 0.55, "reverb": {"mix": 0.35, "decay": 1.2}, "layers": [
    creak(0.0, 0.7, [[0, 20], [0.3, 45], [0.7, 30]], 560, 14), creak(0.05, 0.5, [[0, 30], [0.5, 55]], 1250, 11, 0.35)]}
C["thud"] = {"about": "a heavy thing falls somewhere upstairs", "length": 1.2, "peak": 0.75, "reverb": {"mix": 0.35, "decay": 1.3}, "filters": [lp(1200)], "layers":
    thud(0.0, 85, 42, 0.45, 1.0, 0.8, 500)}

# ---- music ----
def music_notes(melody, beat, wave, gain, cutoff, start=0.0, decay=None):
    out = []
    t = start
    for n, beats in melody:
        if n != "-":
            d = beats * beat
            out.append({"kind": "tone", "wave": wave, "freq": note(n), "start": round(t, 4),
                        "env": env(0.01, max(0.0, d * 0.6), decay if decay else d * 0.8), "gain": gain, "filters": [lp(cutoff)]})
        t += beats * beat
    return out
waltz = [("E5", 2), ("D5", 1), ("C5", 2), ("E5", 1), ("G5", 3), ("F5", 2), ("E5", 1), ("D5", 3),
         ("D5", 2), ("C5", 1), ("B4", 2), ("D5", 1), ("F5", 3), ("E5", 2), ("D5", 1), ("C5", 3)]
bass = [(n, 1) for n in ["C3", "-", "-", "C3", "-", "-", "G2", "-", "-", "G2", "-", "-", "G2", "-", "-", "G2", "-", "-", "C3", "-", "-", "C3", "-", "-"]]
chords = []
for i, root in enumerate(["C4", "C4", "G3", "G3", "G3", "G3", "C4", "C4"]):
    ch = {"C4": ["E4", "G4"], "G3": ["D4", "F4"]}[root]
    for k in (1, 2):
        for n in ch:
            chords.append({"kind": "tone", "wave": "triangle", "freq": note(n), "start": round((i * 3 + k) * 1/3, 4),
                           "env": env(0.005, 0.08, 0.15), "gain": 0.18, "filters": [lp(2500)]})
beat = 1 / 3
C["radio"] = {"about": "an old waltz on a crackling radio", "length": 8.0, "loop": True, "loopFade": 0.05, "peak": 0.5,
              "filters": [hp(350), lp(3200), {"type": "peak", "freq": 1400, "q": 1.2, "gain": 5}],
              "layers": music_notes(waltz, beat, "square", 0.28, 2200) + music_notes(bass, beat, "triangle", 0.5, 900) + chords + [
                  {"kind": "crackle", "rate": 25, "gain": 0.6},
                  {"kind": "noise", "gain": 0.03, "filters": [hp(2500)]}]}
pad = []
for i, chord in enumerate([["C4", "E4", "G4", "C3"], ["A3", "C4", "E4", "A2"], ["F3", "A3", "C4", "F2"], ["G3", "B3", "D4", "G2"]]):
    for n in chord:
        pad.append({"kind": "tone", "wave": "triangle", "freq": note(n), "start": i * 2.0, "vibrato": [4.5, 0.08],
                    "env": [[0, 0], [0.5, 1], [1.8, 0.8], [2.4, 0]], "gain": 0.25, "filters": [lp(1500)]})
C["endingMusic"] = {"about": "a quiet, hopeful close", "length": 8.0, "loop": True, "loopFade": 0.4, "peak": 0.45, "reverb": {"mix": 0.35, "decay": 2.0},
                    "layers": pad + music_notes([("G5", 3), ("E5", 3), ("C5", 3), ("E5", 3), ("A5", 3), ("G5", 3), ("D5", 6)], 1/3, "sine", 0.3, 4000, 0.0, 0.9)}
C["birds"] = {"about": "open air: wind and a few birds", "length": 6.0, "loop": True, "loopFade": 0.8, "peak": 0.4, "layers": [
    {"kind": "noise", "color": "pink", "gain": 0.5, "filters": [bp([[0, 400], [3, 650], [6.8, 400]], 2)]},
    {"kind": "tone", "wave": "sine", "freq": [[0, 3200], [0.06, 4300], [0.1, 3600]], "start": 0.6, "env": env(0.005, 0.05, 0.06), "gain": 0.35,
     "repeat": {"count": 3, "every": 0.16, "pitchJitter": 1.5}},
    {"kind": "tone", "wave": "sine", "freq": [[0, 2600], [0.15, 3400]], "start": 2.7, "env": env(0.01, 0.1, 0.08), "gain": 0.3,
     "repeat": {"count": 2, "every": 0.3, "pitchJitter": 1}},
    {"kind": "tone", "wave": "sine", "freq": [[0, 4100], [0.04, 3500], [0.08, 4200]], "start": 4.4, "env": env(0.004, 0.06, 0.05), "gain": 0.3,
     "repeat": {"count": 4, "every": 0.13, "pitchJitter": 1.2}}]}

out = {"sampleRate": 22050, "clips": dict(sorted(C.items(), key=lambda kv: kv[0].lower()))}
print(len(C), "sounds")
with open("assets/audio/sfx.json", "w") as f:
    # one clip per line block: compact layers, readable clip boundaries
    f.write('{\n  "sampleRate": 22050,\n  "clips": {\n')
    items = list(out["clips"].items())
    for i, (k, v) in enumerate(items):
        about = v.pop("about", None)
        head = {"about": about} if about else {}
        head.update({kk: vv for kk, vv in v.items() if kk != "layers"})
        s = json.dumps(head)[:-1]
        f.write('    "%s": %s, "layers": [\n' % (k, s))
        f.write(',\n'.join('      ' + json.dumps(l) for l in v["layers"]))
        f.write('\n    ]}' + (',' if i + 1 < len(items) else '') + '\n')
    f.write('  }\n}\n')
json.load(open("assets/audio/sfx.json"))
