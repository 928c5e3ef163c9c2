#!/usr/bin/env python3
"""Checks that the content scripts still write the content as it is shipped: each one runs on a
copy of the repository's content/ and tools/content/, and every file it changed is named. A
hand edit to a generated file must go into its script as well, or the next run of the script
undoes it. Run: python3 tools/content/check_generated.py"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

# The scripts that write whole files from their own tables, in an order where a script runs
# after the ones whose output it reads (the Diamond stand's previews read the soldier prefabs).
# make_levels.py edits named levels on request and is not one of them.
SCRIPTS = ["make_humanoid.py", "make_squad.py", "make_collectibles.py", "make_level_end.py", "make_ui.py",
           "make_icons.py"]


def changed_files(before, after):
    """Paths under `after` that differ from, or are missing in, `before`."""
    changed = []
    for root, _, files in os.walk(after):
        for name in files:
            path = os.path.join(root, name)
            relative = os.path.relpath(path, after)
            original = os.path.join(before, relative)
            if not os.path.exists(original) or not filecmp.cmp(original, path, shallow=False):
                changed.append(relative)
    return sorted(changed)


def main():
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(REPO, "content"), os.path.join(work, "content"))
        shutil.copytree(HERE, os.path.join(work, "tools", "content"))
        failed = False
        for script in SCRIPTS:
            result = subprocess.run([sys.executable, os.path.join(work, "tools", "content", script)], cwd=work,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if result.returncode != 0:
                print("%s failed:\n%s" % (script, result.stderr), file=sys.stderr)
                failed = True
        changed = changed_files(os.path.join(REPO, "content"), os.path.join(work, "content"))
        for relative in changed:
            print("content/%s differs from what the scripts write" % relative, file=sys.stderr)
        if failed or changed:
            return 1
    print("the content scripts write the shipped content (%d scripts)" % len(SCRIPTS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
