#!/usr/bin/env python3
"""Writes the high-pressure pipes, bends and reducers of data/PerformanceDB/TablePiping.csv: the
steel and stainless series for the discharge and gas-cooler lines of transcritical CO2 plants
(gas-cooler pressures of 90 to 120 bar and more), and the copper-iron alloy tube in inch sizes that
commercial CO2 plants solder instead.

The maximum working pressure of each size follows from its wall as the pipe codes rate straight
pipe under internal pressure, with the wall less its mill tolerance and no corrosion allowance
(CO2 and oil do not corrode the bore):
- ANSI schedule 80 and 160 seamless low-temperature carbon steel (ASTM A333 grade 6, allowable
  stress 137.9 N/mm2 up to 150 degC, -45 degC impact tested), after ASME B31.3 / B31.5:
  P = 2 S E t / (D - 2 Y t) with E = 1, Y = 0.4 and t = 87.5 % of the nominal wall;
- EN seamless steel of walls near schedule 80 (P265NL after EN 10216-4, f = 142 N/mm2 at
  150 degC, -40 degC) and EN stainless steel (1.4404 after EN 10216-5, f = 140 N/mm2 at 150 degC),
  after EN 13480-3: p = 2 f z e / (D - e) with z = 1 and e = 87.5 % of the nominal wall;
- drawn copper-iron alloy tube (about 2 % iron, half hard; f = 100 N/mm2 at 150 degC) in the
  outer diameters of ANSI refrigeration tube, soldered, after the same formula with e = 90 % of
  the nominal wall (the drawn tube's tolerance): every size holds 120 bar.
Each rating is rounded down to the bar. A reducer carries the lower rating of its two ends, a bend
that of its pipe (butt-weld fittings are made to the wall of the pipe they join).

Every other row of the table is left as it stands; the rows of these families are written again
in the order below. Run it after a change and commit what it writes (tools/check_generated_data.py
tells whether the committed table is what it writes):

    tools/write_high_pressure_pipes.py
"""

import csv
import math
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "PerformanceDB", "TablePiping.csv")

MAX_T = 150.0

# ANSI nominal sizes: (nominal mm as the connection codes write them, inch, inch text, OD mm)
ANSI_SIZES = [
    (15, 0.5, "1/2", 21.3), (20, 0.75, "3/4", 26.7), (25, 1.0, "1", 33.4), (32, 1.25, "1 1/4", 42.2),
    (40, 1.5, "1 1/2", 48.3), (50, 2.0, "2", 60.3), (65, 2.5, "2 1/2", 73.0), (80, 3.0, "3", 88.9),
    (100, 4.0, "4", 114.3),
]
# Nominal walls (mm) of ASME B36.10M.
SCHEDULES = {
    80: [3.73, 3.91, 4.55, 4.85, 5.08, 5.54, 7.01, 7.62, 8.56],
    160: [4.78, 5.56, 6.35, 6.35, 7.14, 8.74, 9.53, 11.13, 13.49],
}
# EN sizes: (DN, inch, OD mm) and the walls of the two EN series (EN 10220).
EN_SIZES = [(15, 0.5, 21.3), (20, 0.75, 26.9), (25, 1.0, 33.7), (32, 1.25, 42.4), (40, 1.5, 48.3),
            (50, 2.0, 60.3), (65, 2.5, 76.1), (80, 3.0, 88.9), (100, 4.0, 114.3)]
EN_STEEL_WALLS = [3.6, 4.0, 4.5, 5.0, 5.0, 5.6, 7.1, 8.0, 8.8]
EN_STAINLESS_WALLS = [2.0, 2.3, 2.6, 2.9, 3.2, 3.6, 4.5, 5.0, 6.3]

# Copper-iron alloy tube: (nominal mm as the ANSI soldering ends write them, inch, inch text, OD mm,
# nominal wall mm).
COPPER_IRON_SIZES = [
    (10, 0.375, "3/8", 9.53, 0.65), (12, 0.5, "1/2", 12.7, 0.85), (16, 0.625, "5/8", 15.88, 1.05),
    (22, 0.875, "7/8", 22.23, 1.45), (28, 1.125, "1 1/8", 28.58, 1.85), (35, 1.375, "1 3/8", 34.93, 2.25),
    (42, 1.625, "1 5/8", 41.28, 2.65), (54, 2.125, "2 1/8", 53.98, 3.45),
]
COPPER_IRON_STRESS = 100.0
DRAWN_TOLERANCE = 0.9

MILL_TOLERANCE = 0.875
ANSI_STRESS = 137.9   # N/mm2
EN_STEEL_STRESS = 142.0
EN_STAINLESS_STRESS = 140.0


def ansi_rating(od, wall):
    t = MILL_TOLERANCE * wall
    return math.floor(10.0 * 2.0 * ANSI_STRESS * t / (od - 2.0 * 0.4 * t))


def en_rating(od, wall, stress, tolerance=MILL_TOLERANCE):
    e = tolerance * wall
    return math.floor(10.0 * 2.0 * stress * e / (od - e))


def number(value):
    text = f"{value:.2f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def row(product, family, function, connection, size1, size2, roughness, radius, angle, length, max_p, min_t,
        max_t=MAX_T):
    ns1, inch1, id1, od1 = size1
    ns2, inch2, id2, od2 = size2 if size2 else ("", "", "", "")
    return [product, family, str(function), connection, "", str(ns1), number(inch1), number(id1), number(od1),
            str(ns2), number(inch2) if size2 else "", number(id2) if size2 else "", number(od2) if size2 else "",
            roughness, number(radius) if radius else "", str(angle) if angle else "", str(length) if length else "",
            number(max_p), number(max_t), number(min_t)]


