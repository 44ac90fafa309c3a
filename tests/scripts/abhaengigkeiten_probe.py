#!/usr/bin/env python3
"""scripts/abhaengigkeiten on a small tree of its own, with the include
folders its compile commands give: the tree as it is passes; each planted
fault (an upward include in quotes or in angle brackets, one found only
through an include folder the build adds, a quoted include that names no
file of the tree, a module folder including one beside or above it, a file
in a folder without a rule) fails it and is named with its file.

    tests/scripts/abhaengigkeiten_probe.py [source folder] [its build folder]"""
import json
import os
import subprocess
import sys
import tempfile

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
skript = os.path.join(root, "scripts", "abhaengigkeiten")
build = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None

# The small tree: a header of each layer, each including what it may.
BAUM = {
    "platform/objdb/ptstring.h": "#pragma once\n#include <cstddef>\n",
    "platform/vakit/ergebnis.h": '#pragma once\n#include "objdb/ptstring.h"\n#include <objdb/ptstring.h>\n',
    "business/kzmv/main/src/bbase/zmvfunc.h": '#pragma once\n#include "vakit/ergebnis.h"\n',
    "app/lohn/uzmv/basis/zmvbefehle.h": '#pragma once\n#include "bbase/zmvfunc.h"\n',
    "app/lohn/uzmv/form/src/zmvformular.h": '#pragma once\n#include "basis/zmvbefehle.h"\n',
    "app/lohn/uzmv/dialogs/zmvneudlg.h": '#pragma once\n#include <form/src/zmvformular.h>\n',
    "app/lohn/uzmv/tax/steuer.h": '#pragma once\n#include "form/src/zmvformular.h"\n',
    "app/lohn/uzmv/src/zmvapp.h": '#pragma once\n#include "dialogs/zmvneudlg.h"\n#include "tax/steuer.h"\n',
    "demo/demo.h": '#pragma once\n#include "bbase/zmvfunc.h"\n',
    "host/schritte/schritt.h": '#pragma once\n#include "demo.h"\n#include "dialogs/zmvneudlg.h"\n',
}

# The include folders of the small tree's build, as its compile commands
# give them: those of the product and one more of the module, which only
# the build knows of.
ORDNER_DES_BUILDS = ["platform", "business/kzmv/main/src", "app/lohn/uzmv", "app/lohn/uzmv/basis", "demo", "host"]

# Each fault: the file planted (or replaced) with its text, and what the
# finding names.
FEHLER = [
    ("quoted upward include", "platform/vakit/oben.h", '#include "basis/zmvbefehle.h"\n',
     "platform/vakit/oben.h:1: includes app/lohn/uzmv/basis/zmvbefehle.h: platform/ includes nothing of app/"),
    ("angle-bracket upward include", "platform/vakit/oben.h", "#include <cstddef>\n#include <basis/zmvbefehle.h>\n",
     "platform/vakit/oben.h:2: includes app/lohn/uzmv/basis/zmvbefehle.h: platform/ includes nothing of app/"),
    ("angle brackets, path from the top", "platform/objdb/oben.cpp", "#include <app/lohn/uzmv/src/zmvapp.h>\n",
     "platform/objdb/oben.cpp:1: includes app/lohn/uzmv/src/zmvapp.h: platform/ includes nothing of app/"),
    ("business includes demo", "business/kzmv/main/src/bbase/b.cpp", "#include <demo.h>\n",
     "includes demo/demo.h: business/ includes nothing of demo/"),
    ("app includes demo", "app/lohn/uzmv/basis/b.cpp", '#include "demo.h"\n',
     "includes demo/demo.h: app/ includes nothing of demo/"),
    ("found only through a folder of the build", "platform/vakit/oben.h", '#include "zmvbefehle.h"\n',
     "platform/vakit/oben.h:1: includes app/lohn/uzmv/basis/zmvbefehle.h: platform/ includes nothing of app/"),
    ("quoted include that names no file", "host/schritte/s.cpp", '#include "schritte/fehlt.h"\n',
     'host/schritte/s.cpp:1: includes "schritte/fehlt.h", which is no file of the tree'),
    ("module: angle brackets up", "app/lohn/uzmv/form/src/f.cpp", "#include <dialogs/zmvneudlg.h>\n",
     "includes app/lohn/uzmv/dialogs/zmvneudlg.h: form/ is below dialogs/ in the module"),
    ("module: beside", "app/lohn/uzmv/tax/t.cpp", "#include <dialogs/zmvneudlg.h>\n",
     "includes app/lohn/uzmv/dialogs/zmvneudlg.h: tax/ and dialogs/ do not include each other"),
    ("new platform folder", "platform/neu/neu.h", "#pragma once\n",
     "platform/neu/: a folder without a rule in scripts/abhaengigkeiten (ORDNER) holds platform/neu/neu.h"),
    ("new module folder", "app/lohn/uzmv/neu/neu.cpp", '#include "basis/zmvbefehle.h"\n',
     "app/lohn/uzmv/neu/: a folder without a rule"),
    ("new business area", "business/kzmv/main/src/neu/x.h", "#pragma once\n",
     "business/kzmv/main/src/neu/: a folder without a rule"),
]


