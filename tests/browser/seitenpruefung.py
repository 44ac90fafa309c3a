#!/usr/bin/env python3
"""Every page of one demo run read as a person reads it: the host runs the
demo once on a fresh data folder, then each page of build/.../html is
checked, in its text and in headless Chromium (1,280 px wide):

- no label (static, check box, radio button, table head) that is only
  digits, or "Frage" or "Kontrollkästchen" and digits;
- no form page without an item to fill or read;
- no "&" before a letter anywhere in the visible text (a menu's mnemonic);
- no "|" followed by digits in the visible text (an internal key);
- no form page higher than 3,000 px;
- no line naming the data folder or the checkout by the machine's path
  (the values of inputs aside);
- every table that the run fills (ZEILEN) has at least one row;
- as drawn: no control over another and none beyond its mask's end; no
  table of the layout with a scroll bar of its own (only lists scroll); no
  text of several lines drawn as one cut line; no label or value cut: each
  is drawn whole (its whole text only in a title does not count); an edit
  holds its whole value, as an edit does, and one longer than its box
  scrolls within it (it is not cut).

With --pfadlaenge the data folder lies so deep under --ordner that its path
has at least that many characters, and only the pages that name a path in
it are drawn (the others do not depend on where the data folder lies and
are drawn by the run on a short path): a page that shows a path whole only
where the path is short fails here, not at a person's whose data folder
lies deeper.

Screenshots of a few pages go to --bilder. Exits 1 and names every finding
when one page fails.

    seitenpruefung.py --zmvhost build/bin/zmvhost --ordner build/seitenpruefung
    seitenpruefung.py --zmvhost build/bin/zmvhost --ordner build/seitenpruefung-lang --pfadlaenge 200
"""
import argparse
import html.parser
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from oberflaeche import Browser  # noqa: E402

HOECHSTENS_PX = 3000
BREITE_PX = 1280
# The tables the demo run fills: (pattern of the page, number of the table
# on it, from 1); each has a row.
ZEILEN = [(r"ZMVENTGELT4ZeitrDlg", 1), (r"ZMVENTGELT5ZeitrDlg", 1), (r"ZMVMessDialog", 1),
          (r"^BEA212121(-\d+)?_3", 1), (r"^BEA212121(-\d+)?_4", 1), (r"^BEA212121(-\d+)?_5", 1),
          (r"^BEA212121(-\d+)?_5", 3), (r"^BEA222221(-\d+)?_2", 1), (r"^BEA222221(-\d+)?_3", 1),
          (r"^BEA222221(-\d+)?_4", 1), (r"^BEA222221(-\d+)?_5", 1), (r"^BEA232321(-\d+)?_2", 1),
          (r"^EEL174121(-\d+)?_1", 1), (r"^ZMV1303(-\d+)?_1", 1)]
# The pages shown as pictures: (pattern of the page, picture).
BILDER = [(r"^ZMV1105(-\d+)?_1$", "seite-ZMV1105_1.png"), (r"^ZMV2105(-\d+)?_2$", "seite-ZMV2105_2.png"),
          (r"^BEA212121(-\d+)?_5$", "seite-BEA212121_5.png"), (r"^ZMV1303(-\d+)?_2$", "seite-ZMV1303_2.png"),
          (r"ZMVMessDialog$", "seite-ZMVMessDialog.png")]
NUR_NUMMER = re.compile(r"(Frage\s*|Kontrollkästchen\s*)?\d+")
MNEMONIK = re.compile(r"&[A-Za-zÄÖÜäöüß]")
SCHLUESSEL = re.compile(r"\|\d")
# The name of each folder that makes the data folder's path long: a page
# that names it shows a path in the data folder.
LANGER_ORDNER = "ein-ordner-mit-langem-namen"
# The kinds of items a person fills or reads on a form page.
EINTRAEGE = {"edit", "number", "amount", "amountnull", "date", "combo", "check", "radio", "grid"}


