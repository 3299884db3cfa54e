#!/usr/bin/env python3
"""Writes the code-number tables of ACDataDB.db3 (data/ACDataDB/*.csv and schema.sql) from the
sample line-component catalogue (data/PerformanceDB/): one table per product group, two orderable
versions (single, box of 10) of every product, and for the thermostatic expansion valves complete
valves plus a parts programme (valve bodies per refrigerant, orifice inserts, connection sets)
that also names the product IDs of the wanted refrigerants (TXVRNumber). Code numbers are our
own fictional numbering. Run it again after the catalogue changes and commit what it writes:

    tools/write_code_numbers.py
"""

import csv
import os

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
    code = (r.get("ConnectionCode") or "").strip("()").split(";")[0]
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


def expansion_valves():
    wanted = {}
    with open(os.path.join(CATALOGUE, "TXVRNumber.csv"), newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            wanted.setdefault(r["Standard"], []).append(r["Wanted"])
    txv = products("TableTXV.csv", lambda r: r["ProductFamily"] == "TXV brass")

    def ids(pid, ref):
        return ";".join([pid] + [pid.replace(ref, w) for w in wanted.get(ref, [])])

    rows = []
    n = 0
    for r in txv:
        if r["ProductId"].split("-")[1] in ("02", "03"):
            n += 1
            rows.append([f"TX-{20000 + n}", "Expansion valve, complete", r["ProductId"], "N: -40/+10 degC",
                         "solder 10 x 12 mm", "PED Art. 4.3", 0, "Factory assembled", ids(r["ProductId"], r["Refrigerant"])])
    for i, ref in enumerate(sorted({r["Refrigerant"] for r in txv})):
        members = ";".join(ids(r["ProductId"], ref) for r in txv if r["Refrigerant"] == ref)
        rows.append([f"TX-{21000 + i}", "Valve body", f"TB {ref} N", "N: -40/+10 degC", "solder 10 x 12 mm",
                     "PED Art. 4.3", 1, "Parts programme", members])
    for o in sorted({r["ProductId"].split("-")[1] for r in txv}):
        members = ";".join(ids(r["ProductId"], r["Refrigerant"]) for r in txv if r["ProductId"].split("-")[1] == o)
        rows.append([f"TX-{22000 + int(o)}", "Orifice insert", f"Orifice {o}", "", "", "PED Art. 4.3", 2,
                     "Parts programme", members])
    every = ";".join(ids(r["ProductId"], r["Refrigerant"]) for r in txv)
    rows.append(["TX-23000", "Connection set", "Solder 10 x 12 mm", "", "solder 10 x 12 mm", "PED Art. 4.3", 3,
                 "Parts programme", every])
    rows.append(["TX-23001", "Connection set", "Flare 3/8 x 1/2 in", "", "flare 3/8 x 1/2 in", "PED Art. 4.3", 3,
                 "Parts programme", every])
    rows += large_steel_valves() + stainless_valves()
    write("TXV_Codenumbers", ["Code number", "Product name", "Type designation", "Range", "Connection", "Approval",
                              "_PartProgSortOrder_", "_Assemblage_", "_FrostPlannerProductID_"], rows)


def large_steel_valves():
    """The large steel valves come as parts: thermostatic element (1), orifice insert (2) and weld
    body (3). The programme is left incomplete on purpose, so that the code-number check meets
    each of its outcomes: size 07 is complete, 08 lacks a body, 09 an orifice, 10 both, and the
    R717 element stops at size 09 (TL-10-R717-N has no code number at all)."""
    txv = products("TableTXV.csv", lambda r: r["ProductFamily"] == "TXV large steel")
    size = lambda r: r["ProductId"].split("-")[1]
    rows = []
    for i, ref in enumerate(sorted({r["Refrigerant"] for r in txv})):
        members = [r["ProductId"] for r in txv if r["Refrigerant"] == ref and (ref != "R717" or size(r) != "10")]
        rows.append([f"TX-{24000 + i}", "Thermostatic element", f"TL {ref} N", "N: -40/+10 degC", "", "PED Art. 4.3", 1,
                     "Parts programme", ";".join(members)])
    for order, kind, sizes, base in ((2, "Orifice insert", ("07", "08"), 24100), (3, "Valve body", ("07", "09"), 24200)):
        for s in sizes:
            members = [r for r in txv if size(r) == s]
            rows.append([f"TX-{base + int(s)}", kind, f"TL {kind.split()[0].lower()} {s}", "",
                         connection(members[0]) if order == 3 else "", "PED Art. 4.3", order, "Parts programme",
                         ";".join(r["ProductId"] for r in members)])
    return rows


def stainless_valves():
    """The stainless valves are sold complete only, and only up to size 03; the larger ones have no
    code number (a family the check leaves out of "no code number")."""
    txv = products("TableTXV.csv", lambda r: r["ProductFamily"] == "TXV stainless" and r["ProductId"].split("-")[1] <= "03")
    return [[f"TX-{25000 + n}", "Expansion valve, complete", r["ProductId"], "N: -50/+10 degC", connection(r),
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


if __name__ == "__main__":
    main()
