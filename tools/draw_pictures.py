#!/usr/bin/env python3
"""Writes the program's artwork as SVG sources into data/pictures/, with the list the build
renders them from (data/pictures/pictures.csv: output file, SVG source, width, height).

The pictures are drawn from a few plain symbols (valve bodies, vessels, coils, compressors) so
that they share one look. The system diagrams are drawn to the picker's hit areas: every line of
a diagram lies in the area the picker gives to that line, and picture i of a diagram draws line i
highlighted. Run it again after a change and commit what it writes:

    tools/write_code_numbers.py && tools/draw_pictures.py   (the reviewer page counts the code numbers)

tools/check_generated_data.py (a test runs it) tells whether the committed files are what they write.
"""

import re
import csv
import math
import os
import shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "pictures")

INK = "#3a3f44"
HIGHLIGHT = "#e8400c"
STEEL = "#9aa5ae"
STEEL_DARK = "#66727c"
BRASS = "#d4a738"
BRASS_DARK = "#9c7415"
COPPER = "#c87941"
COIL = "#2f5f8f"
WATER = "#4b8fd1"
FONT = "DejaVu Sans"

manifest = []  # (output, source, width, height)


def svg(width, height, body, background=None):
    back = f'<rect width="{width}" height="{height}" fill="{background}"/>' if background else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{back}{body}</svg>\n')


def write(folder, name, width, height, body, background=None, output=None, fmt="png"):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg(width, height, body, background))
    manifest.append((output or f"{folder}/{name}.{fmt}", f"{folder}/{name}.svg", width, height))


def text(x, y, s, size=9, anchor="middle", weight="normal", fill=INK):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" text-anchor="{anchor}" '
            f'font-weight="{weight}" fill="{fill}">{s}</text>')


def poly(points, stroke=INK, width=2.0, fill="none", extra=""):
    p = " ".join(f"{x},{y}" for x, y in points)
    return (f'<polyline points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}/>')


