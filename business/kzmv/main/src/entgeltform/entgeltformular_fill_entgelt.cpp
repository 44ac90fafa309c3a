// The pay blocks of a certificate: the general details DBAL and the pay
// DBAE. Most of their fields take a form item as it stands; the fields here
// are derived from check boxes and date items of the form. The child-care
// certificates keep the same answers under other items.
#include "bbase/zmvfunc.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "vakit/strmfmt.h"

namespace {

// Every form type of the pay blocks, and the two child-care ones.
constexpr char kDBAL[] =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA;EntgKVKindPfleg;"
    "EntgUVKindPflegVerletztGeld";
constexpr char kDBAE[] =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA;EntgeltMuttgeld;"
    "EntgKVKindPfleg;EntgUVKindPflegVerletztGeld";
// The short-time allowance boxes are not read for the transition allowance
// of the accident insurance.
constexpr char kKUG[] =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgBA;EntgKVKindPfleg;"
    "EntgUVKindPflegVerletztGeld";
constexpr char kKUGTransfer[] =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgBA;EntgKVKindPfleg";
// Pay until: the child-care certificates have no such item.
constexpr char kEntgeltBis[] =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA;EntgeltMuttgeld";

// The items of one answer on the forms of the certificate.
struct Eintraege {
  unsigned nWeiter;        // pay continued
  unsigned nOhneEnde;      // pay continued without end
  unsigned nBis;           // pay continued until
  unsigned nGrund[6];      // reason of the end of employment "01" to "06" (0: none)
  unsigned nKug;           // short-time allowance, code 1
  unsigned nSaison;        // code 2
  unsigned nKnappschaft;   // shift in a miners' enterprise
  unsigned nArt[3];        // kind of pay "1" to "3"
};

constexpr Eintraege kEntgelt = {1501, 1327, 1329, {1337, 1338, 1339, 1333, 1334, 1335}, 1318, 1653, 1709,
                                {1712, 1354, 1713}};
constexpr Eintraege kKinderpflege = {1503, 1505, 1506, {1508, 1509, 1510, 1511, 0, 0}, 1641, 1642, 1712,
                                     {1715, 1318, 1716}};

const Eintraege& EintraegeFuer(DatUebTyp::eFORMULARE eTyp) {
  return eTyp == DatUebTyp::EntgKVKindPfleg || eTyp == DatUebTyp::EntgUVKindPflegVerletztGeld ? kKinderpflege
                                                                                               : kEntgelt;
}

}  // namespace

int EntgeltFormular::FillDBAL(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  const Eintraege& e = EintraegeFuer(m_eFormularTyp);
  const bool bAb900 = m_nEELVersion >= 900;
  switch (pFeld->m_nFeldId) {
    case 2040:
      pFeld->Set("DBAL");
      break;
    case 2061:
      if (Angekreuzt(1000, pFeld, kDBAL))
        pFeld->Set("J");
      else if (Angekreuzt(1001, pFeld, kDBAL))
        pFeld->Set("N");
      break;
    case 2071:
      if (bAb900) {
        PtString sBis = Eintrag(1320, pFeld, kDBAL);
        pFeld->Set(sBis.IsEmpty() ? PtString("00000000") : sBis);
      }
      break;
    case 2090:
      if (!bAb900) {
        if (!Angekreuzt(e.nWeiter, pFeld, kDBAL)) {
          pFeld->Set("00000000");
        } else if (Angekreuzt(e.nOhneEnde, pFeld, kDBAL)) {
          pFeld->Set("99999999");
        } else {
          PtString sBis = Eintrag(e.nBis, pFeld, kDBAL);
          PruefeDatumsEintrag(e.nBis, sBis, pFeld);
          pFeld->Set(StrDateToStrDateFormat(sBis));
        }
      }
      break;
    case 2120: {
      static const char* const kCodes[] = {"01", "02", "03", "04", "05", "06"};
      pFeld->Set("00");
      for (int i = 0; i < 6; ++i) {
        if (e.nGrund[i] != 0 && Angekreuzt(e.nGrund[i], pFeld, kDBAL)) {
          pFeld->Set(kCodes[i]);
          break;
        }
      }
      break;
    }
    case 2150:
      pFeld->Set("0");
      if (Angekreuzt(e.nKug, pFeld, kKUG))
        pFeld->Set("1");
      else if (Angekreuzt(e.nSaison, pFeld, kKUG))
        pFeld->Set("2");
      else if (Angekreuzt(1661, pFeld, kKUGTransfer))
        pFeld->Set("3");
      break;
    case 2210:
      pFeld->Set("0");
      if (Angekreuzt(e.nKnappschaft, pFeld, kDBAL)) pFeld->Set("2");
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDBAE(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  const Eintraege& e = EintraegeFuer(m_eFormularTyp);
  switch (pFeld->m_nFeldId) {
    case 2220:
      pFeld->Set("DBAE");
      break;
    case 2255: {
      if (m_nEELVersion < 900) break;
      const double dBrutto = ZMVFunc::ConvertStringToDouble(Eintrag(1330, pFeld, kEntgeltBis));
      const PtString sBis = Eintrag(1329, pFeld, kEntgeltBis);
      PtDate bis = PtDate::Null();
      const bool bDatum = ConvertStringToDate(sBis, bis, '.') && bis.IsDate();
      // Pay during the benefit without an end date is written as
      // "99999999"; a filled item that is no date is reported, not taken
      // for a missing end.
      if (!PruefeDatumsEintrag(1329, sBis, pFeld))
        pFeld->Set(sBis);
      else if (!bDatum && dBrutto > 0)
        pFeld->Set("99999999");
      else
        pFeld->Set(sBis);
      break;
    }
    case 2310:
      for (int i = 0; i < 3; ++i) {
        static const char* const kArten[] = {"1", "2", "3"};
        if (Angekreuzt(e.nArt[i], pFeld, kDBAE)) pFeld->Set(kArten[i]);
      }
      break;
    default:
      break;
  }
  return 0;
}
