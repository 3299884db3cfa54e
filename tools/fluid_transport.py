"""Transport models and surface tension of a fluid file: the part of tools/convert_fluids.py that
carries over the viscosity, thermal-conductivity and surface-tension correlations.

Every model is written with its reducing values spelled out, so that the property library never
has to guess a unit or a reducing state. Models whose coefficients the source data leave to program
code ("hardcoded") are filled from the tables below, each copied from its publication, or from
published-transport.json beside the source data (ethane and R23). Where a fluid
has no model of its own, the file names the estimation method the library applies: extended
corresponding states in its predictive form (Huber, Laesecke and Perkins 2003: no fitted shape
factors, the generic Eucken factor, Lennard-Jones parameters estimated by the method of Chung et
al. 1988) with R134a as reference for the halocarbons and propane for the hydrocarbons, and the
corresponding-states relation of Curl and Pitzer for the surface tension.
"""

import re

import json
import os

# Reference fluids of the corresponding-states models: name in the source data -> source file.
REFERENCE_FLUIDS = {"Propane": "n-Propane", "R134a": "R134a", "Nitrogen": "Nitrogen"}

# Generic constants of the simplified Olchowy-Sengers critical enhancement used with the extended
# corresponding-states models (Huber, Laesecke, Perkins, Ind. Eng. Chem. Res. 42 (2003) 3163):
# R_D, the exponents nu and gamma, the amplitudes xi_0 (m) and Gamma, and the default cut-off
# wave number q_D (1/q_D = 0.5 nm) where a fluid's data give none.
GENERIC_CRITICAL = {"R0": 1.03, "nu": 0.63, "gamma": 1.239, "xi0": 1.94e-10, "GAMMA": 0.0496}
GENERIC_QD = 2.0e9
# The Eucken factor of the predictive corresponding-states conductivity (same source).
GENERIC_F_INT = 1.32e-3

# Carbon dioxide, viscosity: Laesecke and Muzny, J. Phys. Chem. Ref. Data 46 (2017) 013107.
# Dilute gas eta0 = 1.0055 sqrt(T) / (a0 + a1 T^(1/6) + a2 exp(a3 T^(1/3))
#   + (a4 + a5 T^(1/3)) / exp(T^(1/3)) + a6 sqrt(T)) in mPa s; residual part
# eta_tL (c1 Tr rho_r^3 + (rho_r^2 + rho_r^gamma) / (Tr - c2)) with Tr = T/T_t, rho_r = rho/rho_tL.
CO2_VISCOSITY = {
    "dilute": {"form": "laesecke_muzny", "factor": 1.0055e-3,
               "a": [1749.354893188350, -369.069300007128, 5423856.34887691, -2.21283852168356,
                     -269503.247933569, 73145.021531826, 5.34368649509278]},
    "higher_order": {"form": "laesecke_muzny", "T_triple": 216.592, "rhomass_triple_liquid": 1178.53,
                     "c1": 0.360603235428487, "c2": 0.121550806591497, "gamma": 8.06282737481277},
}

# Carbon dioxide, dilute-gas conductivity: Huber, Sykioti, Assael, Perkins, J. Phys. Chem. Ref.
# Data 45 (2016) 013102: lambda0 = sqrt(Tr) / sum L_k Tr^-k in mW/(m K), Tr = T/Tc.
CO2_CONDUCTIVITY_DILUTE = {"form": "inverse_polynomial", "T_r": 304.1282, "factor": 1e-3,
                           "L": [1.51874307e-2, 2.80674040e-2, 2.28564190e-2, -7.41624210e-3]}

# Ammonia, critical enhancement of the conductivity: Tufeu, Ivanov, Garrabos, Le Neindre, Ber.
# Bunsenges. Phys. Chem. 88 (1984) 422, with their background viscosity, (dp/dT) along the critical
# isochore and the density cross-over of the enhancement.
AMMONIA_CRITICAL = {"form": "tufeu_1984", "T_c": 405.4, "rhomass_c": 235.0, "LAMBDA": 1.2, "nu": 0.63,
                    "gamma": 1.24, "DELTA": 0.5, "xi0": 1.34e-10, "a_xi": 1.0, "GAMMA0": 0.423e-8}

