#!/usr/bin/env python3
"""A clerk's day in a real browser (Debian's chromium, headless, through
chromedriver), on a fresh demo data folder served by the host:

- "Neu": the new-form dialog on the year 2021 and the category of the
  income certificates, the sick-pay certificate chosen and made;
- its employee chosen after sorting the list by name through its head,
  then the absence dialog with the marked row: first day, last working day
  and certificate month filled, OK taken; the certificate carries the
  absence's dates and the insurer;
- the pension insurance number cleared by hand and the certificate
  refreshed ("zugeordnete Daten auffrischen"): insurer, its address and
  number, the pension insurance number and the pay continued are filled;
  the note that the certificate month is her entry month comes once;
- "31.02.2024" typed into a date item and left: the item is framed red and
  the status line gives the module's date message at once; cleared, the
  frame goes;
- a text of 10,000 characters pasted into the pension insurance number
  (twelve characters): the post goes through (no transport limit loses the
  page), the item keeps the number and the status line says how much was
  cut;
- the pension insurance number typed with more than its field holds and
  "Speichern" clicked at once: the status line names the item and its cut
  beside the save; the sender's further line pasted with an escape and a
  bell and saved with Ctrl+S loses them, and the line says so; the
  database and the filed list hold it without them;
- printed with the print dialog's OK: the main page links the print, which
  holds the certificate's pages;
- the certificate provided: the status line names form, employee and
  month; the message centre that opens shows the message, writes its file
  (the note names it) and on the submitted page cancels it: the question
  names message and employee, the status line says what was cancelled, and
  the cancellation stands among the provided messages;
- the stock manager sorted by name through its head (the mark shown), first
  ascending, then descending, and the certificate opened from it;
- the stock manager's employee filter ("Filter auf AN") set to Anna Schmidt
  on all payroll forms: only her forms are listed, and her sick-pay
  certificate opens with her insurer and pension insurance number and is
  refreshed (its absence dialog offers OK on the stored absence);
- the payroll's link of Elif Öztürk's sick child over two months from the
  main page: the period dialog shows both months, OK makes a certificate
  per month, each window named with its own month; the same link once more
  is refused with both certificates named, and the refusal leaves the
  dialog; its first day, given begin and end are read-only, and a date
  typed into the first day does not go in;
- a new sick child's certificate given Anna Schmidt with an absence typed
  over two months: the note refuses it, and the form keeps no employee and
  no month, and no line says it was assigned;
- an EU employment certificate (DSEU) for Sophie Keller made and refreshed
  from the payroll; on its page of working times one cell of a drawn table
  row typed and left, the certificate saved with Ctrl+S: the client
  database holds the value, and the certificate opened again from the stock
  manager shows it in its row. (Its absence rows come from the payroll and
  are locked after loading; the working times' averages stay open.)

Each step leaves a screenshot "arbeitstag-NN-….png" in the folder given
with --bilder.

    arbeitstag.py --zmvhost build/bin/zmvhost --bilder build
"""
import os
import re
import sqlite3
import time
import urllib.request

from oberflaeche import pruefe, sitzung

# Takes an option of a select by its text and sends the change as a person's
# choice does (the page's own change handler). An option already chosen is
# said as 'schon': nothing is sent, so no new page comes.
WAEHLE = """
var s = document.querySelector(arguments[0]);
if (!s) return false;
for (var i = 0; i < s.options.length; ++i)
  if (s.options[i].text.indexOf(arguments[1]) >= 0) {
    if (s.selectedIndex == i) return 'schon';
    s.selectedIndex = i;
    s.dispatchEvent(new Event('change'));
    return true;
  }
return false;
"""

# The row buttons of a table, as [value, text of each cell].
ZEILEN = """
var out = [];
document.querySelectorAll(arguments[0] + ' tbody tr').forEach(function (tr) {
  var b = tr.querySelector('button[name=zeile]');
  out.push([b ? b.value : '', Array.from(tr.cells).map(function (td) {
    return td.textContent.replace(/^\\u25b6 /, '').replace(/ \\+$/, '').trim(); })]);
});
return out;
"""


class Tag:
    def __init__(self, browser, bilder):
        self.b = browser
        self.bilder = bilder
        self.nummer = 0
        self.beginn = time.monotonic()

    def bild(self, name, zeige=None):
        """A screenshot of the step; zeige: the item it is about, scrolled
        into view. The step's time goes to the output (the machine may be
        loaded: the test's time limit is near)."""
        if zeige:
            self.b.skript("var e=document.querySelector(arguments[0]);if(e)e.scrollIntoView({block:'center'});", zeige)
        self.nummer += 1
        self.b.bild(os.path.join(self.bilder, f"arbeitstag-{self.nummer:02d}-{name}.png"))
        print(f"{time.monotonic() - self.beginn:6.1f} s  {self.nummer:02d} {name}", flush=True)

    def modal(self):
        return self.b.skript("return document.getElementById('modal')!=null") is True

    def titel_modal(self):
        return self.b.text("#modal h2") or ""

    def hinweise_bestaetigen(self):
        """Notes the module shows (a message box with answers) are confirmed."""
        for _ in range(5):
            if not self.modal() or not self.b.skript("return !!document.querySelector('#modal button[name=antwort]')"):
                return
            self.b.klicke("#modal button[name=antwort]")

    def waehle(self, css, text):
        alt = self.b.stand()
        ok = self.b.skript(WAEHLE, css, text)
        pruefe(ok in (True, "schon"), f"keine Wahl \"{text}\" in {css}")
        # A change sent draws a new page; one that does not come is a fault.
        if ok is True:
            self.b.warte_auf_neue_seite(alt)

    def zeilen(self, tabelle):
        return self.b.skript(ZEILEN, tabelle)

    def zeile_mit(self, tabelle, spalte, text):
        for wert, zellen in self.zeilen(tabelle):
            if spalte < len(zellen) and zellen[spalte] == text:
                return wert
        raise AssertionError(f"keine Zeile \"{text}\" in {tabelle}: {self.zeilen(tabelle)}")

    def kopf(self, tabelle, spalte):
        """The head of a column: (aria-sort, its text)."""
        return self.b.skript("var h=document.querySelectorAll(arguments[0]+' thead th')[arguments[1]];"
                             "return h?[h.getAttribute('aria-sort'),h.textContent]:null;", tabelle, spalte)


