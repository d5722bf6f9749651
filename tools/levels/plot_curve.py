#!/usr/bin/env python3
"""Draws the difficulty curve from the table of `crumble-level report` (levels.json).

    python3 tools/levels/plot_curve.py OUT/levels.json OUT/curve     # writes OUT/curve.png and .svg

Top: the win rate per level with its 95 % interval, for every player the report drew (side by
side, weakest first), the aim band of each level (from the aims the report found beside the levels;
a stage's band from tune.py when it found none), boss levels (B), tutorials (T) and the levels where
a mechanic first appears.
Middle, when the report drew several players: the gap, the strongest player's rate less the
weakest's (large: the level rewards skill; small: luck decides whatever the play).
Bottom: the best-5 % moves used beside the level's moves, and their aim where the level has one.
"""
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.patches import Rectangle  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tune import band  # noqa: E402  (the aim of each stage lives with the tuner)


def aim_of(row):
    """The level's aim band (0..1): its own from the aims file, else its stage's."""
    if row.get("aimWin"):
        return tuple(row["aimWin"])
    return band(row["levelNumber"])


def stage_bands(rows):
    """Runs of consecutive levels sharing one aim band: (first, last, low, high)."""
    out = []
    for r in rows:
        n = r["levelNumber"]
        lo, hi = aim_of(r)
        if out and out[-1][2:] == (lo, hi) and out[-1][1] == n - 1:
            out[-1] = (out[-1][0], n, lo, hi)
        else:
            out.append((n, n, lo, hi))
    return out


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1]) as f:
        doc = json.load(f)
    return draw(doc, sys.argv[2])


def draw(doc, stem, formats=("png", "svg")):
    """Draws the curve of a report's table into stem.png (and the other formats)."""
    rows = doc["levels"]
    if not rows:
        print("plot_curve: the table has no levels", file=sys.stderr)
        return 1
    x = [r["levelNumber"] for r in rows]
    rate = [100 * r["winRate"] for r in rows]
    low = [100 * (r["winRate"] - r["winRateLow"]) for r in rows]
    high = [100 * (r["winRateHigh"] - r["winRate"]) for r in rows]

    players = doc.get("players") or [doc["player"]]
    several = len(players) > 1
    heights = [3, 1, 1.4] if several else [3, 1.4]
    fig, axes = plt.subplots(len(heights), 1, figsize=(max(10, len(rows) * 0.16), 8 + 2 * several), sharex=True,
                             gridspec_kw={"height_ratios": heights})
    top, bottom = axes[0], axes[-1]
    for first, last, lo, hi in stage_bands(rows):
        top.axvspan(first - 0.5, last + 0.5, ymin=lo, ymax=hi, color="#8fd18f", alpha=0.35, lw=0,
                    label="aim band" if first == x[0] else None)
    # Each player a little to the side of the level, so the intervals do not hide each other.
    looks = {"random": ("#9a9a9a", "v"), "greedy": ("#2b7bd9", "s"), "lookahead": ("#5b2a86", "o"),
             "search": ("#d9822b", "^")}
    for k, name in enumerate(players):
        if f"{name}WinRate" not in rows[0]:  # a table from before players were drawn side by side
            continue
        shift = (k - (len(players) - 1) / 2) * (0.5 / max(1, len(players) - 1)) if several else 0
        colour, marker = looks.get(name, ("#444444", "d"))
        mid = [100 * r[f"{name}WinRate"] for r in rows]
        below = [100 * (r[f"{name}WinRate"] - r[f"{name}WinRateLow"]) for r in rows]
        above = [100 * (r[f"{name}WinRateHigh"] - r[f"{name}WinRate"]) for r in rows]
        budget = f", budget {doc['budget']}" if name == "search" and "budget" in doc else ""
        aims = " (the aims' player)" if name == doc["player"] and several else ""
        top.errorbar([n + shift for n in x], mid, yerr=[below, above], fmt=marker, ms=3.5, color=colour,
                     ecolor=colour, alpha=0.9, elinewidth=1.0, capsize=1.2,
                     label=f"{name}{budget}{aims}, {doc['games']} games (95 % interval)")
    if not any(f"{name}WinRate" in rows[0] for name in players):
        top.errorbar(x, rate, yerr=[low, high], fmt="o", ms=3.5, color="#5b2a86", ecolor="#b39bd0",
                     elinewidth=1.2, capsize=1.5, label=f"{doc['player']} player, {doc['games']} games (95 % interval)")
    if several:
        gap_axis = axes[1]
        gaps = [100 * r["gap"] if r.get("gap") is not None else 0 for r in rows]
        gap_axis.bar(x, gaps, color=["#d9822b" if g >= 0 else "#b2361f" for g in gaps], width=0.8,
                     label=f"gap: {players[-1]} less {players[0]}")
        gap_axis.axhline(0, color="#555555", lw=0.6)
        gap_axis.set_ylabel("gap, points")
        gap_axis.grid(axis="y", alpha=0.3)
        gap_axis.legend(loc="upper left", bbox_to_anchor=(1.005, 1), fontsize=8, framealpha=0.9)
    for r in rows:
        n = r["levelNumber"]
        if r.get("role") == "boss":
            top.annotate("B", (n, 101), ha="center", va="bottom", fontsize=7, color="#b2361f", fontweight="bold",
                         annotation_clip=False)
        elif r.get("tutorial"):
            top.annotate("T", (n, 101), ha="center", va="bottom", fontsize=7, color="#1f6fb2",
                         annotation_clip=False)
        if r.get("firstAppearance") and n != x[0]:
            top.axvline(n, color="#999999", lw=0.6, ls=":", zorder=0)
            top.annotate(", ".join(r["firstAppearance"]), (n, 2), rotation=90, fontsize=6.5, color="#555555",
                         ha="right", va="bottom")
    top.set_ylim(0, 100)
    top.set_ylabel("win rate %")
    top.set_title("Difficulty curve (green: aim; B: boss; T: tutorial; dotted: a mechanic's first level)",
                  fontsize=11, pad=14)
    top.grid(axis="y", alpha=0.3)
    top.legend(loc="upper left", bbox_to_anchor=(1.005, 1), fontsize=8, framealpha=0.9)

    best = [r["best5MovesUsed"] if r["best5MovesUsed"] is not None else float("nan") for r in rows]
    bottom.bar(x, [r["moves"] for r in rows], color="#e5dcef", width=0.8, label="moves of the level")
    aimed = [(r["levelNumber"], r["aimBest5MovesUsed"]) for r in rows if r.get("aimBest5MovesUsed")]
    for k, (n, (lo, hi)) in enumerate(aimed):
        bottom.add_patch(Rectangle((n - 0.45, lo), 0.9, hi - lo, color="#8fd18f", alpha=0.45, lw=0,
                                   label="aim of the best-5 % moves" if k == 0 else None))
    bottom.plot(x, best, "o-", ms=3, lw=1, color="#5b2a86", label="best-5 % moves used")
    bottom.set_ylabel("moves")
    bottom.set_xlabel("level")
    bottom.grid(axis="y", alpha=0.3)
    bottom.legend(loc="upper left", bbox_to_anchor=(1.005, 1), fontsize=8, framealpha=0.9)
    bottom.set_xlim(x[0] - 1, x[-1] + 1)

    fig.tight_layout()
    for ext in formats:
        fig.savefig(f"{stem}.{ext}", **({"dpi": 110} if ext == "png" else {}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
