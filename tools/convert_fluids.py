#!/usr/bin/env python3
"""Writes the property library's fluid files (data/AserepFluids/<name>.ref) from the open coefficient
data of published equations of state (one JSON file per fluid, with its bibliography).

Only what the library computes with is carried over: constants, the Helmholtz-energy terms, the
Chebyshev saturation expansions, the ancillary equations and the transport and surface-tension
correlations (tools/fluid_transport.py). Ideal-gas heat-capacity terms are
turned into the few Helmholtz term kinds the library evaluates; enthalpy and entropy offsets are
left out because the library sets every fluid to the IIR reference state itself.

    tools/convert_fluids.py [--source ../shared/fluids] [--out data/AserepFluids] [--credits docs/fluid-sources.md]
                            [--test-out tests/fluidlib/data/MixtureModel]

Blends without an equation of their own get a file of the multi-fluid mixture model (fluid_blends.py);
the mixture-model files of the blends that have a pseudo-pure equation go to the test data.

The output is committed; the build only copies it. Run it again when the source data change.
"""

import argparse
import json
import math
import os
import re
import shutil
import sys

import fluid_blends
import fluid_transport

FORMAT_VERSION = 1

# Refrigerant number -> source file (without .json). The file name of the output is the
# refrigerant name in file spelling (brackets dropped where the program's spelling table has them).
REFRIGERANTS = {
    "R717": "Ammonia",
    "R290": "n-Propane",
    "R600": "n-Butane",
    "R600a": "IsoButane",
    "R1270": "Propylene",
    "R1150": "Ethylene",
    "R170": "Ethane",
    "R718": "Water",
    "RE170": "DimethylEther",
    "R744": "CarbonDioxide",
    "R11": "R11",
    "R1123": "R1123",
    "R113": "R113",
    "R114": "R114",
    "R115": "R115",
    "R116": "R116",
    "R12": "R12",
    "R123": "R123",
    "R1132a": "R1132a",
    "R1233zd(E)": "R1233zd(E)",
    "R1234yf": "R1234yf",
    "R1234ze(E)": "R1234ze(E)",
    "R124": "R124",
    "R1243zf": "R1243zf",
    "R125": "R125",
    "R13": "R13",
    "R1336mzz(Z)": "R1336mzz(Z)",
    "R134a": "R134a",
    "R13I1": "R13I1",
    "R14": "R14",
    "R141b": "R141b",
    "R142b": "R142b",
    "R143a": "R143a",
    "R152a": "R152A",
    "R161": "R161",
    "R21": "R21",
    "R218": "R218",
    "R22": "R22",
    "R227ea": "R227EA",
    "R23": "R23",
    "R236ea": "R236EA",
    "R236fa": "R236FA",
    "R245ca": "R245ca",
    "R245fa": "R245fa",
    "R32": "R32",
    "R365mfc": "R365MFC",
    "R40": "R40",
    "R404A": "R404A",
    "R407C": "R407C",
    "R41": "R41",
    "R410A": "R410A",
    "R507A": "R507A",
    "RC318": "RC318",
}

# The program's file spelling of names with brackets; names not listed keep their spelling.
FILE_SPELLING = {"R1233zd(E)": "R1233zdE", "R1234ze(E)": "R1234zeE", "R1336mzz(Z)": "R1336mzzZ"}

# The IIR reference (saturated liquid at 0 C) needs a liquid at 273.15 K; fluids whose critical
# temperature lies below that use the normal boiling point (h = 0, s = 0 for saturated liquid at
# 101325 Pa) instead.
IIR_TEMPERATURE = 273.15


def fail(message):
    sys.exit("convert_fluids: " + message)


def file_name(refrigerant):
    return FILE_SPELLING.get(refrigerant, refrigerant)


def check_same(name, what, a, b, rel=1e-9):
    if abs(a - b) > rel * max(abs(a), abs(b)):
        fail(f"{name}: {what} disagree ({a} and {b})")


