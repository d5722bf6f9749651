#!/usr/bin/env python3
"""Tunes levels 7-100 with `crumble-level simulate` and writes the win-rate table (standard library only).

    python3 tools/levels/tune.py --tool build-levels/tools/level/crumble-level tune [--only 7,8]
    python3 tools/levels/tune.py --tool build-levels/tools/level/crumble-level report

`tune` plays each level, moves its move count towards the win-rate band of its stage of the game,
sets its star scores from the simulated winning scores, and stores both in tuned.json (then
make_levels.py is run again). `report` simulates the written levels and puts the table of win
rates and mean stars in README.md.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
TUNED = os.path.join(HERE, "tuned.json")
README = os.path.join(HERE, "README.md")
TABLE_START = "<!-- win-rate table: written by tune.py report -->"
TABLE_END = "<!-- end of table -->"
# Tuning and the report play different games: a level tuned on its own sample would look better
# than it is. Each seed stands for its own range of games (per-game seeds are hashed from it).
TUNE_SEED = 1000
REPORT_SEED = 1


def band(n):
    """The win rate the simple player should reach on level n."""
    if n <= 20:
        return 0.88, 0.98
    if n <= 60:
        return 0.62, 0.78
    return 0.45, 0.68


def least_moves(n):
    """Fewer moves than this feels stingy whatever the simple player manages."""
    return 15 if n <= 20 else 14 if n <= 60 else 16


def simulate(tool, n, games, seed):
    out = subprocess.run([tool, "simulate", os.path.join(LEVELS, f"{n}.json"), "--games", str(games),
                          "--seed", str(seed), "--threads", "1", "--json"], capture_output=True, text=True)
    # 3 and 4 report games that timed out, got stuck or broke the board; the report counts them.
    if out.returncode not in (0, 3, 4) or not out.stdout.strip():
        raise RuntimeError(f"level {n}: simulate failed ({out.returncode}): {out.stderr.strip()}")
    if out.returncode:
        print(out.stderr.strip(), file=sys.stderr)
    return json.loads(out.stdout)


def make(only=None):
    cmd = [sys.executable, os.path.join(HERE, "make_levels.py")]
    if only:
        cmd += ["--only", ",".join(str(n) for n in only)]
    subprocess.run(cmd, check=True, capture_output=True)


def round_down(x, step=100):
    return max(step, int(x) // step * step)


def star_scores(result):
    lo, mid, hi = result["winScoreP10"], result["winScoreP50"], result["winScoreP90"]
    s1 = round_down(lo * 0.8)
    s2 = max(s1 + 100, round_down(mid))
    s3 = max(s2 + 100, round_down(hi))
    return [s1, s2, s3]


def tune_level(tool, n, games, tuned, base_moves):
    lo, hi = band(n)
    moves = max(least_moves(n), tuned.get(str(n), {}).get("moves", base_moves))
    best = None
    for _ in range(10):
        tuned[str(n)] = dict(tuned.get(str(n), {}), moves=moves)
        write_tuned_entry(n, tuned[str(n)])
        result = simulate(tool, n, games, TUNE_SEED)
        rate = result["winRate"]
        score = abs(rate - (lo + hi) / 2)
        if best is None or score <= best[0]:
            best = (score, moves, result)
        bored = n <= 20 and rate >= 0.99 and result["meanMovesLeft"] > 0.4 * moves
        if moves == least_moves(n) and rate > hi:
            break
        if rate < lo:
            moves += max(1, round(moves * (lo - rate) * 0.6))
        elif rate > hi or bored:
            moves -= max(1, round(moves * (0.1 if bored or rate >= 0.99 else (rate - hi) * 0.6)))
        else:
            break
        moves = max(least_moves(n), min(60, moves))
    _, moves, result = best
    entry = {"moves": moves}
    if result["wins"] > 0:
        entry["stars"] = star_scores(result)
    write_tuned_entry(n, entry)
    return n, moves, result


_entries = {}


def _load_designs():
    import importlib.util
    spec = importlib.util.spec_from_file_location("make_levels", os.path.join(HERE, "make_levels.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


DESIGNS = _load_designs()
THUMBNAIL = '<img src="thumbnails/{n}.png" width="64" alt="level {n}">'


def write_tuned_entry(n, entry):
    """Rewrites level n with these moves and stars (each worker touches only its own level)."""
    _entries[n] = entry
    d = DESIGNS.L[n]
    width, height, layers, c0, r0, have = DESIGNS.build(n, d)
    for k, tg in enumerate(d["targets"]):
        if tg[0] in have and tg[1] > have[tg[0]]:
            d["targets"][k] = (tg[0], have[tg[0]]) + tuple(tg[2:])
    props = DESIGNS.properties(n, d, width, height, c0, r0, {str(n): entry})
    with open(os.path.join(LEVELS, f"{n}.json"), "w") as f:
        f.write(DESIGNS.render(width, height, layers, props))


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


def levels_to_do(only):
    return [int(x) for x in only.split(",")] if only else list(range(7, 101))


def run_tune(args):
    tuned = load_tuned()
    todo = levels_to_do(args.only)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(tune_level, args.tool, n, args.games, dict(tuned), DESIGNS.L[n]["moves"]) for n in todo]
        for fut in futures:
            n, moves, result = fut.result()
            print(f"level {n:3}: moves {moves:2}  win {result['winRate'] * 100:5.1f} %  stars {result['meanStars']:.2f}"
                  f"  timeouts {result['timeouts']}  stuck {result['stuck']}", flush=True)
    tuned.update({str(n): e for n, e in _entries.items()})
    save_tuned(tuned)
    make()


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


def run_report(args):
    todo = levels_to_do(args.only)
    if args.from_table:
        # The table of a report run over the same levels (seed and games as that run had them).
        games, seed, results = from_table(args.from_table)
        results = [(n, r) for n, r in results if n in todo]
        if seed != REPORT_SEED:
            print(f"the table was played on seed {seed}, not the report's seed {REPORT_SEED}", file=sys.stderr)
            return 1
        args.games = games
    else:
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(lambda n: (n, simulate(args.tool, n, args.games, REPORT_SEED)), todo))
    lines = [TABLE_START, "",
             f"Greedy player, {args.games} games per level (report seed {REPORT_SEED}; tuned on seed {TUNE_SEED}), "
             "`crumble-level simulate`.", "",
             "| level | board | moves | aim % | win % | 95 % interval | mean stars (a loss counts 0) | moves left on a win | timeouts | stuck or broken boards |",
             "|---:|:---:|---:|:---:|---:|:---:|---:|---:|---:|---:|"]
    bad = []
    for n, r in results:
        with open(os.path.join(LEVELS, f"{n}.json")) as f:
            props = json.load(f)["properties"]
        # Sources list their properties as Tiled does; older ones hold them in an object.
        moves = next(p["value"] for p in props if p["name"] == "moves") if isinstance(props, list) else props["moves"]
        aim = "≥ 85" if n <= 20 else "60–80" if n <= 60 else "40–70"
        # The board's thumbnail, drawn by thumbnails.py.
        lines.append(f"| {n} | {THUMBNAIL.format(n=n)} | {moves} | {aim} | {r['winRate'] * 100:.0f} | {r['winRateLow'] * 100:.0f}–{r['winRateHigh'] * 100:.0f} "
                     f"| {r['meanStars']:.2f} | {r['meanMovesLeft']:.1f} | {r['timeouts']} | {r['stuck'] + r['inconsistent']} |")
        if r["timeouts"] or r["stuck"] or r["inconsistent"] or r["wins"] == 0:
            bad.append(n)
    lines += ["", TABLE_END]
    text = open(README).read() if os.path.exists(README) else ""
    if TABLE_START in text and TABLE_END in text:
        head, rest = text.split(TABLE_START, 1)
        tail = rest.split(TABLE_END, 1)[1]
        text = head + "\n".join(lines) + tail
    else:
        text += "\n" + "\n".join(lines) + "\n"
    with open(README, "w") as f:
        f.write(text)
    print("\n".join(lines))
    if bad:
        print("levels with a timeout, a stuck game or no win:", bad)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", help="path to the built crumble-level")
    parser.add_argument("--from-table", help="report: write the table from a `crumble-level report` levels.json")
    parser.add_argument("--only", help="comma list of level numbers")
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("what", choices=["tune", "report"])
    args = parser.parse_args()
    if not args.tool and not (args.what == "report" and args.from_table):
        parser.error("--tool is needed (or report --from-table)")
    return run_tune(args) if args.what == "tune" else run_report(args)


if __name__ == "__main__":
    sys.exit(main() or 0)