class Seite(html.parser.HTMLParser):
    """What a check needs of one page: its title and headings, its labels,
    its visible text, the kinds of its items and its tables' rows."""

    def __init__(self):
        super().__init__()
        self.titel, self.ueberschriften, self.beschriftungen, self.text = "", [], [], []
        self.arten, self.tabellen = [], []
        self.formular = False
        self._stapel = []  # (tag, kind of item or None)
        self._puffer = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        klasse = (a.get("class") or "").split()
        art = next((k for k in klasse if k in EINTRAEGE | {"static", "button"}), None)
        if tag in ("div", "input", "select", "label", "button") and a.get("id", "").startswith("i") and art:
            self.arten.append(art)
        if tag == "table":
            self.tabellen.append(0)
        if tag == "tr" and self.tabellen and "weitere" not in klasse and self._stapel_hat("tbody"):
            self.tabellen[-1] += 1
        if tag == "ul" and "legende" in klasse:
            self.formular = True
        if tag in ("title", "h1", "h2", "th") or art in ("static", "check", "radio"):
            self._puffer = []
        if tag not in ("input", "col", "meta", "br"):
            self._stapel.append((tag, art))
        if tag == "input" and a.get("value") and a.get("type") not in ("hidden",):
            self.text.append(a["value"])

    def _stapel_hat(self, tag):
        return any(t == tag for t, _ in self._stapel)

    def handle_endtag(self, tag):
        while self._stapel:
            t, art = self._stapel.pop()
            if t == tag:
                break
        else:
            return
        if self._puffer is None:
            return
        inhalt = "".join(self._puffer).replace("☑", "").replace("☐", "").replace("◉", "").replace("○", "").strip()
        if tag == "title":
            self.titel = inhalt
            self._puffer = None
        elif tag in ("h1", "h2"):
            self.ueberschriften.append(inhalt)
            self._puffer = None
        elif tag == "th" or art in ("static", "check", "radio"):
            self.beschriftungen.append(inhalt)
            self._puffer = None

    def handle_data(self, data):
        if self._stapel and self._stapel[-1][0] in ("style", "script"):
            return
        self.text.append(data)
        if self._puffer is not None:
            self._puffer.append(data)


def pruefe_text(name, seite, inhalt):
    befunde = []
    for b in seite.beschriftungen:
        if NUR_NUMMER.fullmatch(b):
            befunde.append(f"Beschriftung „{b}“ ist nur eine Nummer")
    if seite.formular and not any(a in EINTRAEGE for a in seite.arten):
        befunde.append("Formularseite ohne Eintrag")
    for t in [seite.titel, *seite.ueberschriften, *seite.text]:
        if MNEMONIK.search(t):
            befunde.append(f"„&“ vor einem Buchstaben in „{t.strip()}“")
    for t in seite.text:
        if SCHLUESSEL.search(t):
            befunde.append(f"interner Schlüssel in „{t.strip()}“")
    for muster, n in ZEILEN:
        if re.search(muster, name) and (len(seite.tabellen) < n or seite.tabellen[n - 1] == 0):
            befunde.append(f"Tabelle {n} ohne Zeile")
    return befunde


