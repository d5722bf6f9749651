#!/usr/bin/env python3
"""Designs levels to an aim with the simulator: a board drawn from the shape vocabulary, its moves and stars.

    python3 tools/levels/design.py --tool build/tools/level/crumble-level levels [--only 8,9]
    python3 tools/levels/design.py --tool build/tools/level/crumble-level aim --win 0.70,0.85 \\
        --mechanics waffle,cage,cookie --size 8x9 --colours 5 --seed 3 --out /tmp/level.json

`levels` designs the levels of make_levels.py's table to their aims (assets/levels/aims.json): for
each it draws a board (variant 0, 1, ... of its seed), plays it with many moves and reads from the
moves each won game used the win rate of every smaller move count (tune.py's reading); when even
the fewest moves win too often it raises the pressure (more obstacles, larger amounts), when even
the most moves win too rarely it lowers it, and when a board will not come near its aim it draws
the next one. It then sets the star scores from the winning scores at the moves it chose, confirms
the win rate on 1,000 games of other seeds (moving the moves a step if needed) and keeps the
variant, pressure, moves and stars in tuned.json, from which make_levels.py writes the level.
`aim` does the same for a level described on the command line (an aim, its mechanics, a size) and
writes it to --out. The same arguments always give the same level.
"""
import argparse
import json
import os
import random
import shutil
import sys
import tempfile

import make_levels as ML
import tune

TUNE_SEED = tune.TUNE_SEED  # the games the design is fitted on
CONFIRM_SEED = 2000  # other games, to confirm on
DESIGN_GAMES = 400
CONFIRM_GAMES = 1000
LONGEST = 60  # moves of the long game the move curve is read from
MOST = 40  # no level asks for more moves than this: a harder board is drawn instead
VARIANTS = 8
PRESSURE_STEP = 1.3
LEAST_PRESSURE, MOST_PRESSURE = 0.4, 3.0


class Designer:
    def __init__(self, tool, player, rules, threads, work, log=print):
        self.tool, self.player, self.rules, self.threads, self.work, self.log = tool, player, rules, threads, work, log

    def simulate(self, path, n, games, seed, games_out=None):
        cmd = [self.tool, "simulate", path, "--level", str(n), "--games", str(games), "--seed", str(seed),
               "--threads", str(self.threads), "--player", self.player, "--json"]
        if self.rules:
            cmd += ["--rules", self.rules]
        if games_out:
            cmd += ["--games-out", games_out]
        out = tune.subprocess.run(cmd, capture_output=True, text=True)
        if out.returncode not in (0, 3, 4) or not out.stdout.strip():
            raise RuntimeError(f"level {n}: simulate failed ({out.returncode}): {out.stderr.strip()}")
        return json.loads(out.stdout)

    def write(self, n, entry, name):
        """Writes level n as `entry` (variant, pressure, moves, stars) into the work folder."""
        ML.write_level(n, {str(n): entry}, out=self.work, quiet=True)
        path = os.path.join(self.work, name)
        os.replace(os.path.join(self.work, f"{n}.json"), path)
        return path

    def curve(self, n, entry):
        """Win rate for every move count, from games played with LONGEST moves; None if a game broke."""
        path = self.write(n, dict(entry, moves=LONGEST), f"{n}-long.json")
        table = os.path.join(self.work, f"{n}-long.csv")
        result = self.simulate(path, n, DESIGN_GAMES, TUNE_SEED, table)
        if result["timeouts"] or result["stuck"] or result["inconsistent"]:
            return None
        return tune.wins_by_moves(tune.read_games(table), LONGEST)

    def stars(self, n, entry):
        path = self.write(n, entry, f"{n}-stars.json")
        table = os.path.join(self.work, f"{n}-stars.csv")
        result = self.simulate(path, n, CONFIRM_GAMES, TUNE_SEED, table)
        return tune.star_scores(tune.read_games(table)) if result["wins"] else None

    def design(self, n, band, floor, first_variant=0):
        """The entry (variant, pressure, moves, stars) of level n that meets the band, or the nearest."""
        lo, hi = band
        centre = (lo + hi) / 2
        best = None
        for variant in range(first_variant, first_variant + VARIANTS):
            pressure = 1.0
            for _ in range(7):
                entry = {"variant": variant, "pressure": round(pressure, 3)}
                curve = self.curve(n, entry)
                if curve is None:
                    break
                moves = min(range(floor, MOST + 1), key=lambda m: (abs(curve[m] - centre), m))
                miss = abs(curve[moves] - centre)
                if best is None or miss < best[0]:
                    best = (miss, dict(entry, moves=moves))
                if miss <= (hi - lo) / 4:
                    break
                if curve[floor] > centre and pressure < MOST_PRESSURE:
                    pressure = min(MOST_PRESSURE, pressure * PRESSURE_STEP)
                elif curve[MOST] < centre and pressure > LEAST_PRESSURE:
                    pressure = max(LEAST_PRESSURE, pressure / PRESSURE_STEP)
                else:
                    break  # the rate jumps past the middle between two move counts: as near as it comes
            if best and best[0] <= (hi - lo) / 4:
                break
        entry = best[1]
        return self.confirm(n, entry, band, floor)

    def confirm(self, n, entry, band, floor):
        """Moves a step at a time until 1,000 games of other seeds land in the band; then the stars."""
        lo, hi = band
        tried = set()
        for _ in range(4):
            tried.add(entry["moves"])
            entry["stars"] = self.stars(n, entry)
            path = self.write(n, entry, f"{n}-confirm.json")
            rate = self.simulate(path, n, CONFIRM_GAMES, CONFIRM_SEED)["winRate"]
            entry["confirmed"] = round(rate, 3)
            if lo + 0.01 <= rate <= hi - 0.01:
                break
            step = -1 if rate > hi - 0.01 else 1
            nxt = entry["moves"] + step
            if nxt < floor or nxt > LONGEST or nxt in tried:
                break
            entry = dict(entry, moves=nxt)
        if entry["stars"] is None:
            del entry["stars"]
        return entry


