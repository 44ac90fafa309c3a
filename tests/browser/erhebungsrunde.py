#!/usr/bin/env python3
"""A clerk's survey round in a real browser (Debian's chromium, headless,
through chromedriver), on a fresh demo data folder served by the host. Every
action ends with one line in the status line, which each step asserts:

- "Neu", the year 2021, "Statistische Ämter", the quarterly survey made: it
  has no period yet and says so; its refresh says why it cannot run;
- "Mandantenauswahl": Muster Metallbau GmbH and the 1st quarter of 2021,
  which the demo payroll has settled for every employee; the company's
  master data opened from it, the statistics office picked and a sector
  found by "bau", then cancelled; the survey takes
  them and refreshes itself (its protocol filed as a list), and is
  refreshed once more: its page 2 sums the full-time employees' quarter;
- "Bescheinigung erstellen": the master-data summary shows the reporting
  company, and its OK makes the eSTATISTIK.core order, which the orders'
  dialog lists; a command with no order chosen says so; the survey's
  window is now read-only and its title says why;
- the eSTATISTIK.core options: a password with ";" is refused and cleared,
  a new one stored and shown as stored, "Passwort löschen" offered; on the
  sender page the client taken as sender from the reporting-company
  picker, the options then cancelled;
- the orders' dialog: the order sent, its protocol fetched, the protocol
  printed twice from the same chosen row; the main page links the print,
  and its text and its PDF are served.

- the main page's work items: the survey's two order lists in the survey's
  group.

Each step leaves a screenshot "erhebung-NN-….png" in the folder given with
--bilder.

    erhebungsrunde.py --zmvhost build/bin/zmvhost --bilder build
"""
import os
import re
import urllib.request

from arbeitstag import Tag, statuszeile
from oberflaeche import pruefe, sitzung

FORM = "„Vierteljährliche Verdiensterhebung (eSTATISTIK.core)“ (Muster Metallbau GmbH, 1001)"
GEHEIM = "Erhebung-Geheim!3"
class Runde(Tag):
    def bild(self, name, zeige=None):
        if zeige:
            self.b.skript("var e=document.querySelector(arguments[0]);if(e)e.scrollIntoView({block:'center'});", zeige)
        self.nummer += 1
        self.b.bild(os.path.join(self.bilder, f"erhebung-{self.nummer:02d}-{name}.png"))

    def zeile(self, erwartet, schritt):
        zeile = statuszeile(self.b)
        pruefe(zeile == erwartet, f"{schritt}: Statuszeile {zeile!r}")

    def hinweis(self, text, antwort=None):
        """A message box of the module, its text asserted and answered (its
        first button, or the answer given: 6 "Ja")."""
        pruefe(self.modal() and self.b.skript("return !!document.querySelector('#modal button[name=antwort]')"),
               f"der Hinweis „{text}“ fehlt: {self.titel_modal()}")
        gezeigt = " ".join((self.b.text("#modal") or "").split())  # heading and text
        pruefe(text in gezeigt, f"der Hinweis nennt nicht „{text}“: {gezeigt[:400]!r}")
        self.b.klicke("#modal button[name=antwort]" + (f"[value='{antwort}']" if antwort else ""))

    def befehl(self, nummer):
        self.b.klicke(f"#modal button[name=befehl][value='{nummer}']")

    def gewaehlt(self):
        return self.b.skript("return document.querySelectorAll('#modal tr.gewaehlt').length")


def arbeitsschritte(r):
    """The main page groups the work items: the survey's two order lists
    stand beside the survey, not among the income certificates' lists of
    almost the same names."""
    gruppen = r.b.skript("return Array.from(document.querySelectorAll('.schritte fieldset')).map(function(f){"
                         "return [f.querySelector('legend').textContent,"
                         "Array.from(f.querySelectorAll('button[name=schritt]')).map(function(k){return k.value;})];});")
    erwartet = [["Bescheinigungen und Formulare", ["2000", "2001", "2002"]],
                ["Verdiensterhebung (eSTATISTIK.core)", ["2003", "2004", "2005", "2006"]],
                ["Entgeltbescheinigungen (EEL)", ["2010", "2011", "2012", "2014"]]]
    pruefe(gruppen[:3] == erwartet, f"die Gruppen der Arbeitsschritte: {gruppen}")
    r.bild("arbeitsschritte", ".schritte")