class IdealPart:
    """Collects the ideal-gas terms as ln(delta) + a1 + a2*tau + a*ln(tau) + sum n tau^t
    + sum n ln(c + d exp(theta tau))."""

    def __init__(self, name, T_r):
        self.name = name
        self.T_r = T_r
        self.a1 = 0.0
        self.a2 = 0.0
        self.log_tau = 0.0
        self.power_n, self.power_t = [], []
        self.pe_n, self.pe_c, self.pe_d, self.pe_theta = [], [], [], []

    def add_power(self, n, t):
        self.power_n.append(n)
        self.power_t.append(t)

    def add_planck_einstein(self, n, c, d, theta):
        self.pe_n.append(n)
        self.pe_c.append(c)
        self.pe_d.append(d)
        self.pe_theta.append(theta)

    def add_cp0_power(self, c, t, T0):
        """cp0/R = c T^t integrated from T0: (1/T) int cp0/R dT - int cp0/(R T) dT, in tau = T_r/T."""
        T_r = self.T_r
        tau0 = T_r / T0
        if t == 0:
            self.a1 += c - c * math.log(tau0)
            self.a2 += -c / tau0
            self.log_tau += c
        elif t == -1:
            fail(f"{self.name}: cp0 term with exponent -1 is not supported")
        else:
            self.add_power(-c * T_r ** t / (t * (t + 1)), -t)
            self.a2 += -c * T0 ** (t + 1) / ((t + 1) * T_r)
            self.a1 += c * T0 ** t / t

    def terms(self):
        out = [{"type": "lead", "a1": self.a1, "a2": self.a2}, {"type": "log_tau", "a": self.log_tau}]
        if self.power_n:
            out.append({"type": "power", "n": self.power_n, "t": self.power_t})
        if self.pe_n:
            out.append({"type": "planck_einstein", "n": self.pe_n, "c": self.pe_c, "d": self.pe_d,
                        "theta": self.pe_theta})
        return out


def convert_alpha0(name, terms, T_r):
    ideal = IdealPart(name, T_r)
    for term in terms:
        kind = term["type"]
        if kind == "IdealGasHelmholtzLead":
            ideal.a1 += term["a1"]
            ideal.a2 += term["a2"]
        elif kind == "IdealGasHelmholtzLogTau":
            ideal.log_tau += term["a"]
        elif kind == "IdealGasHelmholtzPower":
            for n, t in zip(term["n"], term["t"]):
                ideal.add_power(n, t)
        elif kind == "IdealGasHelmholtzPlanckEinstein":
            # n ln(1 - exp(-t tau))
            for n, t in zip(term["n"], term["t"]):
                ideal.add_planck_einstein(n, 1.0, -1.0, -t)
        elif kind == "IdealGasHelmholtzPlanckEinsteinGeneralized":
            # n ln(c + d exp(t tau))
            for n, c, d, t in zip(term["n"], term["c"], term["d"], term["t"]):
                ideal.add_planck_einstein(n, c, d, t)
        elif kind == "IdealGasHelmholtzPlanckEinsteinFunctionT":
            # n ln(1 - exp(-v/T)) with T = T_r/tau
            for n, v in zip(term["n"], term["v"]):
                ideal.add_planck_einstein(n, 1.0, -1.0, -v / T_r)
        elif kind == "IdealGasHelmholtzCP0Constant":
            ideal.add_cp0_power(term["cp_over_R"], 0.0, term["T0"])
        elif kind == "IdealGasHelmholtzCP0PolyT":
            for c, t in zip(term["c"], term["t"]):
                ideal.add_cp0_power(c, t, term["T0"])
        elif kind == "IdealGasHelmholtzEnthalpyEntropyOffset":
            pass  # a reference-state shift: the library sets its own reference state
        else:
            fail(f"{name}: ideal-gas term {kind} is not supported")
    return ideal.terms()


def same_length(name, term, keys):
    lengths = {len(term[k]) for k in keys}
    if len(lengths) != 1:
        fail(f"{name}: {term['type']} has lists of different lengths")


