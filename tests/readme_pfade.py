#!/usr/bin/env python3
"""Every path the README names in backticks exists in the source tree, and
every link of the README and of doc/ leads to a file. Paths under build*/ are
what a run makes and are not looked for; "<name>" and "…" stand for any part
of a name.

    tests/readme_pfade.py [source folder]"""
import glob
import os
import re
import sys

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


def vorhanden(basis, pfad):
    muster = re.sub(r"<[^>]*>|…", "*", pfad)
    return bool(glob.glob(os.path.join(basis, muster)))


fehlt = []
readme = os.path.join(root, "README.md")
with open(readme, encoding="utf-8") as f:
    text = f.read()
for span in re.findall(r"`([^`\n]+)`", text):
    wort = span.split()[0]
    if "/" not in wort or "=" in wort or wort.startswith(("-", "http", "build")):
        continue
    if not vorhanden(root, wort):
        fehlt.append(f"README.md: `{span}`")

for datei in [readme] + sorted(glob.glob(os.path.join(root, "doc", "*.md"))):
    with open(datei, encoding="utf-8") as f:
        for ziel in re.findall(r"\]\(([^)#\s]+)", f.read()):
            if not ziel.startswith("http") and not vorhanden(os.path.dirname(datei), ziel):
                fehlt.append(f"{os.path.relpath(datei, root)}: link {ziel}")

for zeile in fehlt:
    print("missing:", zeile)
sys.exit(1 if fehlt else 0)