def neue_erhebung(r):
    b = r.b
    b.klicke("nav button[name=menue][value='61000']")  # "Neu"
    r.waehle("#modal select[name=s10215]", "2021")
    r.waehle("#modal select[name=s10348]", "Statistische Ämter")
    b.klicke(f"#modal button[name=zeile][value='{r.zeile_mit('#modal #i10217', 0, 'Vierteljährliche Verdiensterhebung (eSTATISTIK.core)')}']")
    r.befehl(1)
    pruefe(not r.modal(), f"nach OK ist noch ein Dialog offen: {r.titel_modal()}")
    r.zeile("Verdiensterhebung erstellt, noch ohne Firma und Berichtszeitraum: Bitte wählen Sie diese mit "
            "„Mandantenauswahl“.", "Neu")
    pruefe(b.wert("input[name=f2000]") == "noch nicht gewählt", f"Berichtszeitraum {b.wert('input[name=f2000]')!r}")
    r.bild("neu-ohne-zeitraum", "input[name=f2000]")
    b.klicke("nav button[name=menue][value='61019']")  # "zugeordnete Daten auffrischen"
    pruefe(not r.modal(), f"das Auffrischen ohne Zeitraum zeigt einen Dialog: {r.titel_modal()}")
    r.zeile("Nicht aufgefrischt: Für die Verdiensterhebung ist noch kein Berichtszeitraum gewählt. Bitte wählen Sie "
            "zuerst Firma und Zeitraum („Mandantenauswahl“).", "Auffrischen ohne Zeitraum")


def firma_und_quartal(r):
    b = r.b
    b.klicke("nav button[name=menue][value='61021']")  # "Mandantenauswahl"
    pruefe(r.titel_modal() == "Mandantenauswahl", f"die Mandantenauswahl fehlt: {r.titel_modal()}")
    # The window's client is proposed, its row chosen.
    gewaehlt = b.skript("var z=document.querySelector('#modal #i1001 tr.gewaehlt');return z?z.textContent:null;")
    pruefe(gewaehlt and "Muster Metallbau GmbH" in gewaehlt, f"nicht vorgeschlagen: {gewaehlt!r}")
    r.waehle("#modal select[name=s10171]", "1. Quartal")
    pruefe(b.wert("#modal input[name=f10011]") == "2021", f"Jahr {b.wert('#modal input[name=f10011]')!r}")
    r.bild("firma-und-quartal")
    stammdaten_pruefen(r)
    r.befehl(1)
    # Settled for every employee: the survey takes company and quarter and
    # refreshes itself.
    r.hinweis("Das Protokoll wurde im Listenmanager abgestellt!")
    pruefe(not r.modal(), f"nach der Mandantenauswahl ist noch ein Dialog offen: {r.titel_modal()}")
    r.zeile(f"Aufgefrischt: {FORM}, 1. Quartal 2021; Protokoll: Liste 0001 (listen/0001.txt, listen/0001.pdf).",
            "Mandantenauswahl")
    pruefe(b.wert("input[name=f2000]") == "1. Quartal 2021", f"Berichtszeitraum {b.wert('input[name=f2000]')!r}")
    pruefe("Muster Metallbau GmbH, 1001 - 3.2021" in (b.text("#fenstertitel") or ""),
           f"Fenstertitel: {b.text('#fenstertitel')}")
    b.klicke("nav button[name=menue][value='61019']")
    r.hinweis("Das Protokoll wurde im Listenmanager abgestellt!")
    r.zeile(f"Aufgefrischt: {FORM}, 1. Quartal 2021; Protokoll: Liste 0002 (listen/0002.txt, listen/0002.pdf).",
            "Auffrischen")
    r.bild("aufgefrischt", "input[name=f2000]")
    # Page 2, the full-time employees: Jürgen Weber and Anna Schmidt, each
    # paid for the whole quarter.
    b.klicke("nav button[name=menue][value='61003']")
    werte = {i: b.wert(f"input[name=f{i}]") for i in (1148, 1149, 1151, 1172, 1173, 1175)}
    pruefe(werte == {1148: "1", 1149: "11700,00", 1151: "490,5", 1172: "1", 1173: "9750,00", 1175: "480"},
           f"die Summen des 1. Quartals: {werte}")
    r.bild("vollzeit", "input[name=f1149]")