# What the browser finds wrong in a drawn mask: controls over each other or
# beyond the mask's end, a layout's table that scrolls, a text of several
# lines in one cut line, a label or value cut by the browser or by the
# drawing ("…" with the whole text only in the title).
GEZEICHNET = """
var befunde = [];
function name(e) { return e.id || e.getAttribute('name') || e.tagName.toLowerCase(); }
for (const maske of document.querySelectorAll('.maske')) {
  const teile = [...maske.children].filter(e => e.offsetParent !== null);
  const r = teile.map(e => e.getBoundingClientRect());
  if (maske.scrollHeight > maske.clientHeight + 1) befunde.push('die Maske hat einen eigenen Rollbalken');
  for (let i = 0; i < teile.length; i++) {
    if (teile[i].offsetTop + teile[i].offsetHeight > maske.clientHeight + 1)
      befunde.push(name(teile[i]) + ' ragt über das Ende der Maske');
    for (let j = i + 1; j < teile.length; j++) {
      const x = Math.min(r[i].right, r[j].right) - Math.max(r[i].left, r[j].left);
      const y = Math.min(r[i].bottom, r[j].bottom) - Math.max(r[i].top, r[j].top);
      if (x > 2 && y > 2) befunde.push(name(teile[i]) + ' liegt über ' + name(teile[j]));
    }
  }
}
for (const t of document.querySelectorAll('.maske>.table'))
  if (t.scrollHeight > t.clientHeight + 2) befunde.push(name(t) + ' hat einen eigenen Rollbalken');
const WERTE = ['edit', 'number', 'amount', 'amountnull', 'date', 'password'];
for (const e of document.querySelectorAll('.maske>div, .maske td>div')) {
  const stil = getComputedStyle(e);
  const zuBreit = e.scrollWidth > e.clientWidth + 1;
  // An edit holds its whole value: one longer than its box scrolls within
  // it, its whole value there (and in its title, if it has one).
  const ganzerWert = WERTE.some(k => e.classList.contains(k)) && ['auto', 'scroll'].includes(stil.overflowX) &&
                     (!e.title || e.title === e.textContent);
  if (stil.whiteSpace === 'nowrap' && zuBreit && e.clientHeight >= 2 * 15 + 4)
    befunde.push(name(e) + ': mehrzeiliger Text in einer gekürzten Zeile');
  if (stil.whiteSpace === 'nowrap' && zuBreit && e.querySelector('*') === null && !ganzerWert)
    befunde.push(name(e) + ': gekürzter Text „' + e.textContent.slice(0, 40) + '“');
  if (e.title && e.textContent.trim().endsWith('…'))
    befunde.push(name(e) + ': gekürzter Text „' + e.textContent.slice(0, 40) + '“, ganz nur im Titel');
  if (stil.whiteSpace === 'nowrap' && e.textContent.indexOf('\\n') >= 0)
    befunde.push(name(e) + ': Zeilen in einer Zeile');
}
return befunde;
"""


class Zeilen(html.parser.HTMLParser):
    """A page's text outside the values of its inputs: what a person reads
    as lines (a folder an options dialog holds is the value set)."""

    WERTE = {"edit", "number", "amount", "amountnull", "date", "combo", "password"}

    def __init__(self):
        super().__init__()
        self.text, self._wert = [], 0

    def handle_starttag(self, tag, attrs):
        if tag == "div" and self.WERTE & set((dict(attrs).get("class") or "").split()):
            self._wert += 1
        elif tag == "div" and self._wert:
            self._wert += 1

    def handle_endtag(self, tag):
        if tag == "div" and self._wert:
            self._wert -= 1

    def handle_data(self, data):
        if not self._wert:
            self.text.append(data)


def pfade_der_maschine(inhalt, pfade):
    """The absolute paths of this machine (the data folder's, the
    checkout's) that the page's lines name."""
    zeilen = Zeilen()
    zeilen.feed(inhalt)
    text = "".join(zeilen.text)
    return [f"Pfad der Maschine „{p}“ in „{z.strip()[:120]}“" for p in pfade if p in text
            for z in text.split("\n") if p in z][:3]


def datenordner(ordner, pfadlaenge):
    """The data folder of the run: "data" in ordner, or with pfadlaenge in
    at least one LANGER_ORDNER below it, as many as its absolute path needs
    to have at least pfadlaenge characters."""
    daten = os.path.abspath(ordner)
    if pfadlaenge:
        daten = os.path.join(daten, LANGER_ORDNER)
        while len(os.path.join(daten, "data")) < pfadlaenge:
            daten = os.path.join(daten, LANGER_ORDNER)
    return os.path.join(daten, "data")


