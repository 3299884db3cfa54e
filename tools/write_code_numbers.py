#!/usr/bin/env python3
"""Writes the two code-number databases from the sample catalogues.

ACDataDB.db3 (data/ACDataDB/*.csv and schema.sql) from the sample line-component catalogue
(data/PerformanceDB/): one table per product group, two orderable versions (single, box of 10) of
every product, and for the thermostatic expansion valves complete valves plus a parts programme
(valve bodies per refrigerant, orifice inserts, connection sets) that also names the product IDs
of the wanted refrigerants (TXVRNumber).

CCDataDB.db3 and its German edition CCDataDB_de.db3 (data/CCDataDB/, data/CCDataDB_de/) from the
sample compressor database (data/CCPerformanceDB/): the attribute groups, a row per code number
of every compressor and condensing unit with its packing, its technical data and its spare parts.
The rating figures among the technical data are the database's own polynomials evaluated at the
rating point, so that the data tab and the calculation agree.

Code numbers are our own fictional numbering. Run it again after a catalogue changes and commit
what it writes:

    tools/write_code_numbers.py
"""

import csv
import math
import os
import re

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
CATALOGUE = os.path.join(DATA, "PerformanceDB")
TARGET = os.path.join(DATA, "ACDataDB")
ENDS = {"2001": "butt weld", "3001": "solder", "2501": "butt weld stainless"}


def functions(r):
    """The function codes a product serves ("0201;0200" serves both)."""
    return {int(code) for code in r["FunctionCode"].split(";") if code.strip()}


def products(table, keep):
    with open(os.path.join(CATALOGUE, table), newline="", encoding="utf-8") as f:
        return [r for r in csv.DictReader(f) if keep(r)]