# Water: IAPWS Formulation 2008 for the viscosity (Huber et al., J. Phys. Chem. Ref. Data 38 (2009)
# 101) and IAPWS Formulation 2011 for the thermal conductivity (Huber et al., J. Phys. Chem. Ref.
# Data 41 (2012) 033102). Viscosity factor * sqrt(Tr) / sum H0_i Tr^-i times
# exp(rho_r sum H_ij (1/Tr - 1)^i (rho_r - 1)^j) in Pa s (the release's 100 uPa s in the factor),
# times its critical enhancement; conductivity likewise in W/(m K), plus its critical enhancement.
WATER_VISCOSITY = {
    "model": "iapws", "T_r": 647.096, "rhomass_r": 322.0, "p_r": 22.064e6, "factor": 1e-4,
    "H0": [1.67752, 2.20462, 0.6366564, -0.241605],
    # H[i][j], i = power of (1/Tr - 1), j = power of (rho_r - 1)
    "H": [[5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0.0, 0.0],
          [8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0.0, 0.0, 0.0],
          [-1.08374, 1.88797, -7.72479e-1, 0.0, 0.0, 0.0, 0.0],
          [-2.89555e-1, 1.26613, -4.89837e-1, 0.0, 6.98452e-2, 0.0, -4.35673e-3],
          [0.0, 0.0, -2.57040e-1, 0.0, 0.0, 8.72102e-3, 0.0],
          [0.0, 1.20573e-1, 0.0, 0.0, 0.0, 0.0, -5.93264e-4]],
    "critical": {"x_mu": 0.068, "qc": 1.0 / 1.9e-9, "qD": 1.0 / 1.1e-9, "xi0": 0.13e-9, "GAMMA": 0.06, "nu": 0.630,
                 "gamma": 1.239, "T_ref_factor": 1.5},
}
WATER_CONDUCTIVITY = {
    "model": "iapws", "T_r": 647.096, "rhomass_r": 322.0, "p_r": 22.064e6, "factor": 1e-3,
    "L0": [2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4],
    "L": [[1.60397357, -0.646013523, 0.111443906, 0.102997357, -0.0504123634, 0.00609859258],
          [2.33771842, -2.78843778, 1.53616167, -0.463045512, 0.0832827019, -0.00719201245],
          [2.19650529, -4.54580785, 3.55777244, -1.40944978, 0.275418278, -0.0205938816],
          [-1.21051378, 1.60812989, -0.621178141, 0.0716373224, 0.0, 0.0],
          [-2.7203370, 4.57586331, -3.18369245, 1.1168348, -0.19268305, 0.012913842]],
    "critical": {"LAMBDA": 177.8514, "qD": 1.0 / 0.40e-9, "xi0": 0.13e-9, "GAMMA": 0.06, "nu": 0.630,
                 "gamma": 1.239, "T_ref_factor": 1.5, "gas_constant_mass": 461.51805},
}


class TransportError(Exception):
    pass


# The gas constant of the ethane and R23 correlations, J/(mol K).
PUBLISHED_GAS_CONSTANT = 8.31451