def rect(x, y, w, h, fill="white", stroke=INK, width=1.5, rx=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'


def circle(x, y, r, fill="white", stroke=INK, width=1.5):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'


# ---------------------------------------------------------------- plant symbols (diagrams)

def compressor(x, y, r=11):
    return circle(x, y, r) + poly([(x - r * 0.7, y - r * 0.7), (x + r, y), (x - r * 0.7, y + r * 0.7)], width=1.2)


def coil_box(x, y, w, h, label=""):
    n = 5
    zig = [(x + w * 0.2 if i % 2 == 0 else x + w * 0.8, y + h * (i + 0.5) / n) for i in range(n)]
    return rect(x, y, w, h, fill="#eef4fa") + poly(zig, stroke=COIL, width=1.2) + (
        text(x + w / 2, y - 3, label, size=7) if label else "")


def vessel(x, y, w, h, label=""):
    r = min(w, h) / 2
    return rect(x, y, w, h, fill="#f3f3f3", rx=r) + (text(x + w / 2, y + h / 2 + 3, label, size=7) if label else "")


def valve_symbol(x, y, vertical=False, size=5):
    s = size
    if vertical:
        pts = [(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s), (x - s, y - s)]
    else:
        pts = [(x - s, y - s), (x + s, y + s), (x + s, y - s), (x - s, y + s), (x - s, y - s)]
    return poly(pts, width=1.2, fill="white")


def pump(x, y, r=7):
    return circle(x, y, r) + poly([(x - r * 0.5, y - r * 0.6), (x + r * 0.7, y), (x - r * 0.5, y + r * 0.6)], width=1)


# --------------------------------------------------------------- system diagrams (246 x 161)
# Each diagram: fixed plant (drawn in every picture), plain service lines, and the numbered lines
# of the picker in their hit areas. Line i of picture i is drawn in the highlight colour.

def diagram_pictures(name, lines, plant, service, symbols):
    for i in range(len(lines) + 1):
        body = "".join(poly(p, stroke="#8a9096", width=1.5) for p in service)
        for n, path in enumerate(lines, start=1):
            body += poly(path, stroke=HIGHLIGHT if n == i else INK, width=3.5 if n == i else 2.0)
        body += plant + symbols
        write("systems", f"{name}_{i}", 246, 161, body, background="white")


def dry_diagram():
    lines = [
        [(134, 40), (211, 40), (211, 52)],                       # 1 discharge: compressor to condenser
        [(211, 100), (211, 140), (35, 140), (35, 112)],          # 2 liquid: condenser to evaporator
        [(35, 52), (35, 40), (112, 40)],                         # 3 suction: evaporator to compressor
    ]
    plant = (compressor(123, 40) + coil_box(196, 52, 30, 48, "Condenser") + coil_box(20, 52, 30, 60, "Evaporator")
             + text(123, 22, "Compressor", size=7))
    symbols = valve_symbol(95, 140)
    diagram_pictures("dry", lines, plant, [], symbols)


def pump_like_diagram(name, with_pump):
    lines = [
        [(162, 28), (215, 28), (215, 40)],                       # 1 discharge
        [(215, 80), (215, 100), (140, 100), (140, 68), (128, 68)],  # 2 liquid: condenser to separator
        [(110, 58), (110, 28), (138, 28)],                       # 3 suction: separator to compressor
        [(100, 78), (100, 146), (28, 146), (28, 130)],           # 4 liquid feed: separator to evaporator
        [(28, 30), (28, 18), (70, 18), (70, 68), (88, 68)],      # 5 wet return: evaporator to separator
    ]
    plant = (compressor(150, 28) + coil_box(200, 40, 30, 40, "Condenser") + coil_box(15, 30, 26, 100)
             + vessel(88, 58, 40, 20, "Sep.") + text(28, 141 + 17, "", size=7))
    symbols = valve_symbol(178, 100)
    if with_pump:
        symbols += pump(100, 118)
    diagram_pictures(name, lines, plant, [], symbols)


def defrost_diagram(name, with_pump):
    lines = [
        [(205, 20), (82, 20)],                                   # 1 common hot-gas line
        [(82, 20), (30, 20), (30, 35)],                          # 2 hot-gas line to the evaporator
        [(30, 125), (30, 142), (95, 142), (95, 105), (110, 105)],  # 3 defrost drain to the separator
    ]
    service = [
        [(205, 63), (205, 20), (230, 20), (230, 35)],            # discharge
        [(150, 95), (150, 75), (193, 75)],                       # suction
        [(230, 70), (230, 132), (170, 132), (170, 115)],         # liquid return
        [(125, 115), (125, 150), (45, 150), (45, 125)],          # liquid feed
    ]
    plant = (compressor(205, 75) + coil_box(218, 35, 24, 35) + coil_box(15, 35, 30, 90, "")
             + vessel(110, 95, 60, 20, "Separator"))
    symbols = valve_symbol(60, 20) + valve_symbol(62, 142)
    if with_pump:
        symbols += pump(125, 138)
    diagram_pictures(name, lines, plant, service, symbols)


def transcritical_diagram():
    lines = [
        [(161, 30), (215, 30)],                                  # 1 discharge: MT compressor to gas cooler
        [(227, 70), (227, 115), (166, 115)],                     # 2 gas cooler to receiver
        [(158, 95), (158, 45), (130, 45), (130, 30)],            # 3 gas bypass: receiver to suction
        [(158, 140), (158, 150), (121, 150)],                    # 4 common liquid line
        [(121, 150), (110, 150), (110, 135)],                    # 5 MT liquid line
        [(110, 95), (110, 30), (139, 30)],                       # 6 MT suction line
        [(55, 90), (55, 152), (22, 152), (22, 145)],             # 7 LT liquid line (from the internal HX)
        [(70, 70), (70, 41)],                                    # 8 LT suction line (internal HX to compressor)
    ]
    service = [
        [(22, 100), (22, 80), (45, 80)],                         # LT evaporator out to the internal HX
        [(81, 30), (110, 30)],                                   # LT discharge into the MT suction
        [(110, 150), (88, 150), (88, 80), (80, 80)],             # liquid to the internal HX
    ]
    plant = (compressor(150, 30) + compressor(70, 30) + coil_box(215, 15, 25, 55, "Gas cooler")
             + rect(150, 95, 16, 45, fill="#f3f3f3", rx=6) + coil_box(100, 95, 20, 40) + coil_box(10, 100, 25, 45)
             + rect(45, 70, 35, 20, fill="#fff6e5") + text(62, 84, "IHX", size=7)
             + text(158, 90, "Rec.", size=7) + text(150, 12, "MT", size=7) + text(70, 12, "LT", size=7))
    symbols = valve_symbol(200, 115) + valve_symbol(158, 70, vertical=True) + valve_symbol(110, 142, vertical=True) + \
        valve_symbol(38, 152)
    diagram_pictures("trans", lines, plant, service, symbols)


def ejector_diagram():
    # Booster with a high-pressure ejector: the gas-cooler outlet drives the ejector, which lifts
    # the evaporator's vapour into the receiver; the compressor draws the receiver's gas.
    service = [
        [(161, 30), (215, 30)],                                  # discharge to the gas cooler
        [(227, 70), (227, 100), (202, 100)],                     # gas cooler out to the motive inlet
        [(168, 100), (158, 100), (158, 108)],                    # ejector out into the receiver
        [(150, 118), (135, 118), (135, 30), (139, 30)],          # receiver gas to the compressor
        [(158, 150), (158, 155), (110, 155), (110, 135)],        # receiver liquid to the evaporator
        [(110, 95), (110, 75), (185, 75), (185, 96)],            # evaporator out to the suction inlet
    ]
    body = "".join(poly(p) for p in service)
    body += (compressor(150, 30) + coil_box(215, 15, 25, 55, "Gas cooler") + rect(150, 108, 16, 42, fill="#f3f3f3", rx=6)
             + coil_box(100, 95, 20, 40) + text(182, 140, "Receiver", size=7) + valve_symbol(132, 155))
    body += poly([(202, 94), (185, 98), (168, 95), (168, 105), (185, 102), (202, 106), (202, 94)], width=1.5,
                 fill="#fff6e5") + text(185, 118, "Ejector", size=7)
    write("systems", "ejector_0", 246, 161, body, background="white")


# ----------------------------------------------------------- P&I and log p-h pictures (points)

def label(x, y, s):
    return circle(x, y, 8, fill="#fffbe6", stroke="#b08a00", width=1) + text(x, y + 3, s, size=7, weight="bold")


def pi_picture(name, kind):
    w, h = 300, 220
    body = ""
    # Common high side: compressor, condenser (or gas cooler), expansion device.
    body += poly([(150, 40), (250, 40), (250, 60)]) + poly([(250, 120), (250, 180), (170, 180)])
    body += compressor(140, 40, 13) + coil_box(235, 60, 30, 60, "Condenser" if kind != "trans" else "Gas cooler")
    body += valve_symbol(160, 180)
    pts = {"dry": [("1", 100, 40), ("2", 185, 28), ("2s", 272, 70), ("3s", 272, 100), ("3a", 272, 125), ("3", 230, 192),
                   ("4", 125, 192), ("4s", 28, 150), ("1s", 28, 75), ("1a", 55, 40)],
           "pump": [("1", 112, 28), ("2", 185, 28), ("2s", 272, 70), ("3s", 272, 100), ("3a", 272, 125), ("3", 230, 192),
                    ("4", 145, 165), ("5", 100, 150), ("6", 60, 195), ("7", 28, 40), ("1s", 120, 95)],
           "trans": [("1", 112, 28), ("2", 185, 28), ("3", 272, 125), ("4", 200, 192), ("5s", 125, 200), ("5", 110, 175),
                     ("6", 150, 95), ("7", 70, 192), ("7s", 28, 160), ("8s", 28, 70), ("8a", 55, 38), ("8", 90, 55),
                     ("9", 100, 130), ("10", 175, 130), ("10s", 200, 150), ("11s", 220, 150), ("11a", 235, 200),
                     ("11", 195, 110), ("12", 165, 110), ("13", 165, 70), ("14", 125, 60), ("15", 150, 120)]}
    defrost = [("8", 200, 12), ("9", 90, 12), ("9s", 110, 12), ("10", 40, 20), ("10s", 55, 20), ("11", 14, 180),
               ("11s", 30, 200), ("12", 75, 205)]
    if kind == "dry":
        body += coil_box(15, 60, 26, 100, "Evaporator") + poly([(28, 60), (28, 40), (127, 40)]) + poly([(150, 180), (28, 180), (28, 160)])
    else:
        body += vessel(80, 100, 70, 28, "Receiver" if kind == "trans" else "Separator") + coil_box(15, 55, 26, 110) + poly([(115, 100), (115, 40), (127, 40)])
        body += poly([(150, 180), (135, 180), (135, 128)]) + poly([(28, 55), (28, 35), (60, 35), (60, 114), (80, 114)])
        body += poly([(100, 128), (100, 185), (28, 185), (28, 165)])
        if kind in ("pump", "pumpdefrost"):
            body += pump(100, 165)
        if kind == "trans":
            body += compressor(165, 90, 10) + rect(180, 120, 30, 16, fill="#fff6e5") + text(195, 131, "IHX", size=7)
    key = "pump" if kind in ("pump", "gravity", "pumpdefrost", "gravitydefrost") else kind
    for s, x, y in pts[key]:
        body += label(x, y, s)
    if kind in ("pumpdefrost", "gravitydefrost"):
        body += poly([(190, 40), (190, 20), (40, 20), (40, 55)], stroke="#c0392b", width=1.5)
        body += poly([(28, 165), (14, 190), (75, 195), (80, 128)], stroke="#c0392b", width=1.5)
        for s, x, y in defrost:
            body += label(x, y, s)
    write("pi", name, w, h, body, background="white")


def logph_picture(name, points, paths, transcritical=False):
    w, h = 300, 220
    # Axes: enthalpy to the right, log pressure up.
    body = poly([(30, 200), (290, 200)], width=1) + poly([(30, 200), (30, 10)], width=1)
    body += text(285, 214, "h", size=9, anchor="end") + text(18, 18, "log p", size=9, anchor="start")
    dome = [(60 + 170 * t, 195 - 170 * math.sin(math.pi * t) ** 0.8) for t in [i / 40 for i in range(41)]]
    if transcritical:
        dome = [(x, y + 30) for x, y in dome]
    body += poly(dome, stroke="#6c7a89", width=1.5)
    xy = {k: v for k, v in points}
    for path in paths:
        body += poly([xy[k] for k in path], stroke=HIGHLIGHT, width=1.8)
    for s, (x, y) in points:
        body += label(x, y, s)
    write("logph", name, w, h, body, background="white")


def ejector_pi_picture():
    # Booster with a high-pressure ejector, numbered as the page's state-point table: the gas
    # cooler drives the ejector (5), which lifts part of the MT suction gas (12) into the receiver
    # (6); the IT compressor draws the receiver's gas (7), the MT compressor the rest of the MT
    # suction gas with the LT discharge (1); the LT liquid is subcooled in the internal HX (13).
    body = ""
    lines = [
        [(122, 40), (128, 40), (128, 14), (255, 14), (255, 22)],      # MT discharge to the gas cooler
        [(170, 28), (170, 14)],                                        # IT discharge into it
        [(255, 72), (255, 125), (215, 125)],                           # gas cooler out to the motive inlet
        [(175, 125), (150, 125)],                                      # ejector out into the receiver
        [(140, 110), (140, 75), (170, 75), (170, 52)],                 # receiver gas to the IT compressor
        [(125, 142), (125, 200), (150, 200)],                          # receiver liquid to the MT evaporator
        [(180, 200), (195, 200), (195, 130)],                          # MT evaporator out to the suction inlet
        [(195, 175), (85, 175), (85, 40), (98, 40)],                   # MT suction gas to the MT compressor
        [(125, 160), (70, 160), (70, 134)],                            # liquid to the internal HX
        [(55, 126), (28, 126), (28, 150)],                             # LT liquid to the LT evaporator
        [(28, 200), (28, 208), (50, 208), (50, 180), (62, 180), (62, 134)],  # LT evaporator out through the HX
        [(62, 110), (62, 80), (40, 80), (40, 52)],                     # LT suction to the LT compressor
        [(51, 40), (60, 40), (60, 30), (85, 30), (85, 40)],            # LT discharge into the MT suction
    ]
    body += "".join(poly(p) for p in lines)
    body += compressor(110, 40, 12) + compressor(170, 40, 10) + compressor(40, 40, 10)
    body += text(110, 62, "MT", size=7) + text(187, 56, "IT", size=7) + text(24, 44, "LT", size=7)
    body += coil_box(240, 22, 30, 50) + text(236, 48, "Gas cooler", size=7, anchor="end")
    body += rect(247, 94, 16, 12, fill="#fff6e5")
    body += poly([(215, 119), (195, 123), (175, 120), (175, 130), (195, 127), (215, 131), (215, 119)], width=1.5,
                 fill="#fff6e5") + text(195, 113, "Ejector", size=7)
    body += vessel(100, 110, 50, 32, "Receiver")
    body += coil_box(150, 188, 30, 24) + text(165, 184, "MT", size=7) + valve_symbol(138, 200)
    body += coil_box(15, 150, 26, 50) + valve_symbol(28, 140, vertical=True)
    body += rect(48, 110, 30, 24, fill="#fff6e5") + text(63, 125, "IHX", size=7)
    points = [("1", 92, 52), ("2", 140, 24), ("3", 212, 24), ("4", 272, 86), ("5", 272, 116), ("6", 162, 137),
              ("7", 155, 66), ("8", 182, 22), ("9s", 112, 152), ("9", 138, 170), ("10", 150, 212),
              ("10s", 190, 212), ("11s", 210, 190), ("11a", 210, 208), ("11", 208, 160), ("12", 208, 140),
              ("13", 40, 116), ("14", 12, 140), ("14s", 8, 160), ("15s", 8, 196), ("15a", 38, 214),
              ("15", 76, 176), ("16", 28, 70), ("17", 72, 22)]
    for s, x, y in points:
        body += label(x, y, s)
    write("pi", "PIEjector", 300, 220, body, background="white")


def ejector_logph_picture():
    # The ejector cycle on the sketched dome of the transcritical pictures: gas cooler at the top,
    # receiver in the middle, MT and LT evaporation below; the ejector expands the motive gas (5 to
    # 6) and lifts the MT suction gas (12 to 6).
    points = [("5", (135, 20)), ("4", (150, 20)), ("8", (256, 20)), ("3", (273, 20)), ("2", (290, 20)),
              ("13", (80, 95)), ("9", (97, 95)), ("9s", (114, 95)), ("6", (160, 95)), ("7", (222, 95)),
              ("10s", (78, 150)), ("10", (97, 150)), ("11s", (198, 150)), ("11a", (215, 150)), ("11", (232, 150)),
              ("1", (250, 150)), ("17", (275, 150)), ("12", (240, 168)),
              ("14s", (62, 185)), ("14", (80, 185)), ("15s", (198, 185)), ("15a", (215, 185)), ("15", (232, 185)),
              ("16", (250, 185))]
    paths = [["1", "2", "3", "4", "5", "6"], ["7", "8", "3"], ["9s", "6", "7"], ["12", "6"],
             ["9s", "9", "10", "11s", "11a", "11", "1"], ["11", "12"],
             ["9", "13", "14", "15s", "15a", "15", "16", "17", "1"]]
    logph_picture("LogPHEjector", points, paths, transcritical=True)


def process_pictures():
    pi_picture("PIOne", "dry")
    pi_picture("PIPump", "pump")
    pi_picture("PIGravity", "gravity")
    pi_picture("PIPumpDefrost", "pumpdefrost")
    pi_picture("PIGravityDefrost", "gravitydefrost")
    pi_picture("PITrans", "trans")
    ejector_pi_picture()
    # Points placed on a sketched dome (left branch: liquid, right branch: vapour), each list
    # with the processes that join them.
    one = [("1", (246, 150)), ("2", (272, 45)), ("2s", (214, 58)), ("3s", (112, 58)), ("3a", (95, 58)),
           ("3", (78, 58)), ("4", (78, 150)), ("4s", (60, 150)), ("1s", (212, 150)), ("1a", (229, 150))]
    logph_picture("LogPHOne", one, [["1", "2", "2s", "3s", "3a", "3", "4", "1s", "1a", "1"]])
    pump = [("1", (236, 150)), ("2", (270, 45)), ("2s", (214, 58)), ("3s", (112, 58)), ("3a", (95, 58)),
            ("3", (78, 58)), ("4", (84, 150)), ("5", (64, 150)), ("6", (64, 120)), ("7", (160, 150)),
            ("1s", (218, 150))]
    pump_paths = [["1", "2", "2s", "3s", "3a", "3", "4", "1s", "1"], ["5", "6", "7"]]
    logph_picture("LogPHPump", pump, pump_paths)
    defrost = pump + [("8", (250, 58)), ("9", (250, 100)), ("9s", (222, 100)), ("10", (236, 110)),
                      ("10s", (218, 116)), ("11", (140, 110)), ("11s", (90, 110)), ("12", (140, 150))]
    logph_picture("LogPHPumpDefrost", defrost, pump_paths + [["8", "9", "10", "11", "12"]])
    trans = [("1", (232, 120)), ("2", (282, 20)), ("3", (150, 20)), ("4", (150, 95)), ("5s", (114, 95)),
             ("5", (97, 95)), ("6", (222, 95)), ("7", (97, 150)), ("7s", (78, 150)), ("8s", (198, 150)),
             ("8a", (215, 150)), ("8", (232, 150)), ("9", (80, 95)), ("10", (80, 185)), ("10s", (62, 185)),
             ("11s", (198, 185)), ("11a", (215, 185)), ("11", (232, 185)), ("12", (250, 185)), ("13", (280, 150)),
             ("14", (256, 150)), ("15", (208, 120))]
    ejector_logph_picture()
    logph_picture("LogPHTrans", trans, [["1", "2", "3", "4", "5", "7", "8s", "8a", "8", "14", "1"],
                                        ["4", "6", "15", "1"], ["5", "9", "10", "11s", "11a", "11", "12", "13", "14"]],
                  transcritical=True)


def economizer_pictures():
    """The economizer cycle: part of the condenser's liquid is throttled to the intermediate
    pressure in the economizer, subcools the main liquid and is injected into the compressor
    between its two stages."""
    w, h = 300, 220
    body = poly([(153, 40), (250, 40), (250, 60)]) + poly([(250, 120), (250, 190), (200, 190)])
    body += poly([(150, 190), (28, 190), (28, 160)]) + poly([(28, 60), (28, 40), (127, 40)])
    body += poly([(225, 190), (225, 140), (185, 140), (185, 168)])
    body += poly([(165, 168), (165, 80), (140, 80), (140, 53)])
    body += compressor(140, 40, 13) + coil_box(235, 60, 30, 60, "Condenser") + coil_box(15, 60, 26, 100, "Evaporator")
    body += rect(150, 168, 50, 30, fill="#fff6e5") + text(175, 212, "Economizer", size=7)
    body += valve_symbol(95, 190) + valve_symbol(225, 160, vertical=True)
    for s, x, y in [("1", 100, 40), ("1a", 55, 40), ("1s", 28, 80), ("4s", 28, 140), ("4", 60, 203), ("2", 190, 28),
                    ("2s", 272, 70), ("3s", 272, 95), ("3a", 272, 120), ("3", 238, 203), ("3e", 125, 203),
                    ("5", 238, 150), ("5s", 205, 128), ("6", 178, 110), ("6s", 178, 88), ("7", 118, 62),
                    ("8", 155, 62)]:
        body += label(x, y, s)
    write("pi", "PIEco", w, h, body, background="white")

    body = poly([(30, 200), (290, 200)], width=1) + poly([(30, 200), (30, 10)], width=1)
    body += text(285, 214, "h", size=9, anchor="end") + text(18, 18, "log p", size=9, anchor="start")
    dome = [(40 + 190 * t, 195 - 170 * math.sin(math.pi * t) ** 0.8) for t in [i / 40 for i in range(41)]]
    body += poly(dome, stroke="#6c7a89", width=1.5)
    # Where each point lies on the three pressure levels, and where its label stands.
    xy = {"2": (270, 55), "2s": (175, 55), "3s": (95, 55), "3a": (84, 55), "3": (74, 55), "3e": (56, 55),
          "5": (74, 110), "5s": (66, 110), "6s": (204, 110), "6": (220, 110), "8": (238, 110), "7": (258, 110),
          "4": (56, 160), "4s": (48, 160), "1s": (222, 160), "1a": (238, 160), "1": (252, 160)}
    labels = {"2": (272, 40), "2s": (175, 40), "3s": (104, 40), "3a": (86, 40), "3": (68, 40), "3e": (50, 40),
              "5": (78, 124), "5s": (58, 124), "6s": (198, 96), "6": (216, 96), "8": (234, 124), "7": (262, 96),
              "4": (64, 175), "4s": (44, 175), "1s": (214, 175), "1a": (232, 175), "1": (250, 175)}
    for path in [["1", "7", "8", "2", "2s", "3s", "3a", "3", "3e", "4", "1s", "1a", "1"], ["3", "5", "6s", "6", "8"]]:
        body += poly([xy[k] for k in path], stroke=HIGHLIGHT, width=1.8)
    for k, (x, y) in xy.items():
        body += circle(x, y, 2, fill=HIGHLIGHT, stroke=HIGHLIGHT, width=1)
    for k, (x, y) in labels.items():
        body += label(x, y, k)
    write("logph", "LogPHEco", w, h, body, background="white")


# ----------------------------------------------------------------- product symbols (icons)
# A product picture: a body in the product's material with connection stubs, and the mark of its
# kind. Industrial products are steel with weld ends, commercial ones brass with solder ends.

def body_valve(size, metal, dark, stubs=True, angle=False):
    s = size
    c = s / 2
    out = ""
    if stubs:
        out += rect(s * 0.04, c - s * 0.08, s * 0.22, s * 0.16, fill=dark, stroke=dark, width=0.5)
        if angle:
            out += rect(c - s * 0.08, s * 0.74, s * 0.16, s * 0.22, fill=dark, stroke=dark, width=0.5)
        else:
            out += rect(s * 0.74, c - s * 0.08, s * 0.22, s * 0.16, fill=dark, stroke=dark, width=0.5)
    out += f'<ellipse cx="{c}" cy="{c}" rx="{s * 0.27}" ry="{s * 0.2}" fill="{metal}" stroke="{dark}" stroke-width="{s * 0.03}"/>'
    return out


MARKS = {}


def mark(kind):
    def register(f):
        MARKS[kind] = f
        return f
    return register


@mark("solenoid")
def _(s):
    c = s / 2
    return rect(c - s * 0.14, s * 0.08, s * 0.28, s * 0.26, fill=COIL, stroke="#1d3b59", width=s * 0.02, rx=s * 0.03) + \
        poly([(c - s * 0.06, s * 0.17), (c + s * 0.06, s * 0.17)], stroke="white", width=s * 0.025)


@mark("check")
def _(s):
    c = s / 2
    return poly([(c - s * 0.1, c - s * 0.1), (c + s * 0.1, c), (c - s * 0.1, c + s * 0.1)], stroke="white", width=s * 0.05)


@mark("stop")
def _(s):
    c = s / 2
    return poly([(c, c - s * 0.18), (c, s * 0.14)], stroke=INK, width=s * 0.04) + \
        f'<ellipse cx="{c}" cy="{s * 0.12}" rx="{s * 0.2}" ry="{s * 0.05}" fill="#c0392b" stroke="#7b241c" stroke-width="{s * 0.02}"/>'


@mark("regulating")
def _(s):
    c = s / 2
    return poly([(c, c - s * 0.18), (c, s * 0.16)], stroke=INK, width=s * 0.04) + \
        rect(c - s * 0.1, s * 0.06, s * 0.2, s * 0.12, fill="#2e7d32", stroke="#1b5e20", width=s * 0.02, rx=s * 0.02)


@mark("electronic")
def _(s):
    c = s / 2
    return rect(c - s * 0.11, s * 0.04, s * 0.22, s * 0.3, fill="#263238", stroke="#000", width=s * 0.02, rx=s * 0.04) + \
        circle(c, s * 0.14, s * 0.04, fill="#4caf50", stroke="#4caf50", width=0.5)


@mark("txv")
def _(s):
    c = s / 2
    return circle(c, s * 0.2, s * 0.11, fill="#b0bec5", stroke=INK, width=s * 0.02) + \
        poly([(c + s * 0.1, s * 0.2), (s * 0.9, s * 0.12), (s * 0.9, s * 0.3)], stroke=COPPER, width=s * 0.025) + \
        rect(s * 0.84, s * 0.3, s * 0.1, s * 0.14, fill=COPPER, stroke=COPPER, width=0.5, rx=s * 0.03)


@mark("float")
def _(s):
    c = s / 2
    return circle(c, c, s * 0.12, fill="#eceff1", stroke=INK, width=s * 0.02) + \
        poly([(c, c), (c - s * 0.12, c + s * 0.12)], stroke=INK, width=s * 0.02)


@mark("pressure")
def _(s):
    c = s / 2
    zig = [(c + (s * 0.06 if i % 2 else -s * 0.06), s * 0.06 + i * s * 0.04) for i in range(7)]
    return rect(c - s * 0.1, s * 0.04, s * 0.2, s * 0.3, fill="#fafafa", stroke=INK, width=s * 0.02) + \
        poly(zig, stroke=INK, width=s * 0.02)


@mark("safety")
def _(s):
    c = s / 2
    zig = [(c + (s * 0.07 if i % 2 else -s * 0.07), s * 0.04 + i * s * 0.045) for i in range(7)]
    return rect(c - s * 0.12, s * 0.02, s * 0.24, s * 0.32, fill="#ffcdd2", stroke="#b71c1c", width=s * 0.02) + \
        poly(zig, stroke="#b71c1c", width=s * 0.02)


@mark("strainer")
def _(s):
    c = s / 2
    return poly([(c - s * 0.1, c), (c + s * 0.08, c + s * 0.32)], stroke=STEEL_DARK, width=s * 0.12) + \
        poly([(c - s * 0.05, c + s * 0.05), (c + s * 0.06, c + s * 0.25)], stroke="#cfd8dc", width=s * 0.04,
             extra='stroke-dasharray="2,2"')


@mark("water")
def _(s):
    c = s / 2
    return rect(c - s * 0.09, s * 0.05, s * 0.18, s * 0.28, fill=WATER, stroke="#0d47a1", width=s * 0.02, rx=s * 0.02)


@mark("hotgas")
def _(s):
    c = s / 2
    return rect(c - s * 0.1, s * 0.05, s * 0.2, s * 0.28, fill="#ef6c00", stroke="#bf360c", width=s * 0.02, rx=s * 0.02)


@mark("constdp")
def _(s):
    c = s / 2
    return text(c, c + s * 0.07, "\u0394p", size=s * 0.2, weight="bold", fill="white")


def cylinder(s, fill, dark, band=None, glass=False):
    c = s / 2
    out = rect(s * 0.04, c - s * 0.06, s * 0.14, s * 0.12, fill=COPPER, stroke=COPPER, width=0.5)
    out += rect(s * 0.82, c - s * 0.06, s * 0.14, s * 0.12, fill=COPPER, stroke=COPPER, width=0.5)
    out += rect(s * 0.16, c - s * 0.18, s * 0.68, s * 0.36, fill=fill, stroke=dark, width=s * 0.03, rx=s * 0.12)
    if band:
        out += rect(s * 0.4, c - s * 0.18, s * 0.2, s * 0.36, fill=band, stroke=dark, width=s * 0.015)
    if glass:
        out = rect(s * 0.04, c - s * 0.06, s * 0.92, s * 0.12, fill=fill, stroke=dark, width=0.5)
        out += circle(c, c, s * 0.22, fill=fill, stroke=dark, width=s * 0.03) + circle(c, c, s * 0.13, fill="#b3e5fc", stroke=dark, width=s * 0.02)
        out += circle(c, c, s * 0.05, fill="#4caf50", stroke="#2e7d32", width=s * 0.01)
    return out


def pipe_icon(s, metal, dark, angle=None, shape="pipe"):
    c = s / 2
    if shape == "pipe":
        return rect(s * 0.06, c - s * 0.1, s * 0.88, s * 0.2, fill=metal, stroke=dark, width=s * 0.025) + \
            f'<ellipse cx="{s * 0.06}" cy="{c}" rx="{s * 0.04}" ry="{s * 0.1}" fill="{dark}"/>'
    if shape == "bend":
        a = math.radians(angle)
        r = s * 0.42
        x0, y0 = s * 0.12, s * 0.78
        ex, ey = x0 + r * math.sin(a), y0 - r * (1 - math.cos(a))
        path = f'M {x0} {y0} A {r} {r} 0 0 1 {ex:.1f} {ey:.1f}' if angle < 180 else \
            f'M {x0} {y0} A {r} {r} 0 0 1 {x0 + r} {y0 - r} A {r} {r} 0 0 1 {x0} {y0 - 2 * r}'
        if angle == 0:
            path = f'M {x0} {y0} L {x0 + 2 * r} {y0}'
        return (f'<path d="{path}" fill="none" stroke="{dark}" stroke-width="{s * 0.2}" stroke-linecap="butt"/>'
                f'<path d="{path}" fill="none" stroke="{metal}" stroke-width="{s * 0.14}" stroke-linecap="butt"/>'
                + text(s * 0.72, s * 0.95, f"{angle}\u00b0", size=s * 0.17))
    if shape == "reducer":
        return poly([(s * 0.08, c - s * 0.2), (s * 0.4, c - s * 0.2), (s * 0.6, c - s * 0.1), (s * 0.92, c - s * 0.1),
                     (s * 0.92, c + s * 0.1), (s * 0.6, c + s * 0.1), (s * 0.4, c + s * 0.2), (s * 0.08, c + s * 0.2),
                     (s * 0.08, c - s * 0.2)], stroke=dark, width=s * 0.025, fill=metal)
    if shape == "expander":
        return poly([(s * 0.08, c - s * 0.1), (s * 0.4, c - s * 0.1), (s * 0.6, c - s * 0.2), (s * 0.92, c - s * 0.2),
                     (s * 0.92, c + s * 0.2), (s * 0.6, c + s * 0.2), (s * 0.4, c + s * 0.1), (s * 0.08, c + s * 0.1),
                     (s * 0.08, c - s * 0.1)], stroke=dark, width=s * 0.025, fill=metal)
    raise ValueError(shape)


def product(kind, s, industrial=True, angle=False):
    """The picture of one kind of product at size s."""
    metal, dark = (STEEL, STEEL_DARK) if industrial else (BRASS, BRASS_DARK)
    if kind == "drier":
        return cylinder(s, "#ffd54f" if not industrial else "#b0bec5", dark, band="#1565c0")
    if kind == "burnout":
        return cylinder(s, "#ef9a9a" if not industrial else "#b0bec5", dark, band="#b71c1c")
    if kind == "sightglass":
        return cylinder(s, metal, dark, glass=True)
    if kind == "distributor":
        c = s / 2
        out = rect(s * 0.06, c - s * 0.08, s * 0.3, s * 0.16, fill=metal, stroke=dark, width=s * 0.02)
        for k in range(5):
            out += poly([(s * 0.36, c), (s * 0.9, s * 0.18 + k * s * 0.16)], stroke=COPPER, width=s * 0.035)
        return out
    if kind == "hx":
        c = s / 2
        out = rect(s * 0.2, s * 0.12, s * 0.6, s * 0.76, fill="#cfd8dc", stroke=dark, width=s * 0.03, rx=s * 0.04)
        for k in range(6):
            out += poly([(s * 0.24, s * 0.2 + k * s * 0.11), (s * 0.76, s * 0.2 + k * s * 0.11)], stroke=dark, width=s * 0.015)
        return out + "".join(circle(x, y, s * 0.05, fill=COPPER, stroke=dark, width=0.5)
                             for x, y in [(s * 0.3, s * 0.2), (s * 0.7, s * 0.2), (s * 0.3, s * 0.8), (s * 0.7, s * 0.8)])
    if kind == "ejector":
        c = s / 2
        return poly([(s * 0.06, c - s * 0.16), (s * 0.45, c - s * 0.05), (s * 0.94, c - s * 0.12), (s * 0.94, c + s * 0.12),
                     (s * 0.45, c + s * 0.05), (s * 0.06, c + s * 0.16), (s * 0.06, c - s * 0.16)],
                    stroke=dark, width=s * 0.03, fill=metal) + \
            rect(s * 0.38, c + s * 0.05, s * 0.1, s * 0.3, fill=dark, stroke=dark, width=0.5)
    if kind == "loss":
        c = s / 2
        return rect(s * 0.1, c - s * 0.12, s * 0.8, s * 0.24, fill=metal, stroke=dark, width=s * 0.02) + \
            poly([(s * 0.25, c), (s * 0.75, c)], stroke="#c0392b", width=s * 0.04) + \
            poly([(s * 0.62, c - s * 0.08), (s * 0.75, c), (s * 0.62, c + s * 0.08)], stroke="#c0392b", width=s * 0.04)
    if kind == "connection":
        c = s / 2
        return rect(s * 0.1, c - s * 0.14, s * 0.5, s * 0.28, fill=metal, stroke=dark, width=s * 0.02) + \
            rect(s * 0.6, c - s * 0.2, s * 0.1, s * 0.4, fill=dark, stroke=dark, width=0.5)
    if kind == "set":
        return product("safety", s, industrial) + f'<g transform="translate({s * 0.45},{s * 0.45}) scale(0.5)">' + \
            body_valve(s, metal, dark) + MARKS["stop"](s) + "</g>"
    out = body_valve(s, metal, dark, angle=angle)
    if kind in MARKS:
        out += MARKS[kind](s)
    return out


def product_icons():
    # Picture i is the picture the product-type list shows for ProductImageIndex result i.
    icons = [
        ("solenoid", False), ("solenoid", True), ("check", False), ("check", False), ("check", True),
        ("check", True), ("regulating", False), ("regulating", False), ("regulating", True), ("regulating", True),
        ("electronic", False), ("txv", False), ("float", False), ("txv", True), ("float", True),
        ("safety", True), ("distributor", False), ("stop", False), ("stop", True), ("drier", False),
        ("drier", True), ("burnout", False), ("burnout", True), ("strainer", False), ("strainer", True),
    ]
    for i, (kind, ind) in enumerate(icons):
        angle = i in (3, 5, 7, 9)  # check-stop and angle-way bodies
        write("products", f"product_{i:02d}", 48, 48, product(kind, 48, ind, angle=angle))
    for n, a in enumerate([0, 45, 90, 135, 180, 225, 270, 315]):  # 25-32: pipes by their direction
        pipe = rect(6, 19, 30, 10, fill=STEEL, stroke=STEEL_DARK, width=1.2) + \
            poly([(34, 14), (44, 24), (34, 34), (34, 14)], stroke=STEEL_DARK, width=1.2, fill=STEEL_DARK)
        write("products", f"product_{25 + n:02d}", 48, 48, f'<g transform="rotate({-a} 24 24)">{pipe}</g>')
    write("products", "product_33", 48, 48, pipe_icon(48, STEEL, STEEL_DARK, shape="reducer"))
    write("products", "product_34", 48, 48, pipe_icon(48, STEEL, STEEL_DARK, shape="expander"))
    write("products", "product_35", 48, 48, pipe_icon(48, STEEL, STEEL_DARK, angle=45, shape="bend"))
    write("products", "product_36", 48, 48, pipe_icon(48, STEEL, STEEL_DARK, angle=90, shape="bend"))
    write("products", "product_37", 48, 48, product("sightglass", 48, False))
    write("products", "product_38", 48, 48, product("electronic", 48, True) + text(24, 46, "HP", size=9, weight="bold"))
    write("products", "product_39", 48, 48, product("electronic", 48, True))
    write("products", "product_40", 48, 48, product("pressure", 48, True))
    write("products", "product_41", 48, 48, product("pressure", 48, True) + text(40, 46, "C", size=9, weight="bold"))
    write("products", "product_42", 48, 48, product("pressure", 48, True) + text(40, 46, "\u0394", size=9, weight="bold"))
    write("products", "product_43", 48, 48, product("constdp", 48, True))


def status_icons():
    # The grids' icon list: 0 chosen, 1 warning, 2 error, 3 information, 4 close mark.
    write("icons", "icon_00", 16, 16, circle(8, 8, 7, fill="#2e7d32", stroke="#1b5e20", width=1) +
          poly([(4.5, 8), (7, 10.5), (11.5, 5.5)], stroke="white", width=2))
    write("icons", "icon_01", 16, 16, poly([(8, 1.5), (15, 14.5), (1, 14.5), (8, 1.5)], stroke="#a06800", width=1, fill="#ffc107") +
          text(8, 13.5, "!", size=10, weight="bold"))
    write("icons", "icon_02", 16, 16, circle(8, 8, 7, fill="#d32f2f", stroke="#8e0000", width=1) +
          poly([(5, 5), (11, 11)], stroke="white", width=2) + poly([(11, 5), (5, 11)], stroke="white", width=2))
    write("icons", "icon_03", 16, 16, circle(8, 8, 7, fill="#1976d2", stroke="#0d47a1", width=1) +
          text(8, 12.5, "i", size=10, weight="bold", fill="white"))
    write("icons", "icon_04", 16, 16, poly([(4, 4), (12, 12)], stroke=INK, width=2) + poly([(12, 4), (4, 12)], stroke=INK, width=2))


# ---------------------------------------------------------------- line ends (64 x 64)

def line_ends():
    def end(n, draw, caption):
        write("lineends", f"lineend_{n:02d}", 64, 64, draw + text(32, 61, caption, size=8), background="white")

    end(0, compressor(32, 26, 16) + poly([(48, 26), (62, 26)], width=3), "out")
    end(1, compressor(32, 26, 16) + poly([(2, 26), (16, 26)], width=3), "in")
    end(2, coil_box(10, 8, 30, 40) + poly([(40, 28), (62, 28)], width=3), "out")
    end(3, coil_box(24, 8, 30, 40) + poly([(2, 28), (24, 28)], width=3), "in")
    end(4, coil_box(10, 8, 30, 40) + poly([(25, 48), (25, 52), (62, 52)], width=3), "liquid out")
    end(5, coil_box(24, 8, 30, 40) + poly([(2, 14), (24, 14)], width=3), "gas in")
    end(6, vessel(4, 14, 40, 22) + poly([(44, 25), (62, 25)], width=3), "out")
    end(7, vessel(20, 14, 40, 22) + poly([(2, 25), (20, 25)], width=3), "in")
    end(8, pump(24, 26, 13) + poly([(37, 26), (62, 26)], width=3), "out")
    end(9, rect(30, 6, 20, 44, fill="#f3f3f3", rx=8) + poly([(2, 28), (30, 28)], width=3), "in")
    end(10, rect(14, 6, 20, 44, fill="#f3f3f3", rx=8) + poly([(34, 28), (62, 28)], width=3), "out")
    end(11, poly([(2, 28), (50, 28)], width=3) + poly([(40, 20), (52, 28), (40, 36)], width=2), "to line")
    end(12, poly([(12, 28), (62, 28)], width=3) + poly([(2, 20), (14, 28), (2, 36)], width=2), "from line")
    end(13, rect(8, 10, 34, 36, fill="#fff6e5") + text(25, 32, "IHX", size=9) + poly([(42, 28), (62, 28)], width=3), "out")


# ------------------------------------------------------- category buttons (55 x 55, two kinds)

CATEGORIES = [
    ("ControlValve", "regulating"), ("SolenoidValve", "solenoid"), ("CheckValve", "check"), ("StopValve", "stop"),
    ("QVZ", "station"), ("WaterValve", "water"), ("SafetyValve", "safety"), ("ExpansionElectronic", "electronic"),
    ("ExpansionThermostatic", "txv"), ("ExpansionManual", "regulating"), ("ExpansionFloat", "float"),
    ("FilterStrainer", "strainer"), ("FilterDrier", "drier"), ("BurnOutFilter", "burnout"), ("SightGlass", "sightglass"),
    ("Piping", "pipe"), ("InternalHX", "hx"), ("TCHighPressure", "electronic"), ("TCGasBypass", "hotgas"),
    ("TCEjector", "ejector"),
]


def station_symbol(s, metal, dark):
    out = rect(s * 0.06, s * 0.38, s * 0.88, s * 0.3, fill=metal, stroke=dark, width=s * 0.03, rx=s * 0.04)
    for k in range(3):
        out += rect(s * (0.14 + k * 0.26), s * 0.14, s * 0.2, s * 0.24, fill=COIL if k == 1 else "#c0392b", stroke=dark,
                    width=s * 0.02, rx=s * 0.02)
    return out


def category_buttons():
    for name, kind in CATEGORIES:
        for suffix, ind in (("ind", True), ("com", False)):
            metal, dark = (STEEL, STEEL_DARK) if ind else (BRASS, BRASS_DARK)
            if kind == "station":
                draw = station_symbol(55, metal, dark)
            elif kind == "pipe":
                draw = pipe_icon(55, metal if ind else COPPER, dark, shape="pipe")
            else:
                draw = product(kind, 55, ind)
            frame = rect(1, 1, 53, 53, fill="#f4f6f8" if ind else "#fdf8ec", stroke="#b0b8c0", width=1, rx=6)
            write("categories", f"{name}_{suffix}", 55, 55, frame + draw)


# ------------------------------------------------- compressors and condensing units

def compressor_body(x, y, w, h, kind, variable=False):
    if kind == "X":  # the type is not offered at this speed: an empty place
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{w * 0.45}" fill="none" stroke="#b0b8c0" ' \
            f'stroke-width="1" stroke-dasharray="3,2"/>'
    if kind == "S":  # scroll: upright can
        body = rect(x, y, w, h, fill="#37474f", stroke="#102027", width=1.2, rx=w * 0.45) + \
            f'<path d="M {x + w / 2} {y + h / 2} m -4 0 a 4 4 0 1 1 8 0 a 6 6 0 1 1 -12 0" fill="none" stroke="#b0bec5" stroke-width="1.2"/>'
    else:  # R, reciprocating: block with head
        body = rect(x, y + h * 0.3, w, h * 0.7, fill="#546e7a", stroke="#102027", width=1.2, rx=3) + \
            rect(x + w * 0.15, y, w * 0.7, h * 0.32, fill="#78909c", stroke="#102027", width=1.2, rx=2)
    if variable:  # a drive box on the body
        body += rect(x + w * 0.1, y + h * 0.72, w * 0.8, h * 0.22, fill="#ffb300", stroke="#102027", width=1) + \
            text(x + w / 2, y + h * 0.89, "VS", size=6, weight="bold")
    return body


# The code names what the filter allows: fixed speed (reciprocating, scroll) | variable speed
# (reciprocating, scroll); X where that type is not allowed at that speed.
COMBINATIONS = ["RS_RS", "RS_RX", "RS_XS", "RS_XX", "RX_RS", "RX_RX", "RX_XS", "RX_XX", "XS_RS", "XS_RX",
                "XS_XS", "XS_XX", "XX_RS", "XX_RX", "XX_XS"]


def compressor_pictures():
    frame = rect(1, 1, 118, 53, fill="#f4f6f8", stroke="#b0b8c0", width=1, rx=6)
    # The right of each frame stays blank: the program writes "Comp." or "Units" there in the
    # user's language.
    write("cc", "Compressors", 120, 55, frame + compressor_body(12, 8, 26, 40, "S") + compressor_body(46, 8, 30, 40, "R"))
    unit = rect(8, 8, 70, 40, fill="#eceff1", stroke=INK, width=1.2, rx=3) + circle(56, 28, 15, fill="#cfd8dc", stroke=INK)
    unit += poly([(46, 28), (66, 28)], width=1) + poly([(56, 18), (56, 38)], width=1) + compressor_body(14, 18, 18, 26, "S")
    write("cc", "CondensingUnits", 120, 55, frame + unit)
    write("cutypes", "CondensingUnit", 128, 96, rect(10, 14, 108, 66, fill="#eceff1", stroke=INK, width=1.5, rx=4)
          + circle(84, 47, 25, fill="#cfd8dc", stroke=INK) + poly([(64, 47), (104, 47)], width=1.5)
          + poly([(84, 27), (84, 67)], width=1.5) + compressor_body(20, 30, 26, 40, "S"), background="white", fmt="jpg")
    for combo in COMBINATIONS:
        body = ""
        for g, group in enumerate(combo.split("_")):
            for k, kind in enumerate(group):
                body += compressor_body(8 + g * 62 + k * 27, 14, 22, 36, kind, variable=g == 1)
        body += poly([(64, 8), (64, 56)], stroke="#b0b8c0", width=1) + text(64, 62, combo.replace("_", " | "), size=7)
        write("combinations", combo, 128, 64, body, background="white")


# ---------------------------------------------------------------- family pictures (128 x 128)

def family_kind(name):
    n = name.lower()
    rules = [("tube", "pipe"), ("pipe", "pipe"), ("bend", "bend"), ("reducer", "reducer"), ("weld", "connection"),
             ("solder", "connection"), ("txv", "txv"), ("solenoid", "solenoid"), ("check", "check"),
             ("stop valve", "stop"), ("strainer", "strainer"), ("filter drier", "drier"), ("burn-out", "burnout"),
             ("sight glass", "sightglass"), ("distributor", "distributor"), ("safety valve set", "set"),
             ("safety", "safety"), ("changeover", "stop"), ("loss", "loss"), ("water", "water"), ("heat exchanger", "hx"),
             ("ejector", "ejector"), ("electronic", "electronic"), ("high-pressure", "electronic"),
             ("hot gas", "hotgas"), ("float", "float"), ("constant dp", "constdp"), ("regulator", "pressure"),
             ("regulating", "regulating")]
    for key, kind in rules:
        if key in n:
            return kind
    raise ValueError("no picture kind for family " + name)


def family_picture(name):
    n = name.lower()
    industrial = not any(k in n for k in ("brass", "solid core", "copper", "solder", "brazed")) or "steel" in n
    if name in ("Burn-out filters", "Distributors brass", "Electronic valves", "TXV brass", "Sight glasses brass"):
        industrial = False
    kind = family_kind(name)
    s = 112
    if kind in ("pipe", "bend", "reducer"):
        metal, dark = (COPPER, "#8d4f22") if "copper" in n else ((STEEL, STEEL_DARK) if "stainless" not in n else ("#cfd8dc", STEEL_DARK))
        draw = pipe_icon(s, metal, dark, angle=90, shape=kind)
    else:
        draw = product(kind, s, industrial, angle="angle" in n)
    # The strip under the drawing stays blank: the screen writes the family's name there in the
    # user's language (a name drawn here would stay English on every screen).
    return f'<g transform="translate(8,4)">{draw}</g>'


def file_name(name):
    return "".join(ch if ch.isalnum() else "_" for ch in name).strip("_")


# Families that show another family's picture: the pipe series of the valve-station and cold-room
# lines, the ANSI reducers (drawn as the EN ones of their metal) and the cold room's distributor.
SHARED_FAMILY_PICTURES = {
    "DIN-EN": "Steel pipes EN",
    "DIN-EN SS": "Stainless pipes EN",
    "ANSI": "Steel pipes EN",
    "Steel reducers ANSI": "Steel reducers EN",
    "Copper reducers ANSI": "Copper reducers EN",
    "Distributor": "Distributors brass",
    "ANSI sch 80": "Steel pipes EN",
    "ANSI sch 160": "Steel pipes EN",
    "DIN-EN HP": "Steel pipes EN",
    "DIN-EN SS HP": "Stainless pipes EN",
    "Steel bends ANSI sch 80": "Steel bends EN",
    "Steel bends ANSI sch 160": "Steel bends EN",
    "Steel bends EN HP": "Steel bends EN",
    "Steel reducers ANSI sch 80": "Steel reducers EN",
    "Steel reducers ANSI sch 160": "Steel reducers EN",
    "Steel reducers EN HP": "Steel reducers EN",
    "Stainless reducers EN HP": "Stainless reducers EN",
    "Copper-iron tubes HP": "Copper tubes EN",
    "Copper-iron bends HP": "Copper bends EN",
    "Copper-iron reducers HP": "Copper reducers EN",
}


def family_pictures(families):
    for name in families:
        if name not in SHARED_FAMILY_PICTURES:
            write("families", file_name(name), 128, 128, family_picture(name), background="white", fmt="jpg")


# ------------------------------------------------------------- valve-station houses and modules

# The valve-station diagram is composed from these drawings at run time: the house drawing is the
# base, and each position's module drawing is drawn onto it at (column + DX, seat row - YCoord),
# where the column is 27, 95 or 163 (positions 1-2, 3-4, 5-6), the seat row 38 for the upper
# (odd) positions and 95 for the lower (even) ones, and YCoord and DX belong to the drawing's
# kind. The drawings are numbered as the kinds are (0 no drawing, 1 and 2 the houses of four and
# six positions, 3 onwards the module drawings); the houses come with and without the start and
# end arrows. Every drawing is drawn to those coordinates: YCoord is the row of the module's seat,
# DX places the drawing on the column's centre line (column + 24).
STATION_W, STATION_H = 228, 133
STATION_TOP, STATION_BOTTOM = 38, 95
STATION_COLUMNS = (27, 95, 163)
STATION_AXIS = 67  # the pipe's centre line: the row the evaporator parts meet
STATION_SEAT_W = 48
# kind, name, YCoord, DX, width, height (None: a house)
STATION_KINDS = [
    ("None", 7, 8, 34, 14), ("House4", None, None, None, None), ("House6", None, None, None, None),
    ("A", 28, -1, 50, 34), ("BTop", 1, 8, 34, 8), ("BBottom", 1, 8, 34, 8), ("C", 13, -4, 56, 40),
    ("E1", 29, -1, 50, 35), ("E2", 34, -1, 50, 40), ("F", 10, -1, 50, 48), ("M", 28, -1, 50, 34),
    ("N", 13, -4, 56, 45), ("O", 9, 8, 34, 37), ("RTop", 32, -1, 50, 38), ("RBottom", 15, -1, 50, 50),
    ("STop", 32, -1, 50, 38), ("SBottom", 9, -1, 50, 44), ("WTop", 9, 8, 34, 15), ("WBottom", 2, 8, 34, 22),
    ("P", 9, -1, 50, 15), ("D1", 14, -1, 50, 50), ("D2", 14, -1, 50, 50),
]
TOP_KINDS = {"A": "A", "B": "BTop", "E1": "E1", "E2": "E2", "R": "RTop", "S": "STop", "W": "WTop", "M": "M", "P": "P"}
BOTTOM_KINDS = {"B": "BBottom", "C": "C", "F": "F", "N": "N", "O": "O", "R": "RBottom", "S": "SBottom",
                "W": "WBottom", "D1": "D1", "D2": "D2"}
FLOW = "#2e7d32"


def station_file(index, plain=False):
    name = STATION_KINDS[index][0]
    return f"qvz_{index:02d}_{name}{'_plain' if plain else ''}"


def station_kind(name):
    return next(i for i, k in enumerate(STATION_KINDS) if k[0] == name)


def module_drawing(name, w, h, s):
    """The drawing of one module kind, w x h, its seat on row s: an upper module stands on the
    seat (its flange reaching 4 px into the house), a lower one hangs from it."""
    c = w / 2
    top = name in ("A", "BTop", "E1", "E2", "M", "RTop", "STop", "WTop", "P")
    flange = (rect(1, s - 2, w - 2, 6, fill=STEEL_DARK, stroke=INK, width=1) if top
              else rect(1, s - 4, w - 2, 6, fill=STEEL_DARK, stroke=INK, width=1))
    if name == "None":  # a plug closing an unused seat
        return rect(4, s - 4, w - 8, 8, fill="#cfd8dc", stroke=STEEL_DARK, width=1, rx=2) + \
            poly([(c - 5, s), (c + 5, s)], stroke=STEEL_DARK, width=1.5)
    if name in ("BTop", "BBottom"):  # blind cover
        return rect(1, 0, w - 2, h - 1, fill=STEEL_DARK, stroke=INK, width=1, rx=1) + \
            circle(6, h / 2, 1.6, fill="#cfd8dc", stroke="#cfd8dc") + circle(w - 6, h / 2, 1.6, fill="#cfd8dc", stroke="#cfd8dc")
    if name in ("A", "M"):  # electronic actuator, motor valve
        fill = "#263238" if name == "A" else "#3949ab"
        body = flange + rect(c - 6, 20, 12, s - 20, fill=STEEL, stroke=STEEL_DARK, width=1)
        body += rect(7, 2, w - 14, 19, fill=fill, stroke="#000", width=1, rx=3)
        body += text(c, 16, "A" if name == "A" else "M", size=10, weight="bold", fill="white")
        return body + poly([(w - 7, 8), (w - 2, 8), (w - 2, 1)], stroke=INK, width=1.2)
    if name in ("E1", "E2"):  # solenoid coil (E2 with a manual opener on top)
        coil_top = 4 if name == "E1" else 9
        body = flange + rect(c - 5, s - 8, 10, 8, fill=STEEL, stroke=STEEL_DARK, width=1)
        body += rect(9, coil_top, w - 18, s - 8 - coil_top, fill=COIL, stroke="#1d3b59", width=1, rx=2)
        body += poly([(c - 7, coil_top + 7), (c + 7, coil_top + 7)], stroke="white", width=1.5)
        if name == "E2":
            body += rect(c - 3, 1, 6, 8, fill="#c0392b", stroke="#7b241c", width=1)
        return body
    if name in ("RTop", "STop"):  # regulating valve (hand wheel) or stop valve (seal cap), upper seat
        body = flange + rect(c - 8, 13, 16, s - 13, fill=STEEL, stroke=STEEL_DARK, width=1)
        if name == "RTop":
            body += poly([(c, 13), (c, 5)], width=2.5) + rect(8, 1, w - 16, 5, fill="#2e7d32", stroke="#1b5e20", width=1, rx=2)
        else:
            body += rect(c - 7, 2, 14, 12, fill=STEEL_DARK, stroke=INK, width=1, rx=3) + \
                rect(c - 7, 8, 14, 3, fill="#c0392b", stroke="#c0392b", width=0.5)
        return body
    if name == "WTop":  # weld connection, upwards
        return rect(1, s - 2, w - 2, 6, fill=STEEL_DARK, stroke=INK, width=1) + \
            rect(c - 6, 0, 12, s - 1, fill=STEEL, stroke=STEEL_DARK, width=1)
    if name == "P":  # pilot valve on the main valve
        return flange + rect(c - 10, 1, 20, s - 2, fill="#ef6c00", stroke="#bf360c", width=1, rx=2) + \
            poly([(c + 10, 4), (w - 3, 4), (w - 3, s - 2)], stroke=INK, width=1)
    if name in ("C", "N"):  # check valve (N: stop-check, with a spindle)
        cap_end = 38 if name == "C" else 31
        body = flange + rect(c - 13, s + 2, 26, cap_end - s - 2, fill=STEEL, stroke=STEEL_DARK, width=1, rx=6)
        body += poly([(c - 5, s + 8), (c + 5, s + 14), (c - 5, s + 20)], stroke=INK, width=1.5)
        if name == "N":
            body += poly([(c, cap_end), (c, h - 5)], width=2.5) + \
                rect(c - 11, h - 5, 22, 4, fill="#c0392b", stroke="#7b241c", width=1, rx=2)
        return body
    if name == "F":  # filter cover with insert and drain plug
        body = flange + rect(c - 15, s + 2, 30, h - s - 7, fill=STEEL, stroke=STEEL_DARK, width=1, rx=5)
        for y in range(s + 8, h - 8, 5):
            body += poly([(c - 9, y), (c + 9, y)], stroke="#cfd8dc", width=1.2)
        return body + rect(c - 3, h - 5, 6, 4, fill=STEEL_DARK, stroke=INK, width=1)
    if name == "O":  # manual opening spindle with a T handle
        return flange + poly([(c, s + 2), (c, h - 6)], width=3) + \
            rect(c - 10, h - 6, 20, 4, fill="#c0392b", stroke="#7b241c", width=1, rx=2)
    if name in ("RBottom", "SBottom"):  # regulating or stop valve on a lower seat, spindle down
        end = 34 if name == "RBottom" else 30
        body = flange + rect(c - 8, s + 2, 16, end - s - 2, fill=STEEL, stroke=STEEL_DARK, width=1)
        if name == "RBottom":
            body += poly([(c, end), (c, h - 6)], width=2.5) + rect(8, h - 6, w - 16, 5, fill="#2e7d32", stroke="#1b5e20",
                                                                   width=1, rx=2)
        else:
            body += rect(c - 7, end, 14, h - end - 2, fill=STEEL_DARK, stroke=INK, width=1, rx=3) + \
                rect(c - 7, end + 4, 14, 3, fill="#c0392b", stroke="#c0392b", width=0.5)
        return body
    if name == "WBottom":  # weld connection, downwards
        return rect(1, s - 2, w - 2, 6, fill=STEEL_DARK, stroke=INK, width=1) + \
            rect(c - 6, s + 3, 12, h - s - 3, fill=STEEL, stroke=STEEL_DARK, width=1)
    if name in ("D1", "D2"):  # float chamber with its ball (D2 for CO2: the heavier, darker shell)
        wall, fill = (1.5, "#eceff1") if name == "D1" else (3.5, "#cfd8dc")
        body = flange + rect(6, s + 2, w - 12, h - s - 4, fill=fill, stroke=STEEL_DARK, width=wall, rx=8)
        body += circle(c, (s + h) / 2 + 2, 9, fill="white", stroke=INK, width=1.2)
        return body + poly([(c, (s + h) / 2 + 2), (c - 12, s + 5)], width=1.2)
    raise ValueError(name)


def house_drawing(ports, arrows):
    """A cast house of 4 or 6 positions on the 228 x 133 base, with the pipe through it; the
    start and end arrows show the flow."""
    end = STATION_COLUMNS[ports // 2 - 1] + STATION_SEAT_W + 4
    body = poly([(0, STATION_AXIS), (24, STATION_AXIS)], width=2.5) + poly([(end - 1, STATION_AXIS), (STATION_W, STATION_AXIS)], width=2.5)
    body += rect(23, STATION_TOP, end - 23, STATION_BOTTOM - STATION_TOP, fill=STEEL, stroke=STEEL_DARK, width=1.5, rx=5)
    for k, x in enumerate(STATION_COLUMNS[:ports // 2]):
        body += rect(x, STATION_TOP, STATION_SEAT_W, 3, fill="#d7dde2", stroke="none", width=0)
        body += rect(x, STATION_BOTTOM - 3, STATION_SEAT_W, 3, fill="#d7dde2", stroke="none", width=0)
        if arrows:  # the plain house is also drawn mirrored: no figures on it
            body += text(x + 24, STATION_TOP + 16, str(2 * k + 1), size=8, fill="white") + \
                text(x + 24, STATION_BOTTOM - 8, str(2 * k + 2), size=8, fill="white")
    if arrows:
        for x in (14, STATION_W - 2):
            body += poly([(x - 8, STATION_AXIS - 5), (x, STATION_AXIS), (x - 8, STATION_AXIS + 5)], stroke=FLOW, width=2.5)
    return body


def station_pictures():
    for index, (name, ycoord, dx, w, h) in enumerate(STATION_KINDS):
        if ycoord is None:
            for arrows in (True, False):
                write("stations", station_file(index, not arrows), STATION_W, STATION_H,
                      house_drawing(4 if name == "House4" else 6, arrows))
        else:
            write("stations", station_file(index), w, h, module_drawing(name, w, h, ycoord))


def catalogue_rows(table):
    with open(os.path.join(ROOT, "..", "PerformanceDB", table), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def station_diagram(type_code, arrows=True):
    """The diagram of a valve station as the program composes it from the drawings above: the
    house of the type code (4 or 6 positions), and the drawing of each position's module."""
    # A house or connection size of three digits moves the later parts one character on.
    parts = re.match(r"(.{3}-|.{4})(\d{3}|\d{2})-(.)-(\d{3}|\d{2})([A-Z])", type_code, re.IGNORECASE)
    size = int(parts.group(2))
    modules_count = 4 if size == 65 else int(parts.group(3))
    house_name = parts.group(1).rstrip("-") + (" SS " if parts.group(5).upper() == "K" else " ") + str(size)
    first_module = parts.end()
    house = next(r for r in catalogue_rows("QVZHouses.csv")
                 if r["HouseName"] == house_name and int(r["NumPorts"]) == modules_count)
    ports = int(house["NumPorts"])
    body = house_drawing(4 if ports == 4 else 6, arrows)
    modules = catalogue_rows("QVZModules.csv")
    for port in range(1, ports + 1):
        code = type_code[first_module + 2 * (port - 1):first_module + 2 * port]
        module = next((m for m in modules if m["ModuleCode"] == code), None)
        if module is None:
            continue
        x0 = STATION_COLUMNS[(port - 1) // 2]
        name = (TOP_KINDS if port % 2 else BOTTOM_KINDS).get(module["DiagramTop" if port % 2 else "DiagramBottom"].upper(), "None")
        _, ycoord, dx, w, h = STATION_KINDS[station_kind(name)]
        seat = STATION_TOP if port % 2 else STATION_BOTTOM
        body += f'<g transform="translate({x0 + dx},{seat - ycoord})">{module_drawing(name, w, h, ycoord)}</g>'
    return body


def predefined_station_diagrams():
    for row in catalogue_rows("QVZPredefined.csv"):
        write("stations/predefined", row["TypeCode"], STATION_W, STATION_H, station_diagram(row["TypeCode"]),
              background="white")


# ------------------------------------------------------ industrial evaporator application

# The overview of an industrial evaporator is composed at run time: the four line parts (wet
# return, drain, liquid feed, hot gas) are drawn at x 206 and y 6, 148, 289, 432, and the
# evaporator picture over all of them. Its four lines leave the evaporator on rows 77, 219, 360
# and 531, which are the rows of each part's line (71 in a part, 99 in the hot-gas part whose
# valve station sits 28 px lower). Where a part is a valve station, the station's diagram (without
# arrows) is drawn under the part first: liquid feed mirrored at (235, 4), wet return at (203, 4),
# hot gas mirrored at (42, 32), drain at (42, 4). Its pipe runs on the diagram's row 67, so the
# part draws its line only up to the diagram's edges and stays transparent over the station.
EVAP_ROWS = {"wr": 77, "dd": 219, "lf": 360, "hg": 531}
EVAP_PART_TOP = {"wr": 6, "dd": 148, "lf": 289, "hg": 432}
# The hot-gas part is as high as its station reaches (32 + 133), so that no module is cut off.
EVAP_PART_W, EVAP_PART_H, EVAP_HG_H = 440, 138, 165
EVAP_W, EVAP_H = 206 + EVAP_PART_W, 432 + EVAP_HG_H
EVAP_STATION = {"lf": (235, 4, True), "wr": (203, 4, False), "hg": (42, 32, True), "dd": (42, 4, False)}
EVAP_PARTS = {"lf": ["qvz", "ind", "ind_dd_qvz"], "wr": ["qvz", "ind"], "hg": ["qvz", "ind_large", "ind_small", "ind_large_icm"],
              "dd": ["qvz", "ind", "ind_lf_qvz"]}
# The valve stations of the wizard's preview, one per line.
EVAP_PREVIEW_CODES = {"lf": "QVZ-20-6-20DSXFXEXOXRANX62XX", "wr": "QVZ-65-3-65DSXXBIXSXXXXX2JXX",
                      "hg": "QVZ-50-4-40DSXF5MASXXXXX2LXX", "dd": "QVZ-15-4-20DSYFYEXD1XXXX24AX"}


def application_body(kind):
    names = {"wr": "Wet return", "dd": "Defrost drain", "lf": "Liquid feed", "hg": "Hot gas"}
    body = coil_box(30, 150, 100, 300, "Evaporator")
    if kind == "nopipe":
        for y in (200, 300, 400):
            body += circle(80, y, 14, fill="white") + poly([(66, y), (94, y)], width=1) + poly([(80, y - 14), (80, y + 14)], width=1)
    for part, row in EVAP_ROWS.items():
        if 150 <= row <= 450:
            points = [(130, row), (210, row)]
        else:
            points = [(110, 450 if row > 450 else 150), (110, row), (210, row)]
        if kind == "pipe" and part in ("lf", "hg"):
            # A pipe coil is fed from below through a riser beside the coil.
            start = 430 if part == "lf" else 440
            points = [(130, start), (165, start), (165, row), (210, row)]
        body += poly(points, width=2.5) + text(198, row - 5, names[part], size=8, anchor="end")
    return body


def part_body(part, t):
    row = EVAP_ROWS[part] - EVAP_PART_TOP[part]
    if t == "qvz":
        # The line up to the station's diagram on either side; the diagram carries it on.
        x = EVAP_STATION[part][0]
        body = poly([(0, row), (x, row)], width=2.5)
        if x + STATION_W < EVAP_PART_W:
            body += poly([(x + STATION_W, row), (EVAP_PART_W, row)], width=2.5)
        return body
    valves = 2 if t.endswith("small") else 3 if "icm" not in t else 4
    body = poly([(0, row), (EVAP_PART_W, row)], width=2.5)
    # Individual valves beside the other line's station ("ind_dd_qvz", "ind_lf_qvz") look as any
    # individual valves: they only share no stop valve with that line.
    for k in range(valves):
        body += valve_symbol(60 + k * 90, row, size=9 if "large" in t else 7)
    return body


def evaporator_application_pictures():
    for kind in ("nopipe", "pipe"):
        write("evaporator", f"application_{kind}", EVAP_W, EVAP_H, application_body(kind))
    for part, types in EVAP_PARTS.items():
        for t in types:
            write("evaporator", f"{part}_{t}", EVAP_PART_W, EVAP_HG_H if part == "hg" else EVAP_PART_H, part_body(part, t))


def composed_evaporator(kind, types, codes):
    """The overview as the program composes it, for review: parts, the stations under the qvz
    parts, and the evaporator picture over all."""
    body = ""
    for part in ("wr", "dd", "lf", "hg"):
        inner = ""
        if types[part] == "qvz":
            x, y, mirrored = EVAP_STATION[part]
            place = f"translate({x + STATION_W},{y}) scale(-1,1)" if mirrored else f"translate({x},{y})"
            inner += f'<g transform="{place}">{station_diagram(codes[part], arrows=False)}</g>'
        inner += part_body(part, types[part])
        # (Qt's SVG renderer knows no nested svg or clipping: everything is drawn inside the
        # part, but for the mirrored liquid-feed station, which the overview's edge cuts off.)
        body += f'<g transform="translate(206,{EVAP_PART_TOP[part]})">{inner}</g>'
    return body + application_body(kind)


def evaporator_wizard_pictures():
    # Review copies of the composed overview: every line a valve station (the wizard's preview
    # codes), and every line individual valves with a pipe coil.
    write("evaporator", "composed_qvz", EVAP_W, EVAP_H,
          composed_evaporator("nopipe", {p: "qvz" for p in EVAP_ROWS}, EVAP_PREVIEW_CODES), background="white")
    write("evaporator", "composed_ind", EVAP_W, EVAP_H,
          composed_evaporator("pipe", {"lf": "ind", "wr": "ind", "hg": "ind_large", "dd": "ind"}, EVAP_PREVIEW_CODES),
          background="white")
    # System-type picture 0: flooded evaporator, pump circulation, hot-gas defrost, with the
    # evaporator's four lines, each through its valve station.
    body = compressor(215, 40, 13) + coil_box(255, 60, 30, 60) + text(251, 100, "Condenser", size=7, anchor="end")
    body += vessel(120, 95, 80, 30, "Separator") + coil_box(20, 40, 40, 130, "Evaporator")
    body += poly([(228, 40), (270, 40), (270, 60)]) + poly([(270, 120), (270, 140), (215, 140), (215, 110), (200, 110)])
    body += poly([(185, 95), (185, 40), (202, 40)])
    lines = [("Wet return", [(60, 55), (100, 55), (100, 100), (120, 100)], (80, 55)),
             ("Liquid feed", [(150, 172), (150, 195), (40, 195), (40, 170)], (95, 195)),
             ("Hot gas", [(240, 40), (240, 15), (10, 15), (10, 60), (20, 60)], (140, 15)),
             ("Drain", [(60, 160), (106, 160), (106, 118), (120, 118)], (80, 160))]
    for caption, points, (x, y) in lines:
        body += poly(points) + rect(x - 9, y - 6, 18, 12, fill=STEEL, stroke=STEEL_DARK, width=1.2, rx=2)
        # The names of the lines leaving the evaporator's side start beside it: centred over their
        # valve a longer name ("Nasssaugleitung") runs into the evaporator.
        if points[0][0] == 60:
            body += text(64, y - 9, caption, size=7, anchor="start")
        else:
            body += text(x, y - 9, caption, size=7)
    body += poly([(150, 125), (150, 158)]) + pump(150, 165)
    body += text(296, 214, "Pump circulation, hot-gas defrost", size=8, anchor="end")
    write("evaporator", "systemtype_0", 300, 220, body, background="white")
    # The arrangement of the wizard's pipe step: the valve station stands above the evaporator at
    # the height the user enters, from the top of the evaporator to the station's pipe.
    body = coil_box(40, 170, 150, 70, "Evaporator")
    body += rect(60, 40, 110, 40, fill=STEEL, stroke=STEEL_DARK, width=1.5, rx=5) + text(115, 65, "Valve station", size=9)
    body += poly([(80, 80), (80, 170)]) + poly([(150, 80), (150, 170)])
    body += poly([(230, 60), (230, 170)], stroke=HIGHLIGHT, width=1.5)
    for y, d in ((60, 1), (170, -1)):
        body += poly([(224, y + 8 * d), (230, y), (236, y + 8 * d)], stroke=HIGHLIGHT, width=1.5)
    body += poly([(170, 60), (236, 60)], stroke=HIGHLIGHT, width=0.8) + poly([(190, 170), (236, 170)], stroke=HIGHLIGHT, width=0.8)
    body += text(240, 120, "H", size=12, anchor="start", weight="bold", fill=HIGHLIGHT)
    write("evaporator", "arrangement", 280, 260, body, background="white")


# ------------------------------------------------------------------- commercial cold room

def cold_room_picture():
    """A walk-in cold room seen from the front corner: insulated panels, a door, the evaporator
    under the ceiling and the condensing unit outside, joined by the liquid and suction lines."""
    panel, edge = "#e3edf5", "#5c7a93"
    # Front face, side face and roof of the room (a simple oblique view).
    body = f'<polygon points="30,70 190,70 190,200 30,200" fill="{panel}" stroke="{edge}" stroke-width="2"/>'
    body += f'<polygon points="190,70 250,40 250,170 190,200" fill="#cddbe7" stroke="{edge}" stroke-width="2"/>'
    body += f'<polygon points="30,70 90,40 250,40 190,70" fill="#f1f6fa" stroke="{edge}" stroke-width="2"/>'
    # Panel joints.
    for x in (70, 110, 150):
        body += poly([(x, 70), (x, 200)], stroke="#a9bccc", width=1)
    # The door with its handle and strip curtain.
    body += rect(80, 105, 52, 95, fill="#d5e2ec", stroke=edge, width=2, rx=2)
    body += rect(122, 148, 5, 16, fill=edge, stroke=edge, width=1, rx=1)
    # The evaporator under the ceiling, seen through the side wall, with its fan.
    body += rect(200, 74, 40, 22, fill="#eef4fa", stroke=COIL, width=1.5, rx=2)
    body += circle(220, 85, 7, fill="white", stroke=COIL, width=1.2)
    body += text(220, 110, "Evaporator", size=7)
    # The condensing unit on the roof: casing, fan and compressor.
    body += rect(128, 8, 70, 38, fill="#eceff1", stroke=INK, width=1.5, rx=3)
    body += circle(178, 27, 13, fill="#cfd8dc", stroke=INK, width=1.2)
    body += poly([(168, 27), (188, 27)], width=1) + poly([(178, 17), (178, 37)], width=1)
    body += compressor(145, 27, 9)
    # Liquid and suction lines from the unit down to the evaporator.
    body += poly([(198, 20), (262, 20), (262, 80), (240, 80)], stroke=HIGHLIGHT, width=2)
    body += poly([(198, 36), (256, 36), (256, 90), (240, 90)], stroke=COIL, width=2.5)
    write("coldroom", "room", 280, 210, body, background="white")


# ------------------------------------------------------------------- safety valves

def safety_pictures():
    # Configuration by relief case (external heat, compressor, mass flow) and relief type
    # (external: a changeover valve with two safety valves on the vessel; internal: one valve
    # between the high and the low side).
    cases = ["Heat", "Compressor", "Mass flow"]
    for n in range(6):
        case, external = cases[n // 2], n % 2 == 0
        body = rect(70, 100, 100, 50, fill="#eceff1", stroke=INK, width=1.5, rx=20) + text(120, 130, "Vessel", size=9)
        if external:
            body += poly([(120, 100), (120, 80)], width=3) + valve_symbol(120, 74, vertical=True, size=6)
            body += poly([(100, 62), (140, 62)], width=3)
            body += f'<g transform="translate(82,26)">{product("safety", 36, True)}</g>'
            body += f'<g transform="translate(122,26)">{product("safety", 36, True)}</g>'
            body += poly([(100, 20), (100, 8), (220, 8)], stroke="#2e7d32", width=2) + text(225, 12, "out", size=8, anchor="start")
        else:
            body += poly([(120, 100), (120, 66)], width=3) + f'<g transform="translate(102,30)">{product("safety", 36, True)}</g>'
            body += poly([(138, 48), (200, 48), (200, 125), (170, 125)], stroke="#2e7d32", width=2) + text(205, 90, "low side", size=8, anchor="start")
        if case == "Heat":
            body += "".join(poly([(60 + k * 30, 175), (66 + k * 30, 162), (72 + k * 30, 175)], stroke="#e65100", width=2)
                            for k in range(5))
        elif case == "Compressor":
            body += compressor(40, 125, 14) + poly([(54, 125), (70, 125)], width=2)
        else:
            body += poly([(10, 125), (70, 125)], width=2) + poly([(60, 119), (70, 125), (60, 131)], width=2) + \
                text(35, 118, "m\u0307", size=10)
        body += text(120, 196, f"{case} - {'external' if external else 'internal'} relief", size=9)
        write("safety", f"config_{n}", 240, 200, body, background="white")
    conns = ["sharp inlet", "valve set", "rounded inlet", "tee"]
    for n, caption in enumerate(conns):
        body = rect(10, 60, 100, 30, fill="#eceff1", stroke=INK, width=1.5)
        if n == 0:
            body += poly([(60, 60), (60, 10)], width=6, stroke=STEEL_DARK)
        elif n == 1:
            body += poly([(60, 60), (60, 40)], width=6, stroke=STEEL_DARK) + valve_symbol(60, 30, vertical=True, size=7)
        elif n == 2:
            body += '<path d="M 48 60 Q 56 56 56 44 L 56 10 M 72 60 Q 64 56 64 44 L 64 10" fill="none" stroke="#66727c" stroke-width="3"/>'
        else:
            body += poly([(20, 30), (100, 30)], width=6, stroke=STEEL_DARK) + poly([(60, 60), (60, 30)], width=6, stroke=STEEL_DARK)
        body += text(60, 108, caption, size=9)
        write("safety", f"connection_{n}", 120, 115, body, background="white")


# ---------------------------------------------------------------- help pictures and logo

def help_pictures():
    write("help", "mean_temperature", 260, 160, logph_body_small("Mean", ["dew", "mean", "bubble"]), background="white")
    write("help", "defrost_inputs", 260, 160, logph_body_small("Defrost", ["A", "B", "C", "D", "E"]), background="white")
    graph = poly([(30, 140), (250, 140)], width=1) + poly([(30, 140), (30, 10)], width=1)
    for colour, pts, cap in [("#1565c0", [(30, 40), (250, 60)], "Reduced pressure, point B"),
                             ("#2e7d32", [(30, 90), (250, 80)], "Drain line, point D"),
                             ("#e65100", [(30, 70), (250, 75)], "Hot gas line, point C"),
                             ("#6a1b9a", [(30, 110), (250, 108)], "Relieving pressure, point E")]:
        graph += poly(pts, stroke=colour, width=2)
    graph += text(140, 155, "Mass flow", size=8)
    write("help", "defrost_pressure_graph", 260, 160, graph, background="white")


def logph_body_small(title, marks):
    body = poly([(20, 145), (250, 145)], width=1) + poly([(20, 145), (20, 8)], width=1)
    dome = [(40 + 170 * t, 140 - 120 * math.sin(math.pi * t) ** 0.8) for t in [i / 30 for i in range(31)]]
    body += poly(dome, stroke="#6c7a89", width=1.5)
    for k, m in enumerate(marks):
        body += label(60 + k * 40, 60 + (k % 2) * 30, m)
    return body + text(240, 20, title, size=9, anchor="end")


# ------------------------------------------------------------ pictures of the small dialogs
# The mean-temperature dialog and the hot-gas defrost help: a zeotropic glide along the
# evaporator, the defrost line with its points A to E, and the two ways of draining the
# evaporator, each as a plant sketch and as the process in the log p-h diagram.

def dashed(points, stroke=INK, width=1.0):
    return poly(points, stroke=stroke, width=width, extra='stroke-dasharray="4,3"')


def mean_temperature_picture():
    w, h = 260, 160
    body = poly([(30, 140), (245, 140)], width=1) + poly([(30, 140), (30, 12)], width=1)
    body += text(240, 153, "evaporator length", size=8, anchor="end") + text(36, 18, "t", size=9, anchor="start")
    # The refrigerant warms through its glide while it evaporates, then superheats.
    glide = [(40, 112), (200, 48)]
    body += poly(glide, stroke=COIL, width=2) + poly([(200, 48), (235, 30)], stroke=HIGHLIGHT, width=2)
    body += dashed([(30, 48), (200, 48)]) + dashed([(30, 80), (120, 80)]) + dashed([(30, 112), (40, 112)])
    body += dashed([(200, 48), (200, 140)], stroke="#8a9096")
    body += text(44, 44, "dew", size=8, anchor="start") + text(44, 76, "mean", size=8, anchor="start")
    body += text(44, 126, "inlet", size=8, anchor="start")
    body += text(118, 132, "evaporating", size=7, fill=COIL) + text(222, 132, "superheat", size=7, fill=HIGHLIGHT)
    body += circle(120, 80, 3, fill=INK, width=1)
    write("dialogs", "mean_temperature", w, h, body, background="white")


def defrost_logph_body(drain):
    """A log p-h sketch of the defrost line; drain: "inputs", "pressure" or "liquid"."""
    body = poly([(30, 185), (290, 185)], width=1) + poly([(30, 185), (30, 10)], width=1)
    body += text(285, 198, "h", size=9, anchor="end") + text(36, 18, "log p", size=9, anchor="start")
    dome = [(60 + 170 * t, 180 - 150 * math.sin(math.pi * t) ** 0.8) for t in [i / 40 for i in range(41)]]
    body += poly(dome, stroke="#6c7a89", width=1.5)
    # Condensing, reduced, defrost and evaporating pressure; A superheated at condensing pressure.
    a, b, c = (262, 45), (262, 80), (262, 98)
    d_liquid, d_two_phase = (72, 98), (110, 98)
    d = {"inputs": d_two_phase, "pressure": d_two_phase, "liquid": d_liquid}[drain]
    e = (d[0], 160)
    body += poly([a, b, c], stroke=HIGHLIGHT, width=1.8) + poly([c, d, e], stroke=HIGHLIGHT, width=1.8)
    body += dashed([(30, 45), (285, 45)], stroke="#8a9096") + text(36, 41, "condensing", size=7, anchor="start")
    body += dashed([(30, 160), (285, 160)], stroke="#8a9096") + text(285, 156, "evaporating", size=7, anchor="end")
    points = [("A", a), ("B", b), ("C", c), ("D", d), ("E", e)]
    if drain == "pressure":
        body += poly([d_liquid, d], stroke=HIGHLIGHT, width=1.2, extra='stroke-dasharray="3,2"')
        points.append(("D*", d_liquid))
    for s, (x, y) in points:
        body += label(x, y, s)
    return body


def defrost_line_body(drain):
    """The plant sketch: hot gas main A, reducing valve to B, solenoid to C, evaporator to D and
    the drain valve to E in the separator."""
    body = poly([(20, 30), (280, 30)], stroke=HIGHLIGHT, width=2.5) + text(22, 22, "hot gas main", size=7, anchor="start")
    body += poly([(70, 30), (70, 60), (150, 60), (150, 75)], stroke=HIGHLIGHT, width=1.8)
    body += valve_symbol(70, 45, vertical=True) + text(80, 48, "reducing valve", size=6, anchor="start")
    body += valve_symbol(110, 60) + text(110, 74, "solenoid", size=6)
    body += coil_box(135, 75, 30, 80, "") + text(130, 118, "evaporator", size=7, anchor="end")
    body += poly([(150, 155), (150, 185), (210, 185)], stroke=COIL, width=1.8)
    if drain == "liquid":
        # A float chamber opens only to liquid.
        body += rect(200, 172, 22, 26, fill="#fff6e5", rx=4) + circle(211, 190, 5, fill="white", width=1)
        body += text(211, 168, "float valve", size=6)
        body += poly([(222, 185), (245, 185), (245, 150)], stroke=COIL, width=1.8)
    else:
        body += valve_symbol(220, 185) + poly([(225, 185), (245, 185), (245, 150)], stroke=COIL, width=1.8)
        if drain == "pressure":
            # The drain valve keeps the pressure in the evaporator: its pilot senses upstream.
            body += poly([(220, 180), (220, 140), (165, 140)], stroke="#8a9096", width=1,
                         extra='stroke-dasharray="2,2"') + text(192, 136, "pilot", size=6)
        body += text(220, 200, "drain valve", size=6)
    body += vessel(225, 110, 50, 40, "Separator")
    for s, x, y in [("A", 45, 42), ("B", 56, 68), ("C", 168, 68), ("D", 180, 196), ("E", 260, 165)]:
        body += label(x, y, s)
    return body


def dialog_pictures():
    mean_temperature_picture()
    write("dialogs", "defrost_logph", 300, 210, defrost_logph_body("inputs"), background="white")
    write("dialogs", "defrost_line", 300, 210, defrost_line_body("inputs"), background="white")
    write("dialogs", "pressure_control_logph", 300, 210, defrost_logph_body("pressure"), background="white")
    write("dialogs", "pressure_control_line", 300, 210, defrost_line_body("pressure"), background="white")
    write("dialogs", "liquid_drain_logph", 300, 210, defrost_logph_body("liquid"), background="white")
    write("dialogs", "liquid_drain_line", 300, 210, defrost_line_body("liquid"), background="white")
    # The defrost pressures over the mass flow; the dialog writes the legend and the axis below it
    # in the user's language.
    graph = poly([(30, 140), (250, 140)], width=1) + poly([(30, 140), (30, 10)], width=1)
    for colour, pts in [("#1565c0", [(30, 40), (250, 60)]), ("#2e7d32", [(30, 90), (250, 80)]),
                        ("#e65100", [(30, 70), (250, 75)]), ("#6a1b9a", [(30, 110), (250, 108)])]:
        graph += poly(pts, stroke=colour, width=2)
    write("dialogs", "defrost_pressure_graph", 260, 150, graph, background="white")


def logo():
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#4fc3f7"/>'
            '<stop offset="1" stop-color="#01579b"/></linearGradient></defs>')
    body += circle(40, 40, 32, fill="url(#g)", stroke="#01579b", width=2)
    for k in range(6):
        a = math.radians(k * 60)
        body += poly([(40, 40), (40 + 26 * math.cos(a), 40 + 26 * math.sin(a))], stroke="white", width=3)
        for side in (-1, 1):
            b = a + side * 0.6
            mx, my = 40 + 16 * math.cos(a), 40 + 16 * math.sin(a)
            body += poly([(mx, my), (mx + 8 * math.cos(b), my + 8 * math.sin(b))], stroke="white", width=2)
    body += text(84, 50, "Frostplanner", size=26, anchor="start", weight="bold", fill="#01579b")
    write("logo", "logo", 280, 80, body)
    # The splash shows the logo before the window; the program takes it as the build drew it, at
    # one and at two pixels to the designed pixel, instead of drawing the SVG at every start.
    manifest.append(("logo/logo@2x.png", "logo/logo.svg", 560, 160))


def news_pictures():
    write("news", "news_selection", 140, 140, f'<g transform="translate(14,10)">{product("solenoid", 112, True)}</g>', background="white")
    write("news", "news_station", 140, 140, f'<g transform="translate(14,20)">{station_symbol(112, STEEL, STEEL_DARK)}</g>', background="white")


def sample_families():
    root = os.path.join(ROOT, "..", "PerformanceDB")
    families = []
    for table in sorted(os.listdir(root)):
        if not table.startswith("Table") or table == "TableQVZ.csv":
            continue
        with open(os.path.join(root, table), newline="", encoding="utf-8") as f:
            for row in csv.DictReader(f):
                name = row.get("ProductFamily", "").strip()
                if name and name not in families:
                    families.append(name)
    return families


# The help text of each family's picture: its kind and its material(s), and no material it is not
# made of (the sample-data check holds every description to that); the screens show its German
# entry of data/locale/de.po.
FAMILY_DESCRIPTIONS = {
    "DIN-EN Butt weld": "Butt-weld connection end of steel pipe; links pipes, valves and fittings of one size.",
    "DIN-EN Soldering": "Soldered connection end of copper tube; links tubes, valves and fittings of one size.",
    "DIN-EN SS Butt weld": "Butt-weld connection end of stainless steel pipe; links pipes, valves and fittings of one "
                           "size.",
    "ANSI Butt weld": "Butt-weld connection end of schedule 40 steel pipe; links pipes, valves and fittings of one "
                      "size.",
    "ANSI Socket weld": "Socket-weld connection end of schedule 80 steel pipe; links pipes, valves and fittings of "
                        "one size.",
    "ANSI Soldering": "Soldered connection end of type L copper tube; links tubes, valves and fittings of one size.",
    "Distributors brass": "Brass refrigerant distributor for evaporators with several circuits.",
    "Distributor": "Refrigerant distributor behind the expansion valve of a cold-room evaporator.",
    "Distributors steel": "Steel refrigerant distributor for evaporators with several circuits.",
    "Constant DP elements steel": "Steel element with a fixed pressure drop.",
    "Ejector blocks HP": "Block of high-pressure ejectors for CO2 systems.",
    "Strainers steel": "Strainer with a steel body and a fine wire mesh.",
    "Filter driers solid core": "Filter drier with solid core.",
    "Burn-out filters": "Filter for cleaning up after a compressor burn-out.",
    "Filter driers steel shell": "Filter drier with solid core in a steel shell for high pressures.",
    "Burn-out filters steel shell": "Burn-out filter in a steel shell for high pressures; cleans up after a "
                                    "compressor burn-out.",
    "Strainers steel angle": "Strainer with a steel angle body and a fine wire mesh.",
    "Heat exchangers brazed": "Brazed plate heat exchanger for internal heat exchange.",
    "Steel pipes EN": "Steel pipe of the EN series for refrigerant lines, sized by velocity and pressure drop.",
    "Steel reducers EN": "Steel reducer between two sizes of the EN series; also used as expander.",
    "Steel reducers ANSI": "Steel reducer between two sizes of the ANSI series; also used as expander.",
    "Steel bends EN": "Steel bend of the EN series; its loss follows from the angle and the radius.",
    "Copper tubes EN": "Copper tube of the EN series for refrigerant lines, sized by velocity and pressure drop.",
    "DIN-EN": "Pipe of the DIN-EN series for the lines of valve stations and cold rooms: steel pipe in DN sizes or "
              "copper tube in millimetres, sized by velocity and pressure drop.",
    "ANSI": "Pipe of the ANSI series for the lines of valve stations and cold rooms: schedule 40 steel pipe or type L "
            "copper tube in inch sizes, sized by velocity and pressure drop.",
    "Stainless pipes EN": "Stainless steel pipe of the EN series for refrigerant lines, sized by velocity and "
                          "pressure drop.",
    "DIN-EN SS": "Stainless steel pipe of the DIN-EN series for the lines of an industrial valve station, sized by "
                 "velocity and pressure drop.",
    "Stainless reducers EN": "Stainless steel reducer between two sizes of the EN series; also used as expander.",
    "Copper bends EN": "Copper bend of the EN tube series; its loss follows from the angle and the radius.",
    "Copper reducers EN": "Copper reducer between two sizes of the EN tube series; also used as expander.",
    "Copper reducers ANSI": "Copper reducer between two sizes of the ANSI tube series; also used as expander.",
    "Copper-iron tubes HP": "Copper-iron alloy tube in inch sizes for high pressures (CO2 lines up to 120 bar, the "
                            "transcritical discharge and gas-cooler lines among them), soldered, sized by velocity "
                            "and pressure drop.",
    "Copper-iron bends HP": "Copper-iron alloy bend for high pressures in inch sizes; its loss follows from the angle "
                            "and the radius.",
    "Copper-iron reducers HP": "Copper-iron alloy reducer between two sizes of the high-pressure tube series; also "
                               "used as expander.",
    "ANSI sch 80": "Schedule 80 steel pipe of the ANSI series for high pressures (transcritical CO2 discharge and "
                   "gas-cooler lines), sized by velocity and pressure drop.",
    "ANSI sch 160": "Schedule 160 steel pipe of the ANSI series for high pressures (transcritical CO2 discharge and "
                    "gas-cooler lines), sized by velocity and pressure drop.",
    "DIN-EN HP": "Thick-walled steel pipe of the DIN-EN series for high pressures (transcritical CO2 "
                            "discharge and gas-cooler lines), sized by velocity and pressure drop.",
    "DIN-EN SS HP": "Thick-walled stainless steel pipe of the DIN-EN series for high pressures "
                               "(transcritical CO2 discharge and gas-cooler lines), sized by velocity and pressure "
                               "drop.",
    "Steel bends ANSI sch 80": "Schedule 80 steel bend of the ANSI series for high pressures; its loss follows from "
                               "the angle and the radius.",
    "Steel bends ANSI sch 160": "Schedule 160 steel bend of the ANSI series for high pressures; its loss follows "
                                "from the angle and the radius.",
    "Steel bends EN HP": "Thick-walled steel bend of the EN series for high pressures; its loss follows "
                                    "from the angle and the radius.",
    "Stainless bends EN HP": "Thick-walled stainless steel bend of the EN series for high pressures; its "
                                        "loss follows from the angle and the radius.",
    "Steel reducers ANSI sch 80": "Schedule 80 steel reducer between two sizes of the ANSI series for high "
                                  "pressures; also used as expander.",
    "Steel reducers ANSI sch 160": "Schedule 160 steel reducer between two sizes of the ANSI series for high "
                                   "pressures; also used as expander.",
    "Steel reducers EN HP": "Thick-walled steel reducer between two sizes of the EN series for high "
                                       "pressures; also used as expander.",
    "Stainless reducers EN HP": "Thick-walled stainless steel reducer between two sizes of the EN series "
                                           "for high pressures; also used as expander.",
    "Safety valves steel": "Steel safety relief valve.",
    "Changeover valves steel": "Steel changeover valve: a manually operated stop valve that switches between two "
                               "safety valves.",
    "Safety valve sets": "Safety relief valve with changeover valve.",
    "Loss elements": "Vessel connection (inlet) or bend of a relief line, each with its pressure loss coefficient.",
    "Sight glasses brass": "Brass sight glass with moisture indicator.",
    "Sight glasses steel": "Steel sight glass with moisture indicator.",
    "TXV brass": "Thermostatic expansion valve with brass body and exchangeable orifice.",
    "TXV stainless": "Thermostatic expansion valve with stainless steel body and exchangeable orifice.",
    "TXV large steel": "Thermostatic expansion valve with steel body and exchangeable orifice, for larger capacities.",
    "Solenoid valves brass": "Solenoid valve with brass body, normally closed.",
    "Solenoid valves steel": "Solenoid valve with steel body, normally closed.",
    "Check valves steel": "Check valve with steel body; opens at a small pressure difference.",
    "Stop valves steel": "Manually operated stop valve with steel body.",
    "Regulating valves steel": "Hand-operated regulating valve with steel body.",
    "Pressure regulators steel": "Pressure regulator with steel body.",
    "Hot gas bypass valves steel": "Hot gas bypass valve with steel body, for capacity control.",
    "Crankcase pressure regulators steel": "Crankcase pressure regulator with steel body.",
    "Differential pressure regulators steel": "Differential pressure regulator with steel body.",
    "Float valves steel": "Float valve with steel body for liquid level control.",
    "Stop valves steel angle": "Manually operated stop valve with steel angle body.",
    "Regulating valves steel angle": "Hand-operated regulating valve with steel angle body.",
    "Check-stop valves steel": "Check-stop valve with steel body; opens at a small pressure difference, closes by "
                               "hand.",
    "Solenoid valves steel servo-piston": "Servo-piston solenoid valve with steel body, normally closed.",
    "Solenoid valves steel direct": "Direct-operated solenoid valve with steel body, normally closed.",
    "Solenoid valves steel CO2": "Solenoid valve with steel body for CO2 hot gas, normally closed.",
    "Check valves steel feed and hot gas": "Check-stop valve with steel body for liquid feed and hot gas; opens at a "
                                           "small pressure difference.",
    "Stop valves steel former series": "Manually operated stop valve with steel body, former series.",
    "Check valves steel special": "Check valve with steel body; opens at a small pressure difference.",
    "Electronic valves": "Electronically operated valve with stepper motor.",
    "High-pressure valves CO2": "Electronically operated high-pressure valve with stepper motor for CO2 systems.",
    "Electronic valves steel": "Electronically operated valve with steel body and stepper motor.",
    "Water valves": "Pressure-operated water valve for condensers.",
}


def picture_database(families):
    """The table sources of PictureDB.db3 whose blob cells name rendered pictures."""
    folder = os.path.join(ROOT, "..", "PictureDB")

    def table(name, header, rows):
        with open(os.path.join(folder, name + ".csv"), "w", newline="", encoding="utf-8") as f:
            out = csv.writer(f, lineterminator="\n")
            out.writerow(header)
            out.writerows(rows)

    table("CategoryPictures", ["ComponentSelectionType", "IndustrialImage", "CommercialImage"],
          [[name, f"categories/{name}_ind.png", f"categories/{name}_com.png"] for name, _ in CATEGORIES])
    def family_row(name):
        if name not in FAMILY_DESCRIPTIONS:
            raise ValueError(f"no description for family {name}: add it to FAMILY_DESCRIPTIONS and de.po")
        shown = SHARED_FAMILY_PICTURES.get(name, name)
        return [name, FAMILY_DESCRIPTIONS[name], f"families/{file_name(shown)}.jpg"]

    stale = sorted((set(FAMILY_DESCRIPTIONS) | set(SHARED_FAMILY_PICTURES)) - set(families))
    if stale:
        raise ValueError(f"families without products in data/PerformanceDB: {stale}")
    table("ProductFamilies", ["FamilyName", "Description", "Picture"], [family_row(name) for name in families])
    table("CCCategoryPictures", ["ComponentSelectionType", "Description", "Image"],
          [["Compressors", "Compressors", "cc/Compressors.png"],
           ["CondensingUnits", "Condensing units", "cc/CondensingUnits.png"]])
    table("CompressorTypeCombination", ["TypeCombination", "Picture"],
          [[combo, f"combinations/{combo}.png"] for combo in COMBINATIONS])
    # "All" is the picture the filter shows while several product ranges are offered.
    table("CondensingUnitTypes", ["Type", "Picture"],
          [["Condensing unit", "cutypes/CondensingUnit.jpg"], ["All", "cutypes/CondensingUnit.jpg"]])


GROUPS = [
    ("systems", "System diagrams (246 x 161) of the line picker: picture 0 plain, picture i with line i "
                "highlighted. Lines by number - dry: 1 discharge, 2 liquid, 3 suction; pump and gravity: "
                "1 discharge, 2 liquid, 3 suction, 4 liquid feed, 5 wet return; hot-gas defrost (pump and gravity): "
                "1 common hot-gas, 2 hot-gas, 3 defrost drain; transcritical: 1 discharge, 2 gas cooler to receiver, "
                "3 gas bypass, 4 common liquid, 5 MT liquid, 6 MT suction, 7 LT liquid, 8 LT suction. "
                "ejector_0 is the ejector system. The picker's hit areas are checked against these pictures by "
                "the foundation tests (DiagramHitTest)."),
    ("pi", "P&I pictures of the state-point display with the point labels of its tables."),
    ("logph", "Log p-h pictures of the state-point display with the same point labels."),
    ("lineends", "Pictures of the two ends of a line (0 compressor out, 1 compressor in, 2 evaporator or gas "
                 "cooler out, 3 evaporator or condenser in, 4 condenser liquid out, 5 condenser in, 6 separator out, "
                 "7 separator in, 8 pump out, 9 receiver in, 10 receiver out, 11 into a line, 12 from a line, "
                 "13 internal heat exchanger out)."),
    ("products", "Product-type pictures, numbered as the product picture index of the component function."),
    ("icons", "Grid icons: 0 chosen, 1 warning, 2 error, 3 information, 4 close."),
    ("categories", "Component-category buttons (55 x 55), industrial and commercial, for the 20 categories of the "
                   "picture database (table CategoryPictures)."),
    ("cc", "Compressor and condensing-unit buttons (120 x 55, table CCCategoryPictures)."),
    ("combinations", "Compressor type-combination pictures (table CompressorTypeCombination): R fixed-speed "
                     "reciprocating, S fixed-speed scroll, X variable speed."),
    ("cutypes", "Condensing-unit type pictures (JPEG, table CondensingUnitTypes)."),
    ("families", "Product-family pictures (JPEG 128 x 128, table ProductFamilies), one per sample family."),
    ("stations", "Valve-station drawings, numbered as the drawing kinds of the catalogue: qvz_00 no drawing "
                 "(a plug), qvz_01 and qvz_02 the houses of 4 and 6 positions with start and end arrows (_plain "
                 "without arrows and position figures, for the evaporator overview, where they may be mirrored), "
                 "qvz_03 to qvz_21 the module drawings A, B top and bottom, C, E1, E2, F, M, N, O, R top and bottom, "
                 "S top and bottom, W top and bottom, P, D1, D2. A module drawing sits at (column + DX, seat row - "
                 "YCoord) on the 228 x 133 house: columns 27, 95, 163, seat rows 38 (odd positions) and 95 (even), "
                 "YCoord and DX of its kind; each is drawn so that its flange lies on the seat and its centre on "
                 "the column's centre line (column + 24).\n\npredefined/ holds the diagram of every predefined "
                 "station composed from them as the program composes it, for review."),
    ("safety", "Safety-valve configuration pictures (0/1 external heat, 2/3 compressor, 4/5 mass flow; external "
               "and internal relief) and connection pictures (0 sharp inlet, 1 valve set, 2 rounded inlet, 3 tee)."),
    ("evaporator", "The drawings that make up the industrial evaporator overview: application_nopipe/_pipe (646 x 597, lines on "
                   "rows 77, 219, 360, 531) and the line parts wr_, dd_, lf_ (440 x 138) and hg_ (440 x 165, as high "
                   "as its station reaches) per application type; a qvz part draws its line up to the edges of the "
                   "station's diagram, which lies beneath it (liquid feed mirrored at 235, wet return at 203, hot "
                   "gas mirrored at 42 and 28 px lower, drain at 42). composed_qvz (every line a valve station, the "
                   "wizard's preview codes) and composed_ind (individual valves, pipe coil) are review copies of the "
                   "composed overview. systemtype_0 is the system-type picture of the evaporator wizard (flooded "
                   "evaporator, pump circulation, hot-gas defrost), arrangement the picture of its pipe step (the "
                   "valve station above the evaporator)."),
    ("coldroom", "The commercial cold room: room, a walk-in room with its condensing unit on the roof and the "
                 "liquid (red) and suction (blue) lines to the evaporator, shown beside the New tab's \"Cold "
                 "Room\" button."),
    ("help", "Pictures of the help dialogs and documents."),
    ("dialogs", "Pictures of the small dialogs, compiled into the program from their SVG sources "
                "(src/ui/foundation/DialogPictures.qrc): the glide of a zeotropic refrigerant along the "
                "evaporator (mean-temperature dialog), and for the hot-gas defrost help the defrost line with "
                "its points A to E as plant sketch (_line) and log p-h process (_logph), with a pressure-"
                "controlled drain (pressure_control_, D* saturated liquid, D later in the defrost) and a liquid "
                "drain (liquid_drain_), and the defrost pressures over the mass flow, whose legend and axis the "
                "dialog writes in the user's language."),
    ("logo", "The program logo (report header; the splash, rendered at 1x and 2x)."),
    ("news", "Pictures of the news items (PNG 140 x 140, table SplashNews)."),
]


def reviewer_page():
    lines = ["# Pictures and side databases", "",
             "Written by `tools/draw_pictures.py`; do not edit by hand.", "",
             "Every picture of the program is an SVG source in `data/pictures/`, drawn by "
             "`tools/draw_pictures.py` from a few shared symbols. The build renders them "
             "(`tools/render_pictures`, Qt Svg, no display) into `build/pictures/` as PNG, or as JPEG where the "
             "picture database keeps JPEG, and writes the databases below from their text sources in "
             "`data/<database>/` with `fp_build_database`; a blob cell names a rendered picture. "
             "`cmake --build build --target picture-contact-sheet` writes `build/pictures/contact-sheet.png` with "
             "every picture on one sheet. All names and code numbers are fictional.", "",
             "## Databases", "",
             "| file | table | columns | rows |", "|---|---|---|---|"]
    data = os.path.join(ROOT, "..")
    for db in ("PictureDB", "ACDataDB", "CCDataDB", "CCDataDB_de", "NewsDB"):
        for table in sorted(f for f in os.listdir(os.path.join(data, db)) if f.endswith(".csv")):
            with open(os.path.join(data, db, table), newline="", encoding="utf-8") as f:
                rows = list(csv.reader(f))
            lines.append(f"| {db}.db3 | {table[:-4]} | {', '.join(rows[0])} | {len(rows) - 1} |")
    lines += ["", "PictureDB holds the category buttons of exactly the 20 categories whose button indexes the screens "
              "compute, a picture for every family of the sample line-component catalogue, both compressor buttons, "
              "the 15 type combinations and the condensing-unit type.", "",
              "ACDataDB has one code-number table per "
              "product group; each row names the sample products it serves, the column \"Approval\" is equal in "
              "every row (the screens move it into the common values), and the expansion-valve table holds "
              "complete factory-assembled valves (order 0) and a parts programme of valve bodies (1), orifice "
              "inserts (2) and connection sets (3), listing the product IDs of the wanted refrigerants too. "
              "The large steel valves come as thermostatic element (1), orifice (2) and weld body (3), left "
              "incomplete on purpose (size 08 no body, 09 no orifice, 10 neither, TL-10-R717-N no code number), "
              "and the stainless valves complete up to size 03 only, so that the code-number check meets each "
              "of its outcomes (rules: brass needs orifices, large steel orifices and bodies, stainless is exempt). "
              "NQValves_Codenumbers is empty: the sample catalogue has no such valve.", "",
              "CCDataDB and its German "
              "edition hold the same attribute groups, with publication channels 0 and above (shown), NULL and "
              "-1 (left out), and the code numbers, technical data and spare parts of every sample compressor "
              "and condensing unit (docs/sample-compressors.md says why each figure is what it is). NewsDB holds nine items of seven releases (NULL picture, NULL order and empty text among them).", "",
              "Help documents, written to PDF by the build from `data/help/`: \"Dimensioning mass flow in hot gas "
              "defrost lines.pdf\" (hot-gas-defrost.md) and \"Cold Room Calculation and Component Selection.pdf\" "
              "(cold-room.md).", "", "## Pictures", ""]
    by_folder = {}
    for output, source, width, height in sorted(manifest):
        by_folder.setdefault(source.split("/")[0], []).append((output, width, height))
    for folder, description in GROUPS:
        lines += [f"### {folder}", "", description, "", "| picture | size |", "|---|---|"]
        lines += [f"| {out} | {w} x {h} |" for out, w, h in by_folder.pop(folder)]
        lines.append("")
    assert not by_folder, f"pictures without a group: {list(by_folder)}"
    with open(os.path.join(ROOT, "..", "..", "docs", "pictures.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    for folder in os.listdir(ROOT) if os.path.isdir(ROOT) else []:
        if os.path.isdir(os.path.join(ROOT, folder)):
            shutil.rmtree(os.path.join(ROOT, folder))
    dry_diagram()
    pump_like_diagram("pump", True)
    pump_like_diagram("gravity", False)
    defrost_diagram("pumpdefrost", True)
    defrost_diagram("gravitydefrost", False)
    transcritical_diagram()
    ejector_diagram()
    process_pictures()
    economizer_pictures()
    product_icons()
    status_icons()
    line_ends()
    category_buttons()
    compressor_pictures()
    families = sample_families()
    family_pictures(families)
    picture_database(families)
    station_pictures()
    predefined_station_diagrams()
    evaporator_application_pictures()
    evaporator_wizard_pictures()
    cold_room_picture()
    safety_pictures()
    help_pictures()
    dialog_pictures()
    logo()
    news_pictures()
    reviewer_page()
    with open(os.path.join(ROOT, "pictures.csv"), "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["Output", "Source", "Width", "Height"])
        out.writerows(sorted(manifest))
    print(f"{len(manifest)} pictures")


if __name__ == "__main__":
    main()