def write(name, header, rows):
    with open(os.path.join(TARGET, name + ".csv"), "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(header)
        out.writerows(rows)


def connection(r):
    """The inlet of the product's first connection variant ("(2001::20);(2002::20)" is DN20 butt weld)."""
    code = (r.get("ConnectionCode") or "").split(")")[0].strip("(").split(";")[0]
    if "::" not in code:
        return f"solder {r.get('NS_mm_1') or r.get('NS_mm')} mm"
    kind, size = code.split("::")
    return f"solder {size} mm" if kind == "3001" else f"{ENDS.get(kind, kind)} DN{size}"


def plain_group(name, table, keep, prefix, extra_name, extra):
    rows = []
    n = 0
    for r in products(table, keep):
        for pack, suffix in (("Single", ""), ("Box of 10", "-10")):
            n += 1
            rows.append([f"{prefix}-{10000 + n}{suffix}", r["ProductFamily"], r["ProductId"], pack, connection(r), extra,
                         "PED Art. 4.3", r["ProductId"]])
    write(name, ["Code number", "Product name", "Type designation", "Packaging", "Connection", extra_name, "Approval",
                 "_FrostPlannerProductID_"], rows)


def solder_ends(r):
    """The solder ends of a valve, inlet by outlet ("solder 10 x 12 mm")."""
    return f"solder {r['NS_mm_1']} x {r['NS_mm_2']} mm"


def expansion_valves():
    txv = products("TableTXV.csv", lambda r: r["ProductFamily"] == "TXV brass")
    # In the order the catalogue lists them, so that the earlier refrigerants keep their numbers.
    rated = list(dict.fromkeys(r["Refrigerant"] for r in txv))
    # A wanted refrigerant takes the valves of its standard one unless it has ratings of its own.
    wanted = {}
    with open(os.path.join(CATALOGUE, "TXVRNumber.csv"), newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            if r["Wanted"] not in rated:
                wanted.setdefault(r["Standard"], []).append(r["Wanted"])

    def ids(pid, ref):
        return ";".join([pid] + [pid.replace(ref, w) for w in wanted.get(ref, [])])

    rows = []
    n = 0
    for r in txv:
        if r["ProductId"].split("-")[1] in ("02", "03"):
            n += 1
            rows.append([f"TX-{20000 + n}", "Expansion valve, complete", r["ProductId"], "N: -40/+10 degC",
                         solder_ends(r), "PED Art. 4.3", 0, "Factory assembled", ids(r["ProductId"], r["Refrigerant"])])
    # One body per refrigerant and size of body; the small body keeps its plain name.
    ends = []
    for r in txv:
        if solder_ends(r) not in ends:
            ends.append(solder_ends(r))
    i = 0
    for end in ends:
        for ref in rated:
            members = ";".join(ids(r["ProductId"], ref) for r in txv if r["Refrigerant"] == ref and solder_ends(r) == end)
            if not members:
                continue
            size = "" if end == ends[0] else " " + end.split(" ", 1)[1].replace(" mm", "").replace(" ", "")
            rows.append([f"TX-{21000 + i}", "Valve body", f"TB {ref} N{size}", "N: -40/+10 degC", end,
                         "PED Art. 4.3", 1, "Parts programme", members])
            i += 1
    for o in sorted({r["ProductId"].split("-")[1] for r in txv}):
        members = ";".join(ids(r["ProductId"], r["Refrigerant"]) for r in txv if r["ProductId"].split("-")[1] == o)
        rows.append([f"TX-{22000 + int(o)}", "Orifice insert", f"Orifice {o}", "", "", "PED Art. 4.3", 2,
                     "Parts programme", members])
    for k, end in enumerate(ends):
        every = ";".join(ids(r["ProductId"], r["Refrigerant"]) for r in txv if solder_ends(r) == end)
        rows.append([f"TX-{23000 + 2 * k}", "Connection set", end.capitalize(), "", end, "PED Art. 4.3", 3,
                     "Parts programme", every])
        if k == 0:
            rows.append(["TX-23001", "Connection set", "Flare 3/8 x 1/2 in", "", "flare 3/8 x 1/2 in", "PED Art. 4.3", 3,
                         "Parts programme", every])
    rows += large_steel_valves() + stainless_valves()
    write("TXV_Codenumbers", ["Code number", "Product name", "Type designation", "Range", "Connection", "Approval",
                              "_PartProgSortOrder_", "_Assemblage_", "_FrostPlannerProductID_"], rows)


def served_refrigerants(family):
    """The refrigerants the family serves by its ProductLineRefrig row."""
    with open(os.path.join(CATALOGUE, "ProductLineRefrig.csv"), newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            if r["ProductFamily"] == family:
                return {ref for ref, flag in r.items() if ref.startswith("R") and flag not in ("", "0")}
    raise ValueError(f"ProductLineRefrig.csv has no row for {family}")


def large_steel_valves():
    """The large steel valves come as parts: thermostatic element (1), orifice insert (2) and weld
    body (3). The programme is left incomplete on purpose, so that the code-number check meets
    each of its outcomes: size 07 is complete, 08 lacks a body, 09 an orifice, 10 both, and the
    R717 element stops at size 09 (TL-10-R717-N has no code number at all). A wanted refrigerant
    the family serves (TXVRNumber) takes the valves of its standard one: its own element after
    those of the standard refrigerants, and the orifices and bodies of its standard one."""
    txv = products("TableTXV.csv", lambda r: r["ProductFamily"] == "TXV large steel")
    size = lambda r: r["ProductId"].split("-")[1]
    served = served_refrigerants("TXV large steel")
    standards = list(dict.fromkeys(r["Refrigerant"] for r in txv))
    with open(os.path.join(CATALOGUE, "TXVRNumber.csv"), newline="", encoding="utf-8") as f:
        wanted = [(r["Wanted"], r["Standard"]) for r in csv.DictReader(f)
                  if r["Wanted"] in served and r["Standard"] in standards and r["Wanted"] not in standards]
    rows = []
    for i, (ref, standard) in enumerate([(ref, ref) for ref in standards] + wanted):
        members = [r["ProductId"].replace(standard, ref) for r in txv
                   if r["Refrigerant"] == standard and (ref != "R717" or size(r) != "10")]
        rows.append([f"TX-{24000 + i}", "Thermostatic element", f"TL {ref} N", "N: -40/+10 degC", "", "PED Art. 4.3", 1,
                     "Parts programme", ";".join(members)])
    for order, kind, sizes, base in ((2, "Orifice insert", ("07", "08"), 24100), (3, "Valve body", ("07", "09"), 24200)):
        for s in sizes:
            members = [r for r in txv if size(r) == s]
            ids = [r["ProductId"] for r in members] + [r["ProductId"].replace(standard, want) for want, standard in wanted
                                                       for r in members if r["Refrigerant"] == standard]
            rows.append([f"TX-{base + int(s)}", kind, f"TL {kind.split()[0].lower()} {s}", "",
                         connection(members[0]) if order == 3 else "", "PED Art. 4.3", order, "Parts programme",
                         ";".join(sorted(ids))])
    return rows


def stainless_valves():
    """The stainless valves are sold complete only, and only up to size 03; the larger ones have no
    code number (a family the check leaves out of "no code number"). Those for ammonia and CO2 come
    with weld ends and are numbered first, those for the fluorinated refrigerants with solder ends."""
    natural = ("R717", "R744")
    txv = products("TableTXV.csv", lambda r: r["ProductFamily"] == "TXV stainless" and r["ProductId"].split("-")[1] <= "03")
    txv.sort(key=lambda r: r["Refrigerant"] not in natural)
    return [[f"TX-{25000 + n}", "Expansion valve, complete", r["ProductId"], "N: -50/+10 degC",
             connection(r) if r["Refrigerant"] in natural else "solder 10 x 12 mm",
             "PED Art. 4.3", 0, "Factory assembled", r["ProductId"]] for n, r in enumerate(txv, 1)]


def schema():
    out = ['/* The line-component code-number database: one table per product group. Every row names the',
           '   products it applies to in "_FrostPlannerProductID_" (product IDs joined by ";"); the',
           '   expansion-valve table also says where a row belongs in the parts programme',
           '   ("_PartProgSortOrder_": 0 complete valve or 1 valve body, 2 and 3 the further parts) and',
           '   whether the valve comes factory assembled ("_Assemblage_"). The columns without a leading',
           '   "_" are shown as they come, the first one being the code number. */']
    for name in sorted(f for f in os.listdir(TARGET) if f.endswith(".csv")):
        with open(os.path.join(TARGET, name), newline="", encoding="utf-8") as f:
            header = next(csv.reader(f))
        columns = ",\n".join(f'  [{c}] {"INTEGER" if c == "_PartProgSortOrder_" else "TEXT"}' for c in header)
        out.append(f"CREATE TABLE [{name[:-4]}] (\n{columns});\n")
    with open(os.path.join(TARGET, "schema.sql"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))


# ------------------------------------------------ compressor code numbers and technical data

CC_SOURCE = os.path.join(DATA, "CCPerformanceDB")
CC_EDITIONS = (("en", os.path.join(DATA, "CCDataDB")), ("de", os.path.join(DATA, "CCDataDB_de")))

# The attribute groups, written in this (unsorted) order: key, English and German name, ID, sort
# order, publication channel (None is NULL). Only channels of 0 and above are published, and an
# attribute names its group by the group's position among the published ones sorted by sort
# order, not by its ID: electrical data (ID 3) sorts before capacity data (ID 2), so that the two
# numberings differ. Sound data is the last published group, where the screen adds the two sound
# values of a compressor.
CC_GROUPS = [
    ("general", "General data", "Allgemeine Daten", 1, 10, 0),
    ("capacity", "Capacity data", "Leistungsdaten", 2, 20, 0),
    ("electrical", "Electrical data", "Elektrische Daten", 3, 15, 0),
    ("connections", "Connections", "Anschlüsse", 4, 40, 1),
    ("internal", "Internal test data", "Interne Prüfdaten", 9, 90, -1),
    ("dimensions", "Dimensions and weights", "Abmessungen und Gewichte", 5, 50, 2),
    ("packaging", "Packaging data", "Verpackungsdaten", 7, 55, None),
    ("sound", "Sound data", "Schalldaten", 6, 60, 0),
]
CC_POSITION = {g[0]: n for n, g in enumerate(sorted((g for g in CC_GROUPS if g[5] is not None and g[5] >= 0),
                                                    key=lambda g: g[4]), start=1)}

# Spare parts: product code, type and description in English and German.
CC_SPARE_PARTS = [
    ("SP-3001", "Oil", "Öl", "POE 32, 1 l can", "POE 32, 1-l-Dose"),
    ("SP-3002", "Oil", "Öl", "POE 68, 1 l can", "POE 68, 1-l-Dose"),
    ("SP-3003", "Oil", "Öl", "PVE 32, 1 l can", "PVE 32, 1-l-Dose"),
    ("SP-3004", "Oil", "Öl", "POE 80, 1 l can", "POE 80, 1-l-Dose"),
    ("SP-3005", "Oil", "Öl", "Mineral oil 68 for ammonia, 5 l can", "Mineralöl 68 für Ammoniak, 5-l-Kanister"),
    ("SP-4001", "Heater", "Heizung", "Crankcase heater 230 V, 40 W", "Kurbelwannenheizung 230 V, 40 W"),
    ("SP-4002", "Heater", "Heizung", "Crankcase heater 230 V, 70 W", "Kurbelwannenheizung 230 V, 70 W"),
    ("SP-5001", "Mounting", "Befestigung", "Rubber grommets, set of 4", "Gummidämpfer, Satz mit 4 Stück"),
    ("SP-5002", "Mounting", "Befestigung", "Spring mounts, set of 4", "Federdämpfer, Satz mit 4 Stück"),
    ("SP-5003", "Mounting", "Befestigung", "Oil equalisation line kit", "Ölausgleichsleitung, Bausatz"),
    ("SP-5101", "Electrical", "Elektrik", "Terminal box cover with gasket", "Klemmkastendeckel mit Dichtung"),
    ("SP-5102", "Electrical", "Elektrik", "Run capacitor 60 µF", "Betriebskondensator 60 µF"),
    ("SP-5103", "Electrical", "Elektrik", "Motor protection module 230 V", "Motorschutzmodul 230 V"),
    ("SP-5201", "Electrical", "Elektrik", "Frequency converter 400 V", "Frequenzumrichter 400 V"),
    ("SP-5202", "Electrical", "Elektrik", "DC drive board 24-48 V", "DC-Antriebsplatine 24-48 V"),
    ("SP-5301", "Valves", "Ventile", "Suction service valve", "Saugabsperrventil"),
    ("SP-7001", "Fan", "Lüfter", "Fan motor 60 W", "Lüftermotor 60 W"),
    ("SP-7002", "Fan", "Lüfter", "Fan motor 90 W", "Lüftermotor 90 W"),
    ("SP-7003", "Fan", "Lüfter", "Fan motor 120 W", "Lüftermotor 120 W"),
    ("SP-7004", "Fan", "Lüfter", "Fan motor 150 W", "Lüftermotor 150 W"),
    ("SP-7101", "Fan", "Lüfter", "Fan blade 300 mm", "Lüfterflügel 300 mm"),
    ("SP-7102", "Fan", "Lüfter", "Fan blade 400 mm", "Lüfterflügel 400 mm"),
    ("SP-7201", "Controls", "Regelung", "High-pressure switch", "Hochdruckschalter"),
    ("SP-7202", "Controls", "Regelung", "Unit controller", "Aggregateregler"),
    ("SP-7301", "Valves", "Ventile", 'Filter drier 3/8"', 'Filtertrockner 3/8"'),
    ("SP-7302", "Valves", "Ventile", 'Sight glass 3/8"', 'Schauglas 3/8"'),
]
# Named by the discontinued compressor but no longer supplied: the screen lists only the parts
# the table holds.
CC_WITHDRAWN_PART = "SP-9999"

APPLICATIONS = {"MT": ("Medium temperature", "Normalkühlung"), "LT": ("Low temperature", "Tiefkühlung"),
                "MT/LT": ("Medium and low temperature", "Normal- und Tiefkühlung"),
                "AC": ("Air conditioning", "Klimatisierung"), "HP": ("Heat pump", "Wärmepumpe"),
                "U": ("Universal (medium and low temperature)", "Universal (Normal- und Tiefkühlung)")}
# Test pressures (bar) of the low and the high side by refrigerant.
TEST_PRESSURES = {"R404A": (22, 32), "R448A": (22, 32), "R449A": (22, 32), "R407C": (22, 32), "R134a": (15, 25),
                  "R290": (20, 28), "R410A": (30, 45), "R744": (45, 60), "R717": (18, 28), "R1270": (24, 32)}
SUCTION = [(4, '1/2"'), (8, '5/8"'), (15, '7/8"'), (25, '1 1/8"'), (40, '1 3/8"'), (1e9, '1 5/8"')]
DISCHARGE = [(4, '3/8"'), (15, '1/2"'), (25, '5/8"'), (40, '7/8"'), (1e9, '1 1/8"')]
LIQUID = [(4, '1/4"'), (8, '3/8"'), (20, '1/2"'), (1e9, '5/8"')]
# Weld ends of the open ammonia machines by swept flow (m3/h): about 20 m/s of suction gas at
# -10 degC, the discharge two sizes smaller.
AMMONIA_SUCTION = [(150, "DN50"), (300, "DN65"), (500, "DN80"), (900, "DN100"), (1400, "DN125"), (1e9, "DN150")]
AMMONIA_DISCHARGE = [(150, "DN32"), (300, "DN40"), (500, "DN50"), (900, "DN65"), (1400, "DN80"), (1e9, "DN100")]
# CO2 machines of the low stage by swept flow (m3/h): weld ends in mm.
CO2_SUCTION = [(2, "16 mm"), (8, "22 mm"), (20, "28 mm"), (1e9, "35 mm")]
CO2_DISCHARGE = [(2, "12 mm"), (8, "16 mm"), (20, "22 mm"), (1e9, "28 mm")]
# Code numbers that are not active, and the one whose data the export wrote twice (the screen
# takes the last row).
CC_INACTIVE_FORMER = {"RVS-80-2"}
CC_TWICE = "RVS-80-1"


def cc_rows(name):
    with open(os.path.join(CC_SOURCE, name), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def comma_text(items):
    """A comma text as the program reads it: items holding a blank, a comma or a quote are quoted."""
    def one(item):
        if any(c in ',"' or ord(c) <= 32 for c in item):
            return '"' + item.replace('"', '""') + '"'
        return item
    return ",".join(one(i) for i in items)


def links(cell):
    """The links of a product's link cell ('"1;R404A,MT","2;R404A,MT"'): sequence number,
    refrigerant and envelope name of each polynomial set."""
    return [(int(seq), ref, env) for seq, ref, env in re.findall(r'(\d+);([^,"]+),([^,"]+)', cell or "")]


def number(value, digits, lang):
    text = f"{value:.{digits}f}"
    return text.replace(".", ",") if lang == "de" else text


def figure(value, digits, unit):
    return tuple((number(value, digits, lang) + (" " + unit if unit else "")) for lang in ("en", "de"))


class Polynomials:
    """The polynomial sets and envelopes of the compressor database, evaluated as the program
    does (the ten EN 12900 terms of Te and Tc in degC)."""

    def __init__(self):
        self.sets = {int(r["Mdm_coef_sequence"]): r for r in cc_rows("Coefficients.csv")}
        self.limits = {(r["Refrigerant"], r["Application"]): r for r in cc_rows("Limits.csv")}

    def value(self, seq, group, te, tc):
        r = self.sets[seq]
        terms = [1, te, tc, te * te, te * tc, tc * tc, te ** 3, te * te * tc, te * tc * tc, tc ** 3]
        return sum(float(r[f"{group}{i}"] or 0) * t for i, t in enumerate(terms))

    def speed(self, seq):
        return float(self.sets[seq]["Speed"])

    def frequency(self, seq):
        return int(self.sets[seq]["Frequency"])

    def lowest_te(self, link):
        return float(self.limits[(link[1], link[2])]["TeLow"])


def swept_cm3(model):
    """The generator names each machine after its swept volume: "SMT-20" 20 cm3, "TSMT-2x80" two
    of 80 cm3."""
    tandem = re.search(r"(\d+)x(\d+)$", model)
    if tandem:
        return int(tandem.group(1)) * int(tandem.group(2))
    return int(re.search(r"(\d+)\D*$", model).group(1))


def power_supply(freq, dllp):
    for r in cc_rows("PowerCodes.csv"):
        if int(r["Frequency"]) == freq and str(dllp) in r["DLLP"].split(";"):
            lo, hi, dual = int(r["MinVoltage"]), int(r["MaxVoltage"]), int(r["DualVoltage"])
            volts = f"{lo}-{hi}" if hi else f"{lo}"
            if int(r["Dual"]):
                volts += f"/{dual}"
            if freq == 0:
                return f"{volts} V DC"
            return f"{volts} V {r['Phases']}~ {freq} Hz"
    raise ValueError(f"no power code for {freq} Hz, supply code {dllp}")


def size_step(flow, steps):
    return next(size for limit, size in steps if flow <= limit)


def solder(size):
    return (size + " solder", size + " Lötanschluss")


class Attributes:
    """The technical data of one code number in both languages: group, sort order, name, value."""

    def __init__(self):
        self.items = []

    def add(self, group, sort, name, value):
        """name and value: one text for both languages, or an (English, German) pair."""
        pair = lambda t: t if isinstance(t, tuple) else (t, t)
        self.items.append((group, sort, pair(name), pair(value)))

    def columns(self, lang):
        k = 0 if lang == "en" else 1
        return [comma_text([f"{name[k]}={value[k]}" for _, _, name, value in self.items]),
                comma_text([str(CC_POSITION[group]) for group, _, _, _ in self.items]),
                comma_text([str(sort) for _, sort, _, _ in self.items])]


def compressor_kind(p, poly):
    """Scroll, oil-injected screw, open reciprocating (ammonia), hermetic reciprocating (two-pole)
    or semi-hermetic reciprocating (four-pole)."""
    if p["Type"] == "Scroll":
        return "scroll"
    if p["Type"] == "Screw":
        return "screw"
    if p["Refrigerant"] == "R717":
        return "open"
    return "hermetic" if poly.speed(links(p["MainCoefficient"])[0][0]) > 2000 else "semi"


def compressor_rating(p):
    """The EN 12900 point of the product's application: (application, Te, Tc)."""
    apps = int(p["Applications"])
    if p["Refrigerant"] == "R744":
        return "LT", -35, -5  # subcritical CO2: condensing below the critical point
    if p["Refrigerant"] == "R717":
        return ("MT/LT" if apps & 2 else "MT"), -10, 35  # ammonia plants: evaporative condensers
    if apps & 8:
        return "AC", 5, 50
    if apps & 4:
        return "HP", -5, 50
    if apps == 2:
        return "LT", -35, 40
    return ("MT/LT" if apps & 2 else "MT"), -10, 45


def speed_label(poly, seq, several):
    """" at 50 Hz" or " at 2000 rpm" when a code number has several speeds or frequencies."""
    if not several:
        return "", ""
    f = poly.frequency(seq)
    return (f" at {f} Hz", f" bei {f} Hz") if f else (f" at {poly.speed(seq):.0f} rpm", f" bei {poly.speed(seq):.0f} 1/min")


def compressor_attributes(products, poly):
    p = products[0]
    model, ref = p["Model_Number"], p["Refrigerant"]
    kind = compressor_kind(p, poly)
    main = [link[0] for q in products for link in links(q["MainCoefficient"]) if link[0] in poly.sets]
    nominal = min(main, key=lambda s: abs(poly.frequency(s) - 50) if poly.frequency(s) else abs(poly.speed(s) - 3000))
    vs = int(p["CapacityControl"]) == 1
    n = int(p["Configuration"])  # compressors on one frame
    cm3 = swept_cm3(model)
    flow = cm3 * poly.speed(nominal) * 60 / 1e6
    app, te, tc = compressor_rating(p)
    supplies = list(dict.fromkeys(power_supply(int(q["Freq"]), int(q["DLLP"])) for q in products))
    single_phase = "1~" in supplies[0]
    dc = poly.frequency(nominal) == 0
    a = Attributes()

    # General data, written out of their sort order on purpose: the screen sorts them.
    kinds = {"scroll": ("Scroll", "Scroll"), "hermetic": ("Hermetic reciprocating", "Hermetischer Hubkolben"),
             "semi": ("Semi-hermetic reciprocating", "Halbhermetischer Hubkolben"),
             "open": ("Open reciprocating", "Offener Hubkolben"),
             "screw": ("Screw, oil-injected, with economizer port", "Schraube, öleingespritzt, mit Economizer-Anschluss")}
    a.add("general", 30, ("Refrigerant", "Kältemittel"), ref)
    a.add("general", 10, ("Compressor type", "Verdichterbauart"),
          (kinds[kind][0] + (", tandem" if n > 1 else ""), kinds[kind][1] + (", Tandem" if n > 1 else "")))
    a.add("general", 20, ("Application", "Anwendung"), APPLICATIONS[app])
    a.add("general", 40, ("Displacement", "Hubvolumen"), figure(cm3, 0, "cm³"))
    a.add("general", 50, ("Swept volume", "Fördervolumen"),
          (f"{number(n * flow, 2, 'en')} m³/h at {poly.speed(nominal):.0f} rpm",
           f"{number(n * flow, 2, 'de')} m³/h bei {poly.speed(nominal):.0f} 1/min"))
    if vs:
        steps = sorted(poly.frequency(s) or poly.speed(s) for s in main)
        unit = ("rpm", "1/min") if dc else ("Hz", "Hz")
        a.add("general", 60, ("Capacity control", "Leistungsregelung"),
              (f"Variable speed {steps[0]:.0f}-{steps[-1]:.0f} {unit[0]}",
               f"Drehzahlgeregelt {steps[0]:.0f}-{steps[-1]:.0f} {unit[1]}"))
    else:
        a.add("general", 60, ("Capacity control", "Leistungsregelung"), ("Fixed speed", "Feste Drehzahl"))
    # Ammonia does not mix with ester oils: the open machines run on a mineral oil.
    oil = ("POE 80" if ref == "R744" else "Mineral 68" if kind in ("open", "screw") else "POE 68" if kind == "semi"
           else "PVE 32" if ref == "R410A" else "POE 32")
    a.add("general", 70, ("Oil type", "Ölsorte"), oil)
    charge = {"scroll": 0.6 + 0.012 * cm3, "hermetic": 0.4 + 0.01 * cm3, "semi": 1.0 + 0.012 * cm3,
              "open": 5.0 + 0.002 * cm3, "screw": 40.0 + 0.005 * cm3}[kind]
    a.add("general", 80, ("Oil charge", "Ölfüllung"), figure(charge, 1, "l"))
    # The export escaped a line break in these two names with a doubled backslash, which the
    # screen removes.
    low, high = TEST_PRESSURES[ref]
    a.add("general", 90, ("Max. test pressure\\\\ LP", "Max. Prüfdruck\\\\ ND"), figure(low, 0, "bar"))
    a.add("general", 91, ("Max. test pressure\\\\ HP", "Max. Prüfdruck\\\\ HD"), figure(high, 0, "bar"))

    # Electrical data: every supply the code number serves. A motor on an inverter or a DC drive
    # starts softly and has no locked-rotor current; only the 60 Hz products are listed by UL.
    rated = n * poly.value(nominal, "A", te, tc)
    highest = n * max(poly.value(seq, "A", te, tc) for seq in main)
    a.add("electrical", 10, ("Power supply", "Spannungsversorgung"), " / ".join(supplies))
    a.add("electrical", 20, ("Max. operating current", "Max. Betriebsstrom"), figure(1.4 * highest, 1, "A"))
    a.add("electrical", 30, ("Locked rotor current", "Anlaufstrom"),
          ("", "") if vs else figure(rated * (4.5 if single_phase else 6.0), 0, "A"))
    a.add("electrical", 40, ("Motor protection", "Motorschutz"),
          ("In the drive", "Im Antrieb") if vs else ("Electronic module", "Elektronisches Schutzmodul")
          if kind == "semi" else ("Motor starter", "Motorschutzschalter") if kind in ("open", "screw")
          else ("Internal", "Intern"))
    a.add("electrical", 50, ("Enclosure class", "Schutzart"), "IP54")
    a.add("electrical", 60, ("UL file number", "UL-Nummer"), "E-410273" if any(q["Freq"] == "60" for q in products) else "")

    # Capacity data at the rating point of the application, per speed or frequency.
    a.add("capacity", 10, ("Rating point", "Bewertungspunkt"),
          (f"EN 12900, {te}/{tc} °C, 10 K superheat, 0 K subcooling",
           f"EN 12900, {te}/{tc} °C, 10 K Überhitzung, 0 K Unterkühlung"))
    heating = p["HeatingPoly"] == "1"
    sort = 20
    for seq in sorted(main, key=lambda s: (poly.frequency(s), poly.speed(s))):
        at = speed_label(poly, seq, len(main) > 1)
        q, w = n * poly.value(seq, "Q", te, tc), n * poly.value(seq, "P", te, tc)
        capacity = ("Heating capacity", "Heizleistung") if heating else ("Cooling capacity", "Kälteleistung")
        a.add("capacity", sort, (capacity[0] + at[0], capacity[1] + at[1]), figure(q / 1000, 2, "kW"))
        a.add("capacity", sort + 1, ("Power input" + at[0], "Leistungsaufnahme" + at[1]), figure(w / 1000, 2, "kW"))
        a.add("capacity", sort + 2, ("COP" + at[0], "Leistungszahl" + at[1]), figure(q / w, 2, ""))
        a.add("capacity", sort + 3, ("Current" + at[0], "Stromaufnahme" + at[1]),
              figure(n * poly.value(seq, "A", te, tc), 1, "A"))
        a.add("capacity", sort + 4, ("Discharge temperature" + at[0], "Druckgastemperatur" + at[1]),
              figure(poly.value(seq, "T", te, tc), 0, "°C"))
        sort += 10
    for seq, _, _ in links(p["EcoCoefficient"]):
        a.add("capacity", 100, ("Cooling capacity with economizer", "Kälteleistung mit Economizer"),
              figure(poly.value(seq, "Q", te, tc) / 1000, 2, "kW"))
        a.add("capacity", 101, ("Intermediate saturation temperature", "Sättigungstemperatur Zwischendruck"),
              figure(poly.value(seq, "I", te, tc), 1, "°C"))
    for seq, _, _ in links(p["LICoefficient"]):
        a.add("capacity", 110, ("Discharge temperature with liquid injection",
                                "Druckgastemperatur mit Flüssigkeitseinspritzung"),
              figure(poly.value(seq, "T", te, tc), 0, "°C"))

    # Connections sized by the swept volume; CO2 takes weld ends. Only a tandem has an oil line.
    weld = lambda size: (size + " weld", size + " Schweißanschluss")
    if ref == "R744":
        a.add("connections", 10, ("Suction connection", "Sauganschluss"), weld(size_step(n * flow, CO2_SUCTION)))
        a.add("connections", 20, ("Discharge connection", "Druckanschluss"), weld(size_step(n * flow, CO2_DISCHARGE)))
    elif ref == "R717":
        a.add("connections", 10, ("Suction connection", "Sauganschluss"), weld(size_step(n * flow, AMMONIA_SUCTION)))
        a.add("connections", 20, ("Discharge connection", "Druckanschluss"), weld(size_step(n * flow, AMMONIA_DISCHARGE)))
    else:
        a.add("connections", 10, ("Suction connection", "Sauganschluss"), solder(size_step(n * flow, SUCTION)))
        a.add("connections", 20, ("Discharge connection", "Druckanschluss"), solder(size_step(n * flow, DISCHARGE)))
    a.add("connections", 30, ("Oil equalisation", "Ölausgleich"),
          ('1 1/8" oil line', '1 1/8" Ölleitung') if n > 1 else ("", ""))

    # Dimensions and weights of the machine (a tandem: two machines, frame and manifolds).
    one = cm3 / n
    # The semi-hermetic figures hold up to about 1000 cm3; above, a machine grows by cylinders
    # beside each other, not by height.
    height = {"scroll": 300 + 1.5 * one, "hermetic": 220 + 2 * one, "semi": 350 + 1.2 * min(one, 1000) + 0.1 * max(one - 1000, 0),
              "open": 700 + 0.03 * one, "screw": 900 + 0.02 * one}[kind]
    weight = n * {"scroll": 14 + 0.32 * one, "hermetic": 10 + 0.6 * one, "semi": 40 + 0.9 * min(one, 1000) + 0.15 * max(one - 1000, 0),
                  "open": 250 + 0.25 * one, "screw": 700 + 0.15 * one}[kind] + (25 if n > 1 else 0)
    a.add("dimensions", 10, ("Height", "Höhe"), figure(height, 0, "mm"))
    a.add("dimensions", 20, ("Net weight", "Nettogewicht"), figure(weight, 0, "kg"))
    a.add("dimensions", 30, ("Mounting", "Befestigung"),
          ("Spring mounts", "Federdämpfer") if kind == "semi" else ("Base frame with coupling", "Grundrahmen mit Kupplung")
          if kind in ("open", "screw") else ("Rubber grommets", "Gummidämpfer"))
    # Sound data: where the two sound values that the screen adds were measured.
    a.add("sound", 10, ("Measured at", "Gemessen bei"),
          ("Rating point, free field over a reflecting plane", "Bewertungspunkt, Freifeld über reflektierender Ebene"))

    parts = [{"POE 32": "SP-3001", "POE 68": "SP-3002", "PVE 32": "SP-3003", "POE 80": "SP-3004",
              "Mineral 68": "SP-3005"}[oil]]
    if kind == "semi" or one >= 80:
        parts.append("SP-4002" if one >= 100 else "SP-4001")
    parts += ["SP-5002" if kind == "semi" else "SP-5001", "SP-5101"]
    if single_phase and not vs:
        parts.append("SP-5102")
    if kind == "semi" and not vs:
        parts.append("SP-5103")
    if vs:
        parts.append("SP-5202" if dc else "SP-5201")
    if n > 1:
        parts.append("SP-5003")
    if one >= 60:
        parts.append("SP-5301")
    if p["Frostplanner_filter"] == "0":
        parts.append(CC_WITHDRAWN_PART)
    return a, parts


def balance(poly, seq, te, ambient, ua):
    """The condensing temperature at which the condenser (UA, W/K) rejects capacity and power at
    the ambient temperature, found by bisection."""
    lo, hi = ambient, ambient + 40.0
    for _ in range(60):
        tc = (lo + hi) / 2
        excess = poly.value(seq, "Q", te, tc) + poly.value(seq, "P", te, tc) - ua * (tc - ambient)
        lo, hi = (tc, hi) if excess > 0 else (lo, tc)
    return (lo + hi) / 2


def catalogue_german(text):
    """A catalogue text as the German screens show it: its catalogue entry of data/locale/de.po, so
    that the German technical data names a unit's series as the German grid does."""
    if not hasattr(catalogue_german, "entries"):
        entries, context, msgid = {}, None, None
        with open(os.path.join(DATA, "locale", "de.po"), encoding="utf-8") as po:
            for line in po:
                if line.startswith("msgctxt "):
                    context = line[len("msgctxt "):].strip()
                elif line.startswith("msgid "):
                    msgid = line[len("msgid "):].strip()
                elif line.startswith("msgstr ") and context == '"catalogue"':
                    entries[msgid[1:-1]] = line[len("msgstr "):].strip()[1:-1]
                    context = None
                elif not line.strip():
                    context = None
        catalogue_german.entries = entries
    german = catalogue_german.entries.get(text)
    if not german:
        raise KeyError(f"no German catalogue entry for {text!r}: add it to data/locale/de.po")
    return german


def unit_attributes(u, poly):
    ref, apps, rng = u["Refrigerant"], int(u["Applications"]), u["ProductRange"]
    main = [link for link in links(u["MainCoefficient"]) if link[0] in poly.sets]
    cm3 = swept_cm3(u["CompressorModel"])
    fans, fan_power, ua = int(u["NumFans"]), float(u["FanPower"]), float(u["UAValue"])
    vs = int(u["CapacityControl"]) == 1
    scroll = u["CompressorModel"].startswith("S")
    bare = rng.startswith("Quellix")
    a = Attributes()
    a.add("general", 10, ("Range", "Baureihe"), (rng, catalogue_german(rng)))
    a.add("general", 20, ("Version", "Ausführung"), u["ProductVersion"])
    a.add("general", 30, ("Refrigerant", "Kältemittel"), ref)
    a.add("general", 40, ("Application", "Anwendung"), APPLICATIONS[{1: "MT", 2: "LT", 4: "U", 5: "U", 7: "U"}[apps]])
    a.add("general", 50, ("Compressor", "Verdichter"),
          (f"{u['CompressorModel']}, {'scroll' if scroll else 'reciprocating'}, {cm3} cm³",
           f"{u['CompressorModel']}, {'Scroll' if scroll else 'Hubkolben'}, {cm3} cm³"))
    a.add("general", 60, ("Number of fans", "Anzahl Lüfter"), str(fans))
    a.add("general", 70, ("Housing", "Gehäuse"),
          {"Outdoor": ("Weatherproof housing", "Wetterfestes Gehäuse"), "Compact": ("Compact housing", "Kompaktgehäuse"),
           "Indoor": ("Indoor cabinet", "Schrank für Innenaufstellung"),
           "Quellix Plus new generation": ("Weatherproof housing with service doors",
                                           "Wetterfestes Gehäuse mit Servicetüren")}.get(rng, ("Open frame", "Offener Rahmen")))
    a.add("electrical", 10, ("Power supply", "Spannungsversorgung"), power_supply(int(u["Freq"]), int(u["DLLP"])))
    a.add("electrical", 20, ("Fan power", "Lüfterleistung"), f"{fans} x {fan_power:.0f} W")
    # The open-frame range comes without a controller of its own: a blank value.
    a.add("electrical", 40, ("Controller", "Regler"),
          ("", "") if bare else ("Electronic unit controller", "Elektronischer Aggregateregler"))

    # Capacity at 32 degC ambient: -10 degC for medium temperature, -35 degC for low temperature,
    # both for a universal unit, where the envelope reaches.
    sort, currents = 10, []
    for te in [t for t, mask in ((-10, 5), (-35, 6)) if apps & mask]:
        sets = sorted((link for link in main if te >= poly.lowest_te(link)), key=lambda l: poly.frequency(l[0]))
        for seq, _, _ in sets:
            tc = balance(poly, seq, te, 32.0, ua)
            q, w = poly.value(seq, "Q", te, tc), poly.value(seq, "P", te, tc) + fans * fan_power
            currents.append(poly.value(seq, "A", te, tc) + float(u["FanCurrent"]))
            at = (f" at {poly.frequency(seq)} Hz", f" bei {poly.frequency(seq)} Hz") if len(sets) > 1 else ("", "")
            point = (f" {te} °C", f" {te} °C")
            a.add("capacity", sort, (f"Cooling capacity{point[0]}, 32 °C ambient{at[0]}",
                                     f"Kälteleistung{point[1]}, 32 °C Umgebung{at[1]}"), figure(q / 1000, 2, "kW"))
            a.add("capacity", sort + 1, (f"Power input incl. fans{point[0]}{at[0]}",
                                         f"Leistungsaufnahme mit Lüftern{point[1]}{at[1]}"), figure(w / 1000, 2, "kW"))
            a.add("capacity", sort + 2, (f"COP{point[0]}{at[0]}", f"Leistungszahl{point[1]}{at[1]}"), figure(q / w, 2, ""))
            a.add("capacity", sort + 3, (f"Condensing temperature{point[0]}{at[0]}",
                                         f"Verflüssigungstemperatur{point[1]}{at[1]}"), figure(tc, 1, "°C"))
            sort += 10
    a.add("electrical", 30, ("Max. operating current", "Max. Betriebsstrom"), figure(1.3 * max(currents), 1, "A"))
    # About one litre of receiver per kilowatt at -10/45 degC, at least 1.5 l.
    q_nominal = max(poly.value(seq, "Q", -10, 45) for seq, _, _ in main)
    a.add("general", 80, ("Receiver volume", "Sammlervolumen"), figure(max(1.5, round(q_nominal / 1000)), 1, "l"))
    flow = cm3 * max(poly.speed(seq) for seq, _, _ in main) * 60 / 1e6
    a.add("connections", 10, ("Suction connection", "Sauganschluss"), solder(size_step(flow, SUCTION)))
    a.add("connections", 20, ("Liquid connection", "Flüssigkeitsanschluss"), solder(size_step(flow, LIQUID)))
    width, height = 450 + 350 * fans + 2 * cm3, 380 + 2 * cm3
    a.add("dimensions", 10, ("Width x depth x height", "Breite x Tiefe x Höhe"), f"{width:.0f} x 420 x {height:.0f} mm")
    a.add("dimensions", 20, ("Net weight", "Nettogewicht"), figure(30 + 0.45 * cm3 + 9 * fans, 0, "kg"))
    # The indoor range has not been measured yet: its sound data are blank (one a blank only),
    # so its units get no sound tab.
    if rng == "Indoor":
        a.add("sound", 10, ("Sound pressure at 10 m", "Schalldruck in 10 m"), " ")
        a.add("sound", 20, ("Sound power level", "Schallleistungspegel"), "")
    else:
        level = 20 + 10 * math.log10(fans * fan_power)
        a.add("sound", 10, ("Sound pressure at 10 m", "Schalldruck in 10 m"), figure(level, 0, "dB(A)"))
        a.add("sound", 20, ("Sound power level", "Schallleistungspegel"), figure(level + 28, 0, "dB(A)"))

    parts = [{60: "SP-7001", 90: "SP-7002", 120: "SP-7003", 150: "SP-7004"}[int(fan_power)],
             "SP-7101" if fan_power <= 90 else "SP-7102", "SP-7201", "SP-7301", "SP-7302", "SP-3001"]
    if not bare:
        parts.append("SP-7202")
    if vs:
        parts.append("SP-5201")
    return a, parts


def code_numbers(products):
    """Code number -> the products (rows) that list it, in order of first appearance."""
    out = {}
    for p in products:
        for number in [c.strip() for c in p["CodeNumbers"].split(",") if c.strip()]:
            out.setdefault(number, []).append(p)
    return out


def compressor_data():
    poly = Polynomials()
    compressors, units = code_numbers(cc_rows("Compressors.csv")), code_numbers(cc_rows("CondensingUnits.csv"))
    tables = {lang: {"CompCodeNumbers": [], "CondCodeNumbers": [], "CompData": [], "CondData": []} for lang, _ in CC_EDITIONS}
    for code, products in compressors.items():
        p = products[0]
        model = p["Model_Number"]
        kind = compressor_kind(p, poly)
        # Packing: one machine per box; boxes per pallet by size. A tandem leaves on its own frame
        # (no quantity given).
        per_pallet = "" if int(p["Configuration"]) > 1 else "4" if kind == "semi" else \
            "36" if swept_cm3(model) <= 10 else "24" if swept_cm3(model) <= 40 else "12" if swept_cm3(model) <= 120 else "6"
        active = p["Frostplanner_filter"] == "1" and code not in CC_INACTIVE_FORMER
        attributes, parts = compressor_attributes(products, poly)
        for lang, _ in CC_EDITIONS:
            tables[lang]["CompCodeNumbers"].append([code, model, "1", per_pallet, 1 if active else 0])
            if code in CC_INACTIVE_FORMER:
                continue  # a former code number: no data row
            row = [code] + attributes.columns(lang) + [comma_text(parts)]
            if code == CC_TWICE:
                # The older export of the same code number, without the drive among its parts.
                tables[lang]["CompData"].append(row[:4] + [comma_text([x for x in parts if x != "SP-5201"])])
            tables[lang]["CompData"].append(row)
    for code, products in units.items():
        u = products[0]
        attributes, parts = unit_attributes(u, poly)
        for lang, _ in CC_EDITIONS:
            # Units are ordered one by one: no packing format or quantity.
            tables[lang]["CondCodeNumbers"].append([code, u["Model_Number"], "", "", 1 if u["Frostplanner_filter"] == "1" else 0])
            tables[lang]["CondData"].append([code] + attributes.columns(lang) + [comma_text(parts)])

    for k, (lang, folder) in enumerate(CC_EDITIONS):
        os.makedirs(folder, exist_ok=True)

        def write_table(name, header, rows):
            with open(os.path.join(folder, name + ".csv"), "w", newline="", encoding="utf-8") as f:
                out = csv.writer(f, lineterminator="\n")
                out.writerow(header)
                out.writerows(rows)

        write_table("AttributeGroups", ["Name", "ID", "Sort_order", "Publication_channels"],
                    [[g[1 + k], g[3], g[4], "" if g[5] is None else g[5]] for g in CC_GROUPS])
        for table in ("CompCodeNumbers", "CondCodeNumbers"):
            write_table(table, ["CodeNumber", "ModelNumber", "Packing_Format", "Packing_Quantity", "Active"],
                        tables[lang][table])
        for table in ("CompData", "CondData"):
            write_table(table, ["CodeNumber", "Attributes", "AttrGroups", "AttrSortOrder", "SpareParts"], tables[lang][table])
        write_table("SpareParts", ["Component_Type_name", "Description", "Product_Code"],
                    [[part[1 + k], part[3 + k], part[0]] for part in CC_SPARE_PARTS])

    with open(os.path.join(CC_EDITIONS[0][1], "schema.sql"), "w", encoding="utf-8") as f:
        f.write('''/* The compressor code-number and technical-data database (and its language editions, which
   share this layout). AttributeGroups: the data categories; a group is published when its
   channel is 0 or more, a NULL or negative channel keeps it out of the program.
   CompCodeNumbers and CondCodeNumbers: the orderable code numbers of the compressors and of the
   condensing units with their packing (pieces per box, boxes per pallet); Active is 1 for a
   code number that can be ordered. CompData and CondData: per code number its technical data as
   three comma texts of equal length (Attributes "name=value", AttrGroups the 1-based position
   of the attribute's group among the published groups sorted by Sort_order, AttrSortOrder) and
   its spare parts as a comma text of product codes of SpareParts. */
CREATE TABLE [AttributeGroups] (
  [Name] TEXT,
  [ID] INTEGER,
  [Sort_order] INTEGER,
  [Publication_channels] INTEGER);

CREATE TABLE [CompCodeNumbers] (
  [CodeNumber] TEXT,
  [ModelNumber] TEXT,
  [Packing_Format] TEXT,
  [Packing_Quantity] TEXT,
  [Active] INTEGER);

CREATE TABLE [CondCodeNumbers] (
  [CodeNumber] TEXT,
  [ModelNumber] TEXT,
  [Packing_Format] TEXT,
  [Packing_Quantity] TEXT,
  [Active] INTEGER);

CREATE TABLE [CompData] (
  [CodeNumber] TEXT,
  [Attributes] TEXT,
  [AttrGroups] TEXT,
  [AttrSortOrder] TEXT,
  [SpareParts] TEXT);

CREATE TABLE [CondData] (
  [CodeNumber] TEXT,
  [Attributes] TEXT,
  [AttrGroups] TEXT,
  [AttrSortOrder] TEXT,
  [SpareParts] TEXT);

CREATE TABLE [SpareParts] (
  [Component_Type_name] TEXT,
  [Description] TEXT,
  [Product_Code] TEXT);
''')


def main():
    os.makedirs(TARGET, exist_ok=True)
    plain_group("CheckValve_Codenumbers", "TableValves.csv", lambda r: functions(r) & {200, 201}, "CK",
                "Seal", "PTFE")
    plain_group("StopValve_Codenumbers", "TableValves.csv", lambda r: 1000 in functions(r), "SP", "Seal", "PTFE")
    plain_group("FilterDrier_Codenumbers", "TableFilters.csv", lambda r: functions(r) & {1200, 1201, 1202, 1203}, "FD",
                "Core", "molecular sieve 80 %, alumina 20 %")
    plain_group("BurnoutFilter_Codenumbers", "TableFilters.csv", lambda r: 1300 in functions(r), "FB", "Core",
                "activated alumina")
    plain_group("WKB_Codenumbers", "TableWKB.csv", lambda r: 404 in functions(r), "EV", "Cable",
                "2 m with M12 plug")
    plain_group("InternalHX_Codenumbers", "TableInternalHX.csv", lambda r: True, "HX", "Plates",
                "stainless, copper brazed")
    # No sample product is an NQ valve (302): the table is there, empty.
    write("NQValves_Codenumbers", ["Code number", "Product name", "Type designation", "Packaging", "Connection",
                                   "Approval", "_FrostPlannerProductID_"], [])
    expansion_valves()
    schema()
    compressor_data()


if __name__ == "__main__":
    main()
