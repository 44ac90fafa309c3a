// The further data blocks of a certificate: release for a sick child
// (DBFR), maternity benefit (DBMU), benefits for participation (DBLT),
// transfer short-time allowance (DBTK), the request for prior incapacities
// (DBVO), the contact person (DBAP), file references (DBID), the working-
// time and prior-illness blocks without catalogue fields (DBZE, DBAV), and
// the blocks whose only derived field is their identifier.
#include <algorithm>
#include <initializer_list>

#include "bbase/zmvfunc.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

namespace {

// These semicolon-separated lists go as the last argument to Angekreuzt and Eintrag, together with
// the item number and the field being filled. A list is not tied to one block: FillDBZE also reads
// with kDBFR, and FillDBAV with kDBVO, so a change here reaches those blocks too.
constexpr char kDBFR[] = "EntgKVKindPfleg;EntgUVKindPflegVerletztGeld";
constexpr char kDBMU[] = "EntgeltMuttgeld";
constexpr char kDBLT[] = "EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA";
// The first two entries of kDBLT; FillDBLT uses this shorter list for field 6710 from version 900
// on.
constexpr char kDBLTReha[] = "EntgRVmedReha;EntgRVzurTeil";
constexpr char kDBVO[] = "AnfordVorerkrank";
constexpr char kDBTKVor901[] =
    "EntgeltMuttgeld;EntgKVGeld;EntgKVKindPfleg;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgUVKindPflegVerletztGeld";
// The list before 901 plus the two EntgRV entries; FillDBTK picks one of the two by m_nEELVersion.
constexpr char kDBTKAb901[] =
    "EntgeltMuttgeld;EntgKVGeld;EntgKVKindPfleg;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgUVKindPflegVerletztGeld;"
    "EntgRVmedReha;EntgRVzurTeil";
constexpr char kDBAP[] =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgKVKindPfleg;EntgUVKindPflegVerletztGeld;EntgeltMuttgeld;"
    "EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA;AnfordVorerkrank;AnfordEndeEntgeltersatzleistung";

// A number of days as typed: without thousands dots and without decimals.
PtString GanzeZahl(PtString sText) {
  // Works in place on the by-value copy, so the caller's text stays as it was. Decimals are cut,
  // not rounded: "1.234,9" becomes "1234". An empty text stays empty.
  EntgeltFormular::FormatiereString(sText);
  return sText;
}

// A form item and the value to store when it is ticked. The order within a list matters: in
// FillDBMU the first ticked entry wins, in FillDBLT the last.
struct KreuzWeitere {
  unsigned nItem;
  const char* sWert;
};

}  // namespace