def neues_formular(tag):
    b = tag.b
    b.klicke("nav button[name=menue][value='61000']")  # "Neu"
    pruefe(tag.titel_modal() == "Neues Formular erstellen", f"der Neu-Dialog fehlt: {tag.titel_modal()}")
    tag.waehle("#modal select[name=s10215]", "2021")
    tag.waehle("#modal select[name=s10348]", "EEL")
    tag.bild("neues-formular")
    zeile = tag.zeile_mit("#modal #i10217", 0, "Entgeltbescheinigung KV bei Krankengeld")
    b.klicke(f"#modal button[name=zeile][value='{zeile}']")
    b.klicke("#modal button[name=befehl][value='1']")
    tag.hinweise_bestaetigen()
    pruefe(not tag.modal(), f"nach OK ist noch ein Dialog offen: {tag.titel_modal()}")
    pruefe("[ID:110121]" in (b.text("#fenstertitel") or ""), f"das neue Formular ist nicht offen: {b.text('#fenstertitel')}")
    # Without an employee yet: the line says which command comes next.
    zeile = statuszeile(b)
    pruefe(zeile.startswith("Formular „Entgeltbescheinigung KV bei Krankengeld“") and
           "Als Nächstes: „Arbeitnehmer/Periodenzuordnung“" in zeile, f"Statuszeile nach „Neu“: {zeile!r}")


def arbeitnehmer_und_fehlzeit(tag):
    b = tag.b
    b.klicke("nav button[name=menue][value='61018']")  # "Arbeitnehmer/Periodenzuordnung"
    pruefe(tag.modal(), "die Arbeitnehmerwahl fehlt")
    liste = "#modal #i1001"
    # The list sorted by name through its head: the mark shows it.
    b.klicke(f"{liste} button[name=kopf][value='1001:2']")
    sortierung, text = tag.kopf(liste, 1)
    pruefe(sortierung == "ascending" and "\u25b2" in text, f"nicht nach Name sortiert: {sortierung} {text}")
    namen = [z[1][1] for z in tag.zeilen(liste)]
    pruefe(namen == sorted(namen), f"die Namen stehen nicht in ihrer Ordnung: {namen}")
    tag.bild("arbeitnehmer-nach-name")
    b.klicke(f"#modal button[name=zeile][value='{tag.zeile_mit(liste, 1, 'Schulz, Lena')}']")
    b.klicke("#modal button[name=befehl][value='1']")
    # The absence dialog: the marked row is the chosen absence.
    pruefe(tag.titel_modal() == "Entgeltbescheinigung", f"der Fehlzeitdialog fehlt: {tag.titel_modal()}")
    markiert = b.skript("var r=document.querySelector('#modal tr.gewaehlt');"
                        "return r?Array.from(r.cells).map(function(c){return c.textContent;}):null;")
    pruefe(markiert and "Schulz, Lena" in markiert and "08.03.2021" in markiert,
           f"die Fehlzeit vom 08.03.2021 ist nicht markiert: {markiert}")
    pruefe(not any("134217" in z for z in markiert), f"die Zeile zeigt einen internen Schlüssel: {markiert}")
    erster, letzter, monat = (b.wert(f"#modal input[name={n}]") for n in ("f10360", "f10611", "f10612"))
    pruefe(erster == "08.03.2021", f"erster Tag der Fehlzeit: {erster!r}")
    pruefe(letzter and letzter[6:] + letzter[3:5] + letzter[:2] < "20210308", f"letzter Arbeitstag: {letzter!r}")
    pruefe(bool(monat), "der Bescheinigungsmonat ist leer")
    pruefe(b.skript("var o=document.querySelector('#modal button[name=befehl][value=\"1\"]');return o&&!o.disabled;"),
           "OK ist gesperrt")
    tag.bild("fehlzeit")
    b.klicke("#modal button[name=befehl][value='1']")
    tag.hinweise_bestaetigen()
    pruefe(not tag.modal(), f"nach OK ist noch ein Dialog offen: {tag.titel_modal()}")
    pruefe("Schulz, Lena" in (b.text("#fenstertitel") or ""), f"Fenstertitel: {b.text('#fenstertitel')}")
    # The certificate carries the absence's dates, not the search window's.
    pruefe(b.wert("input[name=f1295]") == "08.03.2021", f"Arbeitsunfähigkeit ab {b.wert('input[name=f1295]')!r}")
    pruefe(b.wert("input[name=f1309]") == letzter, f"letzter Arbeitstag {b.wert('input[name=f1309]')!r}")
    pruefe(bool(b.wert("input[name=f1704]")), "die Betriebsnummer der Krankenkasse ist leer")
    tag.bild("bescheinigung")
    return letzter


RVNR = "12120694S519"  # Lena Schulz's pension insurance number in the demo payroll


def statuszeile(b):
    return (b.text(".statuszeile") or "").strip()


def rahmen(b, css):
    return b.skript("return getComputedStyle(document.querySelector(arguments[0])).borderTopColor;", css)


def leere(b, css):
    """What stands in the item is marked, deleted and the item left."""
    b.tippe_und_verlasse(css, "\ue003")


def auffrischen(tag, letzter):
    """The pension insurance number cleared by hand, then the certificate
    refreshed from the payroll: insurer and pension insurance number are
    there again."""
    b = tag.b
    leere(b, "input[name=f1298]")
    pruefe(b.wert("input[name=f1298]") == "", f"die Rentenversicherungsnummer ist nicht leer: {b.wert('input[name=f1298]')!r}")
    hinweise = frische_auf(tag, "08.03.2021")
    # February, her certificate month, is her entry month: said when the
    # month is asked and again when the period is set.
    eintritt = [h for h in hinweise if "Eintrittsmonat" in h]
    pruefe(len(eintritt) == 2, f"der Hinweis auf den Eintrittsmonat steht nicht zweimal da: {hinweise}")
    erwartet = {"f1291": "AOK Nordwest", "f1292": "Kopenhagener Straße 1", "f1293": "44269", "f1294": "Dortmund",
                "f1704": "29345672", "f1298": RVNR, "f1295": "08.03.2021", "f1309": letzter, "f1320": letzter}
    werte = {n: b.wert(f"input[name={n}]") for n in erwartet}
    pruefe(werte == erwartet, f"nach dem Auffrischen: {werte}")
    zeile = statuszeile(b)
    pruefe(zeile.startswith("Formular „Entgeltbescheinigung KV bei Krankengeld“ (Schulz, Lena) aufgefrischt"),
           f"Statuszeile nach dem Auffrischen: {zeile!r}")
    tag.bild("aufgefrischt", "input[name=f1298]")


