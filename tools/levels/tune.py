#!/usr/bin/env python3
"""Tunes levels 7-100 with `crumble-level simulate` and writes the win-rate table (standard library only).

    python3 tools/levels/tune.py --tool build/tools/level/crumble-level tune [--only 7,8]
    python3 tools/levels/tune.py --tool build/tools/level/crumble-level report

`tune` plays each level with the lookahead player, sets its moves so its win rate meets the
middle of its aim (assets/levels/aims.json, written by make_levels.py from the design table),
sets its star scores from the simulated winning scores at those moves, and stores both in
tuned.json (then make_levels.py is run again). `report` plays the written levels 1-100 on other
games (report seed) and writes aims-vs-measured.md (the README's table: curve_table.py).
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
TUNED = os.path.join(HERE, "tuned.json")
# Tuning and the report play different games: a level tuned on its own sample would look better
# than it is. Each seed stands for its own range of games (per-game seeds are hashed from it).
TUNE_SEED = 1000
REPORT_SEED = 1


PLAYER = "lookahead"  # the player the aims are written for: make_levels.AIMS_PLAYER (checked below)
TUNE_GAMES = 800
MOST_MOVES = 60


def load_aims():
    # From the design table itself: aims.json is its copy, written with the levels.
    return {str(n): aim for n, aim in DESIGNS.aims().items()}


def band(n):
    """The band of the lookahead player's win rate level n aims at (aims.json, from make_levels.py)."""
    aim = load_aims().get(str(n))
    return tuple(aim["win"]) if aim else (0.0, 1.0)


def least_moves(n):
    """Fewer moves than this feels stingy whatever the player manages."""
    return 10 if n <= 20 else 12


def simulate(tool, n, games, seed, path=None, games_out=None, player=PLAYER, threads=6):
    cmd = [tool, "simulate", path or os.path.join(LEVELS, f"{n}.json"), "--level", str(n), "--games", str(games),
           "--seed", str(seed), "--threads", str(threads), "--player", player, "--json"]
    if games_out:
        cmd += ["--games-out", games_out]
    out = subprocess.run(cmd, capture_output=True, text=True)
    # 3 and 4 report games that timed out, got stuck or broke the board; the report counts them.
    if out.returncode not in (0, 3, 4) or not out.stdout.strip():
        raise RuntimeError(f"level {n}: simulate failed ({out.returncode}): {out.stderr.strip()}")
    if out.returncode:
        print(out.stderr.strip(), file=sys.stderr)
    return json.loads(out.stdout)


def read_games(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def make(only=None):
    cmd = [sys.executable, os.path.join(HERE, "make_levels.py")]
    if only:
        cmd += ["--only", ",".join(str(n) for n in only)]
    subprocess.run(cmd, check=True, capture_output=True)


def round_down(x, step=100):
    return max(step, int(x) // step * step)


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, max(0, int(round(p / 100 * (len(v) - 1)))))]


def star_scores(games):
    """Stars from the winning scores: one star for any honest win, two for a fair one, three for a good one."""
    wins = [int(g["score"]) for g in games if g["outcome"] == "won"]
    s1 = round_down(min(wins) * 0.8)
    s2 = max(s1 + 100, round_down(percentile(wins, 50)))
    s3 = max(s2 + 100, round_down(percentile(wins, 88)))
    return [s1, s2, s3]


def wins_by_moves(games, most):
    """Win rate with m moves, for every m up to `most`, from games played with `most` moves.

    The players never look at the moves left, so a game with fewer moves plays the same swaps
    until they run out: it is won exactly when the long game was won within them."""
    used = [int(g["movesUsed"]) for g in games if g["outcome"] == "won"]
    return {m: sum(1 for u in used if u <= m) / len(games) for m in range(1, most + 1)}


