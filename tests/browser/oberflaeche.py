#!/usr/bin/env python3
"""A person works the module in a real browser (Debian's chromium, headless,
driven through chromedriver): the host serves a fresh demo data folder on a
free loopback port.

Case 1: the demo sick-pay certificate is opened through its link, an amount
is typed on page 2 and left (the item turns "changed by hand"), page 1 is
shown again, the certificate is provided ("Fortsetzen" in the message
dialog, a month typed into the month dialog), the message centre writes its
files, and EEEL0001 holds the typed amount.
Then a new survey form of the first quarter is made from the new-form
dialog: the companies searched, the quarter chosen, an establishment added,
the company's survey master data opened and confirmed; the form opens.
Case 2: the message dialog is cancelled: nothing is provided, no file.
Case 3: a tax form: the person switches to client 1002 (Sabine Berger),
creates her notice of a private bank account in the new-form dialog
(catalogue year 2017, category "Finanzamt"), refreshes it and finds the bank
block prefilled from her master data and coloured as the legend says, opens
the account choice with the form's button, chooses her account with its own
holder in the dialog's list and finds its IBAN, BIC, bank and holder in the
form; the form is saved as the window closes. Then she creates her
questionnaire for the tax registration (52817), pages through its seven
pages, chooses her denomination with the button (the code is shown), on
page 2 the business account set and her account with the bank button (the
account goes into the business set), ticks "ELSTER" (the paper box unticks),
closes it, saved, and opens it again from the stock manager with the values
kept; there its window's "Elster" menu (absent while ELSTER was not
ticked) generates the ELSTER order and the page shows the link the host
received for its order viewer; generated again, the line names the order
replaced and its document removed. Then she switches to the partnership Kaiser
& Partner GbR (client 1003), creates its 502 declaration of 2017 and finds
on page 4 the first three partners of its shareholder register, a company
among them; she prints it, confirms the print dialog and finds in the filed
list the form's pages and two insert sheets of the further partners. She
creates its 526 declaration, prints it and finds the form's pages, then
seven two-page Anlage FB.

A page that shows the data folder's or the checkout's absolute path
fails the test (Browser.ohne_pfade, for the browser tests that import it).

Screenshots of the main window and of the form window are written to the
folder given with --bilder.

    oberflaeche.py --zmvhost build/bin/zmvhost --bilder build
"""
import argparse
import base64
import contextlib
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
TAB = "\ue004"
# The page's mark of its state, once the page is loaded (null before).
STAND = ("function stand(){var e=document.querySelector('input[name=stand]');"
         "return document.readyState=='complete'&&e?e.value:null;}")