def frische_auf(tag, erster_tag):
    """"zugeordnete Daten auffrischen": its notes confirmed (their texts are
    the answer), the absence dialog of the certificate's own absence taken
    with OK, which it offers."""
    b = tag.b
    b.klicke("nav button[name=menue][value='61019']")
    hinweise = []
    for _ in range(5):
        if not tag.modal():
            break
        if b.skript("return !!document.querySelector('#modal button[name=antwort]')"):
            hinweise.append((b.text("#modal .text") or "").strip())
            b.klicke("#modal button[name=antwort]")
        else:
            pruefe(tag.titel_modal() == "Entgeltbescheinigung", f"unerwarteter Dialog: {tag.titel_modal()}")
            pruefe(b.wert("#modal input[name=f10360]") == erster_tag,
                   f"Auffrischen: erster Tag {b.wert('#modal input[name=f10360]')!r}")
            pruefe(bool(b.wert("#modal input[name=f10612]")), "Auffrischen: der Bescheinigungsmonat ist leer")
            b.klicke("#modal button[name=befehl][value='1']")
    pruefe(not tag.modal(), f"nach dem Auffrischen ist noch ein Dialog offen: {tag.titel_modal()}")
    return hinweise


def falsches_datum(tag):
    """A date that does not exist is marked when the item is left."""
    b = tag.b
    feld = "input[name=f1346]"  # "Beendigung des Beschäftigungsverhältnis am"
    b.tippe_und_verlasse(feld, "31.02.2024")
    pruefe(b.wert(feld) == "31.02.2024", f"das Datum steht nicht mehr im Feld: {b.wert(feld)!r}")
    pruefe(rahmen(b, feld) == "rgb(255, 0, 0)", f"das Feld hat keinen roten Rahmen: {rahmen(b, feld)}")
    zeile = statuszeile(b)
    pruefe(zeile == "„Beendigung des Beschäftigungsverhältnis am (Abschnitt 1.3)“: Das Datum '31.02.2024' ist kein "
           "gültiges Datum!", f"Statuszeile: {zeile!r}")
    tag.bild("falsches-datum", "input[name=f1346]")
    leere(b, feld)
    pruefe(b.wert(feld) == "" and rahmen(b, feld) != "rgb(255, 0, 0)",
           f"geleert: {b.wert(feld)!r}, Rahmen {rahmen(b, feld)}")


def langer_text(tag):
    """10,000 characters pasted into the pension insurance number, which
    holds twelve: the post goes through, the item keeps its twelve and the
    page says what was cut."""
    b = tag.b
    alt = b.stand()
    # Pasted, as a person puts a long text in; then left.
    b.skript("var e=document.querySelector('input[name=f1298]');e.focus();e.value=arguments[0];"
             "e.dispatchEvent(new Event('change'));", RVNR + "x" * (10000 - len(RVNR)))
    b.warte_auf_neue_seite(alt)
    pruefe("Schulz, Lena" in (b.text("#fenstertitel") or ""), "nach dem langen Text fehlt das Formularfenster")
    pruefe(b.wert("input[name=f1298]") == RVNR, f"das Feld hält {len(b.wert('input[name=f1298]') or '')} Zeichen")
    zeile = statuszeile(b)
    pruefe(zeile == "„Rentenversicherungsnummer“: Das Feld nimmt höchstens 12 Zeichen auf; die übrigen 9988 Zeichen "
           "wurden abgeschnitten.", f"Statuszeile: {zeile!r}")
    tag.bild("langer-text", "input[name=f1298]")


def statuszeilen(b):
    """The lines of the status line: those the post's changes said, then its
    command's."""
    return [z.strip() for z in (b.skript("var e=document.querySelector('.statuszeile');return e?e.innerText:'';")
                                or "").split("\n") if z.strip()]


def speichern_mit_schnitt(tag, daten):
    """The pension insurance number typed with more than its field holds and
    "Speichern" clicked at once: the status line names the item and its cut
    beside the save, and the database holds what the item shows. A sender's
    line pasted with an escape and a bell and saved with Ctrl+S loses them,
    and the line says so."""
    b = tag.b
    feld = "input[name=f1298]"
    getippt = RVNR + " geprüft"
    alt, e, _ = b.ziel(feld)
    b.s("POST", f"/element/{e}/value", {"text": "\ue009a\ue000" + getippt})  # typed, not left
    b.klicke("nav button[aria-keyshortcuts]")  # "Speichern"
    tag.hinweise_bestaetigen()
    zeilen = statuszeilen(b)
    # However many characters the field holds: the line says how many, and
    # how many of the typed ones were cut.
    behalten = b.wert(feld)
    pruefe(len(zeilen) == 2 and zeilen[0] == f"„Rentenversicherungsnummer“: Das Feld nimmt höchstens {len(behalten)} "
           f"Zeichen auf; die übrigen {len(getippt) - len(behalten)} Zeichen wurden abgeschnitten."
           and getippt.startswith(behalten) and zeilen[1].endswith("gespeichert."),
           f"Statuszeile nach dem Speichern: {zeilen}")
    wert = gespeicherter_wert(daten, 110121, "Schulz", 1298)
    pruefe(wert == behalten, f"die Datenbank hält {wert!r}, das Feld {behalten!r}")
    tag.bild("gekuerzt-gespeichert", ".statuszeile")
    # Pasted with an escape and a bell into the sender's further line, then
    # Ctrl+S: one post.
    b.klicke("nav button[name=menue][value='61005']")  # page 4
    feld = "input[name=f1429]"  # "Absender: weitere Angabe"
    b.skript("var e=document.querySelector(arguments[0]);e.focus();e.value=arguments[1];", feld,
             "Lohnbüro\u001b Nord\u0007")
    alt = b.stand()
    b.s("POST", f"/element/{b.element(feld)}/value", {"text": "\ue009s\ue000"})
    b.warte_auf_neue_seite(alt)
    tag.hinweise_bestaetigen()
    zeilen = statuszeilen(b)
    pruefe(len(zeilen) == 2 and zeilen[0] == "„Absender: weitere Angabe“: 2 Steuerzeichen wurden entfernt." and
           zeilen[1].endswith("gespeichert."), f"Statuszeile nach Strg+S: {zeilen}")
    pruefe(b.wert(feld) == "Lohnbüro Nord", f"das Feld hält {b.wert(feld)!r}")
    wert = gespeicherter_wert(daten, 110121, "Schulz", 1429)
    pruefe(wert == "Lohnbüro Nord", f"die Datenbank hält {wert!r}")
    tag.bild("ohne-steuerzeichen", ".statuszeile")
    b.klicke("nav button[name=menue][value='61002']")  # page 1