def _published(name, source_dir, fluid):
    """The coefficients of one fluid in published-transport.json beside the fluid data."""
    path = os.path.join(os.path.dirname(os.path.normpath(source_dir)), "published-transport.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)[fluid]
    except (OSError, KeyError, ValueError) as e:
        _fail(name, f"the published transport coefficients of {fluid} cannot be read from {path} ({e})")


def _ethane_dilute_viscosity(published):
    """Friend, Ingham and Ely (1991): eta0 = 12.0085 sqrt(Ts) sum C_i Ts^((i-1)/3 - 1) uPa s, Ts = T/245 K."""
    c = list(published["viscosity"]["C"])
    return {"form": "powers_of_T", "T_r": 245.0, "factor": 12.0085e-6, "a": c,
            "t": [i / 3.0 - 0.5 for i in range(len(c))]}


def _ethane_viscosity(name, published):
    """The dilute gas and the rational higher-order term, 15.977 sum_1..9 g delta^r tau^s
    / (1 + sum_10..11 g delta^r tau^s) uPa s, tau = 305.33 K / T, delta = rho / 6870 mol/m3."""
    v = published["viscosity"]
    g, r, s = _lists(name, v, ["g", "r", "s"])
    if len(g) != 11:
        _fail(name, "the higher-order viscosity of ethane has eleven terms")
    return {"model": "terms", "source": "Friend-JPCRD-1991", "dilute": _ethane_dilute_viscosity(published),
            "higher_order": {"form": "rational", "T_r": 305.33, "rhomolar_r": 6870.0, "factor": 15.977e-6,
                             "numerator": {"a": g[:9], "d": r[:9], "t": s[:9]},
                             "denominator": {"a": g[9:], "d": r[9:], "t": s[9:]}}}


def _ethane_dilute_conductivity(published):
    """lambda0 = 0.276505e-3 eta0 (3.75 - f_int (1.5 - cv0/R)) W/(m K) with eta0 in uPa s, that is
    R/M eta0 (...) with the correlation's R and the molar mass; f_int = 1.7104147 - 0.6936482 / Ts."""
    return {"form": "eucken", "factor": 276.505,
            "dilute_viscosity": _ethane_dilute_viscosity(published),
            "f_int": {"T_r": 245.0, "a": [1.7104147, -0.6936482], "t": [0.0, -1.0]}}


def _gas_liquid(block, gas, property_factor):
    """The liquid and critical parts of the generalized model of Shan, Penoncello and Jacobsen (2000),
    in SI: densities in mol/m3, the property in Pa s or W/(m K). The published liquid term is
    C2 rhoL^2 / (rhoL - rho) sqrt(T) exp(...) with densities in mol/L and the property in uPa s or
    mW/(m K), so C2 takes the factor of the property and 1/1000 for the density."""
    return {"model": "gas_liquid", "source": "Shan-ASHRAE-2000", "gas": gas,
            "liquid": {"exponent": block["C1"], "coefficient": block["C2"] * property_factor / 1000.0,
                       "activation_energy": block["DeltaG_J_per_mol"], "gas_constant": PUBLISHED_GAS_CONSTANT,
                       "rhomolar_liquid": block["rhoL_mol_per_L"] * 1000.0},
            "critical": {"peak": block.get("deta_max_uPa_s", block.get("dlambda_max_mW_per_mK")) * property_factor,
                         "T_c": block["Tc_K"], "rhomolar_c": block["rho_c_mol_per_L"] * 1000.0,
                         "T_width": 1.0, "rhomolar_width": 1000.0}}


def _r23_viscosity(published):
    """Dilute gas 1.25 * 0.021357 sqrt(M T) / (sigma^2 Omega) uPa s (M in g/mol, sigma in nm)."""
    v = published["viscosity"]
    a = list(v["a"])
    gas = {"form": "collision_integral", "C": 1.25 * 0.021357e-6, "molar_mass": v["M_g_per_mol"] / 1000.0,
           "sigma": v["sigma_nm"] * 1e-9, "epsilon_over_k": v["eps_k_K"], "a": a, "t": list(range(len(a)))}
    return _gas_liquid(v, gas, 1e-6)


def _r23_conductivity(published):
    """Dilute gas B1 + B2 T mW/(m K)."""
    c = published["conductivity"]
    gas = {"form": "ratio_of_polynomials", "T_r": 1.0, "A": [c["B1_mW_per_mK"] * 1e-3, c["B2_mW_per_mK2"] * 1e-3],
           "n": [0, 1], "B": [1.0], "m": [0]}
    return _gas_liquid(c, gas, 1e-3)


def _fail(name, message):
    raise TransportError(f"{name}: {message}")


def _lists(name, block, keys):
    lists = [list(block[k]) for k in keys]
    if len({len(x) for x in lists}) != 1:
        _fail(name, f"the lists {keys} differ in length")
    return lists


def _unit(name, block, key, unit):
    given = block.get(key + "_units", unit)
    if given != unit:
        _fail(name, f"{key} is given in {given}, expected {unit}")


def _reducing(eos):
    r = eos["STATES"]["reducing"]
    return r["T"], r["rhomolar"]


def _critical(source):
    c = source["STATES"]["critical"]
    return {"T": c["T"], "p": c["p"], "rhomolar": c["rhomolar"]}


def _lj(name, model):
    """Lennard-Jones diameter (m) and energy parameter (K) of a viscosity block."""
    _unit(name, model, "sigma_eta", "m")
    _unit(name, model, "epsilon_over_k", "K")
    return model["sigma_eta"], model["epsilon_over_k"]


def _dilute_viscosity(name, model, molar_mass):
    block = model["dilute"]
    if "hardcoded" in block:
        if block["hardcoded"] == "CarbonDioxideLaeseckeJPCRD2017":
            return dict(CO2_VISCOSITY["dilute"])
        _fail(name, f"dilute-gas viscosity {block['hardcoded']} has no published coefficients here")
    kind = block["type"]
    if kind == "collision_integral":
        _unit(name, block, "molar_mass", "kg/mol")
        sigma, eps = _lj(name, model)
        a, t = _lists(name, block, ["a", "t"])
        return {"form": "collision_integral", "C": block["C"], "molar_mass": block["molar_mass"],
                "sigma": sigma, "epsilon_over_k": eps, "a": a, "t": t}
    if kind == "kinetic_theory":
        sigma, eps = _lj(name, model)
        return {"form": "kinetic_theory", "molar_mass": molar_mass, "sigma": sigma, "epsilon_over_k": eps}
    if kind == "powers_of_T":
        a, t = _lists(name, block, ["a", "t"])
        return {"form": "powers_of_T", "a": a, "t": t}
    _fail(name, f"dilute-gas viscosity {kind} is not supported")


def _higher_order_viscosity(name, block):
    if "hardcoded" in block:
        if block["hardcoded"] == "CarbonDioxideLaeseckeJPCRD2017":
            return dict(CO2_VISCOSITY["higher_order"])
        _fail(name, f"higher-order viscosity {block['hardcoded']} has no published coefficients here")
    if block["type"] != "modified_Batschinski_Hildebrand":
        _fail(name, f"higher-order viscosity {block['type']} is not supported")
    _unit(name, block, "T_reduce", "K")
    _unit(name, block, "rhomolar_reduce", "mol/m^3")
    a, d1, t1, gamma, l = _lists(name, block, ["a", "d1", "t1", "gamma", "l"])
    f, d2, t2 = _lists(name, block, ["f", "d2", "t2"])
    g, h = _lists(name, block, ["g", "h"])
    p, q = _lists(name, block, ["p", "q"])
    return {"form": "batschinski_hildebrand", "T_r": block["T_reduce"], "rhomolar_r": block["rhomolar_reduce"],
            "a": a, "d1": d1, "t1": t1, "gamma": gamma, "l": l, "f": f, "d2": d2, "t2": t2,
            "g": g, "h": h, "p": p, "q": q}


def _initial_density(name, model):
    block = model.get("initial_density")
    if block is None:
        return None
    if block["type"] != "Rainwater-Friend":
        _fail(name, f"initial-density viscosity {block['type']} is not supported")
    sigma, eps = _lj(name, model)
    b, t = _lists(name, block, ["b", "t"])
    return {"sigma": sigma, "epsilon_over_k": eps, "b": b, "t": t}


def _terms_viscosity(name, model, molar_mass):
    out = {"model": "terms", "source": model.get("BibTeX", ""),
           "dilute": _dilute_viscosity(name, model, molar_mass)}
    initial = _initial_density(name, model)
    if initial is not None:
        out["initial_density"] = initial
    if "higher_order" in model:
        out["higher_order"] = _higher_order_viscosity(name, model["higher_order"])
    return out


def _ratio(name, block):
    _unit(name, block, "T_reducing", "K")
    A, n = list(block["A"]), list(block["n"])
    B, m = list(block["B"]), list(block["m"])
    # Some source files list more exponents than coefficients; the surplus exponents carry no term.
    if len(n) > len(A):
        n = n[:len(A)]
    if len(m) > len(B):
        m = m[:len(B)]
    if len(n) != len(A) or len(m) != len(B):
        _fail(name, "a ratio of polynomials has fewer exponents than coefficients")
    return {"form": "ratio_of_polynomials", "T_r": block["T_reducing"], "A": A, "n": n, "B": B, "m": m}


def _dilute_conductivity(name, block):
    if "hardcoded" in block:
        if block["hardcoded"] == "CarbonDioxideHuberJPCRD2016":
            return dict(CO2_CONDUCTIVITY_DILUTE)
        _fail(name, f"dilute-gas conductivity {block['hardcoded']} has no published coefficients here")
    if block["type"] == "ratio_of_polynomials":
        return _ratio(name, block)
    _fail(name, f"dilute-gas conductivity {block['type']} is not supported")


def _residual_conductivity(name, block, eos):
    kind = block["type"]
    if kind == "polynomial":
        _unit(name, block, "T_reducing", "K")
        _unit(name, block, "rhomass_reducing", "kg/m^3")
        B, t, d = _lists(name, block, ["B", "t", "d"])
        return {"form": "polynomial", "T_r": block["T_reducing"], "rhomass_r": block["rhomass_reducing"],
                "B": B, "t": t, "d": d}
    if kind == "polynomial_and_exponential":
        # Reduced by the reducing state of the fluid's equation of state.
        T_r, rho_r = _reducing(eos)
        A, t, d, gamma, l = _lists(name, block, ["A", "t", "d", "gamma", "l"])
        return {"form": "polynomial_exponential", "T_r": T_r, "rhomolar_r": rho_r, "A": A, "t": t, "d": d,
                "gamma": gamma, "l": l}
    _fail(name, f"residual conductivity {kind} is not supported")


def _olchowy_sengers(block, critical, q_D=None):
    T_ref = block.get("T_ref", 1.5 * critical["T"])
    return {"form": "olchowy_sengers", "R0": block["R0"], "nu": block.get("nu", 0.63), "gamma": block["gamma"],
            "GAMMA": block["GAMMA"], "xi0": block["zeta0"] if "zeta0" in block else block["xi0"],
            "qD": q_D if q_D is not None else block["qD"], "T_ref": T_ref,
            "T_c": critical["T"], "p_c": critical["p"], "rhomolar_c": critical["rhomolar"]}


def _critical_conductivity(name, block, critical):
    if "hardcoded" in block:
        kind = block["hardcoded"]
        if kind == "None":
            return None
        if kind == "Ammonia":
            return dict(AMMONIA_CRITICAL)
        if kind == "R123":
            # The published enhancement of this correlation is not among the data; the generic
            # simplified Olchowy-Sengers model stands in for it.
            return _olchowy_sengers(GENERIC_CRITICAL, critical, GENERIC_QD) | {
                "estimated": "the critical enhancement of Laesecke-IJR-1996 is not in the data"}
        _fail(name, f"critical conductivity {kind} is not supported")
    if block["type"] != "simplified_Olchowy_Sengers":
        _fail(name, f"critical conductivity {block['type']} is not supported")
    return _olchowy_sengers(block, critical)


def _terms_conductivity(name, model, eos, critical, dilute=None):
    """dilute: the dilute-gas part where the data leave it to program code."""
    out = {"model": "terms", "source": model.get("BibTeX", ""),
           "dilute": dilute if dilute is not None else _dilute_conductivity(name, model["dilute"]),
           "residual": _residual_conductivity(name, model["residual"], eos)}
    crit = _critical_conductivity(name, model["critical"], critical)
    if crit is not None:
        out["critical"] = crit
    return out


def _psi(name, block):
    _unit(name, block, "rhomolar_reducing", "mol/m^3")
    a, t = _lists(name, block, ["a", "t"])
    return {"rhomolar_r": block["rhomolar_reducing"], "a": a, "t": t}


def _reference(name, ref_name, source_dir, convert_alphar):
    """The reference fluid of a corresponding-states model: its residual Helmholtz energy and its
    background (non-critical) viscosity and conductivity."""
    file = REFERENCE_FLUIDS.get(ref_name)
    if file is None:
        _fail(name, f"reference fluid {ref_name} is not known")
    with open(os.path.join(source_dir, file + ".json"), encoding="utf-8") as f:
        ref = json.load(f)
    eos = ref["EOS"][0]
    T_r, rho_r = _reducing(eos)
    transport = ref["TRANSPORT"]
    viscosity = _terms_viscosity(ref_name, transport["viscosity"], eos["molar_mass"])
    conductivity = {"model": "terms", "source": transport["conductivity"].get("BibTeX", ""),
                    "residual": _residual_conductivity(ref_name, transport["conductivity"]["residual"], eos)}
    return {"name": ref_name, "molar_mass": eos["molar_mass"], "gas_constant": eos["gas_constant"],
            "reducing": {"T": T_r, "rhomolar": rho_r}, "critical": _critical(ref),
            "alphar": convert_alphar(ref_name, eos["alphar"]),
            "viscosity": viscosity, "conductivity": conductivity}


def _chung_lennard_jones(source, eos):
    """Kinetic-theory dilute-gas viscosity with sigma = 0.809 V_c^(1/3) (Angstrom, V_c in cm3/mol) and
    epsilon/k = T_c / 1.2593, the estimates of Chung et al. (1988)."""
    critical = _critical(source)
    v_c = 1e6 / critical["rhomolar"]
    return {"form": "kinetic_theory", "molar_mass": eos["molar_mass"], "sigma": 0.809e-10 * v_c ** (1.0 / 3.0),
            "epsilon_over_k": critical["T"] / 1.2593}


def _is_hydrocarbon(source):
    elements = set(re.findall(r"[A-Z][a-z]?", source["INFO"]["FORMULA"]))
    return elements <= {"C", "H"}


def _predictive(name, source, source_dir, convert_alphar, why):
    """Viscosity and conductivity by extended corresponding states without fitted parameters."""
    eos = source["EOS"][0]
    ref_name = "Propane" if _is_hydrocarbon(source) else "R134a"
    reference = _reference(name, ref_name, source_dir, convert_alphar)
    dilute = _chung_lennard_jones(source, eos)
    unity = {"rhomolar_r": 1.0, "a": [1.0], "t": [0.0]}
    viscosity = {"model": "ecs", "source": "Huber-IECR-2003", "estimated": why, "dilute": dilute, "psi": unity,
                 "reference": reference}
    conductivity = {"model": "ecs", "source": "Huber-IECR-2003", "estimated": why, "dilute_viscosity": dilute,
                    "f_int": {"T_r": 1.0, "a": [GENERIC_F_INT], "t": [0.0]}, "psi": unity,
                    "critical": _olchowy_sengers(GENERIC_CRITICAL, _critical(source), GENERIC_QD),
                    "reference": reference}
    return viscosity, conductivity


def convert_viscosity(name, source, source_dir, convert_alphar):
    eos = source["EOS"][0]
    model = source.get("TRANSPORT", {}).get("viscosity")
    if model is None:
        return _predictive(name, source, source_dir, convert_alphar, "no viscosity model in the data")[0]
    if isinstance(model, dict) and model.get("hardcoded") == "Water":
        return dict(WATER_VISCOSITY, source=model.get("BibTeX", ""))
    if isinstance(model, dict) and model.get("hardcoded") == "R23":
        return _r23_viscosity(_published(name, source_dir, "R23"))
    if isinstance(model, dict) and "hardcoded" in model:
        why = f"the coefficients of {model.get('BibTeX', '')} are not in the data"
        return _predictive(name, source, source_dir, convert_alphar, why)[0]
    models = model if isinstance(model, list) else [model]
    first = models[0]
    if first.get("type") == "rhosr-CS":
        # Residual-entropy scaling of the dilute-gas viscosity, which comes from kinetic theory with
        # the Lennard-Jones parameters of Chung et al. estimated from the critical point.
        c_liq, c_vap = list(first["c_liq"]), list(first["c_vap"])
        return {"model": "entropy_scaling", "source": first.get("BibTeX", ""),
                "dilute": _chung_lennard_jones(source, eos), "C": first["C"], "c_liq": c_liq, "c_vap": c_vap,
                "x_crossover": first["x_crossover"], "rhosr_critical": first["rhosr_critical"]}
    if first.get("type") == "ECS":
        sigma, eps = _lj(name, first)
        return {"model": "ecs", "source": first.get("BibTeX", ""),
                "dilute": {"form": "kinetic_theory", "molar_mass": eos["molar_mass"], "sigma": sigma,
                           "epsilon_over_k": eps},
                "psi": _psi(name, first["psi"]),
                "reference": _reference(name, first["reference_fluid"], source_dir, convert_alphar)}
    if first.get("dilute", {}).get("hardcoded") == "Ethane":
        return _ethane_viscosity(name, _published(name, source_dir, "Ethane"))
    if "hardcoded" in first.get("dilute", {}) and first["dilute"]["hardcoded"] != "CarbonDioxideLaeseckeJPCRD2017":
        why = f"the coefficients of {first.get('BibTeX', '')} are not in the data"
        return _predictive(name, source, source_dir, convert_alphar, why)[0]
    return _terms_viscosity(name, first, eos["molar_mass"])


def convert_conductivity(name, source, source_dir, convert_alphar):
    eos = source["EOS"][0]
    critical = _critical(source)
    model = source.get("TRANSPORT", {}).get("conductivity")
    if model is None:
        return _predictive(name, source, source_dir, convert_alphar, "no conductivity model in the data")[1]
    if model.get("hardcoded") == "Water":
        return dict(WATER_CONDUCTIVITY, source=model.get("BibTeX", ""))
    if model.get("hardcoded") == "R23":
        return _r23_conductivity(_published(name, source_dir, "R23"))
    if "hardcoded" in model:
        why = f"the coefficients of {model.get('BibTeX', '')} are not in the data"
        return _predictive(name, source, source_dir, convert_alphar, why)[1]
    if model.get("type") == "ECS":
        # The dilute gas is the fluid's own dilute-gas viscosity with the Eucken correction.
        viscosity = convert_viscosity(name, source, source_dir, convert_alphar)
        if "dilute" not in viscosity:
            _fail(name, "the corresponding-states conductivity needs a dilute-gas viscosity")
        _unit(name, model["f_int"], "T_reducing", "K")
        a, t = _lists(name, model["f_int"], ["a", "t"])
        q_D = model.get("q_D", GENERIC_QD)
        return {"model": "ecs", "source": model.get("BibTeX", ""),
                "dilute_viscosity": viscosity["dilute"],
                "f_int": {"T_r": model["f_int"]["T_reducing"], "a": a, "t": t},
                "psi": _psi(name, model["psi"]),
                "critical": _olchowy_sengers(GENERIC_CRITICAL, critical, q_D),
                "reference": _reference(name, model["reference_fluid"], source_dir, convert_alphar)}
    if model.get("dilute", {}).get("hardcoded") == "Ethane":
        # The published dilute gas; the residual and critical parts are the data's own.
        dilute = _ethane_dilute_conductivity(_published(name, source_dir, "Ethane"))
        return _terms_conductivity(name, model, eos, critical, dilute)
    if "hardcoded" in model.get("dilute", {}) and model["dilute"]["hardcoded"] != "CarbonDioxideHuberJPCRD2016":
        why = f"the dilute-gas coefficients of {model.get('BibTeX', '')} are not in the data"
        return _predictive(name, source, source_dir, convert_alphar, why)[1]
    return _terms_conductivity(name, model, eos, critical)


def convert_surface_tension(name, source):
    st = source["ANCILLARIES"].get("surface_tension")
    if st:
        a, n = _lists(name, st, ["a", "n"])
        return {"form": "power_sum", "source": st.get("BibTeX", ""), "T_c": st["Tc"], "a": a, "n": n}
    # No correlation in the data: the corresponding-states estimate from the critical point and the
    # acentric factor.
    critical = _critical(source)
    return {"form": "curl_pitzer", "source": "Curl-Pitzer-IEC-1958", "T_c": critical["T"], "p_c": critical["p"],
            "acentric": source["EOS"][0]["acentric"]}


def convert(name, source, source_dir, convert_alphar):
    """The "transport" and "surface_tension" members of a fluid file."""
    try:
        transport = {"viscosity": convert_viscosity(name, source, source_dir, convert_alphar),
                     "conductivity": convert_conductivity(name, source, source_dir, convert_alphar)}
        return transport, convert_surface_tension(name, source)
    except (KeyError, TypeError) as e:
        raise TransportError(f"{name}: transport data incomplete ({e})")


# --- documentation -------------------------------------------------------------------------------

def _short(bib, key):
    """"Author et al. (year)" of a bibliography key."""
    e = bib.get(key)
    if e is None:
        return key
    authors = [a.strip() for a in e.get("author", key).split(" and ")]
    last = authors[0].split(",")[0] if "," in authors[0] else authors[0].split(" ")[-1]
    return f"{last}{' et al.' if len(authors) > 1 else ''} ({e.get('year', '')})"


def _describe(bib, model):
    if "estimated" in model:
        return f"estimated: corresponding states, {model['reference']['name']} reference"
    text = _short(bib, model.get("source", ""))
    if model.get("model") == "ecs":
        text += f", corresponding states ({model['reference']['name']})"
    elif model.get("model") == "entropy_scaling":
        text += ", residual-entropy scaling"
    if model.get("critical", {}).get("estimated"):
        text += "; generic critical enhancement"
    return text


def credits_section(bib, fluids, cite):
    """The credits table of every fluid's transport and surface-tension sources."""
    lines = [
        "<!-- transport-credits:begin (written by tools/convert_fluids.py) -->",
        "Viscosity, thermal conductivity and surface tension come from the published correlations the",
        "data collection carries for each fluid; for ethane and R23, whose correlations the collection",
        "leaves to program code, the coefficients come from the publications themselves",
        "(published-transport.json beside the data).",
        "",
        "Where a fluid has no model of its own, or the data lack the coefficients of its published one,",
        "the library estimates the viscosity and conductivity by extended corresponding states in the",
        "predictive form of Huber, Laesecke and Perkins (2003): the fluid's own equation of state maps",
        "each state onto R134a (halocarbons) or propane (hydrocarbons), without fitted shape factors, with",
        "the generic Eucken factor and with Lennard-Jones parameters estimated by the method of Chung et",
        "al. (1988). Tried with R134a as reference on eleven refrigerants that have models of their own",
        "(saturated states at 0.6 to 0.9 T_c), this estimate came within 13 % for vapour viscosity, 15 %",
        "for liquid conductivity, mostly 20 % (35 % at worst) for vapour conductivity, and 20 % for liquid",
        "viscosity except small polar molecules (R32, R143a, ammonia: 40 to 75 % high).",
        "",
        "Missing surface-tension correlations are estimated by the corresponding-states relation of Curl",
        "and Pitzer (1958) from the critical point and the acentric factor (on the same refrigerants",
        "mostly 4 to 11 % high, -3 to +23 % at the extremes).",
        "",
        "| refrigerant | viscosity | thermal conductivity | surface tension |",
        "|---|---|---|---|",
    ]
    keys = set()
    for name, data in fluids:
        t, st = data["transport"], data["surface_tension"]
        for model in (t["viscosity"], t["conductivity"]):
            keys.add(model.get("source", ""))
            if "estimated" in model:
                keys.add("Chung-IECR-1988")
        if st["form"] == "curl_pitzer":
            surface = "estimated: Curl and Pitzer (1958)"
        else:
            surface = _short(bib, st["source"])
            keys.add(st["source"])
        lines.append(f"| {name} | {_describe(bib, t['viscosity'])} | {_describe(bib, t['conductivity'])} | {surface} |")
    lines += ["", "Sources:", ""]
    for key in sorted(k for k in keys if k and k in bib):
        lines.append(f"- {cite(bib, key)}")
    lines.append("- R.F. Curl, K.S. Pitzer (1958). Volumetric and Thermodynamic Properties of Fluids: "
                 "Enthalpy, Free Energy, and Entropy. Ind. Eng. Chem. 50, 265-274.")
    lines.append("<!-- transport-credits:end -->")
    return "\n".join(lines)
