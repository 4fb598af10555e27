#!/usr/bin/env python3
"""Chapter 1, the house: writes assets/scenes/game.json and assets/resources/Level/*.json.

Run: python3 assets/resources/Level/make/house.py [ROOT]   (from anywhere, after building the
game: every component class is checked against `duskhouse --list-types`, and a class the game
does not have stops the run before anything is written; ROOT, default the repo, is where the
files go).

World frame: x east, z north, y up. The house stands around (-95, -92) so that the barn's
ladder foot is where the climb camera of the ladder appears (-89.54, 2.2, -90.31).

Floors: ground y 0, upper y 3.2, the loft over the barn y 6, the basement y -3.2.
"""
import os
import sys

from lib import (obj, mr, boxc, block, deco, group, light, trigger_volume, wall_x, wall_z, slab,
                 col, dump_scene, dump_prefab, DOOR_W, DOOR_H, EXT_T, WALL_T)
import prefabs

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '../../../..'))
ROOT = sys.argv[1] if len(sys.argv) > 1 else REPO
sys.path.insert(0, os.path.join(REPO, 'tools'))
import scene_types  # noqa: E402

G, GC, U, UC = 0.0, 3.0, 3.2, 6.0
B = -3.2
LOFT = 6.0

# Colours
C_BEIGE = [0.36, 0.31, 0.26]
C_LR = [0.33, 0.25, 0.21]
C_KITCH = [0.4, 0.41, 0.36]
C_UP = [0.27, 0.31, 0.27]
C_KIDS = [0.36, 0.28, 0.31]
C_BATH = [0.37, 0.42, 0.42]
C_CONC = [0.27, 0.27, 0.27]
C_BARN = [0.27, 0.19, 0.12]
C_GAR = [0.3, 0.3, 0.31]
C_FLOOR = [0.21, 0.14, 0.09]
C_FLOOR2 = [0.24, 0.17, 0.11]
C_TILE = [0.3, 0.3, 0.28]
C_CEIL = [0.3, 0.29, 0.27]
C_DIRT = [0.17, 0.14, 0.1]
C_EXT = [0.2, 0.19, 0.18]
C_GLASS = [0.05, 0.07, 0.1, 0.35]
C_BOARD = [0.3, 0.22, 0.14]

WARM = [1.0, 0.72, 0.42]
COLD = [0.55, 0.65, 0.85]
SICK = [0.75, 0.85, 0.6]

objects = []

LIGHT_GAIN = 1.7
RANGE_GAIN = 1.25
AMBIENT = [0.14, 0.13, 0.15]


def add(o):
    objects.append(o)
    return o


# ---------------------------------------------------------------------------------------------
# Openings
def door_op(a, b, y0):
    return (a, b, y0, y0 + DOOR_H)


def win_op(a, b, y0, lo=0.95, hi=2.15):
    return (a, b, y0 + lo, y0 + hi)


def window_x(name, z, a, b, y0, outward, boards=True):
    """Glass, frame and boards in a window of a wall along X (outward: +1 if outside is +z)."""
    cx = (a + b) / 2
    w = b - a
    lo, hi = y0 + 0.95, y0 + 2.15
    cy = (lo + hi) / 2
    parts = [obj('Glass', [cx, cy, z], None, [w, hi - lo, 0.02],
                 [mr('cube', C_GLASS), boxc()], static=True),
             deco('Sill', [cx, lo - 0.03, z - outward * 0.12], [w + 0.2, 0.06, 0.12], C_BOARD),
             deco('Mullion', [cx, cy, z - outward * 0.02], [0.05, hi - lo, 0.04], C_BOARD)]
    if boards:
        for i, (dy, tilt) in enumerate([(0.25, 8), (0.7, -6), (1.0, 4)]):
            parts.append(deco('Board%d' % i, [cx, lo + dy, z - outward * 0.13],
                              [w + 0.25, 0.14, 0.03], C_BOARD, rot=[0, 0, tilt]))
    return group(name, parts)