def series(pipe_family, bend_family, reducer_family, codes, sizes, connection, names, roughness, min_t):
    """The rows of one series: sizes are (ns, inch, inch text, OD, ID, rating)."""
    pipe_code, bend_code, reducer_code = codes
    rows = []
    for ns, inch, text, od, bore, rating in sizes:
        rows.append(row(names["pipe"](ns, text), pipe_family, pipe_code, connection(ns), (ns, inch, bore, od), None,
                        roughness, None, None, None, rating, min_t))
    for ns, inch, text, od, bore, rating in sizes:
        rows.append(row(names["bend"](ns, text), bend_family, bend_code, connection(ns), (ns, inch, bore, od), None,
                        "", 1.5 * od, 90, None, rating, min_t))
    for large, small in zip(sizes[1:], sizes):
        ns1, inch1, text1, od1, bore1, rating1 = large
        ns2, inch2, text2, od2, bore2, rating2 = small
        rows.append(row(names["reducer"](ns1, text1, ns2, text2), reducer_family, reducer_code,
                        connection(ns1, ns2), (ns1, inch1, bore1, od1), (ns2, inch2, bore2, od2), "", None, None,
                        round(1.5 * od1), min(rating1, rating2), min_t))
    return rows


def ansi_connection(*sizes):
    # Butt weld on every size; up to 2 in also socket weld, whose socket takes schedule 80 and 160
    # pipe alike.
    butt = "(" + ";".join(f"2002::{ns}" for ns in sizes) + ")"
    if max(sizes) > 50:
        return butt
    return butt + ";(" + ";".join(f"2003::{ns}" for ns in sizes) + ")"


def generated_rows():
    rows = []
    for schedule, walls in SCHEDULES.items():
        sizes = [(ns, inch, text, od, round(od - 2.0 * wall, 2), ansi_rating(od, wall))
                 for (ns, inch, text, od), wall in zip(ANSI_SIZES, walls)]
        rows += series(f"ANSI sch {schedule}", f"Steel bends ANSI sch {schedule}",
                       f"Steel reducers ANSI sch {schedule}", (2102, 2202, 2204), sizes, ansi_connection,
                       {"pipe": lambda ns, t, s=schedule: f"ANSI pipe {t} in sch {s}",
                        "bend": lambda ns, t, s=schedule: f"ANSI bend 90 {t} in sch {s}",
                        "reducer": lambda n1, t1, n2, t2, s=schedule: f"ANSI reducer {t1} x {t2} in sch {s}"},
                       "0.045", -45.0)
    for kind, walls, stress, families, codes, joint, word, roughness, min_t in (
            ("steel", EN_STEEL_WALLS, EN_STEEL_STRESS,
             ("DIN-EN HP", "Steel bends EN HP", "Steel reducers EN HP"),
             (2101, 2201, 2203), 2001, "", "0.045", -40.0),
            ("stainless", EN_STAINLESS_WALLS, EN_STAINLESS_STRESS,
             ("DIN-EN SS HP", "Stainless bends EN HP", "Stainless reducers EN HP"),
             (2601, 2701, 2703), 2501, " stainless", "0.03", -60.0)):
        sizes = [(dn, inch, "", od, round(od - 2.0 * wall, 2), en_rating(od, wall, stress))
                 for (dn, inch, od), wall in zip(EN_SIZES, walls)]
        rows += series(*families, codes, sizes,
                       lambda *dns, j=joint: "(" + ";".join(f"{j}::{dn}" for dn in dns) + ")",
                       {"pipe": lambda dn, t, w=word: f"High-pressure{w} pipe DN{dn}",
                        "bend": lambda dn, t, w=word: f"High-pressure{w} bend 90 DN{dn}",
                        "reducer": lambda n1, t1, n2, t2, w=word: f"High-pressure{w} reducer DN{n1} x DN{n2}"},
                       roughness, min_t)
    sizes = [(ns, inch, text, od, round(od - 2.0 * wall, 2),
              en_rating(od, wall, COPPER_IRON_STRESS, DRAWN_TOLERANCE))
             for ns, inch, text, od, wall in COPPER_IRON_SIZES]
    rows += series("Copper-iron tubes HP", "Copper-iron bends HP", "Copper-iron reducers HP", (3102, 3202, 3204),
                   sizes, lambda *nss: "(" + ";".join(f"3002::{ns}" for ns in nss) + ")",
                   {"pipe": lambda ns, t: f"Copper-iron tube {t} in",
                    "bend": lambda ns, t: f"Copper-iron bend 90 {t} in",
                    "reducer": lambda n1, t1, n2, t2: f"Copper-iron reducer {t1} x {t2} in"},
                   "0.0015", -60.0)
    return rows


def main():
    rows = generated_rows()
    families = {r[1] for r in rows}
    with open(TABLE, newline="", encoding="utf-8") as f:
        table = list(csv.reader(f))
    header, kept = table[0], [r for r in table[1:] if r[1] not in families]
    with open(TABLE, "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(header)
        out.writerows(kept + rows)
    for r in rows:
        if r[2] in ("2101", "2102", "2601", "3102"):
            print(f"{r[0]:34s} ID {r[7]:>6s} OD {r[8]:>6s} mm  MWP {r[17]:>5s} bar")


if __name__ == "__main__":
    main()