// Called for one field at a time and dispatches on its id. Without the block's objects or an
// employee number it returns -1 and leaves the field alone; an id not listed here also stays
// unchanged but returns 0.
int EntgeltFormular::FillDBFR(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 2820:
      pFeld->Set("DBFR");
      break;
    case 2825:
      pFeld->Set(Angekreuzt(1503, pFeld, kDBFR) ? "J" : "N");
      break;
    case 2832:
      pFeld->Set(Angekreuzt(1643, pFeld, kDBFR) ? "J" : "N");
      break;
    case 3090:
      // Item 1514 decides first: unticked gives "0" whatever the other three say. If it is ticked
      // but none of 1400 to 1402 is, no Set runs and the field keeps its earlier value.
      if (!Angekreuzt(1514, pFeld, kDBFR))
        pFeld->Set("0");
      else if (Angekreuzt(1400, pFeld, kDBFR))
        pFeld->Set("1");
      else if (Angekreuzt(1401, pFeld, kDBFR))
        pFeld->Set("2");
      else if (Angekreuzt(1402, pFeld, kDBFR))
        pFeld->Set("3");
      break;
    case 4000:
      // Without the tick on 1515 the number in 1403 is not read and the field keeps what it had.
      if (Angekreuzt(1515, pFeld, kDBFR)) pFeld->Set(GanzeZahl(Eintrag(1403, pFeld, kDBFR)));
      break;
    case 2821: {
      // Counts filled items from 1384 upwards and stops at the first empty one, so a gap hides
      // what follows: 1384 and 1385 filled, 1386 empty, 1387 filled gives 2.
      int nAnzahl = 0;
      while (nAnzahl < 20 && !Eintrag(1384 + static_cast<unsigned>(nAnzahl), pFeld, kDBFR).IsEmpty()) ++nAnzahl;
      pFeld->Set(PtString(nAnzahl));
      break;
    }
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBMU(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  // Stores the code of the first ticked item in list order, or "00" if none is ticked. The return
  // leaves just the lambda, so the switch goes on to its break.
  auto ersterCode = [&](std::initializer_list<KreuzWeitere> kreuze) {
    for (const KreuzWeitere& k : kreuze) {
      if (Angekreuzt(k.nItem, pFeld, kDBMU)) {
        pFeld->Set(k.sWert);
        return;
      }
    }
    pFeld->Set("00");
  };
  switch (pFeld->m_nFeldId) {
    case 4150:
      pFeld->Set("DBMU");
      break;
    case 4210:
      // List order, not item order, settles double ticks: 1184 and 1189 together give "01". The
      // result matters beyond this block: HasDatenBaustein sets field 1800 to "J" when this one is
      // not "00", and SonderPruefungen compares it with "00" as well.
      ersterCode({{1189, "01"}, {1190, "02"}, {1186, "03"}, {1187, "04"}, {1184, "05"}, {1185, "06"}});
      break;
    case 4220:
      // The tick on 1197 takes precedence over a date typed in 1199, which is then not read.
      if (Angekreuzt(1197, pFeld, kDBMU)) {
        pFeld->Set("99999999");
      } else {
        PtString sBis = Eintrag(1199, pFeld, kDBMU);
        // The result of the check is not used here; the text is converted either way. "05.03.2024"
        // becomes "20240305", an empty text "00000000", and a text without dots passes unchanged.
        PruefeDatumsEintrag(1199, sBis, pFeld);
        pFeld->Set(StrDateToStrDateFormat(sBis));
      }
      break;
    case 4225:
      // Below version 900 the field is not touched. From 900 on the zeros are set first and
      // replaced just when 1199 is filled and passes the date check, unlike 4220, which converts
      // without regard to the result.
      if (m_nEELVersion >= 900) {
        PtString sBis = Eintrag(1199, pFeld, kDBMU);
        pFeld->Set("00000000");
        if (!sBis.IsEmpty() && PruefeDatumsEintrag(1199, sBis, pFeld)) pFeld->Set(StrDateToStrDateFormat(sBis));
      }
      break;
    case 4240:
      // Two separate ifs: with both boxes ticked "2" overwrites "1", with neither the field keeps
      // its value.
      if (Angekreuzt(1200, pFeld, kDBMU)) pFeld->Set("1");
      if (Angekreuzt(1201, pFeld, kDBMU)) pFeld->Set("2");
      break;
    case 4250:
      ersterCode({{1602, "01"}, {1603, "02"}, {1604, "03"}, {1605, "04"}, {1606, "99"}});
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBLT(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  // Each ticked box stores its value in turn: the last one counts.
  auto kreuze = [&](const char* sStart, const char* sTypen, std::initializer_list<KreuzWeitere> liste) {
    // The start value is set before the boxes are read, so a second filling without ticks does not
    // keep an old answer. With 1806 and 1807 both ticked, field 6530 ends as "N".
    pFeld->Set(sStart);
    for (const KreuzWeitere& k : liste)
      if (Angekreuzt(k.nItem, pFeld, sTypen)) pFeld->Set(k.sWert);
  };
  // The form asks these questions for every certificate of the block, but
  // the record of some reasons has no such field: it stays in its initial
  // state there (the accident insurance's section 8 asks none of them).
  const int nSchluessel = GetMeldeSchluessel();
  // Has to run after kreuze, because it clears the answer just stored; called before it, a tick
  // would put the value back.
  auto ohneFeld = [&](std::initializer_list<int> schluessel) {
    for (int s : schluessel)
      if (s == nSchluessel) pFeld->Set("");
  };
  switch (pFeld->m_nFeldId) {
    case 6480:
      pFeld->Set("DBLT");
      break;
    case 6530:
      kreuze("", kDBLT, {{1806, "J"}, {1807, "N"}});
      ohneFeld({12, 22, 31});
      break;
    case 6630:
      kreuze("0", kDBLT, {{1817, "1"}, {1818, "2"}, {1819, "3"}, {1820, "4"}});
      break;
    case 6700:
      kreuze("", kDBLT, {{1827, "J"}, {1828, "N"}});
      ohneFeld({22, 31});
      break;
    case 6710:
      // From version 900 on the question is read with the shorter list, before that with the list
      // of the whole block.
      kreuze("", m_nEELVersion >= 900 ? kDBLTReha : kDBLT, {{1829, "J"}, {1830, "N"}});
      break;
    case 6720: {
      kreuze("", kDBLT, {{1831, "J"}, {1832, "N"}});
      // For these two reasons the field gets a single blank, not the empty text that ohneFeld
      // would store.
      if (nSchluessel == 22 || nSchluessel == 31) pFeld->Set(" ");
      break;
    }
    case 6730:
      kreuze("", kDBLT, {{1833, "W"}, {1834, "O"}});
      ohneFeld({22});
      break;
    case 6740:
      kreuze("", kDBLT, {{1835, "J"}, {1836, "N"}, {1837, "U"}});
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBTK(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  const char* sTypen = m_nEELVersion >= 901 ? kDBTKAb901 : kDBTKVor901;
  // Stores the amount as typed, with "0" for an empty entry. Separators are not handled here: for
  // a field of type eTypBetrag, FormatValues later turns "1.234,5" into 123450 cents.
  auto betrag = [&](unsigned nItem) {
    PtString sText = Eintrag(nItem, pFeld, sTypen);
    pFeld->Set(sText.IsEmpty() ? PtString("0") : sText);
  };
  switch (pFeld->m_nFeldId) {
    case 6870: pFeld->Set("DBTK"); break;
    case 6880: betrag(1664); break;
    case 6890: betrag(1665); break;
    case 6900: betrag(1666); break;
    default: break;
  }
  return 0;
}

int EntgeltFormular::FillDBVO(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 11000:
      pFeld->Set("DBVO");
      break;
    case 11001:
      // Emptied first, so that no tick gives an empty value and not an old one. With both boxes
      // ticked "2" wins; FillDBAV reads the same two items but lets 1501 win and stores "0" for
      // none.
      pFeld->Set(PtString());
      if (Angekreuzt(1501, pFeld, kDBVO)) pFeld->Set("1");
      if (Angekreuzt(1502, pFeld, kDBVO)) pFeld->Set("2");
      break;
    case 11003: {
      // The begin items of the prior incapacities stand every second item
      // from 8400 on; the first empty one ends the list.
      int nAnzahl = 0;
      while (nAnzahl < 97 && !Eintrag(8400 + 2 * static_cast<unsigned>(nAnzahl), pFeld, kDBVO).IsEmpty()) ++nAnzahl;
      // With 8400 and 8402 filled and 8404 empty this is 2. The limit of 97 is tested before the
      // read, so the last item looked at is 8592.
      pFeld->Set(PtString(nAnzahl));
      break;
    }
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBAP(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 8900:
      pFeld->Set("DBAP");
      break;
    case 8905: {
      // The salutation is compared as exact text; an empty or different entry leaves the field
      // empty.
      const PtString sAnrede = Eintrag(8010, pFeld, kDBAP);
      if (sAnrede == "Herr")
        pFeld->Set("M");
      else if (sAnrede == "Frau")
        pFeld->Set("W");
      else if (sAnrede == "Sonstiges")
        pFeld->Set("S");
      else
        pFeld->Set(PtString());
      break;
    }
    default:
      // Unlike the other blocks here, this one empties its remaining fields. A value put into one
      // of them before this call is lost, so it has to be set afterwards.
      pFeld->Set(PtString());
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBID(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  const unsigned long nAN = ANNummer();
  if (nAN == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 8980:
      pFeld->Set("DBID");
      break;
    case 8985:
      pFeld->Set(PtString());
      break;
    case 8990:
      // Client key and employee number joined by a hyphen: key 12 and number 345 give "12-345".
      pFeld->Set(PtString(MandantKey()) + "-" + PtString(nAN));
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBZE(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  // The items read for a field are marked with it in the form window; a
  // second filling adds none twice.
  auto merke = [pFeld](std::initializer_list<int> items) {
    for (int n : items) {
      // A reference to the field's own list, so the push_back reaches the field itself.
      auto& v = pFeld->m_vWeitereFormFelder;
      if (std::find(v.begin(), v.end(), n) == v.end()) v.push_back(n);
    }
  };
  switch (pFeld->m_nFeldId) {
    case 2580:
      pFeld->Set("DBZE");
      break;
    case 2590:
      // All three items are marked, although the chain below stops reading at the first ticked
      // one.
      merke({1361, 1363, 1364});
      if (Angekreuzt(1361, pFeld, kDBFR))
        pFeld->Set("1");
      else if (Angekreuzt(1363, pFeld, kDBFR))
        pFeld->Set("2");
      else if (Angekreuzt(1364, pFeld, kDBFR))
        pFeld->Set("3");
      break;
    case 2600: {
      // Tests the boxes in the same order as field 2590, so code and number belong together: "1"
      // takes item 1358, "2" item 1360, "3" the fixed 30. With no box ticked the field is set to
      // empty, whereas 2590 keeps its value.
      PtString sText;
      if (Angekreuzt(1361, pFeld, kDBFR)) {
        sText = Eintrag(1358, pFeld, kDBFR);
        merke({1358});
      } else if (Angekreuzt(1363, pFeld, kDBFR)) {
        sText = Eintrag(1360, pFeld, kDBFR);
        merke({1360});
      } else if (Angekreuzt(1364, pFeld, kDBFR)) {
        sText = "30";
      }
      pFeld->Set(GanzeZahl(sText));
      break;
    }
    case 2700:
      merke({1372, 1373, 1374, 1002});
      if (Angekreuzt(1372, pFeld, kDBFR))
        pFeld->Set("1");
      else if (Angekreuzt(1373, pFeld, kDBFR))
        pFeld->Set("2");
      else if (Angekreuzt(1374, pFeld, kDBFR))
        pFeld->Set("3");
      else if (Angekreuzt(1002, pFeld, kDBFR))
        pFeld->Set("4");
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBAV(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 6930:
      pFeld->Set("DBAV");
      break;
    case 6940:
      // "0" stands when neither box is ticked; the else makes 1501 win over 1502.
      pFeld->Set("0");
      if (Angekreuzt(1501, pFeld, kDBVO))
        pFeld->Set("1");
      else if (Angekreuzt(1502, pFeld, kDBVO))
        pFeld->Set("2");
      break;
    default:
      break;
  }
  return 0;
}

// --- Blocks whose only derived field is their identifier ----------------------------

int EntgeltFormular::FillKennung(DUEVSatz* pFeld, int nFeldId, const char* sKennung) {
  // The checks come before the id comparison, so -1 is returned for any field of the block if they
  // fail. A field with another id returns 0 unchanged.
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  if (pFeld->m_nFeldId == nFeldId) pFeld->Set(sKennung);
  return 0;
}

// The identifier alone does not settle whether this block is present: SonderPruefungen can
// overrule it in HasDatenBaustein.
int EntgeltFormular::FillDBZA(DUEVSatz* pFeld) { return FillKennung(pFeld, 2460, "DBZA"); }
int EntgeltFormular::FillDBAW(DUEVSatz* pFeld) { return FillKennung(pFeld, 2721, "DBAW"); }
int EntgeltFormular::FillDBFZ(DUEVSatz* pFeld) { return FillKennung(pFeld, 2720, "DBFZ"); }
int EntgeltFormular::FillDBUN(DUEVSatz* pFeld) { return FillKennung(pFeld, 4010, "DBUN"); }
int EntgeltFormular::FillDBBE(DUEVSatz* pFeld) { return FillKennung(pFeld, 6960, "DBBE"); }
int EntgeltFormular::FillDBSF(DUEVSatz* pFeld) { return FillKennung(pFeld, 6760, "DBSF"); }
int EntgeltFormular::FillDBEE_EEL(DUEVSatz* pFeld) { return FillKennung(pFeld, 9000, "DBEE"); }