def window_z(name, x, a, b, y0, outward, boards=True):
    cz = (a + b) / 2
    w = b - a
    lo, hi = y0 + 0.95, y0 + 2.15
    cy = (lo + hi) / 2
    parts = [obj('Glass', [x, cy, cz], None, [0.02, hi - lo, w],
                 [mr('cube', C_GLASS), boxc()], static=True),
             deco('Sill', [x - outward * 0.12, lo - 0.03, cz], [0.12, 0.06, w + 0.2], C_BOARD),
             deco('Mullion', [x - outward * 0.02, cy, cz], [0.04, hi - lo, 0.05], C_BOARD)]
    if boards:
        for i, (dy, tilt) in enumerate([(0.25, 8), (0.7, -6), (1.0, 4)]):
            parts.append(deco('Board%d' % i, [x - outward * 0.13, lo + dy, cz],
                              [0.03, 0.14, w + 0.25], C_BOARD, rot=[tilt, 0, 0]))
    return group(name, parts)


# ---------------------------------------------------------------------------------------------
# The shell: floors, walls, ceilings.
def shell():
    parts = []
    # Ground floor slab (top y 0) with the basement stairwell and the broken floor cut out.
    parts += slab('FloorLR', -116, -106, -100, -92, G, C_FLOOR)
    parts += slab('FloorSH', -106, -100, -100, -92, G, C_FLOOR)
    parts += slab('FloorBH', -100, -94, -100, -92, G, C_FLOOR2)
    parts += slab('FloorK', -116, -109, -92, -84, G, C_TILE)
    parts += slab('FloorP', -109, -106, -92, -84, G, C_TILE)
    parts += slab('FloorST', -106, -100, -92, -84, G, C_FLOOR)
    parts += slab('FloorBS', -100, -94, -92, -84, G, C_CONC, holes=[(-96.6, -95.1, -92, -86.2)])
    parts += slab('FloorBarn', -94, -84, -96.8, -84, G, C_DIRT)
    # Garage hall: the floor stops at the pit (x -88.6 .. -86.6)
    parts += slab('FloorGH', -94, -84, -100, -96.8, G, C_FLOOR2, holes=[(-88.6, -86.6, -100, -96.8)])
    parts += slab('FloorGarage', -84, -72, -100, -88, G, C_GAR)
    parts += slab('FloorWS', -84, -76, -88, -84, G, C_FLOOR2)
    parts += slab('FloorPorch', -116, -104, -103.5, -100, G, [0.2, 0.16, 0.12])

    # Upper floor slab (top 3.2, underside 3.0 = ground ceiling) with the stairwell and the
    # duct shaft cut out.
    parts += slab('FloorUp', -116, -94, -100, -84, U, C_FLOOR2,
                  holes=[(-101.7, -100.0, -98.6, -95.14), (-107.4, -106.0, -85.8, -84.0)])
    # Upper ceiling / attic floor (underside 6.0)
    parts += slab('CeilUp', -116, -94, -100, -84, UC + 0.2, C_CEIL)
    # Ceilings of the low parts
    parts += slab('CeilGH', -94, -84, -100, -96.8, GC + 0.2, C_CEIL)
    parts += slab('CeilGarage', -84, -72, -100, -88, 3.8, C_CEIL)
    parts += slab('CeilWS', -84, -76, -88, -84, GC + 0.2, C_CEIL)
    parts += slab('CeilPorch', -116, -104, -103.5, -100, 3.0, [0.17, 0.13, 0.1], thick=0.15)

    # ---- ground floor walls (0 .. 3.0), outer walls to 3.2
    # South outer wall z -100: living room (window onto the porch, front door), stair hall,
    # back hall, garage hall.
    parts += wall_x('WallS_G', -100, -116.15, -93.85, G, U, C_EXT, t=EXT_T, openings=[
        win_op(-114.8, -113.4, G), door_op(-111.2, -109.8, G)])
    parts += wall_x('WallS_GH', -100, -93.85, -83.85, G, U, C_EXT, t=EXT_T)
    # North outer wall z -84: kitchen, pantry, study, stair room
    parts += wall_x('WallN_G', -84, -116.15, -93.85, G, U, C_EXT, t=EXT_T, openings=[
        win_op(-113.0, -111.6, G), win_op(-102.4, -101.0, G)])
    # West outer wall x -116
    parts += wall_z('WallW_G', -116, -99.85, -84.15, G, U, C_EXT, t=EXT_T, openings=[
        win_op(-97.6, -96.2, G), win_op(-89.4, -88.0, G)])
    # Interior: z -92 line
    parts += wall_x('WallLRK', -92, -115.85, -109.0, G, GC, C_LR, openings=[door_op(-113.2, -111.8, G)])
    parts += wall_x('WallLRP', -92, -109.0, -106.0, G, GC, C_LR)
    parts += wall_x('WallSHST', -92, -106.0, -100.0, G, GC, C_BEIGE, openings=[door_op(-104.2, -102.8, G)])
    parts += wall_x('WallBHBS', -92, -100.0, -94.15, G, GC, C_BEIGE, openings=[door_op(-99.4, -98.0, G)])
    # x -106: living room | stair hall (arch), pantry | study
    parts += wall_z('WallLRSH', -106, -99.85, -92.1, G, GC, C_LR, openings=[(-97.4, -95.4, G, 2.5)])
    parts += wall_z('WallPST', -106, -91.9, -84.15, G, GC, C_BEIGE)
    # x -109: kitchen | pantry
    parts += wall_z('WallKP', -109, -91.9, -84.15, G, GC, C_KITCH, openings=[door_op(-90.6, -89.2, G)])
    # x -100: stair hall | back hall, study | stair room
    parts += wall_z('WallSHBH', -100, -99.85, -92.1, G, GC, C_BEIGE, openings=[door_op(-94.2, -92.8, G)])
    parts += wall_z('WallSTBS', -100, -91.9, -84.15, G, GC, C_BEIGE)
    # x -94: back hall | garage hall (open), back hall | barn (door), stair room | barn
    parts += wall_z('WallE_G', -94, -99.85, -84.15, G, U, C_EXT, t=EXT_T, openings=[
        (-99.1, -97.7, G, DOOR_H), door_op(-95.2, -93.8, G)])
    # ---- upper floor walls (3.2 .. 6.0); outer walls 3.2 .. 6.2
    parts += wall_x('WallS_U', -100, -116.15, -93.85, U, UC + 0.2, C_EXT, t=EXT_T, openings=[
        win_op(-114.5, -113.3, U), win_op(-109.5, -108.3, U), win_op(-98.0, -96.8, U)])
    parts += wall_x('WallN_U', -84, -116.15, -93.85, U, UC + 0.2, C_EXT, t=EXT_T, openings=[
        win_op(-113.6, -112.2, U), win_op(-108.2, -107.6, U, 1.4, 2.0), win_op(-102.6, -101.2, U),
        win_op(-97.8, -96.4, U)])
    parts += wall_z('WallW_U', -116, -99.85, -84.15, U, UC + 0.2, C_EXT, t=EXT_T, openings=[
        win_op(-97.2, -95.8, U), win_op(-92.6, -91.4, U), win_op(-88.2, -86.8, U)])
    parts += wall_z('WallE_U', -94, -99.85, -84.15, U, UC + 0.2, C_EXT, t=EXT_T)
    # corridor walls z -93 (south side) and z -91 (north side)
    parts += wall_x('WallCorS', -93, -115.85, -106.1, U, UC, C_KIDS, openings=[door_op(-110.5, -109.1, U)])
    parts += wall_x('WallCorS2', -93, -100.0, -94.15, U, UC, C_UP, openings=[door_op(-98.2, -96.8, U)])
    parts += wall_z('WallLandW', -106, -99.85, -93.1, U, UC, C_KIDS)
    parts += wall_z('WallLandE', -100, -99.85, -93.1, U, UC, C_UP)
    parts += wall_x('WallCorN', -91, -115.85, -94.15, U, UC, C_UP, openings=[
        door_op(-113.2, -111.8, U), door_op(-108.2, -106.8, U), door_op(-103.7, -102.3, U),
        door_op(-98.2, -96.8, U)])
    # upper north rooms: x -109 (old room | bathroom), -106 (bathroom | bedroom), -100 (bedroom | sewing)
    parts += wall_z('WallUAN', -109, -90.9, -84.15, U, UC, C_UP)
    parts += wall_z('WallUBath', -106, -90.9, -84.15, U, UC, C_BATH)
    parts += wall_z('WallUBed', -100, -90.9, -84.15, U, UC, C_UP)
    # hidden closet in the storage room: its north wall (the west wall is the breakable one)
    parts += wall_x('WallCloset', -97.6, -96.1, -94.15, U, UC, C_UP)
    parts += wall_z('WallClosetLintel', -96, -99.85, -97.7, U + 2.8, UC, C_UP)

    # ---- barn (ground to 8.6), garage hall, garage, workshop
    parts += wall_z('WallBarnW', -94, -96.8, -84.15, U + 3.0, 8.6, C_BARN)  # above the house
    parts += wall_x('WallBarnN', -84, -94.15, -83.85, G, 8.6, C_BARN, t=EXT_T, openings=[
        (-91.0, -90.0, 4.2, 5.0), (-87.0, -86.0, 6.8, 7.6)])
    parts += wall_x('WallBarnS', -96.8, -93.85, -84.15, G, 8.6, C_BARN, openings=[])
    parts += wall_z('WallBarnE', -84, -96.8, -84.15, G, 8.6, C_BARN, t=EXT_T, openings=[
        door_op(-86.8, -85.4, G), (-94.0, -92.8, 4.4, 5.2)])
    # garage hall east wall (the code door) and garage walls
    parts += wall_z('WallCode', -84, -99.85, -96.8, G, 3.8, C_GAR, t=EXT_T, openings=[
        door_op(-99.2, -97.8, G)])
    parts += wall_x('WallGarS', -100, -84.15, -71.85, G, 3.8, C_EXT, t=EXT_T, openings=[
        (-80.0, -78.6, 2.6, 3.3), (-76.0, -74.6, 2.6, 3.3)])
    parts += wall_x('WallGarN', -88, -84.15, -71.85, G, 3.8, C_GAR)
    parts += wall_z('WallGarE', -72, -99.85, -88.1, G, 3.8, C_EXT, t=EXT_T)
    parts += wall_z('WallWSE', -76, -87.9, -84.15, G, GC + 0.2, C_EXT, t=EXT_T, openings=[
        win_op(-86.6, -85.4, G)])
    parts += wall_x('WallWSN', -84, -83.85, -75.85, G, GC + 0.2, C_EXT, t=EXT_T)

    # ---- porch: screened walls (the screen is solid: nobody leaves the porch)
    screen = [0.06, 0.06, 0.05, 0.55]
    for nm, c, s in [('ScreenS', [-110, 1.45, -103.5], [12, 2.9, 0.05]),
                     ('ScreenW', [-116, 1.45, -101.75], [0.05, 2.9, 3.5]),
                     ('ScreenE', [-104, 1.45, -101.75], [0.05, 2.9, 3.5])]:
        parts.append(obj(nm, c, None, s, [mr('cube', screen), boxc()], static=True))
    for i, x in enumerate([-116, -113, -110, -107, -104]):
        parts.append(block('PorchPost%d' % i, [x, 1.45, -103.5], [0.14, 2.9, 0.14], C_BOARD))
    parts.append(block('PorchRail', [-110, 0.9, -103.45], [12, 0.08, 0.1], C_BOARD))
    parts.append(block('PorchRailW', [-115.95, 0.9, -101.75], [0.1, 0.08, 3.5], C_BOARD))
    parts.append(block('PorchRailE', [-104.05, 0.9, -101.75], [0.1, 0.08, 3.5], C_BOARD))

    # ---- basement: floor, walls, the stair shaft
    parts += slab('FloorBase', -106, -94, -92, -84, B, C_CONC)
    parts += wall_x('WallBaseS', -92, -106.1, -94, B, -0.2, C_CONC)
    parts += wall_x('WallBaseN', -84, -106.1, -94, B, -0.2, C_CONC)
    parts += wall_z('WallBaseW', -106, -92, -84, B, -0.2, C_CONC)
    parts += wall_z('WallBaseE', -94, -92, -84, B, -0.2, C_CONC)
    # The stair shaft's west wall, with the grate's opening at the landing
    parts += wall_z('WallShaftW', -96.6, -91.9, -86.2, B, -0.2, C_CONC, openings=[
        (-91.7, -90.5, B, B + 2.2)])
    parts += wall_z('WallShaftE', -95.1, -91.9, -86.2, B, -0.2, C_CONC)
    parts.append(block('ShaftFill', [-94.55, -1.7, -88], [0.9, 3.0, 7.8], C_CONC))

    # ---- roof (drawn for the views from the loft and the windows)
    roof = [0.14, 0.11, 0.1]
    parts.append(block('RoofMainS', [-105, 7.25, -96.1], [22.6, 0.15, 9.0], roof, rot=[-28, 0, 0]))
    parts.append(block('RoofMainN', [-105, 7.25, -87.9], [22.6, 0.15, 9.0], roof, rot=[28, 0, 0]))
    parts.append(block('GableW', [-116, 7.2, -92], [0.3, 2.0, 12], C_EXT))
    parts.append(block('RoofBarnW', [-91.6, 9.4, -90.4], [5.6, 0.15, 13.4], roof, rot=[0, 0, -22]))
    parts.append(block('RoofBarnE', [-86.4, 9.4, -90.4], [5.6, 0.15, 13.4], roof, rot=[0, 0, 22]))
    parts.append(block('RoofGarage', [-78, 3.95, -94], [12.4, 0.1, 12.4], roof))
    return group('Shell', parts, comment='Floors, walls and ceilings; everything static and solid.')