def antworte_monat(tag, monat):
    """The month dialog of providing and cancelling: the month typed, OK."""
    b = tag.b
    pruefe(tag.titel_modal() == "Meldemonat", f"der Monatsdialog fehlt: {tag.titel_modal()}")
    b.tippe_und_verlasse("#modal input[name=f10612]", monat)
    b.klicke("#modal button[name=befehl][value='1']")


def bereitstellen_und_stornieren(tag, daten):
    """Provided from the form window, the file written in the message centre
    that opens, the message cancelled on its submitted page."""
    b = tag.b
    name = "Entgeltbescheinigung KV bei Krankengeld"
    b.klicke("nav button[name=menue][value='61002']")  # page 1
    b.klicke("nav button[name=menue][value='61026']")  # "Bescheinigung erstellen"
    text = b.text("#modal") or ""
    pruefe("Für folgende Formulare werden Meldungen erstellt" in text and "Schulz, Lena" in text,
           f"der Meldedialog nennt keine Meldung: {text[:600]!r}")
    b.klicke("#modal button[name=befehl][value='10207']")  # "Fortsetzen"
    antworte_monat(tag, "04.2021")
    pruefe(not tag.modal(), f"nach dem Bereitstellen ist noch ein Dialog offen: {tag.titel_modal()}")
    zeile = statuszeile(b)
    pruefe(zeile == f"Meldung zu „{name}“ (Schulz, Lena) für 04.2021 bereitgestellt.", f"Statuszeile: {zeile!r}")
    pruefe((b.text("#fenstertitel") or "").startswith("Datenausgabe - ZMV-Meldungen"),
           f"das Meldecenter ist nicht offen: {b.text('#fenstertitel')}")
    pruefe("Schulz, Lena" in (b.text("main") or ""), "die bereitgestellte Meldung fehlt im Meldecenter")
    tag.bild("bereitgestellt")
    # The message centre writes the file: its note names it within the data
    # folder, with what it holds.
    b.klicke("nav button[name=menue][value='57601']")  # "Meldedateien schreiben"
    notiz = (b.text("#modal .text") or "").strip()
    pruefe(notiz == "geschrieben: dfue/EEEL0001 (1 Meldung an AOK Nordwest)", f"nach dem Schreiben: {notiz!r}")
    pruefe(os.path.isfile(os.path.join(daten, "dfue", "EEEL0001")), "dfue/EEEL0001 fehlt")
    # Its OK is the default, drawn so and holding the focus: Enter answers it.
    pruefe(b.skript("var v=document.querySelector('#modal button.vorgabe');"
                    "return v&&v===document.activeElement?v.textContent:null;") == "OK",
           "das OK der Notiz ist nicht der Vorgabeknopf mit dem Fokus")
    b.enter()
    pruefe(not tag.modal(), f"Enter hat die Notiz nicht beantwortet: {tag.titel_modal()}")
    # Cancelled on the page of the submitted messages.
    b.klicke("main button[name=reiter][value='1']")
    datei = b.skript("for (var z of document.querySelectorAll('main button[name=zeile][value^=\"10381:\"]'))"
                     "  if (z.closest('tr').textContent.indexOf('AOK Nordwest') >= 0) return z.value; return null;")
    pruefe(datei, "die geschriebene Datei an die AOK Nordwest fehlt")
    b.klicke(f"main button[name=zeile][value='{datei}']")
    meldung = b.skript("for (var z of document.querySelectorAll('main button[name=zeile][value^=\"10382:\"]'))"
                       "  if (z.closest('tr').textContent.indexOf(arguments[0]) >= 0) return z.value; return null;", name)
    pruefe(meldung, "die Meldung fehlt in der Datei")
    b.klicke(f"main button[name=zeile][value='{meldung}']")
    b.klicke("main button[name=befehl][value='10481']")  # "Stornieren"
    frage = (b.text("#modal .text") or "").strip()
    pruefe(frage == f"Wollen Sie die Meldung „{name}“ zu AN 12 Schulz, Lena wirklich stornieren?",
           f"die Frage nennt nicht Meldung und Arbeitnehmer: {frage!r}")
    tag.bild("storno-frage")
    b.klicke("#modal button[name=antwort][value='6']")  # "Ja"
    antworte_monat(tag, "04.2021")
    # The summary of the cancellation, to read.
    text = b.text("#modal") or ""
    pruefe("Folgende Meldungen wurden storniert" in text and "Schulz, Lena" in text,
           f"die Zusammenfassung nennt die Stornierung nicht: {text[:600]!r}")
    knoepfe = b.skript("return Array.from(document.querySelectorAll('#modal button[name=befehl]'))"
                       ".map(function(k){return k.textContent.trim();});")
    pruefe(knoepfe == ["OK", "Hilfe", "Drucken"], f"die Zusammenfassung bietet nach der Tat eine Wahl: {knoepfe}")
    b.klicke("#modal button[name=befehl][value='10207']")
    pruefe(not tag.modal(), f"nach der Stornierung ist noch ein Dialog offen: {tag.titel_modal()}")
    zeile = statuszeile(b)
    pruefe(zeile == f"Stornierung der Meldung „{name}“ zu AN 12 Schulz, Lena für 04.2021 bereitgestellt.",
           f"Statuszeile: {zeile!r}")
    pruefe(f"Storno - {name}" in (b.text("main") or ""), "die Stornierung fehlt bei den bereitgestellten Meldungen")
    tag.bild("storniert")


