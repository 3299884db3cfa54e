"""The blend part of the fluid-file converter: one fluid file per zeotropic blend that has no
equation of its own, holding its composition by mass, its components (the pure-fluid files beside
it) and, for every pair of components, the binary interaction parameters and departure function of
the multi-fluid mixture model (Kunz and Wagner form).

Pairs the data lack are estimated by the linear rule: the reducing temperature and volume of the
pair mix linearly in mole fraction (beta = 1, gamma_T = (Tc_i + Tc_j) / (2 sqrt(Tc_i Tc_j)),
gamma_v = 4 (v_i + v_j) / (v_i^(1/3) + v_j^(1/3))^3), with no departure function. The file marks
such a pair as estimated.
"""

import csv
import json
import math
import os

# Compositions by mass (percent) of the blends outside the ASHRAE 400-series table, as ASHRAE
# Standard 34 designates them.
OTHER_BLENDS = {
    "R502": [("R22", 48.8), ("R115", 51.2)],
    "R503": [("R23", 40.1), ("R13", 59.9)],
    "R507": [("R125", 50.0), ("R143a", 50.0)],
    "R507A": [("R125", 50.0), ("R143a", 50.0)],
    "R513A": [("R1234yf", 56.0), ("R134a", 44.0)],
    "R723": [("R717", 60.0), ("RE170", 40.0)],
}

# The zeotropic and azeotropic blends the program offers through the mixture model.
PROGRAM_BLENDS = [
    "R407A", "R407B", "R407F", "R417A", "R422A", "R422D", "R427A", "R448A", "R449A", "R449B",
    "R450A", "R452A", "R452B", "R452C", "R454B", "R454C", "R455A", "R457A", "R502", "R503",
    "R507", "R513A", "R723",
]

# Blends with a pseudo-pure equation of their own: the mixture model of these goes to the test data
# only, so that the tests can hold the two models against each other.
COMPARISON_BLENDS = ["R404A", "R407C", "R410A", "R507A"]

# ASHRAE component numbers that are not "R" + the number in the program's spelling.
ASHRAE_NAMES = {"E170": "RE170"}

MIXTURE_MODEL_SOURCE = "Kunz-JCED-2012"

# Transport properties of a blend: extended corresponding states of the blend as one fluid (its
# mixture equation of state) with a reference fluid whose own viscosity and conductivity models the
# library takes from the reference fluid's file (Huber, Laesecke and Perkins 2003, without fitted
# shape factors); the dilute-gas parts and the surface tension from the components' own models.
TRANSPORT_SOURCE = "Huber-IECR-2003"


def transport_reference(components):
    """R134a, the reference fluid of the published corresponding-states models of refrigerants;
    ammonia for the blends of ammonia, which R134a describes poorly."""
    return "R717" if any(name == "R717" for name, _ in components) else "R134a"


class BlendError(Exception):
    pass


def read_ashrae(path):
    """Returns {"R448A": [("R32", 26.0), ...]} from the ASHRAE table (mass percent)."""
    blends = {}
    with open(path, encoding="utf-8") as f:
        for row in csv.reader((line for line in f if not line.startswith("#")), delimiter="\t"):
            if len(row) < 2:
                continue
            names, _, fractions = row[1].rpartition("(")
            names = [n.strip() for n in names.strip().split("/")]
            fractions = [float(v) for v in fractions.rstrip(") \n").split("/")]
            if not names[0].startswith("R-") or len(names) != len(fractions):
                raise BlendError(f"unreadable ASHRAE row {row}")
            names[0] = names[0][2:]
            components = [ASHRAE_NAMES.get(n, "R" + n) for n in names]
            blends["R" + row[0].strip()] = list(zip(components, fractions))
    return blends


def lookup_pairs(path):
    with open(path, encoding="utf-8") as f:
        pairs = json.load(f)
    return {frozenset((p["CAS1"], p["CAS2"])): p for p in pairs}


def lookup_departures(path):
    with open(path, encoding="utf-8") as f:
        functions = json.load(f)
    out = {}
    for fn in functions:
        for name in [fn["Name"]] + fn.get("aliases", []):
            out[name] = fn
    return out


def reducing(source):
    r = source["EOS"][0]["STATES"]["reducing"]
    return r["T"], 1.0 / r["rhomolar"]