def windows():
    w = []
    w.append(window_x('WinLR', -100, -114.8, -113.4, G, -1))
    w.append(window_z('WinLRW', -116, -97.6, -96.2, G, -1))
    w.append(window_z('WinK', -116, -89.4, -88.0, G, -1))
    w.append(window_x('WinKN', -84, -113.0, -111.6, G, 1))
    w.append(window_x('WinST', -84, -102.4, -101.0, G, 1, boards=False))
    w.append(window_x('WinKids1', -100, -114.5, -113.3, U, -1))
    w.append(window_x('WinKids2', -100, -109.5, -108.3, U, -1, boards=False))
    w.append(window_x('WinStore', -100, -98.0, -96.8, U, -1))
    w.append(window_x('WinOld', -84, -113.6, -112.2, U, 1))
    w.append(window_x('WinBed', -84, -102.6, -101.2, U, 1, boards=False))
    w.append(window_x('WinSew', -84, -97.8, -96.4, U, 1))
    w.append(window_z('WinKidsW', -116, -97.2, -95.8, U, -1))
    w.append(window_z('WinCor', -116, -92.6, -91.4, U, -1, boards=False))
    w.append(window_z('WinOldW', -116, -88.2, -86.8, U, -1))
    w.append(window_z('WinWS', -76, -86.6, -85.4, G, 1))
    # the small bathroom window, high up
    w.append(group('WinBath', [obj('Glass', [-107.9, U + 1.7, -84], None, [0.6, 0.6, 0.02],
                                   [mr('cube', C_GLASS), boxc()], static=True)]))
    # barn and garage: glass in the high openings
    for nm, c, s in [('WinBarnN1', [-90.5, 4.6, -84], [1.0, 0.8, 0.02]),
                     ('WinBarnN2', [-86.5, 7.2, -84], [1.0, 0.8, 0.02]),
                     ('WinBarnE', [-84, 4.8, -93.4], [0.02, 0.8, 1.2]),
                     ('WinGar1', [-79.3, 2.95, -100], [1.4, 0.7, 0.02]),
                     ('WinGar2', [-75.3, 2.95, -100], [1.4, 0.7, 0.02])]:
        w.append(obj(nm, c, None, s, [mr('cube', C_GLASS), boxc()], static=True))
    return group('Windows', w, comment='Glass is solid: the windows are not a way out.')