def schliesse_alle(tag):
    """Every open window closed, each as a person closes it."""
    for _ in range(5):
        if not tag.b.skript("return !!document.querySelector('button[name=schliessen]')"):
            return
        tag.b.klicke("button[name=schliessen]")
        tag.hinweise_bestaetigen()
    pruefe(False, "die Fenster schließen nicht")


def drucken(tag, daten):
    b = tag.b
    b.klicke("nav button[name=menue][value='61020']")  # "Drucken"
    pruefe(tag.modal(), "der Druckdialog fehlt")
    b.klicke("#modal button[name=befehl][value='1']")  # its OK
    tag.hinweise_bestaetigen()
    pruefe(not tag.modal(), f"nach OK ist noch ein Dialog offen: {tag.titel_modal()}")
    zeile = statuszeile(b)
    treffer = re.fullmatch(r"Gedruckt: Liste (\d{4}) – „Entgeltbescheinigung KV bei Krankengeld“ \(Schulz, Lena\) "
                           r"\(Text und PDF im Listenmanager\)\.", zeile)
    pruefe(treffer, f"Statuszeile nach dem Druck: {zeile!r}")
    # The filed list holds the sender's line as saved, without a control
    # character that would drive a terminal.
    with open(os.path.join(daten, "listen", f"{treffer.group(1)}.txt"), "rb") as f:
        liste = f.read()
    pruefe("Lohnbüro Nord".encode() in liste and not any(c in liste for c in (b"\x1b", b"\x07", b"\x00")),
           f"die Liste hält die Angabe nicht ohne Steuerzeichen: {liste[:300]!r}")
    # The newest print, as text and as PDF.
    link = b.skript("var s=document.querySelector('.ausdrucke .ausdruck');if(!s)return null;"
                    "return [s.textContent].concat([...s.querySelectorAll('a')].map(a => a.href));")
    pruefe(link and "Entgeltbescheinigung KV bei Krankengeld" in link[0] and f"(Liste {treffer.group(1)})" in link[0]
           and link[1].split("?")[0].endswith(f"/liste/{treffer.group(1)}.txt")
           and link[2].split("?")[0].endswith(f"/liste/{treffer.group(1)}.pdf"), f"kein Ausdruck verlinkt: {link}")
    tag.bild("ausdruck-verlinkt")
    # The PDF, asked for as the session's browser (its cookie) asks.
    keks = "; ".join(f"{k['name']}={k['value']}" for k in b.s("GET", "/cookie"))
    with urllib.request.urlopen(urllib.request.Request(link[2], headers={"Cookie": keks}), timeout=60) as antwort:
        pdf = [antwort.status, antwort.headers.get("Content-Type"), antwort.read(5)]
    pruefe(pdf == [200, "application/pdf", b"%PDF-"], f"das PDF des Ausdrucks: {pdf}")
    zurueck = b.s("GET", "/url")
    b.oeffne(link[1])
    text = b.skript("return document.body.innerText;") or ""
    # The print holds what the form holds: whom and what period it is for,
    # each value with its label.
    for teil in ("Entgeltbescheinigung KV bei Krankengeld – Seite 1 – Schulz, Lena – Zeitraum ",
                 "Arbeitsunfähigkeit ab: 08.03.2021", f"Rentenversicherungsnummer: {RVNR}",
                 "Name der Krankenkasse: AOK Nordwest"):
        pruefe(teil in text, f"„{teil}“ fehlt im Ausdruck: {text[:600]!r}")
    pruefe(text.startswith("ZMV Entgeltbescheinigung KV bei Krankengeld"),
           f"der Ausdruck ist nicht der der Bescheinigung: {text[:200]!r}")
    b.oeffne(zurueck)


def bestandsmanager(tag):
    b = tag.b
    schliesse_alle(tag)
    b.klicke("nav button[name=menue][value='61001']")  # "Bestandsmanager"
    pruefe(tag.titel_modal() == "Bestandsmanager Formulare", f"der Bestandsmanager fehlt: {tag.titel_modal()}")
    liste = "#modal #i10217"
    b.klicke(f"{liste} button[name=kopf][value='10217:2']")
    sortierung, text = tag.kopf(liste, 1)
    pruefe(sortierung == "ascending" and "\u25b2" in text, f"nicht nach Name sortiert: {sortierung} {text}")
    auf = [z[1][1] for z in tag.zeilen(liste)]
    pruefe("Schulz, Lena" in auf and auf == sorted(auf), f"aufsteigend: {auf}")
    b.klicke(f"{liste} button[name=kopf][value='10217:2']")
    sortierung, text = tag.kopf(liste, 1)
    pruefe(sortierung == "descending" and "\u25bc" in text, f"nicht absteigend: {sortierung} {text}")
    ab = [z[1][1] for z in tag.zeilen(liste)]
    pruefe(ab == sorted(auf, reverse=True), f"absteigend: {ab}")
    tag.bild("bestandsmanager-nach-name")
    oeffne_aus_bestand(tag, tag.zeile_mit(liste, 1, "Schulz, Lena"), "Schulz, Lena", "geoeffnet")


def oeffne_aus_bestand(tag, zeile, name, bild):
    """The stock manager's row chosen and opened: the employee's window."""
    b = tag.b
    b.klicke(f"#modal button[name=zeile][value='{zeile}']")
    b.klicke("#modal button[name=befehl][value='1']")  # "Öffnen"
    tag.hinweise_bestaetigen()
    pruefe(name in (b.text("#fenstertitel") or ""), f"nicht geöffnet: {b.text('#fenstertitel')}")
    tag.bild(bild)