def stammdaten_pruefen(r):
    """The company's survey master data from the choice: the office the data
    name picked in its picker, the sector looked up by "bau" in its own, each
    with OK; then cancelled, so the survey's master data stay as the later
    steps expect."""
    b = r.b
    r.befehl(10111)  # the company's master data
    amt = b.wert("#modal [name=f10212]") or ""
    r.befehl(10131)  # the statistics office
    pruefe(r.titel_modal() == "Statistische Landesämter", f"die Landesämter fehlen: {r.titel_modal()}")
    zeilen = r.zeilen("#modal #i1001")
    pruefe(zeilen, "die Liste der Landesämter ist leer")
    wert, zellen = next(((w, z) for w, z in zeilen if amt and z and z[-1] == amt), zeilen[0])
    b.klicke(f"#modal button[name=zeile][value='{wert}']")
    r.bild("statistikamt")
    r.befehl(1)
    pruefe(b.wert("#modal [name=f10212]") == zellen[-1], f"Amt {b.wert('#modal [name=f10212]')!r}, gewählt {zellen}")
    r.befehl(10351)  # the sector
    pruefe(r.titel_modal() == "Wirtschaftszweige", f"die Wirtschaftszweige fehlen: {r.titel_modal()}")
    b.tippe_und_verlasse("#modal input[name=f13741]", "bau")
    r.befehl(10051)  # "Suchen"
    zeilen = [z for z in r.zeilen("#modal #i1001") if any(z[1])]
    pruefe(zeilen and all("bau" in " ".join(z).lower() for _, z in zeilen), f"Treffer zu „bau“: {zeilen[:5]}")
    b.klicke(f"#modal button[name=zeile][value='{zeilen[0][0]}']")
    r.bild("wirtschaftszweig")
    r.befehl(1)
    zweig = b.wert("#modal [name=f10087]") or ""
    pruefe(zweig and zweig in zeilen[0][1], f"Wirtschaftszweig {zweig!r}, gewählt {zeilen[0][1]}")
    r.bild("stammdaten-gewaehlt", "#modal [name=f10087]")
    r.befehl(2)
    pruefe(r.titel_modal() == "Mandantenauswahl", f"nach den Stammdaten: {r.titel_modal()}")


def stammdaten_und_auftrag(r):
    """The summary confirmed makes the order; the orders' dialog opens with
    it. Answers the order's number."""
    b = r.b
    b.klicke("nav button[name=menue][value='61026']")  # "Bescheinigung erstellen"
    pruefe(r.titel_modal() == "Stammdaten - eSTATISTIK.core", f"die Stammdaten fehlen: {r.titel_modal()}")
    text = b.wert("#modal [name=f10161]") or ""
    pruefe(all(t in text for t in ("Absender:", "Berichtspflichtiger:", "Muster Metallbau GmbH", "Identnummer:",
                                   "Bundesland / ID:")), f"die Stammdaten: {text!r}")
    r.bild("stammdaten")
    r.befehl(1)
    r.hinweis("Auftrag erfolgreich erstellt!")
    pruefe(r.titel_modal() == "eSTATISTIK.core - Aufträge - Vierteljährliche Verdiensterhebung",
           f"der Auftragsdialog fehlt: {r.titel_modal()}")
    zeile = statuszeile(b)
    treffer = re.fullmatch(r"Erhebungsauftrag erstellt: Auftrag (\d+) \(1001, 1\. Quartal 2021\)\.", zeile)
    pruefe(treffer, f"Auftrag erstellt: Statuszeile {zeile!r}")
    # Nothing chosen: the command says so.
    r.befehl(10201)  # "Senden"
    r.zeile("Kein Auftrag gewählt: Bitte wählen Sie den Auftrag zuerst in der Liste aus.", "Senden ohne Wahl")
    r.bild("auftrag-erstellt")
    r.befehl(2)
    # The dialog's line went with it.
    zeile = statuszeile(b)
    pruefe("Kein Auftrag gewählt" not in zeile, f"nach dem Schließen steht noch: {zeile!r}")
    titel = b.text("#fenstertitel") or ""
    pruefe(" – nur lesbar: ihr Erhebungsauftrag ist erstellt" in titel, f"Fenstertitel: {titel}")
    pruefe(b.skript("return document.querySelector(\"nav button[name=menue][value='61019']\").disabled") is True,
           "das Auffrischen ist nicht gesperrt")
    return treffer.group(1)


