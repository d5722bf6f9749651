#!/usr/bin/env python3
"""Writes the before/after win-rate table of two rulebooks from two `crumble-level report` tables.

    crumble-level report assets/levels/{1..100}.json --player greedy --compare lookahead \\
        --games 1000 --rules engine --no-plot --out BEFORE
    crumble-level report ... --rules core --out AFTER
    python3 tools/levels/rates_table.py BEFORE/levels.json AFTER/levels.json [--games DIR] > OUT.md

Per level and player it sets the after rate against the before interval (95 % Wilson, as the
report gives it) and says where the after rate lies outside it and where the two intervals lie
apart; then lookahead against greedy on the after rulebook. With --games DIR holding the per-game
tables of both (`simulate ... --seed S --games-out DIR/<rules>-<player>-<level>.csv`, the report's
seed), the games are paired by seed: how many played out alike, and an exact McNemar test on the
ones that did not (a rule that differs moves wins one way; draws in another order move them both
ways alike). Standard library only.
"""
import argparse
import csv
import json
import math
import os
import sys

PLAYERS = ("greedy", "lookahead")


def rates(row, player):
    """(rate, low, high) of one player in a report row: its own columns (a report drawing players side
    by side), the main player's, or an older report's compared one."""
    if f"{player}WinRate" in row:
        return row[f"{player}WinRate"], row[f"{player}WinRateLow"], row[f"{player}WinRateHigh"]
    if row["player"] == player:
        return row["winRate"], row["winRateLow"], row["winRateHigh"]
    if row.get("comparePlayer") == player:
        return row["compareWinRate"], row["compareWinRateLow"], row["compareWinRateHigh"]
    raise SystemExit(f"level {row['levelNumber']}: the report has no {player} player")


def read_report(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    return doc, {r["levelNumber"]: r for r in doc["levels"]}


def read_games(path):
    """seed -> (outcome, swaps) of one per-game table; None when the table is missing."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", newline="") as f:
        return {r["seed"]: (r["outcome"], r["swaps"]) for r in csv.DictReader(f)}


def mcnemar(b, c):
    """Two-sided exact p of b against c discordant pairs under even odds."""
    n = b + c
    if n == 0:
        return 1.0
    k = min(b, c)
    tail = sum(math.comb(n, i) for i in range(k + 1)) / 2**n
    return min(1.0, 2 * tail)


def pct(x):
    return f"{100 * x:.1f}"


def interval(r):
    return f"{pct(r[0])} ({pct(r[1])}–{pct(r[2])})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--games", help="per-game tables <rules>-<player>-<level>.csv of both rulebooks")
    parser.add_argument("--before-rules", default="engine")
    parser.add_argument("--after-rules", default="core")
    args = parser.parse_args()
    bdoc, before = read_report(args.before)
    adoc, after = read_report(args.after)
    levels = sorted(set(before) & set(after))
    out = []
    summary = {p: {"outside": [], "apart": [], "mean": [0.0, 0.0], "same": [0, 0], "paired": []} for p in PLAYERS}
    rows = []
    for n in levels:
        cells = [str(n)]
        for p in PLAYERS:
            b, a = rates(before[n], p), rates(after[n], p)
            s = summary[p]
            s["mean"][0] += b[0] / len(levels)
            s["mean"][1] += a[0] / len(levels)
            flag = ""
            if a[0] < b[1] or a[0] > b[2]:
                s["outside"].append(n)
                flag = "outside"
            if a[1] > b[2] or a[2] < b[1]:
                s["apart"].append(n)
                flag = "apart"
            cells += [interval(b), interval(a), flag]
            if args.games:
                gb = read_games(os.path.join(args.games, f"{args.before_rules}-{p}-{n}.csv"))
                ga = read_games(os.path.join(args.games, f"{args.after_rules}-{p}-{n}.csv"))
                if gb is None or ga is None:
                    cells += ["", ""]
                    continue
                seeds = gb.keys() & ga.keys()
                same = sum(1 for k in seeds if gb[k] == ga[k])
                won_before = sum(1 for k in seeds if gb[k][0] == "won" and ga[k][0] != "won")
                won_after = sum(1 for k in seeds if gb[k][0] != "won" and ga[k][0] == "won")
                p_value = mcnemar(won_before, won_after)
                s["same"][0] += same
                s["same"][1] += len(seeds)
                s["paired"].append((n, won_before, won_after, p_value))
                cells += [f"{same}/{len(seeds)}", f"{won_before}:{won_after}" + (f" (p {p_value:.3f})" if p_value < 0.05 else "")]
        la, gr = rates(after[n], "lookahead"), rates(after[n], "greedy")
        cells.append(f"{100 * (la[0] - gr[0]):+.1f}" + (" below" if la[2] < gr[1] else ""))
        rows.append(cells)

    below = [n for n in levels if rates(after[n], "lookahead")[2] < rates(after[n], "greedy")[1]]
    lower = [n for n in levels if rates(after[n], "lookahead")[0] < rates(after[n], "greedy")[0]]
    games = bdoc.get("games"), adoc.get("games")
    out.append(f"Levels {levels[0]}–{levels[-1]}, {games[0]} games a level before and {games[1]} after, seed "
               f"{bdoc.get('seed')}; before: `--rules {args.before_rules}`, after: `--rules {args.after_rules}`. "
               "Rates in per cent with their 95 % Wilson intervals. \"outside\": the after rate lies outside the "
               "before interval; \"apart\": the two intervals do not meet.")
    out.append("")
    head = "| player | after outside before's interval | intervals apart | mean before | mean after |"
    line = "|---|---|---|---:|---:|"
    if args.games:
        head += " games alike | discordant wins (before:after) | McNemar p < 0.05 |"
        line += "---:|---:|---|"
    out += [head, line]
    for p in PLAYERS:
        s = summary[p]
        cells = [p, f"{len(s['outside'])} ({', '.join(map(str, s['outside'])) or '-'})",
                 f"{len(s['apart'])} ({', '.join(map(str, s['apart'])) or '-'})", pct(s["mean"][0]), pct(s["mean"][1])]
        if args.games:
            b = sum(x[1] for x in s["paired"])
            c = sum(x[2] for x in s["paired"])
            sig = [f"{x[0]} ({x[1]}:{x[2]})" for x in s["paired"] if x[3] < 0.05]
            cells += [f"{s['same'][0]}/{s['same'][1]} ({pct(s['same'][0] / max(1, s['same'][1]))} %)", f"{b}:{c}",
                      f"{len(sig)} ({', '.join(sig) or '-'})"]
        out.append("| " + " | ".join(cells) + " |")
    out.append("")
    out.append(f"Lookahead against greedy, `--rules {args.after_rules}`: lookahead's interval wholly below greedy's on "
               f"{len(below)} levels ({', '.join(map(str, below)) or 'none'}); its rate lower on {len(lower)} "
               f"({', '.join(map(str, lower)) or 'none'}).")
    out.append("")
    head = "| level |"
    line = "|---:|"
    for p in PLAYERS:
        head += f" {p} {args.before_rules} | {p} {args.after_rules} | |"
        line += "---:|---:|---|"
        if args.games:
            head += f" {p} alike | {p} wins {args.before_rules}:{args.after_rules} |"
            line += "---:|---:|"
    head += f" lookahead − greedy ({args.after_rules}) |"
    line += "---:|"
    out += [head, line]
    out += ["| " + " | ".join(r) + " |" for r in rows]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