def demolauf(zmvhost, ordner, daten):
    if os.path.exists(daten):
        shutil.rmtree(daten)
    os.makedirs(os.path.dirname(daten), exist_ok=True)
    umgebung = dict(os.environ, KZMV_NOW="2021-04-20")
    with open(os.path.join(ordner, "lauf.txt"), "w") as aus:
        ergebnis = subprocess.run([zmvhost, "--data", daten], stdout=aus, stderr=subprocess.STDOUT, env=umgebung,
                                  timeout=600)
    if ergebnis.returncode != 0:
        raise RuntimeError(f"der Demolauf endet mit {ergebnis.returncode} (siehe {ordner}/lauf.txt)")
    return os.path.join(daten, "html")


def main():
    argumente = argparse.ArgumentParser()
    argumente.add_argument("--zmvhost", required=True)
    argumente.add_argument("--ordner", required=True)
    argumente.add_argument("--treiber", default="chromedriver")
    argumente.add_argument("--bilder")
    argumente.add_argument("--pfadlaenge", type=int, default=0)
    a = argumente.parse_args()
    os.makedirs(a.ordner, exist_ok=True)
    bilder = a.bilder or a.ordner
    daten = datenordner(a.ordner, a.pfadlaenge)
    seiten_ordner = demolauf(a.zmvhost, a.ordner, daten)
    checkout = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    pfade = sorted({os.path.abspath(a.ordner), os.path.realpath(a.ordner), checkout, os.path.realpath(checkout)})
    namen = sorted(n[:-5] for n in os.listdir(seiten_ordner) if n.endswith(".html"))
    befunde, formularseiten, zu_zeichnen = {}, [], []
    for name in namen:
        with open(os.path.join(seiten_ordner, name + ".html"), encoding="utf-8") as f:
            inhalt = f.read()
        seite = Seite()
        seite.feed(inhalt)
        befunde[name] = pruefe_text(name, seite, inhalt) + pfade_der_maschine(inhalt, pfade)
        if seite.formular:
            formularseiten.append(name)
        if not a.pfadlaenge or LANGER_ORDNER in inhalt:
            zu_zeichnen.append(name)
    gezeichnet = set()
    browser = Browser(a.treiber, os.path.join(a.ordner, "profil"))
    try:
        browser.s("POST", "/window/rect", {"width": BREITE_PX, "height": 1000})
        # Every page is drawn once: what only the drawing shows is checked
        # on all of them.
        for name in zu_zeichnen:
            bilder_der_seite = [b for muster, b in BILDER if re.search(muster, name) and b not in gezeichnet]
            browser.oeffne("file://" + os.path.abspath(os.path.join(seiten_ordner, name + ".html")))
            hoehe, gefunden = browser.skript(
                "var hoehe = document.documentElement.scrollHeight;" + GEZEICHNET.replace("return befunde;", "")
                + "return [hoehe, befunde];")
            if name in formularseiten and hoehe > HOECHSTENS_PX:
                befunde[name].append(f"{hoehe} px hoch")
            befunde[name].extend(gefunden)
            for bild in bilder_der_seite:
                gezeichnet.add(bild)
                browser.bild(os.path.join(bilder, bild))
    finally:
        browser.ende()
    fehler = {n: b for n, b in befunde.items() if b}
    for name, liste in fehler.items():
        for b in liste:
            print(f"{name}.html: {b}")
    if a.pfadlaenge:
        print(f"Datenordner ({len(daten)} Zeichen): {daten}\n"
              f"{len(zu_zeichnen)} Seiten nennen einen Pfad darin und wurden gezeichnet")
    print(f"Seitenprüfung: {len(namen) - len(fehler)} passed, {len(fehler)} failed")
    sys.exit(1 if fehler or not namen else 0)


if __name__ == "__main__":
    main()