def filter_auf_an(tag):
    """The stock manager's employee filter on all payroll forms: Anna
    Schmidt's forms only, one of them opened."""
    b = tag.b
    b.klicke("nav button[name=menue][value='61001']")  # "Bestandsmanager"
    tag.waehle("#modal select[name=s10348]", "Alle Lohnformulare")
    jahr = b.skript("var s=document.querySelector('#modal select[name=s10215]');return s.options[s.selectedIndex].text;")
    pruefe(jahr == "2021", f"die Lohnformulare stehen nicht auf dem neuesten Jahr: {jahr}")
    liste = "#modal #i10217"
    alle = [z[1][1] for z in tag.zeilen(liste)]
    pruefe("Schmidt, Anna" in alle and "Schulz, Lena" in alle, f"ohne Filter: {alle}")
    b.klicke("#modal button[name=befehl][value='10021']")  # "Arbeitnehmer wählen"
    pruefe(tag.titel_modal() == "Arbeitnehmer Filter setzen", f"die Arbeitnehmerwahl fehlt: {tag.titel_modal()}")
    b.klicke(f"#modal button[name=zeile][value='{tag.zeile_mit('#modal #i1001', 1, 'Schmidt, Anna')}']")
    b.klicke("#modal button[name=befehl][value='1']")
    pruefe(tag.titel_modal() == "Bestandsmanager Formulare", f"zurück: {tag.titel_modal()}")
    filter_text = (b.text("#modal #i10041") or "").strip()
    pruefe(filter_text == "Filter auf AN: 1 Schmidt, Anna", f"Filter: {filter_text!r}")
    pruefe(b.skript("return document.querySelector('#modal input[name=c10041]').checked") is True, "der Filter ist nicht gesetzt")
    zeilen = tag.zeilen(liste)
    pruefe(zeilen and all(z[1][0] == "1" and z[1][1] == "Schmidt, Anna" for z in zeilen), f"mit Filter: {zeilen}")
    tag.bild("filter-auf-an")
    bescheinigung = [z[0] for z in zeilen if z[1][2] == "Entgeltbescheinigung KV bei Krankengeld"]
    pruefe(len(bescheinigung) == 1, f"ihre Entgeltbescheinigung fehlt: {zeilen}")
    oeffne_aus_bestand(tag, bescheinigung[0], "Schmidt, Anna", "gefiltert-geoeffnet")
    # Her stored certificate shows her insurer and pension insurance number;
    # refreshed, its absence dialog offers OK on the stored absence, and
    # the page comes back with them.
    kasse = {"f1291": "AOK Nordwest", "f1292": "Kopenhagener Straße 1", "f1293": "44269", "f1294": "Dortmund",
             "f1704": "29345672", "f1298": "12150385S010", "f1295": "01.03.2021", "f1309": "26.02.2021"}
    werte = {n: b.wert(f"input[name={n}]") for n in kasse}
    pruefe(werte == kasse, f"ihre gespeicherte Bescheinigung: {werte}")
    frische_auf(tag, "01.03.2021")
    werte = {n: b.wert(f"input[name={n}]") for n in kasse}
    pruefe(werte == kasse, f"ihre aufgefrischte Bescheinigung: {werte}")
    pruefe("Schmidt, Anna - 3.2021" in (b.text("#fenstertitel") or ""), f"Fenstertitel: {b.text('#fenstertitel')}")
    tag.bild("schmidt-aufgefrischt", "input[name=f1298]")
    schliesse_alle(tag)


def kinderkrankengeld(tag):
    """The payroll's link of Elif Öztürk's sick child from 28.01. to
    03.02.2021: the period dialog shows the two months' periods, the clerk
    reads them and takes OK; a certificate per month opens, each window
    naming its own month, and the line names the last one made. The link
    once more is refused, naming both certificates, and leaves the dialog."""
    b = tag.b
    b.klicke("button[name=link][value='2']")
    pruefe(tag.titel_modal() == "Entgeltbescheinigung", f"der Zeitraumdialog fehlt: {tag.titel_modal()}")
    monate = [" ".join((b.text(f"#modal #i{n}") or "").split()) for n in (1004, 1005)]
    pruefe(monate == ["28.01.2021 - 31.01.2021", "01.02.2021 - 03.02.2021"], f"die Zeiträume der Monate: {monate}")
    daten = {n: b.wert(f"#modal input[name=f{n}]") for n in ("10361", "10364", "10621", "10612")}
    pruefe(daten == {"10361": "28.01.2021", "10364": "03.02.2021", "10621": "27.01.2021", "10612": "01.2021"},
           f"die Daten der Fehlzeit: {daten}")
    # The first day follows the last working day, and the given begin and
    # the end are the payroll's: shown read-only. A date typed into the first
    # day, as a clerk tries, does not go in.
    pruefe(nur_gelesen(b, ("10360", "10361", "10364")) == [True, True, True],
           f"erster Tag, Beginn und Ende sind Eingaben: {nur_gelesen(b, ('10360', '10361', '10364'))}")
    erster = b.wert("#modal input[name=f10360]")
    tippe_gesperrt(b, "#modal input[name=f10360]", "29.01.2021")
    pruefe(b.wert("#modal input[name=f10360]") == erster, f"der erste Tag nahm {b.wert('#modal input[name=f10360]')!r}")
    tag.bild("kinderkrank-zeitraeume", "#modal input[name=f10360]")
    b.klicke("#modal button[name=befehl][value='1']")
    tag.hinweise_bestaetigen()
    pruefe(not tag.modal(), f"nach OK ist noch ein Dialog offen: {tag.titel_modal()}")
    fenster = [t for t in b.skript("return Array.from(document.querySelectorAll('.fensterliste button[name=fenster]'))"
                                   ".map(function(e){return e.textContent;});") if "Öztürk, Elif" in t]
    pruefe(len(fenster) == 2 and "Öztürk, Elif - 1.2021 [ID:120221]" in fenster[0]
           and "Öztürk, Elif - 2.2021 [ID:120221]" in fenster[1], f"die Bescheinigungen der Monate: {fenster}")
    zeile = statuszeile(b)
    pruefe(zeile == "Formular „Entgeltbescheinigung KV bei Kinderpflege-Krankengeld“ (Öztürk, Elif) angelegt.",
           f"Statuszeile nach der Verknüpfung: {zeile!r}")
    # The active window, the second month's, holds its part of the absence.
    teil = [b.wert(f"input[name={n}]") for n in ("f1384", "f1385")]
    pruefe(teil == ["01.02.2021", "03.02.2021"], f"der zweite Monat ist freigestellt: {teil}")
    tag.bild("kinderkrank-zweiter-monat")
    schliesse_alle(tag)
    # The same link once more, as a clerk who forgot: OK is refused with the
    # certificates that exist, and the refusal leaves the period dialog;
    # nothing opens.
    b.klicke("button[name=link][value='2']")
    pruefe(tag.titel_modal() == "Entgeltbescheinigung", f"der Zeitraumdialog fehlt: {tag.titel_modal()}")
    b.klicke("#modal button[name=befehl][value='1']")
    name = "„Entgeltbescheinigung KV bei Kinderpflege-Krankengeld“"
    absage = " ".join((b.text("#modal .text") or "").split())
    pruefe(absage == "Eine Entgeltbescheinigung mit diesem Beginndatum wurde für diesen Arbeitnehmer bereits angelegt. "
           f"Vorhanden: {name} vom 28.01.2021 bis 31.01.2021; {name} vom 01.02.2021 bis 03.02.2021",
           f"die Ablehnung: {absage!r}")
    tag.bild("kinderkrank-abgelehnt")
    tag.hinweise_bestaetigen()
    pruefe(not tag.modal(), f"nach der Ablehnung ist noch ein Dialog offen: {tag.titel_modal()}")
    offen = b.skript("return document.querySelectorAll('.fensterliste button[name=fenster]').length;")
    pruefe(offen == 0, f"nach der Ablehnung ist ein Fenster offen: {offen}")