# The "Elster" menu of a form window's bar.
ELSTER_POPUP = ".leiste details.popup"
# The checkout this test runs from: no line the browser shows names it.
CHECKOUT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Which of the given paths the page's visible text contains (the values of
# inputs are what a person typed or chose, not lines).
PFADE = ("function pfade(p){var t=document.body?document.body.innerText:'';"
         "return p.filter(function(x){return t.indexOf(x)>=0;});}")


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """The few WebDriver calls the test needs, over plain HTTP."""

    def __init__(self, treiber, profil):
        # Absolute paths of this machine that no page may show (maschinenpfade).
        self.pfade = []
        self.port = freier_port()
        self.treiber = subprocess.Popen([treiber, f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.basis = f"http://127.0.0.1:{self.port}"
        ende = time.monotonic() + 30
        while True:
            try:
                if self.rufe("GET", "/status").get("ready"):
                    break
            except (urllib.error.URLError, ConnectionError):
                pass
            if time.monotonic() > ende:
                raise RuntimeError("chromedriver startet nicht")
            time.sleep(0.1)
        optionen = {"binary": "/usr/bin/chromium",
                    "args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                             "--window-size=1300,1000", f"--user-data-dir={profil}", "--lang=de"]}
        antwort = self.rufe("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": optionen}}})
        self.sitzung = f"/session/{antwort['sessionId']}"

    def rufe(self, methode, pfad, daten=None):
        rumpf = None if daten is None else json.dumps(daten).encode()
        anfrage = urllib.request.Request(self.basis + pfad, data=rumpf, method=methode,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(anfrage, timeout=120) as a:
                return json.loads(a.read())["value"]
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"WebDriver {methode} {pfad}: {e.read().decode(errors='replace')}") from None

    def s(self, methode, pfad, daten=None):
        return self.rufe(methode, self.sitzung + pfad, daten)

    def oeffne(self, url):
        self.s("POST", "/url", {"url": url})
        if self.pfade:
            self.ohne_pfade(self.skript(PFADE + "return pfade(arguments[0]);", self.pfade))

    def ohne_pfade(self, gefunden):
        """A page that shows an absolute path of the machine (the data
        folder's, the checkout's) fails the test, naming the line."""
        if gefunden:
            text = self.skript("return document.body.innerText;") or ""
            zeilen = [z for z in text.split("\n") if any(p in z for p in gefunden)]
            raise AssertionError(f"die Seite zeigt einen Pfad der Maschine ({gefunden[0]}): {zeilen[:3]}")

    def element(self, css):
        return self.s("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def skript(self, text, *args):
        return self.s("POST", "/execute/sync", {"script": text, "args": list(args)})

    def stand(self):
        try:
            return self.skript(STAND + "return stand();")
        except RuntimeError:
            return None

    def ziel(self, css):
        """The page's mark, the element and whether it is disabled, asked in
        one call: each WebDriver call costs the browser a round trip, which
        on a loaded machine is most of a step's time."""
        stand, e, gesperrt = self.skript(
            STAND + "var e=document.querySelector(arguments[0]);return [stand(),e,e?e.matches(':disabled'):null];",
            css)
        if e is None:
            raise RuntimeError(f"{css} fehlt auf der Seite")
        return stand, e[ELEMENT], gesperrt

    def warte_auf_neue_seite(self, alt):
        ende = time.monotonic() + 60
        while time.monotonic() < ende:
            # The new page's paths are looked for in the same call.
            try:
                neu, gefunden = self.skript(
                    STAND + PFADE + "var s=stand();return [s,s!==null&&s!==arguments[0]?pfade(arguments[1]):[]];",
                    alt, self.pfade)
            except RuntimeError:
                neu, gefunden = None, []
            if neu is not None and neu != alt:
                self.ohne_pfade(gefunden)
                return
            time.sleep(0.05)
        raise RuntimeError("die Seite kam nicht wieder")

    def klicke(self, css):
        alt, e, gesperrt = self.ziel(css)
        # A disabled button sends nothing: said at once, not as a page that
        # does not come back.
        if gesperrt:
            raise RuntimeError(f"{css} ist gesperrt")
        self.s("POST", f"/element/{e}/click", {})
        self.warte_auf_neue_seite(alt)

    def enter(self):
        """Enter pressed where the focus is, as a person does."""
        alt = self.stand()
        self.s("POST", "/actions", {"actions": [{"type": "key", "id": "tastatur", "actions": [
            {"type": "keyDown", "value": "\ue007"}, {"type": "keyUp", "value": "\ue007"}]}]})
        self.warte_auf_neue_seite(alt)

    def tippe_und_verlasse(self, css, text):
        alt, e, _ = self.ziel(css)
        # What stood there is marked (Ctrl+A) and typed over, as a person does.
        self.s("POST", f"/element/{e}/value", {"text": "\ue009a\ue000" + text + TAB})
        self.warte_auf_neue_seite(alt)

    def text(self, css):
        return self.skript("var e=document.querySelector(arguments[0]);return e?e.textContent:null;", css)

    def wert(self, css):
        return self.skript("var e=document.querySelector(arguments[0]);return e?e.value:null;", css)

    def bild(self, datei):
        with open(datei, "wb") as f:
            f.write(base64.b64decode(self.s("GET", "/screenshot")))

    def ende(self):
        try:
            self.s("DELETE", "")
        finally:
            self.treiber.terminate()
            self.treiber.wait(30)


class Host:
    def __init__(self, programm, ordner):
        umgebung = dict(os.environ, KZMV_NOW="2021-04-20")
        self.ordner = ordner
        self.ausgabe = open(os.path.join(ordner, "host.txt"), "w+")
        self.prozess = subprocess.Popen([programm, "--data", os.path.join(ordner, "data"), "--oberflaeche"],
                                        stdout=subprocess.PIPE, stderr=self.ausgabe, env=umgebung, text=True)
        self.url = None
        for zeile in self.prozess.stdout:
            self.ausgabe.write(zeile)
            treffer = re.match(r"Oberfläche: (http://127\.0\.0\.1:\d+/\?t=[0-9a-f]{32})$", zeile.strip())
            if treffer:
                self.url = treffer.group(1)
                break
        if not self.url:
            raise RuntimeError("der Host nennt keine Adresse")
        # The rest of its output is read on, so the host never waits on a
        # full pipe.
        self.leser = threading.Thread(target=self.lies, daemon=True)
        self.leser.start()

    def lies(self):
        for zeile in self.prozess.stdout:
            self.ausgabe.write(zeile)
            self.ausgabe.flush()

    def warte(self):
        self.prozess.wait(timeout=60)
        self.leser.join()
        return self.prozess.returncode


def pruefe(bedingung, text):
    if not bedingung:
        raise AssertionError(text)


def maschinenpfade(ordner):
    """The absolute paths of this machine a host serving the folder must
    not show: its data folder's (the folder it lies in, as given and with
    links resolved) and the checkout's."""
    pfade = {os.path.abspath(ordner), os.path.realpath(ordner), CHECKOUT, os.path.realpath(CHECKOUT)}
    return sorted(pfade)


def dfue(ordner):
    pfad = os.path.join(ordner, "data", "dfue")
    return sorted(n for n in os.listdir(pfad) if n.startswith("EEEL")) if os.path.isdir(pfad) else []


def stelle_bereit(browser, antwort_meldung, monat=None):
    """Opens the demo certificate, types an amount on page 2, provides it."""
    browser.klicke("button[name=link][value='1']")  # the demo certificate
    pruefe("Krankengeld" in (browser.text("#fenstertitel") or "") or browser.element("input[name=f1330]"),
           "das Formularfenster ist nicht offen")
    browser.klicke("button[name=menue][value='61003']")  # page 2
    browser.tippe_und_verlasse("input[name=f1351]", "9.876,54")
    pruefe(browser.wert("input[name=f1351]") == "9.876,54", "der Betrag steht nicht im Feld")
    farbe = browser.skript("return getComputedStyle(document.querySelector('input[name=f1351]')).backgroundColor")
    pruefe(farbe == "rgb(255, 125, 125)", f"das Feld ist nicht als von Hand geändert gefärbt: {farbe}")
    browser.klicke("button[name=menue][value='61002']")  # page 1 again: page 2 is saved
    browser.klicke("button[name=menue][value='61026']")  # "Bescheinigung erstellen"
    pruefe(browser.element("#modal") is not None, "der Meldedialog fehlt")
    browser.klicke(f"#modal button[name=befehl][value='{antwort_meldung}']")
    if monat:
        browser.tippe_und_verlasse("#modal input[name=f10612]", monat)
        browser.klicke("#modal button[name=befehl][value='1']")
    # Notes the module shows afterwards are confirmed.
    for _ in range(5):
        if browser.skript("return document.getElementById('modal')!=null") is not True:
            break
        browser.klicke("#modal button")


def waehle_option(browser, css, text):
    """Chooses the entry of a list box by its text, as a person does."""
    alt = browser.stand()
    gefunden = browser.skript(
        "var s=document.querySelector(arguments[0]);if(!s)return false;"
        "for(var o of s.options){if(o.text==arguments[1]){s.value=o.value;"
        "s.dispatchEvent(new Event('change'));return true;}}return false;", css, text)
    pruefe(gefunden, f"{text} fehlt in {css}")
    browser.warte_auf_neue_seite(alt)


def zeile_mit(browser, css, text):
    """The value of the row button of the table row that shows the text."""
    wert = browser.skript(
        "for(var b of document.querySelectorAll(arguments[0]))"
        "{if(b.closest('tr').textContent.indexOf(arguments[1])>=0)return b.value;}return null;", css, text)
    pruefe(wert, f"keine Zeile mit {text}")
    return wert


def farbe(browser, css):
    return browser.skript("return getComputedStyle(document.querySelector(arguments[0])).backgroundColor", css)


def schliesse_gespeichert(browser):
    """Closes the active form window, its save question answered "Ja"."""
    browser.klicke("button[name=schliessen]")
    for _ in range(3):
        if browser.skript("return document.getElementById('modal')!=null") is not True:
            break
        browser.klicke("#modal button[name=antwort][value='6']")


def neues_steuerformular(browser, mandant, zeilentext):
    """Switches to the client and makes its tax form of 2017 whose row in
    the new-form dialog holds the text."""
    # A click on the client already chosen draws no new page.
    if browser.skript("return document.querySelector(arguments[0])==null",
                      f"button[name=mandant][value='{mandant}'][aria-current=true]"):
        browser.klicke(f"button[name=mandant][value='{mandant}']")
    pruefe(browser.element(f"button[name=mandant][value='{mandant}'][aria-current=true]"),
           f"der Mandant {mandant} ist nicht gewählt")
    browser.klicke("button[name=menue][value='61000']")  # "Neues Formular"
    waehle_option(browser, "#modal select[name=s10215]", "2017")
    waehle_option(browser, "#modal select[name=s10348]", "Finanzamt")
    browser.klicke(f"#modal button[name=zeile][value='{zeile_mit(browser, '#modal button[name=zeile]', zeilentext)}']")
    browser.klicke("#modal button[name=befehl][value='1']")


def steuerformular(browser, bilder):
    """Client 1002's notice of a private account: prefilled, then the
    account with its own holder chosen in the account dialog."""
    neues_steuerformular(browser, "1002", "Privatkonto")
    pruefe(browser.element("input[name=f2200]"), "das Steuerformular ist nicht offen")
    browser.klicke("button[name=menue][value='61019']")  # refresh
    vorbelegt = {"f2200": "DE72100300400009988001", "f2210": "HAVGDEB1XXX",
                 "f2220": "Havelländische Genossenschaftsbank", "f2160": "Berger Sabine",
                 "f2170": "Hauptstr. 12 a", "f2175": "10115", "f2180": "Berlin"}
    for name, text in vorbelegt.items():
        pruefe(browser.wert(f"input[name={name}]") == text, f"{name}: {browser.wert(f'input[name={name}]')}")
        pruefe(farbe(browser, f"input[name={name}]") == "rgb(0, 255, 255)",
               f"{name} ist nicht als vorbelegt gefärbt: {farbe(browser, f'input[name={name}]')}")
    legende = browser.text(".legende") or ""
    pruefe("aus den Stammdaten vorbelegt" in legende, f"die Legende nennt die Vorbelegung nicht: {legende}")
    browser.klicke("button[name=befehl][value='61201']")  # "Bankverbindung auswählen"
    pruefe(browser.element("#modal button[name=zeile][value='10625:2']"), "die Kontenliste fehlt")
    browser.klicke("#modal button[name=zeile][value='10625:2']")
    browser.bild(os.path.join(bilder, "oberflaeche-kontenauswahl.png"))
    browser.klicke("#modal button[name=befehl][value='1']")
    zeile = (browser.text("p.statuszeile") or "").strip()
    pruefe(zeile == "Bankverbindung übernommen: IBAN DE54100200300004711001 (Spreebank Berlin), "
                   "Kontoinhaber Thomas Berger.", f"Statuszeile nach der Kontenwahl: {zeile!r}")
    gewaehlt = {"f2200": "DE54100200300004711001", "f2210": "SPRBDEBBXXX", "f2220": "Spreebank Berlin",
                "f2260": "Berger Thomas"}
    for name, text in gewaehlt.items():
        pruefe(browser.wert(f"input[name={name}]") == text, f"{name}: {browser.wert(f'input[name={name}]')}")
    browser.bild(os.path.join(bilder, "oberflaeche-steuerformular.png"))
    schliesse_gespeichert(browser)


def fragebogen(browser, bilder, ordner):
    """Client 1002's tax-registration questionnaire: made, paged through,
    the taxpayer's denomination chosen, ELSTER ticked, closed and saved."""
    neues_steuerformular(browser, "1002", "Fragebogen zur steuerlichen")
    pruefe(browser.element("input[name=f1290]"), "der Fragebogen ist nicht offen")
    # Not filing through ELSTER yet: its window's bar has no "Elster" menu.
    pruefe(browser.skript("return document.querySelector(arguments[0])==null", ELSTER_POPUP) is True,
           "das Menü „Elster“ vor dem Haken bei ELSTER")
    seiten = ["61002", "61003", "61004", "61005", "61006", "61007", "61009"]
    for seite, feld in zip(seiten, ["f1040", "f2010", "f3320", "f4040", "f5030", "f6010", "f8100"]):
        browser.klicke(f"button[name=menue][value='{seite}']")
        pruefe(browser.element(f"input[name={feld}]"), f"Seite {seite}: {feld} fehlt")
    browser.klicke("button[name=menue][value='61002']")
    # The taxpayer's denomination with its button: the picker, its code shown.
    browser.klicke("button[name=befehl][value='61207']")
    pruefe(browser.element("#modal button[name=zeile][value='10625:2']"), "die Konfessionsliste fehlt")
    browser.klicke("#modal button[name=zeile][value='10625:2']")  # "rk", römisch-katholisch
    browser.klicke("#modal button[name=befehl][value='1']")
    pruefe(browser.wert("input[name=f1290]") == "rk", f"Konfession: {browser.wert('input[name=f1290]')}")
    # Page 2: the business account (set 3) chosen, then her Spreebank account.
    browser.klicke("button[name=menue][value='61003']")
    browser.klicke("button[name=befehl][value='61099']")  # "Bankverbindung auswählen"
    pruefe(browser.element("#modal input[name=c10103]"), "die Wahl des Kontos fehlt")
    browser.klicke("#modal input[name=c10103]")
    marken = browser.skript("return [...document.querySelectorAll('#modal input[type=radio]')].map(e => e.checked)")
    pruefe(marken == [False, False, True], f"die Wahl des Kontos ist nicht eindeutig: {marken}")
    browser.klicke("#modal button[name=befehl][value='1']")
    browser.klicke(f"#modal button[name=zeile][value='{zeile_mit(browser, '#modal button[name=zeile]', 'Spreebank')}']")
    browser.klicke("#modal button[name=befehl][value='1']")
    konto = {"f2130": "DE54100200300004711001", "f2140": "SPRBDEBBXXX", "f2150": "Spreebank Berlin", "f2010": ""}
    for name, text in konto.items():
        pruefe(browser.wert(f"input[name={name}]") == text, f"{name}: {browser.wert(f'input[name={name}]')}")
    browser.bild(os.path.join(bilder, "oberflaeche-fragebogen-konto.png"))
    # Page 1: ELSTER ticked, paper unticked.
    browser.klicke("button[name=menue][value='61002']")
    browser.klicke("input[name=c1030]")
    browser.klicke("input[name=c1020]")
    pruefe(browser.skript("return document.querySelector('input[name=c1020]').checked") is True, "1020 nicht gesetzt")
    pruefe(browser.skript("return document.querySelector('input[name=c1030]').checked") is False, "1030 noch gesetzt")
    browser.bild(os.path.join(bilder, "oberflaeche-fragebogen.png"))
    schliesse_gespeichert(browser)
    # Opened again from the stock manager: the values kept.
    oeffne_aus_bestand(browser, "Fragebogen zur steuerlichen")
    pruefe(browser.wert("input[name=f1290]") == "rk", f"Konfession nach dem Öffnen: {browser.wert('input[name=f1290]')}")
    pruefe(browser.skript("return document.querySelector('input[name=c1020]').checked") is True,
           "1020 nach dem Öffnen nicht gesetzt")
    pruefe(browser.skript("return document.querySelector('input[name=c1030]').checked") is False,
           "1030 nach dem Öffnen gesetzt")
    browser.klicke("button[name=menue][value='61003']")
    for name, text in konto.items():
        pruefe(browser.wert(f"input[name={name}]") == text,
               f"{name} nach dem Öffnen: {browser.wert(f'input[name={name}]')}")
    elster(browser, bilder, ordner)
    schliesse_gespeichert(browser)


def elster_generieren(browser, bilder=None):
    """Opens the window's "Elster" menu (the browser's own: no post) and
    generates the order; the line above the window after it."""
    pruefe(browser.text(f"{ELSTER_POPUP}>summary") == "Elster", "das Menü „Elster“ fehlt in der Leiste")
    browser.s("POST", f"/element/{browser.element(f'{ELSTER_POPUP}>summary')}/click", {})
    pruefe(browser.skript("return document.querySelector(arguments[0]).open", ELSTER_POPUP) is True,
           "das Menü „Elster“ öffnet nicht")
    befehle = browser.skript("return [...document.querySelectorAll(arguments[0]+' button')].map(b => b.textContent)",
                             ELSTER_POPUP)
    pruefe(befehle == ["Elsterauftrag generieren", "Aufträge anzeigen"], f"Befehle des Menüs: {befehle}")
    if bilder:
        browser.bild(os.path.join(bilder, "oberflaeche-elster-menue.png"))
    browser.klicke(f"{ELSTER_POPUP} button[name=leiste][value='61205']")
    pruefe(browser.skript("return document.getElementById('modal')==null") is True,
           f"eine Meldung statt des Auftrags: {browser.text('#modal')}")
    return (browser.text("p.statuszeile") or "").strip()


def elster(browser, bilder, ordner):
    """The questionnaire that files through ELSTER: the "Elster" menu of
    its window's bar generates the transmission order, and the page shows
    the link the host received for its order viewer. Generated again, the
    new order replaces the open one, and the line says so."""
    zeile = elster_generieren(browser, bilder)
    link = browser.text("p.hostlink code") or ""
    pruefe(link.startswith("korvane-net://Korvane/App/Global/Elster/ElsterViewer?mandant=1002?projekt=")
           and link.endswith("?userName=DEMO#Initialize"), f"Link an den Host: {link}")
    # The line names the stored order and the document the host's service
    # wrote, relative to the data folder.
    treffer = re.fullmatch(r"ELSTER-Auftrag (\d+) gespeichert, Dokument (elster/FsE_EUn-1002-Auftrag\1\.xml) "
                           r"\(Schemaprüfung: gültig\)\.", zeile)
    pruefe(treffer, f"Statuszeile nach dem ELSTER-Auftrag: {zeile!r}")
    pruefe(os.path.isfile(os.path.join(ordner, "data", treffer.group(2))), f"{treffer.group(2)} fehlt")
    browser.bild(os.path.join(bilder, "oberflaeche-elster.png"))
    # Generated again: the line names the order replaced and its document
    # removed; only the new one's document stays.
    erster, alt = treffer.group(1), treffer.group(2)
    zeile = elster_generieren(browser)
    treffer = re.fullmatch(rf"ELSTER-Auftrag (\d+) gespeichert \(ersetzt Auftrag {erster}\), Dokument "
                           rf"(elster/FsE_EUn-1002-Auftrag\1\.xml) \(Schemaprüfung: gültig\); entfernt: {alt}\.", zeile)
    pruefe(treffer, f"Statuszeile nach dem zweiten ELSTER-Auftrag: {zeile!r}")
    pruefe(os.path.isfile(os.path.join(ordner, "data", treffer.group(2))), f"{treffer.group(2)} fehlt")
    pruefe(not os.path.exists(os.path.join(ordner, "data", alt)), f"{alt} ist nicht entfernt")
    browser.bild(os.path.join(bilder, "oberflaeche-elster-ersetzt.png"))


def oeffne_aus_bestand(browser, text):
    """Opens the stored form whose row shows the text from the stock
    manager."""
    browser.klicke("button[name=schritt][value='2002']")
    browser.klicke(f"#modal button[name=zeile][value='{zeile_mit(browser, '#modal button[name=zeile]', text)}']")
    browser.klicke("#modal button[name=befehl][value='1']")  # OK opens the chosen form


def drucke(browser, ordner, liste=None):
    """Prints the active form window (its print dialog confirmed with OK)
    and reads the list it filed: the head line of every page (and, given a
    list, its lines)."""
    listen = os.path.join(ordner, "data", "listen")
    vorher = set(os.listdir(listen)) if os.path.isdir(listen) else set()
    browser.klicke("button[name=menue][value='61020']")  # "Drucken"
    pruefe(browser.element("#modal button[name=befehl][value='1']"), "der Druckdialog zeigt kein OK")
    browser.klicke("#modal button[name=befehl][value='1']")
    neu = sorted(n for n in os.listdir(listen) if n.endswith(".txt") and n not in vorher)
    pruefe(len(neu) == 1, f"der Druck hat keine Liste abgelegt: {neu}")
    zeile = (browser.text("p.statuszeile") or "").strip()
    pruefe(zeile.startswith(f"Gedruckt: Liste {neu[0][:-4]} – "), f"Statuszeile nach dem Druck: {zeile!r}")
    with open(os.path.join(listen, neu[0]), encoding="utf-8") as f:
        zeilen = f.read().split("\n")
    if liste is not None:
        liste.extend(zeilen)
    return [zeilen[i + 1] for i, z in enumerate(zeilen[:-1]) if z.startswith("--- Seite ")]


def gesellschafter(browser, bilder, ordner):
    """Client 1003's 502 declaration: page 4 shows the first three partners
    of the shareholder register, one table row each; its print brings the
    further four partners on two insert sheets. The 526 declaration's print
    brings one two-page Anlage FB per partner."""
    neues_steuerformular(browser, "1003", "Sonderbetriebseinnahmen")
    pruefe(browser.element("input[name=f1140]"), "die Feststellungserklärung ist nicht offen")
    browser.klicke("button[name=menue][value='61005']")  # page 4
    erwartet = {"f2801": "1", "f2220": "Kaiser", "f2230": "Johannes", "f2380": "33.33333",
                "f2802": "2", "f2400": "Lorenz", "f2560": "25.00000",
                "f2803": "3", "f2570": "Kaiser Beteiligungs GmbH", "f2691": "Finanzamt Berlin-Mitte"}
    for name, text in erwartet.items():
        pruefe(browser.wert(f"input[name={name}]") == text, f"{name}: {browser.wert(f'input[name={name}]')}")
    pruefe(browser.wert("input[name=f2580]") == "", "die Gesellschaft hat einen Vornamen")
    # The wide table scrolls within the window; its columns are wide enough
    # for each value whole (not cut, with the rest only in a title).
    breite = browser.skript("return [document.documentElement.scrollWidth, window.innerWidth]")
    pruefe(breite[0] <= breite[1], f"die Seite ist breiter als das Fenster: {breite}")
    gekuerzt = browser.skript("return [...document.querySelectorAll('main input:not([type=hidden])')]"
                              ".filter(e => e.scrollWidth > e.clientWidth + 1).map(e => e.name + ': ' + e.value)")
    pruefe(gekuerzt == [], f"gekürzte Werte: {gekuerzt}")
    tabelle = browser.skript("var t=document.getElementById('i2800');"
                             "return t?[t.scrollHeight,t.clientHeight,t.scrollWidth,t.clientWidth]:null")
    pruefe(tabelle and tabelle[0] <= tabelle[1] + 2, f"die Tabelle rollt ihre Zeilen: {tabelle}")
    browser.bild(os.path.join(bilder, "oberflaeche-gesellschafter.png"))
    koepfe = drucke(browser, ordner)
    blaetter = [k for k in koepfe if k.startswith("FZSE Einlageblatt")]
    pruefe(len(koepfe) == 8 and all("– Seite" in k for k in koepfe[:4]), f"Druck des Formulars 502: {koepfe}")
    pruefe([b.split(" – B")[0] for b in blaetter] ==
           ["FZSE Einlageblatt 1 – Seite 1", "FZSE Einlageblatt 1 – Seite 2",
            "FZSE Einlageblatt 2 – Seite 1", "FZSE Einlageblatt 2 – Seite 2"], f"Einlageblätter: {blaetter}")
    schliesse_gespeichert(browser)
    neues_steuerformular(browser, "1003", "gesonderten und einheitlichen")
    pruefe(browser.element("input[name=f1110]"), "die Erklärung 526 ist nicht offen")
    zeilen = []
    koepfe = drucke(browser, ordner, zeilen)
    anlagen = [k for k in koepfe if k.startswith("GS Anlage FB Nr.")]
    # The company partner's Anlage FB: its name whole, no first name.
    pruefe("Name: Kaiser Beteiligungs GmbH" in zeilen and not any(z.startswith("Vorname: GmbH") for z in zeilen),
           f"die Gesellschaft in der Anlage FB: {[z for z in zeilen if 'Beteiligungs' in z]}")
    pruefe(len(koepfe) == 16 and koepfe[:2] == [k for k in koepfe[:2] if not k.startswith("GS ")],
           f"Druck des Formulars 526: {koepfe}")
    pruefe([a.split(" – ")[0] for a in anlagen[::2]] == [f"GS Anlage FB Nr. {n:4d}" for n in range(1, 8)] and
           all(" – Seite 1" in a for a in anlagen[::2]) and all(" – Seite 2" in a for a in anlagen[1::2]),
           f"Anlagen FB: {anlagen}")
    schliesse_gespeichert(browser)


def meldecenter(browser, monat):
    """The provided message in the message centre: its month typed into the
    window's bar, then the other page through its tab."""
    browser.klicke("button[name=schritt][value='2011']")
    pruefe(browser.element("button[name=reiter][value='0'][aria-selected=true]"), "die Seiten des Meldecenters fehlen")
    browser.tippe_und_verlasse("input[name=l468993]", monat)
    pruefe(browser.element("button[name=zeile][value^='10411:']"), f"keine bereitgestellte Meldung im {monat}")
    browser.klicke("button[name=reiter][value='1']")
    pruefe(browser.element("button[name=reiter][value='1'][aria-selected=true]"), "die Seite wechselt nicht")
    browser.klicke("button[name=schliessen]")


def verdiensterhebung(browser, bild):
    """Opens the demo survey from the stock manager, refreshes it from the
    payroll (its message box says the protocol was filed), reads its computed
    totals and its locked master data, and opens the filed protocol from the
    main page's newest prints."""
    browser.klicke("button[name=schritt][value='2002']")
    zeile = browser.skript(
        "for (const tr of document.querySelectorAll('#modal tr')) {"
        "  const b = tr.querySelector('button[name=zeile]');"
        "  if (b && tr.textContent.includes('Verdiensterhebung')) return b.value;"
        "}"
        "return null;")
    pruefe(zeile, "die Verdiensterhebung fehlt im Bestandsmanager")
    browser.klicke(f"#modal button[name=zeile][value='{zeile}']")
    browser.klicke("#modal button[name=befehl][value='1']")  # OK opens the chosen form
    pruefe(browser.element("input[name=f2000]"), "die Verdiensterhebung ist nicht offen")
    browser.klicke("button[name=menue][value='61019']")  # refreshed from the payroll
    abgestellt = False
    for _ in range(4):
        if browser.skript("return document.getElementById('modal')!=null") is not True:
            break
        # The refresh files its protocol and says so in a message box.
        if browser.skript("return document.querySelector('#modal button[name=antwort]')!=null"):
            abgestellt |= "Das Protokoll wurde im Listenmanager abgestellt!" in (browser.text("#modal") or "")
            browser.klicke("#modal button[name=antwort]")
            continue
        knopf = "10062" if browser.skript(
            "return document.querySelector(\"#modal button[name=befehl][value='10062']\")!=null") else "1"
        browser.klicke(f"#modal button[name=befehl][value='{knopf}']")
    pruefe(abgestellt, "die Auffrischung meldet kein abgestelltes Protokoll")
    pruefe(browser.wert("input[name=f2000]") == "2. Quartal 2021",
           f"der Berichtszeitraum fehlt: {browser.wert('input[name=f2000]')}")
    pruefe(browser.skript("return document.querySelector('input[name=f2000]').disabled") is True,
           "die Stammdaten der Erhebung sind nicht gesperrt")
    browser.klicke("button[name=menue][value='61003']")  # page 2: the full-time employees
    werte = {i: browser.wert(f"input[name=f{i}]") for i in (1148, 1149, 1151, 1172, 1173, 1175)}
    pruefe(werte == {1148: "1", 1149: "12361,50", 1151: "507", 1172: "1", 1173: "9750,00", 1175: "480"},
           f"die Summen der Lohnabrechnung fehlen: {werte}")
    browser.bild(bild)
    # The protocol is read from the main page's newest prints.
    link = browser.skript("for (const s of document.querySelectorAll('.ausdrucke .ausdruck'))"
                          "  if (s.textContent.includes('Verdiensterhebung')) return [s.querySelector('a').href, s.textContent];"
                          "return null;")
    pruefe(link and "Protokoll vierteljährl. Verdiensterhebung 2. Quartal 2021" in link[1],
           f"das Protokoll ist nicht verlinkt: {link}")
    zurueck = browser.s("GET", "/url")
    browser.oeffne(link[0])
    text = browser.skript("return document.body.innerText;") or ""
    pruefe(text.startswith("Protokoll vierteljährl. Verdiensterhebung 2. Quartal 2021")
           and "Nicht einbezogene Beschäftigte" in text and "Weber, Jürgen" in text,
           f"das Protokoll ist nicht das der Erhebung: {text[:200]!r}")
    browser.oeffne(zurueck)
    browser.klicke("button[name=schliessen]")


def erhebung_anlegen(browser, bild):
    """A new survey form from the new-form dialog: the companies searched
    (Kaiser & Partner, whose payroll has nothing open), the first quarter of
    2021 chosen, an establishment added to the company's list, its survey
    master data opened and confirmed despite the check's notes, and the form
    opens."""
    browser.klicke("button[name=menue][value='61000']")  # "Neues Formular"
    waehle_option(browser, "#modal select[name=s10215]", "2021")
    waehle_option(browser, "#modal select[name=s10348]", "Statistische Ämter")
    browser.klicke(f"#modal button[name=zeile][value='{zeile_mit(browser, '#modal button[name=zeile]', 'Verdiensterhebung')}']")
    browser.klicke("#modal button[name=befehl][value='10334']")
    pruefe(browser.element("#modal input[name=f13741]"), "die Mandantenauswahl fehlt")
    browser.tippe_und_verlasse("#modal input[name=f13741]", "Kaiser")
    browser.klicke("#modal button[name=befehl][value='10051']")  # search
    firmen = browser.skript("return [...document.querySelectorAll('#modal button[name=zeile][value^=\"1001:\"]')]"
                            ".map(b => b.closest('tr').textContent)")
    pruefe(firmen and len(firmen) == 1 and "Kaiser & Partner" in firmen[0], f"die Suche findet: {firmen}")
    waehle_option(browser, "#modal select[name=s10171]", "1. Quartal")
    # A deviating establishment added to the company's list.
    browser.tippe_und_verlasse("#modal input[name=f10181]", "1")
    browser.tippe_und_verlasse("#modal input[name=f10184]", "12345671")
    browser.klicke("#modal button[name=befehl][value='10182']")
    pruefe("12345671" in (browser.text("#modal") or ""), "die Betriebsstätte fehlt in der Liste")
    # The company's survey master data: the office chosen from its list.
    browser.klicke("#modal button[name=befehl][value='10111']")
    pruefe(browser.element("#modal input[name=f10161]"), "die Vorbelegung fehlt")
    browser.tippe_und_verlasse("#modal input[name=f10161]", "Kaiser & Partner GbR")
    browser.bild(bild)
    browser.klicke("#modal button[name=befehl][value='1']")
    # The check names what is missing; the person goes on without it.
    text = browser.text("#modal") or ""
    pruefe("Wollen Sie fortfahren ohne die Fehler zu korrigieren?" in text, f"kein Fehlerhinweis: {text[:300]}")
    browser.klicke("#modal button[name=antwort][value='6']")  # "Ja"
    pruefe(browser.element("#modal input[name=f13741]"), "die Mandantenauswahl ist nicht wieder da")
    browser.klicke("#modal button[name=befehl][value='1']")
    # The new form refreshes itself and says its protocol is filed.
    for _ in range(3):
        if not browser.skript("return document.querySelector('#modal button[name=antwort]')!=null"):
            break
        browser.klicke("#modal button[name=antwort]")
    offen = browser.text("#modal") if browser.skript("return document.getElementById('modal')!=null") else ""
    pruefe(not offen, f"nach OK ist noch ein Dialog offen: {offen[:400]}")
    pruefe(browser.element("input[name=f2000]"), "die neue Verdiensterhebung ist nicht offen")
    titel = browser.text("#fenstertitel") or ""
    pruefe("3.2021" in titel, f"die neue Verdiensterhebung ist nicht die des ersten Quartals: {titel}")
    schliesse_gespeichert(browser)


GEHEIM = "Br0wser-Geheim!7"


def seite_ohne_geheimnis(browser):
    quelle = browser.skript("return document.documentElement.outerHTML;") or ""
    pruefe(GEHEIM not in quelle, "das Passwort steht im Klartext in der Seite")


def estat_optionen(browser, bild):
    """The eSTATISTIK.core options (work item 2003): the password typed into
    a masked input that never shows it again, the account changed, saved;
    opened again, the account kept and the password only marked as stored.
    Then the order dialog's pages switched as tabs."""
    browser.klicke("button[name=schritt][value='2003']")
    pruefe(browser.element("#modal button[name=reiter][value='0'][aria-selected=true]"),
           "die Seiten der Benutzerdaten fehlen")
    art = browser.skript("var e=document.querySelector('#modal input[name=f10301]');return e?e.type:null;")
    pruefe(art == "password", f"das Passwort ist kein verdecktes Feld: {art}")
    browser.tippe_und_verlasse("#modal input[name=f10301]", GEHEIM)
    pruefe(browser.wert("#modal input[name=f10301]") == "", "das Passwort wird zurückgeschickt")
    seite_ohne_geheimnis(browser)
    browser.tippe_und_verlasse("#modal input[name=f10221]", "DEMO1001B")
    browser.klicke("#modal button[name=reiter][value='1']")
    pruefe(browser.wert("#modal input[name=f10161]"), "die Absenderdaten fehlen")
    browser.klicke("#modal button[name=reiter][value='0']")
    browser.bild(bild)
    browser.klicke("#modal button[name=befehl][value='1']")  # OK saves
    pruefe(browser.skript("return document.getElementById('modal')==null") is True,
           f"die Benutzerdaten sind nach OK noch offen: {(browser.text('#modal') or '')[:300]}")
    # Opened again: the account kept, the password only marked as stored.
    browser.klicke("button[name=schritt][value='2003']")
    pruefe(browser.wert("#modal input[name=f10221]") == "DEMO1001B",
           f"Kennung: {browser.wert('#modal input[name=f10221]')}")
    pruefe(browser.wert("#modal input[name=f10301]") == "", "das gespeicherte Passwort wird gezeigt")
    platzhalter = browser.skript("return document.querySelector('#modal input[name=f10301]').placeholder")
    pruefe(platzhalter == "(gespeichert)", f"das Passwort ist nicht als gespeichert markiert: {platzhalter}")
    seite_ohne_geheimnis(browser)
    browser.klicke("#modal button[name=befehl][value='2']")
    # The order dialog: its open and closed pages as tabs.
    browser.klicke("button[name=schritt][value='2005']")
    pruefe(browser.element("#modal button[name=reiter][value='0'][aria-selected=true]"),
           "die Seiten des Auftragsdialogs fehlen")
    browser.klicke("#modal button[name=reiter][value='1']")
    pruefe(browser.element("#modal button[name=reiter][value='1'][aria-selected=true]"),
           "der Auftragsdialog wechselt die Seite nicht")
    browser.klicke("#modal button[name=befehl][value='2']")


def ohne_geheimnis(ordner):
    """No file of the host's folder (output, databases, pages) holds the
    password in the clear."""
    for wurzel, _, namen in os.walk(ordner):
        for name in namen:
            with open(os.path.join(wurzel, name), "rb") as f:
                pruefe(GEHEIM.encode() not in f.read(), f"das Passwort steht im Klartext in {name}")


def schreibe_und_beende(browser):
    browser.klicke("button[name=menue][value='57601']")  # the message centre writes its files
    meldung = browser.text("#modal .text") or ""
    browser.klicke("#modal button[name=antwort]")
    alt = browser.stand()
    browser.s("POST", f"/element/{browser.element('button[name=beenden]')}/click", {})
    return meldung, alt


def aufruf():
    """The arguments of a browser test: host program, screenshot folder,
    driver."""
    argumente = argparse.ArgumentParser()
    argumente.add_argument("--zmvhost", required=True)
    argumente.add_argument("--bilder", required=True)
    argumente.add_argument("--treiber", default="chromedriver")
    return argumente.parse_args()


def zeige_host(name, ordner):
    """What the host wrote, for a failed test's output."""
    pfad = os.path.join(ordner, "host.txt")
    if os.path.exists(pfad):
        with open(pfad) as f:
            sys.stderr.write(f"--- Host {name}:\n{f.read()}\n")


@contextlib.contextmanager
def sitzung(praefix):
    """A browser test's frame: its arguments, the host serving a fresh demo
    data folder (a temporary folder named with praefix) and the browser on
    the host's address. Yields (browser, host, folder, screenshot folder).
    A failed step shows what the host wrote; a host still serving then ends
    with the test."""
    a = aufruf()
    with tempfile.TemporaryDirectory(prefix=praefix) as tmp:
        browser = Browser(a.treiber, os.path.join(tmp, "profil"))
        host = None
        try:
            host = Host(a.zmvhost, tmp)
            browser.pfade = maschinenpfade(tmp)
            browser.oeffne(host.url)
            yield browser, host, tmp, a.bilder
        except Exception:
            zeige_host("", tmp)
            raise
        finally:
            browser.ende()
            if host and host.prozess.poll() is None:
                host.prozess.terminate()
                host.prozess.wait(30)


def main():
    a = aufruf()
    with tempfile.TemporaryDirectory(prefix="zmv-browser-") as tmp:
        browser = Browser(a.treiber, os.path.join(tmp, "profil"))
        try:
            # Case 1: provided with the typed amount and written.
            os.mkdir(os.path.join(tmp, "eins"))
            host = Host(a.zmvhost, os.path.join(tmp, "eins"))
            browser.pfade = maschinenpfade(host.ordner)
            browser.oeffne(host.url)
            pruefe(browser.element("button[name=link]"), "der Link zum Demo-Formular fehlt")
            browser.bild(os.path.join(a.bilder, "oberflaeche-hauptfenster.png"))
            stelle_bereit(browser, "10207", "04.2021")
            browser.bild(os.path.join(a.bilder, "oberflaeche-formularfenster.png"))
            meldecenter(browser, "04.2021")
            verdiensterhebung(browser, os.path.join(a.bilder, "oberflaeche-verdiensterhebung.png"))
            erhebung_anlegen(browser, os.path.join(a.bilder, "oberflaeche-erhebung-stammdaten.png"))
            meldung, _ = schreibe_und_beende(browser)
            pruefe(host.warte() == 0, "der Host endet nicht mit 0")
            dateien = dfue(host.ordner)
            pruefe(dateien == ["EEEL0001"], f"EEEL0001 fehlt: {dateien}; {meldung}")
            with open(os.path.join(host.ordner, "data", "dfue", "EEEL0001"), "rb") as f:
                satz = f.read()
            pruefe(b"987654" in satz, "der getippte Betrag fehlt im Datensatz")
            # Case 2: the message dialog cancelled: nothing provided, no file.
            os.mkdir(os.path.join(tmp, "zwei"))
            host = Host(a.zmvhost, os.path.join(tmp, "zwei"))
            browser.pfade = maschinenpfade(host.ordner)
            browser.oeffne(host.url)
            stelle_bereit(browser, "10088")
            meldung, _ = schreibe_und_beende(browser)
            pruefe(host.warte() == 0, "der Host endet nicht mit 0")
            pruefe(dfue(host.ordner) == [], f"trotz Abbruch geschrieben: {dfue(host.ordner)}")
            pruefe("keine Meldedatei" in meldung, f"Meldung nach Abbruch: {meldung}")
            # Case 3: a tax form prefilled, its account chosen; the questionnaire.
            os.mkdir(os.path.join(tmp, "drei"))
            host = Host(a.zmvhost, os.path.join(tmp, "drei"))
            browser.pfade = maschinenpfade(host.ordner)
            browser.oeffne(host.url)
            steuerformular(browser, a.bilder)
            fragebogen(browser, a.bilder, host.ordner)
            gesellschafter(browser, a.bilder, host.ordner)
            estat_optionen(browser, os.path.join(a.bilder, "oberflaeche-estat-optionen.png"))
            browser.s("POST", f"/element/{browser.element('button[name=beenden]')}/click", {})
            pruefe(host.warte() == 0, "der Host endet nicht mit 0")
            ohne_geheimnis(host.ordner)
        except Exception:
            for name in ("eins", "zwei", "drei"):
                zeige_host(name, os.path.join(tmp, name))
            raise
        finally:
            browser.ende()
    print("Browser: alle drei Fälle bestanden")


if __name__ == "__main__":
    main()
