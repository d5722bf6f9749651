#!/usr/bin/env python3
"""Records the replay games: plays each game of GAMES with `crumble-level play --json` and writes
its arguments (NAME.args) and the lines it printed (NAME.expected) next to this script.

Run it only when a rule of the game changes on purpose, and say which rule in the commit:
the CTest `replay_games` holds every later build to these lines.

    python3 tests/playloop/replays/record_replays.py build/tools/level/crumble-level

The swaps are chosen once, here, by a seeded walk: mostly swaps that line up three cookies of a
colour on the board the previous line printed, sometimes a swap that makes nothing (a rejected
swap is part of the game too). Boosters and the lose-popup buttons come from the game's table.
"""
import json
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
COLOURS = ("blue", "green", "orange", "purple", "red", "yellow")

# name, level copy, seed, number of swaps, extra leading arguments, extra steps after the swaps
GAMES = [
    ("dev_seed3", "9999.json", 3, 14, [], []),
    ("dev_seed41", "9999.json", 41, 30, [], []),
    ("dev_boosters", "9999.json", 7, 6, ["--stock", "2"],
     ["--booster", "row,4,4", "--booster", "column,3,3", "--booster", "single,5,5",
      "--booster", "rainbow,6,6", "--booster", "oven,2,2,7,7"]),
    ("chocolate_16", "16.json", 5, 15, [], []),
    ("gingerbread_26", "26.json", 11, 16, [], []),
    ("waffles_27", "27.json", 2, 12, [], []),
    ("rock_candy_31", "31.json", 9, 12, [], []),
    ("collectibles_40", "40.json", 13, 20, [], []),
    ("collectible_exits_87", "87.json", 17, 14, [], []),
    ("mix_100", "100.json", 23, 14, [], []),
    ("keep_9", "9.json", 4, 9, ["--coins", "5000"], ["--keep", "--skip"]),
]


def colour(name):
    for c in COLOURS:
        if name == c or (name.startswith(c + "_") and "rock_candy" not in name and "gingerbread" not in name):
            return c
    return None


def matching_swaps(board):
    rows, cols = len(board), len(board[0])

    def at(b, i, j):
        return colour(b[i][j]) if 0 <= i < rows and 0 <= j < cols else None

    def makes_line(b, i, j):
        c = at(b, i, j)
        if not c:
            return False
        for di, dj in ((0, 1), (1, 0)):
            run = 1
            for s in (1, -1):
                k = 1
                while at(b, i + s * k * di, j + s * k * dj) == c:
                    run += 1
                    k += 1
            if run >= 3:
                return True
        return False

    out = []
    for i in range(rows):
        for j in range(cols):
            for di, dj, word in ((0, 1, "right"), (1, 0, "down")):
                i2, j2 = i + di, j + dj
                if i2 >= rows or j2 >= cols or not colour(board[i][j]) or not colour(board[i2][j2]):
                    continue
                b = [list(r) for r in board]
                b[i][j], b[i2][j2] = b[i2][j2], b[i][j]
                if makes_line(b, i, j) or makes_line(b, i2, j2):
                    out.append(f"{i},{j},{word}")
    return out


def play(tool, args, data):
    env = dict(os.environ, CRUMBLE_ASSETS=os.environ.get("CRUMBLE_ASSETS", ""))
    run = subprocess.run([tool, "play"] + args + ["--data", data, "--json"], capture_output=True, text=True, env=env)
    return run.returncode, run.stdout


def record(tool, name, level, seed, count, lead, tail):
    rng = random.Random(f"{name}:{seed}")
    level_path = os.path.join("levels", level)
    swaps = []
    base = [os.path.join(HERE, level_path), "--seed", str(seed)] + lead
    while len(swaps) < count:
        if not swaps:
            # No board printed yet: the first swap is a random one that the game accepts.
            for _ in range(200):
                i, j = rng.randrange(9), rng.randrange(9)
                candidate = f"{i},{j},{rng.choice(['down', 'right'])}"
                with tempfile.TemporaryDirectory() as data:
                    code, out = play(tool, base + ["--swap", candidate], data)
                if code == 0 and out and json.loads(out.splitlines()[-1])["accepted"]:
                    swaps.append(candidate)
                    break
            else:
                sys.exit(f"{name}: found no first swap")
            continue
        with tempfile.TemporaryDirectory() as data:
            code, out = play(tool, base + ["--swap"] + swaps, data)
        lines = [json.loads(x) for x in out.splitlines() if x.strip()]
        if code != 0 or not lines or lines[-1]["result"] != "playing":
            break
        board = lines[-1]["board"]
        options = matching_swaps(board)
        if not options or rng.random() < 0.12:
            i, j = rng.randrange(len(board)), rng.randrange(len(board[0]))
            swaps.append(f"{i},{j},{rng.choice(['up', 'down', 'left', 'right'])}")
        else:
            swaps.append(rng.choice(options))
    args = [level_path, "--seed", str(seed)] + lead + ["--swap"] + swaps + tail
    with tempfile.TemporaryDirectory() as data:
        code, out = play(tool, [os.path.join(HERE, a) if a == level_path else a for a in args], data)
    with open(os.path.join(HERE, name + ".args"), "w") as f:
        f.write(" ".join(args) + "\n")
    with open(os.path.join(HERE, name + ".expected"), "w") as f:
        f.write(out)
    lines = [json.loads(x) for x in out.splitlines() if x.strip()]
    accepted = sum(1 for x in lines if x["accepted"])
    print(f"{name}: exit {code}, {len(lines)} lines, {accepted} accepted, result {lines[-1]['result'] if lines else '-'}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    if not os.environ.get("CRUMBLE_ASSETS"):
        build = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(tool))), "assets")
        os.environ["CRUMBLE_ASSETS"] = f"{build}:{os.path.join(ROOT, 'assets')}"
    for game in GAMES:
        record(tool, *game)


if __name__ == "__main__":
    main()