def nur_gelesen(b, items):
    """Whether each date item of the dialog is read-only (disabled)."""
    return b.skript("return arguments[0].map(function(n){var e=document.querySelector('#modal input[name=f'+n+']');"
                    "return e?e.disabled:null;});", list(items))


def tippe_gesperrt(b, css, text):
    """Types into an item as a person does; a read-only one takes nothing
    (the browser refuses the keys, and no page comes)."""
    try:
        b.s("POST", f"/element/{b.element(css)}/value", {"text": text})
    except RuntimeError:
        pass


def abgelehnter_zeitraum(tag):
    """A new sick child's certificate, given Anna Schmidt and an absence
    typed in its period dialog from 20.12.2020 to 10.01.2021: the note says
    that it spans two months, and the form stays as it was, without
    employee and month, and no line says it was assigned."""
    b = tag.b
    b.klicke("nav button[name=menue][value='61000']")  # "Neu"
    tag.waehle("#modal select[name=s10215]", "2021")
    tag.waehle("#modal select[name=s10348]", "EEL")
    zeile = tag.zeile_mit("#modal #i10217", 0, "Entgeltbescheinigung KV bei Kinderpflege-Krankengeld")
    b.klicke(f"#modal button[name=zeile][value='{zeile}']")
    b.klicke("#modal button[name=befehl][value='1']")
    tag.hinweise_bestaetigen()
    titel = b.text("#fenstertitel") or ""
    pruefe("[ID:120221]" in titel, f"die neue Bescheinigung ist nicht offen: {titel}")
    b.klicke("nav button[name=menue][value='61018']")  # "Arbeitnehmer/Periodenzuordnung"
    b.klicke(f"#modal button[name=zeile][value='{tag.zeile_mit('#modal #i1001', 1, 'Schmidt, Anna')}']")
    b.klicke("#modal button[name=befehl][value='1']")
    pruefe(tag.titel_modal() == "Entgeltbescheinigung", f"der Zeitraumdialog fehlt: {tag.titel_modal()}")
    pruefe(nur_gelesen(b, ("10360", "10361", "10364", "10621", "10362", "10365")) ==
           [True, True, True, False, False, False], "die Eingaben des Zeitraumdialogs: "
           f"{nur_gelesen(b, ('10360', '10361', '10364', '10621', '10362', '10365'))}")
    for n, datum in (("10621", "19.12.2020"), ("10362", "20.12.2020"), ("10365", "10.01.2021")):
        b.tippe_und_verlasse(f"#modal input[name=f{n}]", datum)
        tag.hinweise_bestaetigen()
    tag.bild("kinderkrank-zwei-monate-getippt", "#modal input[name=f10365]")
    b.klicke("#modal button[name=befehl][value='1']")
    hinweis = " ".join((b.text("#modal .text") or "").split())
    pruefe(hinweis == "Der Fehlzeitzeitraum betrifft zwei Monate. Bitte legen Sie die Fehlzeit unter Personal | "
           "Fehlz. an oder grenzen Sie die Bescheinigung auf einen Monat ein.", f"der Hinweis: {hinweis!r}")
    tag.bild("kinderkrank-zeitraum-abgelehnt")
    tag.hinweise_bestaetigen()
    pruefe(not tag.modal(), f"nach dem Hinweis ist noch ein Dialog offen: {tag.titel_modal()}")
    pruefe((b.text("#fenstertitel") or "") == titel, f"das Formular wurde zugeordnet: {b.text('#fenstertitel')}")
    zeile = statuszeile(b)
    pruefe("zugeordnet" not in zeile, f"Statuszeile nach der Ablehnung: {zeile!r}")
    tag.bild("kinderkrank-unveraendert")
    schliesse_alle(tag)


def gespeicherter_wert(daten, formular, name, item):
    """The value of an item of a stored form in the client database, as the
    form stores it (None when it holds none)."""
    with sqlite3.connect(f"file:{os.path.join(daten, 'm1001.db')}?mode=ro", uri=True, timeout=10) as db:
        db.text_factory = bytes  # the texts are Windows-1252
        zeile = db.execute("SELECT p.text FROM zmv_formular z JOIN notiz_param p ON p.notiz = z.notiz "
                           "WHERE z.arbeitnehmer_id = ? AND CAST(z.name AS BLOB) = ? AND p.nr = ?",
                           (formular, name.encode("cp1252"), item)).fetchone()
    if zeile is None:
        return None
    return zeile[0].decode("cp1252") if isinstance(zeile[0], bytes) else zeile[0]