# ---------------------------------------------------------------------------------------------
# Stairs
def stairs():
    parts = []
    # Main stairs along the stair hall's east wall, up northward: 12 steps of 0.246 x 0.28, with
    # room at the foot and the head for a 1 m capsule to come on and off along the run.
    x0, x1 = -101.6, -100.1
    rise = 3.2 / 13
    for i in range(1, 13):
        zs = -98.5 + 0.28 * (i - 1)
        zn = zs + 0.28
        top = rise * i
        bottom = 0
        parts.append(block('Step%02d' % i, [(x0 + x1) / 2, (top + bottom) / 2, (zs + zn) / 2],
                           [x1 - x0, top - bottom, 0.28], [0.2, 0.13, 0.08]))
        parts.append(deco('Nose%02d' % i, [(x0 + x1) / 2, top - 0.01, zs + 0.02],
                          [x1 - x0 + 0.02, 0.025, 0.05], [0.13, 0.08, 0.05]))
    import math
    run = 0.28 * 12
    ang = math.degrees(math.atan2(rise * 12, run))
    parts.append(deco('Banister', [x0 - 0.05, 1.5 + 0.95, -98.5 + run / 2], [0.06, 0.06, run + 0.3],
                      [0.15, 0.09, 0.05], rot=[-ang, 0, 0]))
    for i in range(1, 13, 2):
        zc = -98.5 + 0.28 * (i - 0.5)
        parts.append(deco('Baluster%02d' % i, [x0 - 0.05, rise * i + 0.45, zc], [0.04, 0.9, 0.04],
                          [0.15, 0.09, 0.05]))
    # The crawlspace: a low cubby in the stair hall's south-west corner, under a shelf board at
    # 1.3 m; its mouth is too low for the enemies (their agents are 1.8 m tall).
    cub = [0.25, 0.17, 0.1]
    parts.append(block('CubbyTop', [-105.05, 1.35, -99.05], [1.8, 0.1, 1.7], cub))
    parts.append(block('CubbyEast', [-104.2, 0.65, -99.05], [0.1, 1.3, 1.7], cub))
    parts.append(block('CubbyFrontW', [-105.8, 0.65, -98.25], [0.2, 1.3, 0.1], cub))
    parts.append(block('CubbyFrontE', [-104.35, 0.65, -98.25], [0.2, 1.3, 0.1], cub))
    parts.append(deco('CubbyCurtain', [-105.07, 1.2, -98.22], [1.26, 0.14, 0.02], [0.3, 0.08, 0.06]))
    # Upper landing: railing round the stairwell
    parts.append(block('RailLanding', [-101.75, U + 0.5, -96.9], [0.06, 1.0, 3.4], [0.15, 0.09, 0.05]))
    parts.append(block('RailLandingS', [-100.9, U + 0.5, -98.65], [1.6, 1.0, 0.06], [0.15, 0.09, 0.05]))

    # Basement stairs in the stair room, down southward from z -86.2 to the landing.
    xw, xe = -96.6, -95.1
    for i in range(1, 16):
        zn = -86.2 - 0.28 * (i - 1)
        zs = zn - 0.28
        top = -0.2 * i
        parts.append(block('BStep%02d' % i, [(xw + xe) / 2, (top + B) / 2, (zn + zs) / 2],
                           [xe - xw, top - B, 0.28], [0.24, 0.24, 0.23]))
    # Railings round the opening at the stair room's floor, flush with the shaft walls' inner
    # faces and down to their tops: set back over the floor's edge they left a 0.12 m ledge
    # inside them, 0.2 m below the floor, on which a body coming up the stairs could perch,
    # neither on the stairs nor on the floor.
    parts.append(block('RailBS_W', [-96.47, 0.4, -89.0], [0.06, 1.2, 5.8], [0.2, 0.2, 0.22]))
    parts.append(block('RailBS_E', [-95.23, 0.4, -89.0], [0.06, 1.2, 5.8], [0.2, 0.2, 0.22]))
    return group('Stairs', parts, comment='Steps of 0.2 m: the controller (step 0.3) and the '
                 'agents (climb 0.4) both take them.')


