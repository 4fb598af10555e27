#!/usr/bin/env python3
"""Screenshots of the house from chosen viewpoints: shot.py NAME x y z pitch yaw [fov=F] ...
Writes a copy of game.json with a camera on top into a scratch assets folder and runs the
window build under xvfb (DUSKHOUSE: the executable, default build/release/duskhouse; AT: the
game time of the shot; NOPROMO=1 leaves the opening walk out). PNGs go to SHOTS (/tmp/shots)."""
import json, os, subprocess, sys, tempfile
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '../../../..'))
EXE = os.environ.get('DUSKHOUSE', os.path.join(REPO, 'build/release/duskhouse'))
SHOTS = os.environ.get('SHOTS', '/tmp/shots')
SCRATCH = os.path.join(tempfile.gettempdir(), 'duskhouse-shot-assets')
args = sys.argv[1:]
extra_s = os.environ.get('AT', '1.5')
src = json.load(open(os.path.join(REPO, 'assets/scenes/game.json')))
os.makedirs(os.path.join(SCRATCH, 'scenes'), exist_ok=True)
os.makedirs(SHOTS, exist_ok=True)
for part in ('resources', 'audio'):
    link = os.path.join(SCRATCH, part)
    if not os.path.exists(link):
        os.symlink(os.path.join(REPO, 'assets', part), link)
shots = []
while args:
    name, x, y, z, pitch, yaw = args[:6]
    args = args[6:]
    fov = 70
    if args and args[0].startswith('fov='):
        fov = float(args[0][4:]); args = args[1:]
    shots.append((name, [float(x), float(y), float(z)], [float(pitch), float(yaw), 0], fov))
for name, pos, rot, fov in shots:
    s = json.loads(json.dumps(src))
    s['objects'].append({'name': 'ShotCam', 'position': pos, 'rotation': rot, 'components': [
        {'type': 'Camera', 'depth': 20, 'fieldOfView': fov, 'nearClipPlane': 0.05, 'farClipPlane': 100,
         'backgroundColor': [0.02, 0.022, 0.03, 1]}]})
    if os.environ.get('NOPROMO'):
        s['objects'] = [o for o in s['objects'] if o.get('name') != 'PromoStart']
    json.dump(s, open(os.path.join(SCRATCH, 'scenes/game.json'), 'w'), ensure_ascii=False)
    import shutil
    shutil.copy(os.path.join(REPO, 'assets/scenes/build.json'), os.path.join(SCRATCH, 'scenes/build.json'))
    for f in os.listdir(os.path.join(REPO, 'assets/scenes')):
        if f not in ('game.json', 'build.json'):
            dst = os.path.join(SCRATCH, 'scenes', f)
            if not os.path.exists(dst):
                os.symlink(os.path.join(REPO, 'assets/scenes', f), dst)
    out = os.path.join(SHOTS, '%s.png' % name)
    subprocess.run(['timeout', '60', 'xvfb-run', '-a', '-s', '-screen 0 1280x720x24',
                    EXE, '--assets', SCRATCH, '--scene', 'game',
                    '--size', '1280x720', '--screenshot', out, '--at', extra_s],
                   env=dict(os.environ, SDL_AUDIODRIVER='dummy'), stdout=subprocess.DEVNULL)
    print(out)