def tune_level(tool, n, games, tuned, work):
    lo, hi = band(n)
    centre = (lo + hi) / 2 if hi < 1.0 else lo + (hi - lo) / 2
    entry = dict(tuned.get(str(n), {}))
    longest = os.path.join(work, f"{n}-long.json")
    DESIGNS.write_level(n, {str(n): dict(entry, moves=MOST_MOVES)}, out=work, quiet=True)
    os.replace(os.path.join(work, f"{n}.json"), longest)
    simulate(tool, n, games, TUNE_SEED, path=longest, games_out=os.path.join(work, f"{n}-long.csv"))
    curve = wins_by_moves(read_games(os.path.join(work, f"{n}-long.csv")), MOST_MOVES)
    # The move count whose win rate lies nearest the middle of the band (never fewer than the floor;
    # of two as near, the fewer).
    moves = min(range(least_moves(n), MOST_MOVES + 1), key=lambda m: (abs(curve[m] - centre), m))
    entry["moves"] = moves
    write_tuned_entry(n, entry)
    table = os.path.join(work, f"{n}.csv")
    result = simulate(tool, n, games, TUNE_SEED, games_out=table)
    if result["wins"] > 0:
        entry["stars"] = star_scores(read_games(table))
        write_tuned_entry(n, entry)
        result = simulate(tool, n, games, TUNE_SEED)  # the stars as they now stand
    return n, moves, result, curve[MOST_MOVES]


_entries = {}


