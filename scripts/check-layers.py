#!/usr/bin/env python3
"""Checks that includes between the project's folders flow one way.

Every quoted include of a source file is looked up in ALLOWED: the folder of the including file
(its longest listed prefix) names the folders it may include from. An include outside its list
fails the check with the file and line, so a header-only include that points the wrong way, which
the build cannot catch, is caught here. Exit status 0 when every include is allowed, 1 otherwise.

    scripts/check-layers.py [ROOT]
"""
import pathlib
import re
import sys

ENGINE_GROUND = ["engine/text", "engine/morse", "engine/time"]
# The engine's subsystems from the ground up: each may include those listed before it.
ALLOWED = {
    "engine/text": ["engine/text"],
    "engine/morse": ["engine/text", "engine/morse"],
    "engine/time": ["engine/time"],
    "engine/protocol": ["engine/text", "engine/protocol"],
    "engine/keying": ENGINE_GROUND + ["engine/keying"],
    "engine/reading": ENGINE_GROUND + ["engine/reading"],
    "engine/light": ENGINE_GROUND + ["engine/reading", "engine/light"],
    "engine/practice": ENGINE_GROUND + ["engine/keying", "engine/reading", "engine/practice"],
    "platform": ["engine", "platform"],
    "network": ["engine", "network"],
    # A window includes the shared pieces at windows/ and its own folder, never another window.
    "windows": ["engine", "platform", "network", "windows/*.h"],
    "cli": ["engine", "platform", "cli"],
    "lantra2P.cpp": ["engine", "platform", "network", "windows"],
    "tests": ["engine", "platform", "network", "windows", "cli", "tests"],
    "bench": ["engine", "platform", "network", "windows", "cli", "tests", "bench"],
}
# Folders a file is checked against; an include of anything else (a system or library header in
# quotes, a test's neighbour by bare name) is not a project folder and is left alone.
PROJECT_FOLDERS = ("engine/", "platform/", "network/", "windows/", "cli/", "tests/", "bench/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rule_for(path):
    """The ALLOWED key that governs path: its longest prefix among the keys."""
    best = None
    for key in ALLOWED:
        if path == key or path.startswith(key + "/"):
            if best is None or len(key) > len(best):
                best = key
    return best


def allowed(path, included):
    key = rule_for(path)
    if key is None:
        return True
    own = path.rsplit("/", 1)[0]
    for target in ALLOWED[key]:
        if target == "windows/*.h":
            if "/" not in included[len("windows/"):] and included.startswith("windows/"):
                return True
        elif included == target or included.startswith(target + "/"):
            return True
    # A window may always include from its own folder.
    return key == "windows" and own != "windows" and included.startswith(own + "/")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    failures = 0
    checked = 0
    for file in sorted(root.rglob("*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or relative.startswith(("build/", ".")):
            continue
        if rule_for(relative) is None:
            continue
        checked += 1
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            if not included.startswith(PROJECT_FOLDERS):
                continue
            if not allowed(relative, included):
                print(f"{relative}:{number}: may not include \"{included}\" "
                      f"(rule {rule_for(relative)}: {', '.join(ALLOWED[rule_for(relative)])})")
                failures += 1
    if checked == 0:
        print(f"no source files under {root}")
        return 1
    print(f"{checked} files checked, {failures} includes against the layers")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