def convert_alphar(name, terms):
    out = []
    for term in terms:
        kind = term["type"]
        if kind == "ResidualHelmholtzPower":
            same_length(name, term, ["n", "d", "t", "l"])
            out.append({"type": "power", "n": term["n"], "d": term["d"], "t": term["t"], "l": term["l"]})
        elif kind == "ResidualHelmholtzExponential":
            same_length(name, term, ["n", "d", "t", "g", "l"])
            out.append({"type": "exponential", "n": term["n"], "d": term["d"], "t": term["t"],
                        "g": term["g"], "l": term["l"]})
        elif kind == "ResidualHelmholtzLemmon2005":
            same_length(name, term, ["n", "d", "t", "l", "m"])
            out.append({"type": "lemmon2005", "n": term["n"], "d": term["d"], "t": term["t"],
                        "l": term["l"], "m": term["m"]})
        elif kind == "ResidualHelmholtzGaussian":
            same_length(name, term, ["n", "d", "t", "eta", "epsilon", "beta", "gamma"])
            out.append({"type": "gaussian", "n": term["n"], "d": term["d"], "t": term["t"],
                        "eta": term["eta"], "epsilon": term["epsilon"], "beta": term["beta"],
                        "gamma": term["gamma"]})
        elif kind == "ResidualHelmholtzGaoB":
            same_length(name, term, ["n", "d", "t", "eta", "epsilon", "beta", "gamma", "b"])
            out.append({"type": "gao_b", "n": term["n"], "d": term["d"], "t": term["t"],
                        "eta": term["eta"], "epsilon": term["epsilon"], "beta": term["beta"],
                        "gamma": term["gamma"], "b": term["b"]})
        elif kind == "ResidualHelmholtzNonAnalytic":
            same_length(name, term, ["n", "a", "b", "beta", "A", "B", "C", "D"])
            out.append({"type": "non_analytic", "n": term["n"], "a": term["a"], "b": term["b"],
                        "beta": term["beta"], "A": term["A"], "B": term["B"], "C": term["C"],
                        "D": term["D"]})
        else:
            fail(f"{name}: residual term {kind} is not supported")
    return out


def convert_expansions(expansions):
    return [{"T_min": e["xmin"], "T_max": e["xmax"], "c": e["coef"]} for e in expansions]


def convert_superancillary(sa):
    meta = sa["meta"]
    return {
        "T_crit": meta["Tcrittrue / K"],
        "rhomolar_crit": meta["rhocrittrue / mol/m^3"],
        "p": convert_expansions(sa["jexpansions_p"]),
        "rhomolar_liq": convert_expansions(sa["jexpansions_rhoL"]),
        "rhomolar_vap": convert_expansions(sa["jexpansions_rhoV"]),
    }


def convert_ancillary(name, anc, quantity):
    kind = anc["type"]
    if quantity == "p":
        if kind not in ("pL", "pV"):
            fail(f"{name}: pressure ancillary of type {kind} is not supported")
        form = "exp"
    elif kind == "rhoLnoexp":
        form = "linear"
    elif kind in ("rhoL", "rhoV"):
        form = "exp"
    else:
        fail(f"{name}: density ancillary of type {kind} is not supported")
    if len(anc["n"]) != len(anc["t"]):
        fail(f"{name}: ancillary {kind} has lists of different lengths")
    return {"form": form, "T_r": anc["T_r"], "reducing": anc["reducing_value"],
            "tau_factor": bool(anc.get("using_tau_r", False)), "n": anc["n"], "t": anc["t"],
            "T_min": anc["Tmin"], "T_max": anc["Tmax"]}


def convert(refrigerant, source_name, source, source_dir):
    eos = source["EOS"][0]
    reducing = eos["STATES"]["reducing"]
    T_r = reducing["T"]
    pseudo_pure = bool(eos.get("pseudo_pure", False))
    anc = source["ANCILLARIES"]
    critical = source["STATES"]["critical"]

    out = {
        "format": "frostprops-fluid",
        "format_version": FORMAT_VERSION,
        "name": refrigerant,
        "model": "pseudo-pure" if pseudo_pure else "pure",
        "source": {"data": source_name + ".json", "equation_of_state": eos["BibTeX_EOS"],
                   "ideal_gas": eos.get("BibTeX_CP0", "")},
        "molar_mass": eos["molar_mass"],
        "gas_constant": eos["gas_constant"],
        "reducing": {"T": T_r, "rhomolar": reducing["rhomolar"]},
        "critical": {"T": critical["T"], "p": critical["p"], "rhomolar": critical["rhomolar"]},
        "T_triple": eos["Ttriple"],
        "limits": {"T_max": eos["T_max"], "p_max": eos["p_max"]},
        "reference_state": "IIR" if critical["T"] > IIR_TEMPERATURE + 1.0 else "NBP",
        "alpha0": convert_alpha0(refrigerant, eos["alpha0"], T_r),
        "alphar": convert_alphar(refrigerant, eos["alphar"]),
    }
    for key, unit in (("molar_mass_units", "kg/mol"), ("gas_constant_units", "J/mol/K")):
        if eos.get(key, unit) != unit:
            fail(f"{refrigerant}: {key} is {eos[key]}")

    ancillaries = {}
    if pseudo_pure:
        if "pL" not in anc or "pV" not in anc:
            fail(f"{refrigerant}: a pseudo-pure fluid needs bubble and dew pressure ancillaries")
        ancillaries["p_bubble"] = convert_ancillary(refrigerant, anc["pL"], "p")
        ancillaries["p_dew"] = convert_ancillary(refrigerant, anc["pV"], "p")
    else:
        if "SUPERANCILLARY" in eos:
            out["superancillary"] = convert_superancillary(eos["SUPERANCILLARY"])
        if "pS" not in anc:
            fail(f"{refrigerant}: no vapour pressure ancillary")
        ancillaries["p_sat"] = convert_ancillary(refrigerant, anc["pS"], "p")
    ancillaries["rhomolar_liq"] = convert_ancillary(refrigerant, anc["rhoL"], "rho")
    ancillaries["rhomolar_vap"] = convert_ancillary(refrigerant, anc["rhoV"], "rho")
    out["ancillaries"] = ancillaries
    try:
        out["transport"], out["surface_tension"] = fluid_transport.convert(refrigerant, source, source_dir,
                                                                           convert_alphar)
    except fluid_transport.TransportError as e:
        fail(str(e))
    return out