def lauf(wurzel, *weitere):
    r = subprocess.run([sys.executable, skript, "--wurzel", wurzel, *weitere], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True)
    return r.returncode, r.stdout


def schreibe(wurzel, pfad, text):
    voll = os.path.join(wurzel, pfad)
    os.makedirs(os.path.dirname(voll), exist_ok=True)
    with open(voll, "w", encoding="utf-8") as f:
        f.write(text)


fehlschlaege = []
with tempfile.TemporaryDirectory() as wurzel:
    for pfad, text in BAUM.items():
        schreibe(wurzel, pfad, text)
    # Without compile commands (and no CMakeLists.txt to configure) the check
    # cannot know the include folders: it says so rather than guess.
    rc, aus = lauf(wurzel)
    if rc != 2 or "compile_commands.json is missing" not in aus:
        fehlschlaege.append(f"no compile commands: exit {rc}, expected 2\n{aus}")
    befehl = ["c++"] + [f"-I{os.path.join(wurzel, o)}" for o in ORDNER_DES_BUILDS] + ["-c"]
    schreibe(wurzel, "build/compile_commands.json", json.dumps(
        [{"directory": os.path.join(wurzel, "build"), "file": os.path.join(wurzel, "host/schritte/schritt.cpp"),
          "arguments": befehl + [os.path.join(wurzel, "host/schritte/schritt.cpp")]},
         {"directory": os.path.join(wurzel, "build"), "file": os.path.join(wurzel, "tests/t.cpp"),
          "arguments": befehl[:1] + [f"-I{os.path.join(wurzel, 'tests')}", "-c", "t.cpp"]}]))
    rc, aus = lauf(wurzel)
    if rc != 0:
        fehlschlaege.append(f"the tree as it is: exit {rc}\n{aus}")
    for fall, pfad, text, befund in FEHLER:
        voll = os.path.join(wurzel, pfad)
        vorher = BAUM.get(pfad)
        schreibe(wurzel, pfad, text)
        rc, aus = lauf(wurzel)
        if rc != 1 or befund not in aus:
            fehlschlaege.append(f"{fall}: exit {rc}, expected 1 naming „{befund}“\n{aus}")
        if vorher is None:
            os.remove(voll)
            if not os.listdir(os.path.dirname(voll)):
                os.rmdir(os.path.dirname(voll))
        else:
            schreibe(wurzel, pfad, vorher)

# The checkout itself keeps the rules.
r = subprocess.run([sys.executable, skript] + (["--build", build] if build else []), stdout=subprocess.PIPE,
                   stderr=subprocess.STDOUT, text=True)
if r.returncode != 0:
    fehlschlaege.append(f"this checkout: exit {r.returncode} (run scripts/abhaengigkeiten)\n{r.stdout}")

for f in fehlschlaege:
    print(f)
print(f"abhaengigkeiten: {len(FEHLER) + 3 - len(fehlschlaege)} of {len(FEHLER) + 3} cases as expected")
sys.exit(1 if fehlschlaege else 0)