def passwort_zustand(b):
    return (b.text("#modal #i10303") or "").strip()


def optionen(r):
    b = r.b
    b.klicke("button[name=schritt][value='2003']")
    pruefe(passwort_zustand(b) == "Kein Passwort gespeichert.", f"Passwort: {passwort_zustand(b)!r}")
    b.tippe_und_verlasse("#modal input[name=f10301]", "ge;heim")
    r.hinweis("Das Passwort darf kein Semikolon (;) enthalten und wurde nicht übernommen.")
    pruefe(passwort_zustand(b) == "Passwort abgelehnt (Semikolon): Es ist kein Passwort gespeichert.",
           f"abgelehnt: {passwort_zustand(b)!r}")
    r.bild("passwort-abgelehnt", "#modal input[name=f10301]")
    b.tippe_und_verlasse("#modal input[name=f10301]", GEHEIM)
    pruefe(passwort_zustand(b) == "Neues Passwort eingegeben: Es wird mit OK verschlüsselt gespeichert.",
           f"neu: {passwort_zustand(b)!r}")
    r.befehl(1)
    pruefe(not r.modal(), f"die Benutzerdaten sind nach OK noch offen: {(b.text('#modal') or '')[:300]}")
    r.zeile("eSTATISTIK.core-Benutzerdaten gespeichert, mit dem neuen Passwort (verschlüsselt).", "Benutzerdaten")
    # Opened again: shown as stored, never as itself; it can be deleted on
    # purpose (here cancelled).
    b.klicke("button[name=schritt][value='2003']")
    pruefe(passwort_zustand(b) == "Passwort gespeichert.", f"gespeichert: {passwort_zustand(b)!r}")
    pruefe(b.skript("return document.querySelector('#modal input[name=f10301]').placeholder") == "(gespeichert)",
           "das Passwort ist nicht als gespeichert markiert")
    r.befehl(10302)  # "Passwort löschen"
    pruefe(passwort_zustand(b) == "Das gespeicherte Passwort wird mit OK gelöscht.", f"löschen: {passwort_zustand(b)!r}")
    r.bild("passwort-loeschen", "#modal input[name=f10301]")
    absender_mandant(r)
    r.befehl(2)
    pruefe(GEHEIM not in (b.skript("return document.documentElement.outerHTML;") or ""), "das Passwort steht in der Seite")


def absender_mandant(r):
    """The sender page: the client as sender, its address taken from the
    reporting-company picker (the survey's client chosen there). The options
    are cancelled after it, so the sender kept stays as it was."""
    b = r.b
    b.klicke("#modal button[name=reiter][value='1']")
    if not b.skript("return document.querySelector('#modal input[name=c10353]').checked"):
        b.klicke("#modal input[name=c10353]")  # "Mandant"
    r.befehl(10141)  # "Übernehmen"
    pruefe(r.titel_modal() == "Mandantenauswahl", f"die Wahl des Berichtspflichtigen fehlt: {r.titel_modal()}")
    b.klicke(f"#modal button[name=zeile][value='{r.zeile_mit('#modal #i1001', 0, '1001')}']")
    r.bild("absender-mandant")
    r.befehl(1)
    pruefe(b.wert("#modal [name=f10161]") == "Muster Metallbau GmbH",
           f"Absender Zeile 1: {b.wert('#modal [name=f10161]')!r}")
    r.bild("absender-uebernommen", "#modal [name=f10161]")