# --- bibliography -------------------------------------------------------------------------------

def read_bib(path):
    """Returns {key: {field: text}} from a BibTeX file (only the simple forms the file uses)."""
    text = open(path, encoding="ascii", errors="replace").read()
    entries = {}
    for match in re.finditer(r"@(\w+)\{([^,]+),(.*?)\n\}", text, re.S):
        fields = {}
        for f in re.finditer(r"(\w+)\s*=\s*\{(.*?)\},?\s*\n", match.group(3) + "\n", re.S):
            value = re.sub(r"\s+", " ", f.group(2))
            value = re.sub(r'\\"\{(\w)\}', r'\\"\1', value)
            for latex, letter in LATEX_ACCENTS.items():
                value = value.replace(latex, letter)
            value = value.replace("{", "").replace("}", "").replace("$", "").replace("\\rho", "rho").strip()
            fields[f.group(1).lower()] = value
        entries[match.group(2).strip()] = fields
    return entries


LATEX_ACCENTS = {'\\"u': "\u00fc", '\\"o': "\u00f6", '\\"a': "\u00e4", '\\"U': "\u00dc",
                 '\\"O': "\u00d6", '\\"A': "\u00c4", "\\c{C}": "\u00c7", "\\c{c}": "\u00e7"}


def cite(bib, keys):
    return " ".join(cite_one(bib, key.strip()) for key in keys.split(","))


def cite_one(bib, key):
    e = bib.get(key)
    if e is None:
        return key
    parts = [e.get("author", "").replace(" and ", ", "), "(" + e.get("year", "") + ")", e.get("title", "")]
    where = e.get("journal") or e.get("publisher") or e.get("booktitle") or ""
    if e.get("volume"):
        where += " " + e["volume"]
    if e.get("pages"):
        where += ", " + e["pages"]
    if where:
        parts.append(where.strip())
    if e.get("doi"):
        parts.append("doi:" + e["doi"])
    return ". ".join(p for p in parts if p).replace(". (", " (") + "."


