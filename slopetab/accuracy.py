"""slopetab: the error of the three formulas against the exact derivative of
sin and exp tables, h from 0.2 down to 1e-4 (a log-log plot beside the
report), and --error's estimate beside each error.

bench/accuracy calls section(md, run, docs): md the report's lines, run(words,
*options) the program's piped output for a dialogue, docs the folder of the report."""
import os
import re

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def section(md, run, docs):
    md.append("## slopetab: error of the three-point formulas\n")
    md.append("Tables of 11 points from x = 0.5 with step h, y given with 17 significant")
    md.append("digits. The error is against the exact derivative at the first point (forward")
    md.append("formula), the tenth (central) and the eleventh (backward). Each formula's error")
    md.append("is O(h^2) until it meets the printed resolution of 8 decimals (5e-9). Beside")
    md.append("each, signed (exact less computed), what `--error` estimates from the table's")
    md.append("third differences; printed with 7 significant digits, it goes on where the")
    md.append("printed derivative has no digits left to show the error.\n")
    hs = [0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 5e-4, 2e-4, 1e-4]
    funcs = {"sin": (np.sin, np.cos), "exp": (np.exp, np.exp)}
    errors = {}
    md.append("| f | h | forward error | its estimate | central error | its estimate | backward error | its estimate |")
    md.append("|---|---|---|---|---|---|---|---|")
    for name, (f, df) in funcs.items():
        for h in hs:
            x = 0.5 + h * np.arange(11)
            words = [11]
            for xi in x:
                words += ["%.17g" % xi, "%.17g" % f(xi)]
            words.append("%.17g" % h)
            rows = re.findall(r"^\t\t(\S+)\t(\S+)\t(\S+)\t(\S+)$", run(words, "--error"), re.M)
            dy = np.array([float(r[2]) for r in rows])
            est = [float(r[3]) for r in rows]
            signed = [df(x[k]) - dy[k] for k in (0, 9, 10)]
            errors.setdefault(name, []).append([abs(v) for v in signed])
            md.append("| %s | %g | %.2e | %.2e | %.2e | %.2e | %.2e | %.2e |"
                      % (name, h, signed[0], est[0], signed[1], est[9], signed[2], est[10]))
    md.append("")
    md.append("Slopes of log(error) against log(h), fitted for 0.0005 <= h <= 0.02, between the")
    md.append("large steps, where the third derivative still varies over the table, and the")
    md.append("printed resolution (2 is second order):\n")
    md.append("| f | forward | central | backward |")
    md.append("|---|---|---|---|")
    fig, ax = plt.subplots(figsize=(7, 5))
    fit = [i for i, h in enumerate(hs) if 5e-4 <= h <= 0.02]
    for name, errs in errors.items():
        errs = np.array(errs)
        slopes = [np.polyfit(np.log([hs[i] for i in fit]), np.log(errs[fit, k]), 1)[0] for k in range(3)]
        md.append("| %s | %.2f | %.2f | %.2f |" % (name, *slopes))
        for k, label in enumerate(("forward", "central", "backward")):
            ax.loglog(hs, np.maximum(errs[:, k], 1e-12), "o-", label="%s, %s" % (name, label))
    ax.loglog(hs, [h ** 2 for h in hs], "k--", label="h^2")
    ax.axhline(5e-9, color="grey", linestyle=":", label="printed resolution")
    ax.set_xlabel("h")
    ax.set_ylabel("absolute error of dy/dx")
    ax.set_title("slopetab: three-point formulas")
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(os.path.join(docs, "slopetab-convergence.png"), dpi=100)
    md.append("\n![error against h](slopetab-convergence.png)\n")
