#!/usr/bin/env python3
"""Fails when a source file includes a header of a library above its own, or across the chain.

The libraries form one chain, lowest first; a file may include headers of its own library and of
the libraries below it. The program (game/) reaches the engine only through engine/commands.h and
the few engine headers listed in ENGINE_FOR_GAME. Tests, benchmarks and tools may include the
library they exercise and anything below it; the libraries and the program include none of their
headers.
"""
import pathlib
import re
import sys

CHAIN = ["platform", "collision", "engine", "world", "creatures", "editor", "game"]
# What a folder outside the chain may reach: the highest library it may include.
OUTSIDE = {"tools/assetmaker": None, "tools/worldmaker": "world"}
# The collision library stands alone behind its C interface.
STANDALONE = {"collision"}
# The engine headers that code above the engine may include.
ENGINE_FOR_GAME = {"engine/commands.h", "engine/handles.h"}

# Header-only tables with no includes of their own, shared with the asset maker.
SHARED_TABLES = {"world/rooms/auto_tile_masks.h"}

# The folders built around the product, never into it.
NOT_PRODUCT = ("tests", "bench", "tools")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rank(name):
    return CHAIN.index(name) if name in CHAIN else None


def allowed_top(path):
    """The highest library a file may include, or None when it may include none of ours."""
    parts = path.parts
    if parts[0] in ("tests", "bench"):
        sub = parts[1] if len(parts) > 1 else ""
        if sub in CHAIN:
            return sub
        if sub == "fuzz":
            return "creatures"  # the readers of outside data reach up to the attachment tables
        if sub == "startup":
            return "game"  # the start-up timer runs the program's own start-up
        if sub == "bullet":
            return "world"  # the comparison with Bullet picks in a room the room builder makes
        if sub in ("tools", "support"):
            return "world" if sub == "tools" else "platform"
        return None
    for folder, top in OUTSIDE.items():
        if str(path).startswith(folder + "/"):
            return top
    return parts[0] if parts[0] in CHAIN else None


def check(root):
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".c") or not path.is_file():
            continue
        rel = path.relative_to(root)
        if rel.parts[0] in ("build", ".git") or rel.parts[0].startswith("build"):
            continue
        own = rel.parts[0] if rel.parts[0] in CHAIN else None
        top = allowed_top(rel)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            lib = target.split("/", 1)[0]
            where = f"{rel}:{number}: {line.strip()}"
            if own is not None and lib in NOT_PRODUCT:
                problems.append(f"{where}  (the product includes no header of {lib}/)")
                continue
            if rank(lib) is None or target in SHARED_TABLES:
                continue  # test support, tools' own and local headers
            if top is None or rank(lib) > rank(top):
                problems.append(f"{where}  (goes up the chain from {top or rel.parts[0]})")
            elif own in STANDALONE and lib != own:
                problems.append(f"{where}  ({own} depends on nothing else)")
            elif (own is not None and rank(own) > rank("engine") and lib == "engine"
                  and target not in ENGINE_FOR_GAME):
                problems.append(f"{where}  (code above the engine uses engine/commands.h only)")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for problem in problems:
        print(problem)
    print(f"include check: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
