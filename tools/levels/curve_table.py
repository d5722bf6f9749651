#!/usr/bin/env python3
"""Writes the curve table and picture of tools/levels/README.md from a `crumble-level report` table.

    crumble-level report assets/levels/{1..100}.json --player lookahead --out OUT
    python3 tools/levels/curve_table.py OUT/levels.json      # the README table and curve.png here
    python3 tools/levels/curve_table.py OUT/levels.json --readme OTHER.md   # another file's table

A row per level: its board, moves, colours, mechanics (new ones in bold), role and aim (from
assets/levels/aims.json, which the report carries), the measured win rate with its interval,
best-5 % moves against their aim, the star scores and what the wins earned, and the games the
simulator had to stop (timeouts, stuck or broken boards). The picture is drawn
by plot_curve.py from the same table, so both always show one run.
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
README = os.path.join(HERE, "README.md")
START = "<!-- curve table: written by curve_table.py -->"
END = "<!-- end of curve table -->"
THUMBNAIL = '<img src="thumbnails/{n}.png" width="48" alt="level {n}">'


def percent(v):
    return f"{100 * v:.0f}"


def band_text(b, scale=100):
    return "" if not b else f"{b[0] * scale:g}–{b[1] * scale:g}"


def mechanics_text(row):
    """The level's mechanics, new ones first and in bold; boosters only where they arrive."""
    new = row.get("firstAppearance") or []
    rest = [m for m in row.get("mechanics") or [] if m not in new and not m.endswith(" booster")]
    return ", ".join([f"**{m}**" for m in new] + rest)


def verdict(row):
    """Where the measured rate lies against the aim: in, or above/below when its interval misses."""
    aim = row.get("aimWin")
    if not aim:
        return ""
    if row["winRateHigh"] < aim[0]:
        return "below"
    if row["winRateLow"] > aim[1]:
        return "above"
    return "in" if aim[0] <= row["winRate"] <= aim[1] else "near"


def table(doc):
    rows = doc["levels"]
    inside = sum(1 for r in rows if verdict(r) in ("in", "near"))
    aimed = sum(1 for r in rows if r.get("aimWin"))
    lines = [START, "",
             f"{doc['player'].capitalize()} player, {doc['games']} games per level (report seed {doc['seed']}), "
             "`crumble-level report`, written by `curve_table.py`. Aim: the band of `assets/levels/aims.json`; "
             "\"in\": the measured rate lies in it, \"near\": outside it but its interval reaches it, "
             "\"above\"/\"below\": the whole interval misses it (what `crumble-level check` reports as an error). "
             "Stars: the scores for one, two and three stars, then the share of wins that earned 0 / 1 / 2 / 3. "
             "Stopped games: timeouts, stuck or broken boards (faults of the game).",
             "",
             f"{inside} of {aimed} levels with an aim lie in or near it.",
             "",
             "| level | board | moves | colours | mechanics (new in bold) | role | aim % | win % | 95 % interval "
             "| against aim | best-5 % moves (aim) | star scores | wins by stars % | stopped games |",
             "|---:|:---:|---:|---:|:---|:---|:---:|---:|:---:|:---:|:---:|:---:|:---:|---:|"]
    for r in rows:
        n = r["levelNumber"]
        best = "" if r.get("best5MovesUsed") is None else f"{r['best5MovesUsed']:.1f}"
        if r.get("aimBest5MovesUsed"):
            best += f" ({band_text(r['aimBest5MovesUsed'], 1)})"
        stars = " / ".join(str(s) for s in r.get("starScores") or [])
        by = r.get("stars") or []
        by_text = " / ".join(percent(v / sum(by)) for v in by) if sum(by) else ""
        lines.append(f"| {n} | {THUMBNAIL.format(n=n)} | {r['moves']} | {len(r.get('colours') or [])} "
                     f"| {mechanics_text(r)} | {r.get('role') or ''} | {band_text(r.get('aimWin'))} "
                     f"| {percent(r['winRate'])} | {percent(r['winRateLow'])}–{percent(r['winRateHigh'])} "
                     f"| {verdict(r)} | {best} | {stars} | {by_text} "
                     f"| {r.get('timeouts', 0) + r.get('stuck', 0) + r.get('inconsistent', 0)} |")
    lines += ["", END]
    return lines


def main():
    args = sys.argv[1:]
    readme = README
    if len(args) == 3 and args[1] == "--readme":
        readme = args[2]
        args = args[:1]
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(args[0]) as f:
        doc = json.load(f)
    if not doc.get("levels"):
        print("curve_table: the table has no levels", file=sys.stderr)
        return 1
    lines = table(doc)
    text = open(readme).read()
    if START in text and END in text:
        head, rest = text.split(START, 1)
        text = head + "\n".join(lines) + rest.split(END, 1)[1]
    else:
        text += "\n" + "\n".join(lines) + "\n"
    with open(readme, "w") as f:
        f.write(text)
    sys.path.insert(0, HERE)
    import plot_curve  # noqa: E402  (matplotlib is needed only for the picture)
    # The picture lies beside the file whose table it goes with.
    stem = os.path.join(os.path.dirname(os.path.abspath(readme)), "curve")
    picture = stem + ".png"
    code = plot_curve.draw(doc, stem, formats=("png",))
    # Debian's pngquant, when installed, keeps the picture small in the history.
    if code == 0 and shutil.which("pngquant"):
        subprocess.run(["pngquant", "--force", "--skip-if-larger", "--output", picture, picture], check=False)
    return code


if __name__ == "__main__":
    sys.exit(main())