def eu_tabellenzeile(tag, daten):
    """A DSEU for Sophie Keller: made, refreshed, one cell of its working
    times' table typed, saved, found stored and shown again."""
    b = tag.b
    b.klicke("nav button[name=menue][value='61000']")  # "Neu"
    tag.waehle("#modal select[name=s10215]", "2021")
    tag.waehle("#modal select[name=s10348]", "BEA (")
    b.klicke(f"#modal button[name=zeile][value='{tag.zeile_mit('#modal #i10217', 0, 'Arbeitsbescheinigung (DSEU)')}']")
    b.klicke("#modal button[name=befehl][value='1']")
    tag.hinweise_bestaetigen()
    pruefe("[ID:222221]" in (b.text("#fenstertitel") or ""), f"die DSEU ist nicht offen: {b.text('#fenstertitel')}")
    b.klicke("nav button[name=menue][value='61018']")  # "Arbeitnehmer/Periodenzuordnung"
    b.klicke(f"#modal button[name=zeile][value='{tag.zeile_mit('#modal #i1001', 1, 'Keller, Sophie')}']")
    b.klicke("#modal button[name=befehl][value='1']")
    tag.hinweise_bestaetigen()
    b.klicke("nav button[name=menue][value='61019']")  # refreshed from the payroll, its period confirmed
    for _ in range(3):
        if not tag.modal():
            break
        b.klicke("#modal button[name=befehl][value='1']")
    pruefe(not tag.modal(), f"nach dem Auffrischen ist noch ein Dialog offen: {tag.titel_modal()}")
    b.klicke("nav button[name=menue][value='61005']")  # page 4: working times
    tabelle = "main #i9901"
    pruefe(b.skript("return document.querySelectorAll(arguments[0]+' thead th').length;", tabelle) == 5,
           "die Tabelle der Arbeitszeiten hat nicht ihre fünf Spalten")
    erste = b.skript("return Array.from(document.querySelector(arguments[0]+' tbody tr').cells)"
                     ".map(function(c){var e=c.querySelector('input');return e?[e.name,e.value,e.disabled]:null;});",
                     tabelle)
    pruefe(erste and erste[0] == ["f6300", "38,50", True], f"die erste Zeile fehlt: {erste}")
    # The row's average working days a week, typed and left.
    feld = "input[name=f6304]"
    pruefe(erste[4] == ["f6304", "", False], f"die Arbeitstage der ersten Zeile sind nicht offen: {erste}")
    b.tippe_und_verlasse(f"{tabelle} {feld}", "4,50")
    pruefe(b.wert(feld) == "4,50", f"der Wert steht nicht in der Zeile: {b.wert(feld)!r}")
    tag.bild("dseu-tabellenzeile")
    # Saved with Ctrl+S, as a person saves.
    alt = b.stand()
    b.s("POST", f"/element/{b.element(feld)}/value", {"text": "\ue009s\ue000"})
    b.warte_auf_neue_seite(alt)
    tag.hinweise_bestaetigen()
    wert = gespeicherter_wert(daten, 222221, "Keller", 6304)
    pruefe(wert == "4,50", f"die Datenbank hält {wert!r}")
    # Opened again from the stock manager: the row shows the stored value.
    b.klicke("button[name=schliessen]")
    tag.hinweise_bestaetigen()
    b.klicke("nav button[name=menue][value='61001']")  # "Bestandsmanager"
    b.klicke(f"#modal button[name=zeile][value='{tag.zeile_mit('#modal #i10217', 1, 'Keller, Sophie')}']")
    b.klicke("#modal button[name=befehl][value='1']")  # "Öffnen"
    tag.hinweise_bestaetigen()
    b.klicke("nav button[name=menue][value='61005']")
    pruefe(b.wert(feld) == "4,50", f"wieder geöffnet: {b.wert(feld)!r}")
    tag.bild("dseu-wieder-geoeffnet")


def beenden_ohne_speichern(tag, daten):
    """A value typed into the open certificate, then "Beenden": the question
    names the window with unsaved changes, "Nein" discards them, and the
    browser shows the closing page; the database keeps the stored value."""
    b = tag.b
    feld = "input[name=f6304]"
    b.tippe_und_verlasse(f"main #i9901 {feld}", "3,00")
    b.klicke("header button[name=beenden]")
    frage = b.text("#modal .text") or ""
    pruefe("hat Änderungen, die noch nicht gespeichert sind" in frage and "Keller" in frage,
           f"die Frage beim Beenden: {frage!r}")
    tag.bild("beenden-frage")
    b.s("POST", f"/element/{b.element('#modal button[name=antwort][value=' + chr(39) + '7' + chr(39) + ']')}/click",
        {})
    ende = time.monotonic() + 60
    while "Die Arbeit mit dem Modul ist beendet." not in (b.skript("return document.body.innerText") or ""):
        pruefe(time.monotonic() < ende, "die Schlussseite kommt nicht")
        time.sleep(0.05)
    tag.bild("beendet")
    wert = gespeicherter_wert(daten, 222221, "Keller", 6304)
    pruefe(wert == "4,50", f"nach „Nein“ hält die Datenbank {wert!r}")


def main():
    with sitzung("zmv-arbeitstag-") as (browser, host, tmp, bilder):
        tag = Tag(browser, bilder)
        tag.bild("hauptfenster")
        neues_formular(tag)
        letzter = arbeitnehmer_und_fehlzeit(tag)
        auffrischen(tag, letzter)
        falsches_datum(tag)
        langer_text(tag)
        speichern_mit_schnitt(tag, os.path.join(tmp, "data"))
        drucken(tag, os.path.join(tmp, "data"))
        bereitstellen_und_stornieren(tag, os.path.join(tmp, "data"))
        bestandsmanager(tag)
        schliesse_alle(tag)
        filter_auf_an(tag)
        kinderkrankengeld(tag)
        abgelehnter_zeitraum(tag)
        eu_tabellenzeile(tag, os.path.join(tmp, "data"))
        beenden_ohne_speichern(tag, os.path.join(tmp, "data"))
        pruefe(host.warte() == 0, "der Host endet nicht mit 0")
    print("Browser: der Arbeitstag ist bestanden")


if __name__ == "__main__":
    main()