def senden_abrufen_drucken(r, auftrag):
    b = r.b
    name = f"Auftrag {auftrag} (1001, 1. Quartal 2021)"
    b.klicke("button[name=schritt][value='2005']")  # the orders
    b.klicke(f"#modal button[name=zeile][value='{r.zeile_mit('#modal #i10055', 3, '1. Quartal 2021')}']")
    r.befehl(10201)  # "Senden"
    r.hinweis("Möchten Sie den ausgewählten Auftrag wirklich senden?", 6)
    r.hinweis("eStatistik.core - Übermittlung ist erfolgt.")
    r.zeile(f"Gesendet: {name}, Eingangsstempel DEMO-1001-2021-1.", "Senden")
    pruefe(r.gewaehlt() == 1, "nach dem Senden ist der Auftrag nicht mehr gewählt")
    r.bild("gesendet")
    r.befehl(10014)  # "Protokoll abrufen", the same row
    r.hinweis("eStatistik.core - Protokoll erfolgreich empfangen.")
    r.zeile(f"Protokoll abgerufen: {name} – abgerufen - ok.", "Abrufen")
    b.klicke("#modal button[name=reiter][value='1']")  # "abgeschlossen"
    b.klicke(f"#modal button[name=zeile][value='{r.zeile_mit('#modal #i10055', 3, '1. Quartal 2021')}']")
    for liste in ("0003", "0004"):
        r.befehl(10021)  # "Protokoll drucken", twice from the same chosen row
        r.zeile(f"Gedruckt: Liste {liste} (listen/{liste}.txt, listen/{liste}.pdf) – Protokoll eSTATISTIK.core, "
                f"{name}.", f"Drucken {liste}")
        pruefe(r.gewaehlt() == 1, "nach dem Drucken ist der Auftrag nicht mehr gewählt")
    r.bild("gedruckt")
    r.befehl(2)
    # The newest print first, linked as its text and its PDF.
    link = b.skript("var s=document.querySelector('.ausdrucke .ausdruck');if(!s)return null;"
                    "return [s.textContent].concat(Array.from(s.querySelectorAll('a')).map(function(a){return a.href;}));")
    pruefe(link and "(Liste 0004)" in link[0] and len(link) == 3, f"der Druck ist nicht verlinkt: {link}")
    art, inhalt = hole(b, link[1])
    pruefe(art.startswith("text/plain") and inhalt.startswith("Protokoll eSTATISTIK.core".encode()),
           f"der Text des Drucks: {art} {inhalt[:60]!r}")
    art, inhalt = hole(b, link[2])
    pruefe(art == "application/pdf" and inhalt.startswith(b"%PDF"), f"das PDF des Drucks: {art} {inhalt[:8]!r}")


def hole(b, adresse):
    """A print as the session's browser gets it (its session cookie; the
    page's policy lets no script of it fetch): content type and bytes."""
    cookies = "; ".join(f"{c['name']}={c['value']}" for c in b.s("GET", "/cookie"))
    with urllib.request.urlopen(urllib.request.Request(adresse, headers={"Cookie": cookies}), timeout=60) as antwort:
        return antwort.headers.get("Content-Type", ""), antwort.read()


def ohne_klartext(ordner):
    """No file of the data folder (databases, lists, pages) and no output of
    the host holds the password in the clear."""
    dateien = [os.path.join(ordner, "host.txt")]
    for wurzel, _, namen in os.walk(os.path.join(ordner, "data")):
        dateien += [os.path.join(wurzel, n) for n in namen]
    for datei in dateien:
        with open(datei, "rb") as f:
            pruefe(GEHEIM.encode() not in f.read(), f"das Passwort steht im Klartext in {datei}")


def main():
    with sitzung("zmv-erhebung-") as (browser, host, tmp, bilder):
        r = Runde(browser, bilder)
        arbeitsschritte(r)
        neue_erhebung(r)
        firma_und_quartal(r)
        auftrag = stammdaten_und_auftrag(r)
        optionen(r)
        senden_abrufen_drucken(r, auftrag)
        browser.klicke("button[name=schliessen]")
        r.hinweise_bestaetigen()
        browser.s("POST", f"/element/{browser.element('button[name=beenden]')}/click", {})
        pruefe(host.warte() == 0, "der Host endet nicht mit 0")
        ohne_klartext(tmp)
    print("Browser: die Erhebungsrunde ist bestanden")


if __name__ == "__main__":
    main()
