#!/usr/bin/python3
"""Draws the balance report from the CSV that `gorvane-tool prove --csv` writes: level duration,
squad size at the level end, earnings and prices per level, and the prize progression, one PNG
each. Usage: plot_balance.py balance.csv OUT_DIR"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

# The run's target duration at the normal speed.
SHORTEST, LONGEST = 25, 45


def read(path):
    with open(path, newline="", encoding="utf-8") as source:
        return list(csv.DictReader(source))


def column(rows, name, kind=int):
    return [kind(row[name]) for row in rows]


def figure(title, ylabel):
    fig, axes = plt.subplots(figsize=(9, 4.2), dpi=100)
    axes.set_title(title)
    axes.set_xlabel("level in play order (shaded: boost; after the line: outside the order)")
    axes.set_ylabel(ylabel)
    axes.grid(True, alpha=0.3)
    return fig, axes


def save(fig, out_dir, name):
    fig.tight_layout()
    fig.savefig(os.path.join(out_dir, name))
    plt.close(fig)


def boost_marks(axes, rows, levels):
    for level, row in zip(levels, rows):
        if row["template"].startswith("Boost"):
            axes.axvspan(level - 0.5, level + 0.5, color="gold", alpha=0.18, lw=0)
    ordered = sum(1 for row in rows if row["ordered"] == "1")
    if ordered < len(rows):
        axes.axvline(ordered + 0.5, color="black", lw=0.8, ls="--")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = read(sys.argv[1])
    out_dir = sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    if not rows:
        sys.exit("no levels in " + sys.argv[1])
    # Play order: the ordered run, then the catalogue's other levels once each.
    levels = list(range(1, len(rows) + 1))
    won = column(rows, "won")

    fig, axes = figure("Level duration (first touch to the end)", "seconds")
    seconds = column(rows, "seconds", float)
    colours = ["tab:blue" if w else "tab:red" for w in won]
    axes.bar(levels, seconds, color=colours)
    axes.axhspan(SHORTEST, LONGEST, color="tab:green", alpha=0.1, label="target %d-%d s" % (SHORTEST, LONGEST))
    boost_marks(axes, rows, levels)
    axes.legend(loc="upper left")
    save(fig, out_dir, "duration.png")

    fig, axes = figure("Squad at the level's end", "soldiers")
    axes.plot(levels, column(rows, "soldiers"), marker="o", label="soldiers when the level ended")
    axes.plot(levels, column(rows, "soldiers_bought"), marker="s", ls="--", label="soldiers bought (Diamonds)")
    boost_marks(axes, rows, levels)
    axes.legend(loc="upper left")
    save(fig, out_dir, "squad.png")

    fig, axes = figure("Earnings and prices per level", "Dollars")
    axes.plot(levels, column(rows, "dollars_earned"), marker="o", label="Dollars earned")
    axes.plot(levels, column(rows, "dollars_spent"), marker="v", label="Dollars spent in the shop")
    for track in ("rate", "range", "income"):
        axes.plot(levels, column(rows, track + "_price"), ls=":", label="next %s price" % track.capitalize())
    boost_marks(axes, rows, levels)
    twin = axes.twinx()
    twin.plot(levels, column(rows, "diamonds_earned"), color="tab:purple", marker="d", ls="none",
              label="Diamonds earned")
    twin.set_ylabel("Diamonds")
    lines, labels = axes.get_legend_handles_labels()
    more, more_labels = twin.get_legend_handles_labels()
    axes.legend(lines + more, labels + more_labels, loc="upper left", fontsize="small")
    save(fig, out_dir, "economy.png")

    fig, axes = figure("Prize progression and upgrades", "count")
    axes.step(levels, column(rows, "prize_index"), where="post", label="prize index after the level")
    wall = axes.twinx()
    wall.bar(levels, column(rows, "wall_value"), color="tab:gray", alpha=0.25, label="level-end wall, all blocks")
    wall.set_ylabel("wall value")
    axes.set_zorder(wall.get_zorder() + 1)
    axes.patch.set_visible(False)
    steps = [r + g + i for r, g, i in zip(column(rows, "rate_bought"), column(rows, "range_bought"),
                                          column(rows, "income_bought"))]
    total = 0
    bought = []
    for step in steps:
        total += step
        bought.append(total)
    axes.plot(levels, bought, marker=".", label="upgrade steps bought so far")
    boost_marks(axes, rows, levels)
    lines, labels = axes.get_legend_handles_labels()
    more, more_labels = wall.get_legend_handles_labels()
    axes.legend(lines + more, labels + more_labels, loc="upper left", fontsize="small")
    save(fig, out_dir, "progression.png")


if __name__ == "__main__":
    main()
