#!/usr/bin/env python3
"""The fill bar per level, as the --autoplay bot meets it: plays the catalogue headless from a
fresh save (the same bot as `gorvane-tool prove`), samples the game's state every half second and
writes one CSV line per level played: how often the bar filled, the most it held, what a fill
needed, the squad and the Diamonds. Standard library only.

    tools/balance/fill_bar.py build/release/app/gorvane/gorvane docs/balance/fill_bar.csv [--seconds S]
"""
import argparse
import csv
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

COLUMNS = ["level", "template", "fills", "most_collected", "needed", "soldier_level", "squad_most",
           "diamonds"]


def frame_of(path):
    return int(re.search(r"-(\d+)\.json$", path).group(1))


def summarise(folder):
    levels = {}
    for path in sorted(glob.glob(os.path.join(folder, "state-*.json")), key=frame_of):
        with open(path, encoding="utf-8") as source:
            state = json.load(source)
        level = state.get("level") or {}
        if "number" not in level:
            continue  # between two levels
        bar, squad = state["fillBar"], state["squad"]
        row = levels.setdefault((level["number"], level["template"]), {
            "level": level["number"], "template": level["template"], "fills": 0, "most_collected": 0,
            "needed": bar["needed"], "soldier_level": bar["soldierLevel"], "squad_most": 0,
            "diamonds": 0})
        # The bar's level climbs one step per fill within a level.
        row["fills"] = max(row["fills"], bar["soldierLevel"] - row["soldier_level"])
        row["most_collected"] = max(row["most_collected"], bar["collected"])
        row["squad_most"] = max(row["squad_most"], squad["soldiers"])
        row["diamonds"] = state.get("balances", {}).get("Diamond", 0)
    return [levels[key] for key in sorted(levels)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", help="the gorvane executable")
    parser.add_argument("csv", help="the CSV to write")
    parser.add_argument("--seconds", type=float, default=1500.0, help="game time to play")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="gorvane-fill-") as folder:
        run = subprocess.run([args.game, "--headless", "--autoplay", "--seed", "7", "--seconds", str(args.seconds),
                              "--dump-every", "0.5", "--dump-filter", "Level",
                              "--dump-state", os.path.join(folder, "state.json")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if run.returncode != 0:
            sys.exit("the headless run failed with status %d" % run.returncode)
        rows = summarise(folder)
    with open(args.csv, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, fieldnames=COLUMNS)
        writer.writeheader()
        writer.writerows(rows)
    filled = [row for row in rows if row["fills"] > 0]
    offered = [row for row in rows if row["most_collected"] > 0 or row["fills"] > 0]
    print("%d levels played; the bar filled in %d of the %d where blocks arrived" %
          (len(rows), len(filled), len(offered)))


if __name__ == "__main__":
    main()