def _load_designs():
    import importlib.util
    spec = importlib.util.spec_from_file_location("make_levels", os.path.join(HERE, "make_levels.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


DESIGNS = _load_designs()
assert PLAYER == DESIGNS.AIMS_PLAYER, "tune.py must tune with the player the aims are written for"


def write_tuned_entry(n, entry):
    """Rewrites level n with these moves and stars (each worker touches only its own level)."""
    _entries[n] = entry
    DESIGNS.write_level(n, {str(n): entry}, quiet=True)


def load_tuned():
    if os.path.exists(TUNED):
        with open(TUNED) as f:
            return json.load(f)
    return {}


def save_tuned(doc):
    # One line per level, so a change of one level is one line in the history.
    lines = [f"  {json.dumps(k)}: {json.dumps(doc[k])}" for k in sorted(doc, key=int)]
    with open(TUNED, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


def levels_to_do(only, first=7):
    return [int(x) for x in only.split(",")] if only else list(range(first, 101))


def run_tune(args):
    tuned = load_tuned()
    todo = levels_to_do(args.only)
    with tempfile.TemporaryDirectory() as work:
        for n in todo:
            n, moves, result, most = tune_level(args.tool, n, args.games or TUNE_GAMES, dict(tuned), work)
            lo, hi = band(n)
            note = "" if lo <= result["winRate"] <= hi else f"  OUT OF BAND (with {MOST_MOVES} moves: {most * 100:.0f} %)"
            print(f"level {n:3}: moves {moves:2}  win {result['winRate'] * 100:5.1f} % (aim {lo * 100:.0f}-{hi * 100:.0f})"
                  f"  0-star wins {result['zeroStarWins']}  timeouts {result['timeouts']}  stuck {result['stuck']}{note}",
                  flush=True)
            tuned[str(n)] = _entries[n]
            save_tuned(tuned)
    make()


def set_source_stars(path, stars):
    """Puts star scores into a level edited by hand (levels 1-6), keeping the file as it is laid out."""
    text = open(path).read()
    for k, value in enumerate(stars):
        pattern = re.compile(r'(\{"name": "score_%d_star", "type": "int", "value": )\d+(\})' % (k + 1))
        text, count = pattern.subn(lambda m: f"{m.group(1)}{value}{m.group(2)}", text)
        if count != 1:
            raise RuntimeError(f"{path}: no single score_{k + 1}_star property to set")
    with open(path, "w") as f:
        f.write(text)


def run_stars(args):
    """Sets only the star scores from the winning scores at the level's moves (after moves changed)."""
    tuned = load_tuned()
    with tempfile.TemporaryDirectory() as work:
        for n in levels_to_do(args.only, first=1):
            table = os.path.join(work, f"{n}.csv")
            result = simulate(args.tool, n, args.games or TUNE_GAMES, TUNE_SEED, games_out=table)
            if result["wins"] == 0:
                print(f"level {n:3}: no win, stars left as they are")
                continue
            stars = star_scores(read_games(table))
            if n in DESIGNS.L:
                entry = dict(tuned.get(str(n), {}), stars=stars)
                write_tuned_entry(n, entry)
                tuned[str(n)] = entry
                save_tuned(tuned)
            else:
                set_source_stars(os.path.join(LEVELS, f"{n}.json"), stars)
            print(f"level {n:3}: stars {stars[0]} / {stars[1]} / {stars[2]}", flush=True)
    return 0


def from_table(path):
    """The rows of a `crumble-level report` table (levels.json) in the form simulate gives."""
    with open(path) as f:
        doc = json.load(f)
    rows = []
    for r in doc["levels"]:
        r = dict(r)
        r["wins"] = 1 if r["winRate"] > 0 else 0
        rows.append((r["levelNumber"], r))
    return doc["games"], doc["seed"], rows


AIMS_TABLE = os.path.join(HERE, "aims-vs-measured.md")


def run_report(args):
    todo = levels_to_do(args.only, first=1)
    games = args.games or 200
    if args.from_table:
        # The table of a report run over the same levels (seed and games as that run had them).
        games, seed, results = from_table(args.from_table)
        results = [(n, r) for n, r in results if n in todo]
        if seed != REPORT_SEED:
            print(f"the table was played on seed {seed}, not the report's seed {REPORT_SEED}", file=sys.stderr)
            return 1
    else:
        results = [(n, simulate(args.tool, n, games, REPORT_SEED)) for n in todo]
    # The aims as written beside the levels (with their best-5 % bands).
    with open(os.path.join(LEVELS, "aims.json")) as f:
        aims = json.load(f)
    measured = ["# Aim against measured win rate, levels 1-100", "",
                f"Written by `tune.py report`: the lookahead player on {games} games per level of report seed "
                f"{REPORT_SEED} (the tuner plays seed {TUNE_SEED}, so these games are held out). The aim is the band "
                "in `assets/levels/aims.json`; \"in\" says whether the measured rate lies in it, \"meets\" whether its "
                "95 % interval reaches the band (the content check's test).", "",
                "| level | role | aim % | win % | 95 % interval | in | meets | moves | best-5 % moves | its aim |",
                "|---:|:---|:---:|---:|:---:|:---:|:---:|---:|---:|:---:|"]
    bad, outside = [], []
    for n, r in results:
        with open(os.path.join(LEVELS, f"{n}.json")) as f:
            props = json.load(f)["properties"]
        # Sources list their properties as Tiled does; older ones hold them in an object.
        moves = next(p["value"] for p in props if p["name"] == "moves") if isinstance(props, list) else props["moves"]
        aim = aims.get(str(n), {"win": [0, 1], "role": "?"})
        lo, hi = aim["win"]
        inside = lo <= r["winRate"] <= hi
        if not inside:
            outside.append(n)
        aim_text = f"{lo * 100:.0f}–{hi * 100:.0f}"
        best = "" if r.get("best5MovesUsed") is None else f"{r['best5MovesUsed']:.1f}"
        meets = r["winRateHigh"] >= lo and r["winRateLow"] <= hi
        best_aim = "–".join(str(v) for v in aim["best5MovesUsed"]) if "best5MovesUsed" in aim else ""
        measured.append(f"| {n} | {aim['role']} | {aim_text} | {r['winRate'] * 100:.0f} | {r['winRateLow'] * 100:.0f}–"
                        f"{r['winRateHigh'] * 100:.0f} | {'yes' if inside else 'no'} | {'yes' if meets else 'no'} "
                        f"| {moves} | {best} | {best_aim} |")
        if r["timeouts"] or r["stuck"] or r["inconsistent"] or r["wins"] == 0:
            bad.append(n)
    measured += ["", f"{len(results) - len(outside)} of {len(results)} levels lie in their band"
                 + (f"; outside: {', '.join(str(n) for n in outside)}." if outside else ".")]
    if not args.only:
        with open(AIMS_TABLE, "w") as f:
            f.write("\n".join(measured) + "\n")
    print("\n".join(measured))
    if bad:
        print("levels with a timeout, a stuck game or no win:", bad)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", help="path to the built crumble-level")
    parser.add_argument("--from-table", help="report: write the table from a `crumble-level report` levels.json")
    parser.add_argument("--only", help="comma list of level numbers")
    parser.add_argument("--games", type=int, help="games per level (tune 400, report 200)")
    parser.add_argument("what", choices=["tune", "stars", "report"])
    args = parser.parse_args()
    if not args.tool and not (args.what == "report" and args.from_table):
        parser.error("--tool is needed (or report --from-table)")
    return {"tune": run_tune, "stars": run_stars, "report": run_report}[args.what](args)


if __name__ == "__main__":
    sys.exit(main() or 0)