def run_levels(args):
    tuned = ML.load_tuned()
    aims = ML.aims()
    todo = [int(x) for x in args.only.split(",")] if args.only else [n for n in range(7, 101) if "rows" not in ML.L[n]]
    with tempfile.TemporaryDirectory() as work:
        designer = Designer(args.tool, args.player, args.rules, args.threads, work)
        for n in todo:
            band = tuple(aims[n]["win"])
            entry = designer.design(n, band, tune.least_moves(n), args.variant)
            tuned[str(n)] = entry
            tune.save_tuned(tuned)
            ML.write_level(n, tuned, quiet=True)
            d = ML.designed(n, tuned)
            print(f"level {n:3}: {d['family']:8} {len(d['rows'][0])}x{len(d['rows'])}  variant {entry['variant']}"
                  f"  pressure {entry['pressure']:.2f}  moves {entry['moves']:2}  win {entry['confirmed'] * 100:5.1f} %"
                  f" (aim {band[0] * 100:.0f}-{band[1] * 100:.0f}){'' if band[0] <= entry['confirmed'] <= band[1] else '  OUT'}",
                  flush=True)
    ML.write_aims(os.path.join(ML.LEVELS, "aims.json"), tuned)
    return 0


# Mechanics a free design may ask for, as the design table writes them.
MECHANICS = {"waffle": ML.W, "cage": ML.K, "marshmallow": ML.M, "chocolate": ML.CH, "rock": ML.R, "score": ML.SC,
             "gingerbread": ("ginger", 4), "collectible": ("treasure", 2, 1), "stripes": ("stripes", 5),
             "bombs": ("bombs", 3), "xes": ("xes", 3), "rainbow": ("rainbow", 2)}


def run_aim(args):
    lo, hi = (float(x) for x in args.win.split(","))
    rng = random.Random(args.seed)
    colours = args.colours
    targets = []
    for name in args.mechanics.split(","):
        if name == "cookie":
            targets.append(ML.C(25, rng.randint(1, colours)))
        elif name in MECHANICS:
            targets.append(MECHANICS[name])
        elif name not in ("exit", "spawner"):
            sys.exit(f"unknown mechanic {name!r} (known: cookie, exit, {', '.join(MECHANICS)})")
    if not targets or len(targets) > 4:
        sys.exit("between one and four target mechanics are needed")
    spec = {"colours": colours, "targets": targets, "node_exit": "exit" in args.mechanics.split(",")}
    if args.size:
        w, h = (int(x) for x in args.size.lower().split("x"))
        spec["size"] = (w, h)
    if "collectible" not in args.mechanics and "exit" in args.mechanics:
        spec["targets"].append(MECHANICS["collectible"])
    n = args.level
    ML.L[n] = spec
    with tempfile.TemporaryDirectory() as work:
        designer = Designer(args.tool, args.player, args.rules, args.threads, work)
        entry = designer.design(n, (lo, hi), tune.least_moves(n), args.seed * VARIANTS)
        ML.write_level(n, {str(n): entry}, out=work, quiet=True)
        # A move, not a rename: the temporary folder may be on another file system.
        shutil.move(os.path.join(work, f"{n}.json"), args.out)
    d = ML.designed(n, {str(n): entry})
    print(json.dumps({"out": args.out, "family": d["family"], "width": len(d["rows"][0]), "height": len(d["rows"]),
                      "moves": entry["moves"], "winRate": entry["confirmed"], "aim": [lo, hi],
                      "meets": lo <= entry["confirmed"] <= hi, "variant": entry["variant"],
                      "pressure": entry["pressure"]}))
    return 0 if lo <= entry["confirmed"] <= hi else 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="path to the built crumble-level")
    parser.add_argument("--player", default=tune.PLAYER)
    parser.add_argument("--rules", default="core", help="what plays the games (core or engine)")
    parser.add_argument("--threads", type=int, default=4)
    sub = parser.add_subparsers(dest="what", required=True)
    lv = sub.add_parser("levels", help="design the table's levels 7-100 to their aims")
    lv.add_argument("--only", help="comma list of level numbers")
    lv.add_argument("--variant", type=int, default=0, help="the first board variant to try")
    aim = sub.add_parser("aim", help="design one level to an aim given here")
    aim.add_argument("--win", required=True, help="the win-rate band, low,high (shares of games)")
    aim.add_argument("--mechanics", required=True,
                     help="comma list: cookie, waffle, cage, marshmallow, chocolate, rock, score, gingerbread, "
                          "collectible, exit, stripes, bombs, xes, rainbow")
    aim.add_argument("--size", help="the board's box, WxH (at most 9x9)")
    aim.add_argument("--colours", type=int, default=5)
    aim.add_argument("--level", type=int, default=50, help="the level number it plays as (its boosters)")
    aim.add_argument("--seed", type=int, default=1)
    aim.add_argument("--out", required=True)
    args = parser.parse_args()
    return {"levels": run_levels, "aim": run_aim}[args.what](args)


if __name__ == "__main__":
    sys.exit(main())