def credits_section(bib, fluids, blends):
    lines = [
        "<!-- fluid-credits:begin (written by tools/convert_fluids.py) -->",
        "The property library `libfrostprops.so` evaluates published multiparameter equations of state",
        "in the Helmholtz energy. Their coefficients, with the Chebyshev expansions of the saturation",
        "curve and the ancillary equations, come from the open fluid data collection of the CoolProp",
        "project (MIT licence; the notice is `AserepFluids/LICENSE-CoolProp.txt` beside the fluid files).",
        "`tools/convert_fluids.py` writes our fluid files from it; no program code of any property",
        "library is used. The equations of state:",
        "",
        "| refrigerant | equation of state | ideal-gas part |",
        "|---|---|---|",
    ]
    for name, data in fluids:
        eos = data["source"]["equation_of_state"]
        cp0 = data["source"]["ideal_gas"]
        cp0_text = cite(bib, cp0) if cp0 and cp0 != eos else "same"
        lines.append(f"| {name} | {cite(bib, eos)} | {cp0_text} |")
    lines += [
        "",
        "The other blends are computed with the multi-fluid mixture model of Kunz and Wagner",
        f"({fluid_blends.MIXTURE_MODEL_SOURCE}) from the equations of their components, compositions by mass",
        "as ASHRAE Standard 34 designates them, and these binary interaction parameters and departure",
        "functions:",
        "",
        "| blend | composition (mass %) | interaction parameters |",
        "|---|---|---|",
    ]
    sources = {fluid_blends.MIXTURE_MODEL_SOURCE}
    for name, data in blends:
        parts = "/".join(c["name"] for c in data["components"])
        fractions = "/".join(f"{100 * c['mass_fraction']:g}" for c in data["components"])
        keys = sorted({p["source"] for p in data["pairs"]})
        sources.update(k for k in keys if not k.startswith("estimated"))
        lines.append(f"| {name} | {parts} ({fractions}) | {', '.join(keys)} |")
    lines += [
        "",
        "Their viscosity and thermal conductivity come from extended corresponding states with the blend",
        f"as one fluid ({fluid_blends.TRANSPORT_SOURCE}, predictive form: the conformal state of the",
        "reference fluid R134a, for R723 ammonia, under the blend's own mixture equation, no fitted shape",
        "factors, the generic critical enhancement), the dilute gas from the components' own models mixed",
        "by Wilke's rule and the Wassiljewa equation with Mason and Saxena's coefficients; the surface",
        "tension is the mole-fraction average of the components' correlations at the blend's reduced",
        "temperature. Against the published correlations of R404A, R407C, R410A and R507A this estimate",
        "lies within 4 % (R404A, R507A) to 27 % (R410A) in the liquid viscosity and within 14 % in the",
        "other transport properties (`tests/fluidlib/CBlendTransportTest.cpp`).",
        "",
    ]
    sources.add(fluid_blends.TRANSPORT_SOURCE)
    lines += [f"- {key}: {cite(bib, key)}" for key in sorted(sources)]
    lines.append("<!-- fluid-credits:end -->")
    return "\n".join(lines)


def update_credits(path, section, marker="fluid-credits"):
    text = open(path, encoding="utf-8").read()
    begin = text.find(f"<!-- {marker}:begin")
    end = text.find(f"<!-- {marker}:end -->")
    if begin < 0 or end < 0:
        fail(f"{path} has no {marker} markers")
    end += len(f"<!-- {marker}:end -->")
    new = text[:begin] + section + text[end:]
    if new != text:
        open(path, "w", encoding="utf-8").write(new)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.join(root, "..", "shared", "fluids"))
    parser.add_argument("--out", default=os.path.join(root, "data", "AserepFluids"))
    # The page of the documentation that credits the sources, between its markers.
    parser.add_argument("--credits", default=os.path.join(root, "docs", "fluid-sources.md"))
    parser.add_argument("--test-out", default=os.path.join(root, "tests", "fluidlib", "data", "MixtureModel"))
    args = parser.parse_args()

    pure = os.path.join(args.source, "pure")
    os.makedirs(args.out, exist_ok=True)
    fluids = []
    for refrigerant, source_name in REFRIGERANTS.items():
        path = os.path.join(pure, source_name + ".json")
        with open(path, encoding="utf-8") as f:
            data = convert(refrigerant, source_name, json.load(f), pure)
        target = os.path.join(args.out, file_name(refrigerant) + ".ref")
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        fluids.append((refrigerant, data))
    try:
        blends = fluid_blends.write_blends(args.source, args.out, args.test_out, REFRIGERANTS, file_name,
                                           dict(fluids))
    except fluid_blends.BlendError as e:
        fail(str(e))
    shutil.copyfile(os.path.join(args.source, "LICENSE-CoolProp.txt"),
                    os.path.join(args.out, "LICENSE-CoolProp.txt"))
    bib = read_bib(os.path.join(args.source, "references.bib"))
    update_credits(args.credits, credits_section(bib, sorted(fluids, key=lambda f: f[0]), blends))
    update_credits(args.credits, fluid_transport.credits_section(bib, sorted(fluids, key=lambda f: f[0]), cite),
                  "transport-credits")
    print(f"wrote {len(fluids)} fluid files and {len(blends)} blend files to {args.out}")


if __name__ == "__main__":
    main()