# ---------------------------------------------------------------------------------------------
def main():
    types = scene_types.load(REPO)
    pieces = prefabs.all_prefabs()
    for p in pieces:
        scene_types.check(types, p, 'resources/Level/' + p['name'] + '.json')

    import content
    add(obj('Texts', comps=[{'type': 'VariblesGlobalText'}]))
    add(shell())
    add(windows())
    add(stairs())
    for o in content.build():
        add(o)

    # One place to tune how dark the house is.
    def tune(o):
        for c in o.get('components', []):
            if c['type'] == 'Light':
                c['intensity'] = round(c['intensity'] * LIGHT_GAIN, 3)
                c['range'] = round(c['range'] * RANGE_GAIN, 3)
        for ch in o.get('children', []) or []:
            tune(ch)
    for o in objects:
        tune(o)

    settings = {
        'ambient': AMBIENT,
        'fog': {'color': [0.02, 0.022, 0.03], 'start': 4, 'end': 30},
        'navmesh': {'agentRadius': 0.35, 'agentHeight': 1.8, 'agentClimb': 0.4, 'agentSlope': 45,
                    'cellSize': 0.1, 'cellHeight': 0.05},
    }
    scene = {'settings': settings, 'objects': objects}
    scene_types.check(types, scene, 'scenes/game.json')
    os.makedirs(os.path.join(ROOT, 'assets/resources/Level'), exist_ok=True)
    for p in pieces:
        dump_prefab(p, os.path.join(ROOT, 'assets/resources/Level', p['name'] + '.json'))
    os.makedirs(os.path.join(ROOT, 'assets/scenes'), exist_ok=True)
    dump_scene(scene, os.path.join(ROOT, 'assets/scenes/game.json'))


if __name__ == '__main__':
    main()