def pair_parameters(ci, cj, entry, departures):
    """Kunz-Wagner parameters of the pair (i, j) in the blend's order, from one data entry."""
    Ti, vi = reducing(ci["source"])
    Tj, vj = reducing(cj["source"])
    out = {"components": [ci["index"], cj["index"]]}
    if entry is None:
        out.update({"beta_T": 1.0, "gamma_T": (Ti + Tj) / (2.0 * math.sqrt(Ti * Tj)), "beta_v": 1.0,
                    "gamma_v": 4.0 * (vi + vj) / (vi ** (1 / 3) + vj ** (1 / 3)) ** 3, "F": 0.0,
                    "source": "estimated (linear mixing of the reducing temperature and volume)"})
        return out
    if "xi" in entry:
        # Reducing functions of the form Tr = sum x_i Tc_i + sum x_i x_j xi_ij (and the same in the
        # volume with zeta_ij) are the Kunz-Wagner form with beta = 1 and these gamma.
        out.update({"beta_T": 1.0, "gamma_T": (Ti + Tj + entry["xi"]) / (2.0 * math.sqrt(Ti * Tj)),
                    "beta_v": 1.0,
                    "gamma_v": 4.0 * (vi + vj + entry["zeta"]) / (vi ** (1 / 3) + vj ** (1 / 3)) ** 3})
    else:
        beta_T, beta_v = entry["betaT"], entry["betaV"]
        if entry["CAS1"] != ci["cas"]:
            # The data give the pair the other way round: beta belongs to the first component.
            beta_T, beta_v = 1.0 / beta_T, 1.0 / beta_v
        out.update({"beta_T": beta_T, "gamma_T": entry["gammaT"], "beta_v": beta_v, "gamma_v": entry["gammaV"]})
    out["F"] = float(entry.get("F", 0.0))
    out["source"] = entry.get("BibTeX", "")
    if out["F"] != 0.0:
        name = entry.get("function")
        fn = departures.get(name)
        if fn is None:
            raise BlendError(f"departure function {name} of {ci['name']}/{cj['name']} is missing")
        if fn["type"] != "Exponential":
            raise BlendError(f"departure function {name} is of type {fn['type']}, which the library does not evaluate")
        lengths = {len(fn[k]) for k in ("n", "d", "t", "l")}
        if len(lengths) != 1:
            raise BlendError(f"departure function {name} has lists of different lengths")
        out["departure"] = {"name": fn["Name"], "source": fn.get("BibTeX", ""), "n": fn["n"], "d": fn["d"],
                            "t": fn["t"], "l": fn["l"]}
    return out


def blend_file(name, composition, sources, pairs, departures, file_name):
    """The fluid file of one blend; sources maps a component name to (file name, source JSON)."""
    total = sum(fraction for _, fraction in composition)
    if abs(total - 100.0) > 0.05:
        raise BlendError(f"{name}: the mass percentages add up to {total}")
    components = []
    for index, (component, fraction) in enumerate(composition):
        if component not in sources:
            raise BlendError(f"{name}: component {component} has no pure-fluid file")
        source = sources[component]
        components.append({"index": index, "name": component, "file": file_name(component), "source": source,
                           "cas": source["INFO"]["CAS"], "mass_fraction": fraction / total})
    pair_list = []
    estimated = []
    for i in range(len(components)):
        for j in range(i + 1, len(components)):
            ci, cj = components[i], components[j]
            entry = pairs.get(frozenset((ci["cas"], cj["cas"])))
            if entry is None:
                estimated.append(f"{ci['name']}/{cj['name']}")
            pair_list.append(pair_parameters(ci, cj, entry, departures))
    return {
        "format": "frostprops-fluid",
        "format_version": 1,
        "name": name,
        "model": "mixture",
        "source": {"equation_of_state": MIXTURE_MODEL_SOURCE,
                   "composition": "ASHRAE Standard 34 designation, mass fractions",
                   "estimated_pairs": estimated},
        "reference_state": "IIR",
        "components": [{"name": c["file"], "mass_fraction": c["mass_fraction"]} for c in components],
        "pairs": pair_list,
        "transport": {"model": "corresponding_states", "source": TRANSPORT_SOURCE,
                      "reference": file_name(transport_reference(composition))},
    }


def check_against_mole_fractions(name, data, predefined, molar_mass):
    """The blend's mole fractions agree with the collection's predefined mixture of that name."""
    entry = predefined.get(name)
    if entry is None:
        return
    moles = [c["mass_fraction"] / molar_mass[c["name"]] for c in data["components"]]
    total = sum(moles)
    ours = sorted(m / total for m in moles)
    theirs = sorted(entry["mole_fractions"])
    if len(ours) != len(theirs) or any(abs(a - b) > 5e-3 for a, b in zip(ours, theirs)):
        raise BlendError(f"{name}: mole fractions {ours} disagree with the predefined mixture {theirs}")


def write_blends(source_dir, out_dir, test_out_dir, refrigerants, file_name, converted):
    """Writes the blend files; converted maps a refrigerant name to its converted pure-fluid file.
    Returns [(name, data)] of the program's blends."""
    mixtures = os.path.join(source_dir, "mixtures")
    ashrae = read_ashrae(os.path.join(mixtures, "ASHRAE_predefined_2026.tsv"))
    ashrae.update(OTHER_BLENDS)
    pairs = lookup_pairs(os.path.join(mixtures, "mixture_binary_pairs.json"))
    departures = lookup_departures(os.path.join(mixtures, "mixture_departure_functions.json"))
    with open(os.path.join(mixtures, "predefined_mixtures.json"), encoding="utf-8") as f:
        predefined = {m["name"]: m for m in json.load(f)}
    sources = {}
    for refrigerant, source_name in refrigerants.items():
        if refrigerant in converted and converted[refrigerant]["model"] == "pure":
            with open(os.path.join(source_dir, "pure", source_name + ".json"), encoding="utf-8") as f:
                sources[refrigerant] = json.load(f)
    molar_mass = {file_name(r): d["molar_mass"] for r, d in converted.items()}

    written = []
    for names, folder in ((PROGRAM_BLENDS, out_dir), (COMPARISON_BLENDS, test_out_dir)):
        os.makedirs(folder, exist_ok=True)
        for name in names:
            if name not in ashrae:
                raise BlendError(f"{name}: no composition")
            data = blend_file(name, ashrae[name], sources, pairs, departures, file_name)
            check_against_mole_fractions(name, data, predefined, molar_mass)
            with open(os.path.join(folder, name + ".ref"), "w", encoding="utf-8", newline="\n") as f:
                json.dump(data, f, indent=1)
                f.write("\n")
            if folder == out_dir:
                written.append((name, data))
    return written
