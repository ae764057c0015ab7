#!/usr/bin/env python3
"""Compares the include edges between the folders of src/ with ARCHITECTURE.md's table.

The table under "## Include edges" has one row per folder: the folder, then every folder whose
headers its sources include, each in backticks ("—" for none). A source belongs to the longest
folder of the table that holds it, and so does an included header of the tree. The check fails
when a source includes a header of a folder that its row does not list, when a row lists a
folder that no source of it includes, and when a source lies in no folder of the table.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
TABLE_HEADING = "## Include edges"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FOLDER = re.compile(r"`([A-Za-z0-9_/]+/)`")


def read_table(text):
    """{folder: set of folders} from the table under TABLE_HEADING."""
    start = text.find(TABLE_HEADING)
    if start < 0:
        sys.exit(f"check-include-edges: ARCHITECTURE.md has no '{TABLE_HEADING}' section")
    table = {}
    for line in text[start:].splitlines()[1:]:
        if line.startswith("## "):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not line.lstrip().startswith("|") or len(cells) < 2:
            continue
        folders = FOLDER.findall(cells[0])
        if len(folders) != 1:
            continue
        table[folders[0]] = set(FOLDER.findall(cells[1]))
    if not table:
        sys.exit("check-include-edges: the include-edge table of ARCHITECTURE.md is empty")
    return table


def owner(path, folders):
    """The longest folder of the table that holds `path` (relative to src/), or None."""
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    table = read_table((ROOT / "ARCHITECTURE.md").read_text(encoding="utf-8"))
    problems = []
    used = {folder: set() for folder in table}
    for source in sorted(SRC.rglob("*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        relative = source.relative_to(SRC).as_posix()
        home = owner(relative, table)
        if home is None:
            problems.append(f"src/{relative} lies in no folder of the table")
            continue
        for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            if not (SRC / included).is_file():
                continue  # a header next to the source, a generated file or one from outside
            target = owner(included, table)
            if target is None or target == home:
                continue
            used[home].add(target)
            if target not in table[home]:
                problems.append(f"src/{relative} includes {included}: {home} -> {target} "
                                "is not in the table")
    for folder, listed in sorted(table.items()):
        for target in sorted(listed - used[folder]):
            problems.append(f"the table lists {folder} -> {target}, which no source uses")
    if problems:
        print("check-include-edges: the sources and ARCHITECTURE.md's include-edge table differ:")
        for problem in problems:
            print("  " + problem)
        return 1
    edges = sum(len(v) for v in used.values())
    print(f"check-include-edges: {edges} edges between {len(table)} folders, as the table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
