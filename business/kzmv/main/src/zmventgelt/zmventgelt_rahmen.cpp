// Frame records of the transmission file: header VOSZ, communication record
// DSKO and trailer NCSZ, from the file order and its first message order.
#include "objdb/ptdate.h"
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

using namespace zmvsatz;

namespace {

PtDateTime ErsterTermin(TAuftrag* pAuftrag) {
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pAuftrag->GetTermine(termin, von, bis);
  return termin;
}

struct Kopf {
  PtString sAbsender;   // orderer: the sending office's company number
  PtString sEmpfaenger; // order name: the receiving office's company number
};

Kopf LiesKopf(TAuftrag* pDatei) {
  PtDateTime datum = PtDateTime::Null();
  Kopf k;
  pDatei->GetAuftrag(datum, k.sEmpfaenger, k.sAbsender);
  return k;
}

const PtString kLeer;

}  // namespace

int ZMVEntgelt::FillDEUEVVorlauf(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (!pMeldung || !pDatei) return -1;
  if (!pBuffer) return -2;
  PtString sName = Attribut(pMeldung, 1050);
  if (sName.IsEmpty()) {
    pBuffer->Empty();
    return 0;
  }
  Kopf kopf = LiesKopf(pDatei);
  BufferWriter bw("VOSZ", 107);
  bw.Add(1, 4, Attribut(pDatei, 1160));
  bw.Add(5, 5, Attribut(pDatei, 1170));
  bw.AddZahl(10, 8, kopf.sAbsender, "BBNRAB");
  bw.Add(18, 7, kLeer);
  bw.AddZahl(25, 8, kopf.sEmpfaenger, "BBNREP");
  bw.Add(33, 7, kLeer);
  AddDatum(bw, 40, ErsterTermin(pDatei).Date(), "ED");
  bw.AddZahl(48, 6, Attribut(pDatei, 4620), "DTNR");
  bw.Add(54, 50, sName);
  bw.Add(104, 2, PtString("01"));
  bw.Finish();
  int rc = Uebernimm(bw, pBuffer);
  return rc > 0 ? 1 : rc;
}

int ZMVEntgelt::FillDEUEVKommunikation(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (!pMeldung || !pDatei) return -1;
  if (!pBuffer) return -2;
  PtDate heute;
  pDatei->SetAuftrag(1290, heute.ToCompact());
  if (Attribut(pMeldung, 1050).IsEmpty()) {
    pBuffer->Empty();
    return 0;
  }
  // Version 04 of the communication record from 2016 on has no flags for
  // confirmation and error protocol.
  bool bAb2016 = heute.Year() >= 2016;
  BufferWriter bw("DSKO", 415);
  bw.Add(1, 4, Attribut(pDatei, 1240));
  bw.Add(5, 5, Attribut(pDatei, 1250));
  bw.AddZahl(10, 8, Attribut(pDatei, 1260), "BBNRAB");
  bw.Add(18, 7, kLeer);
  bw.AddZahl(25, 8, Attribut(pDatei, 1270), "BBNREP");
  bw.Add(33, 7, kLeer);
  bw.Add(40, 2, bAb2016 ? PtString("04") : Attribut(pDatei, 1280));
  AddZeitstempel(bw, 42, ErsterTermin(pDatei), "ED");
  bw.Add(62, 1, Attribut(pDatei, 1300));
  bw.Add(63, 1, Attribut(pDatei, 1310));
  bw.AddZahl(64, 8, Attribut(pDatei, 1320), "BBNRER");
  bw.Add(72, 7, kLeer);
  bw.Add(79, 7, Attribut(pDatei, 1330));
  bw.Add(86, 8, Attribut(pDatei, 1340));
  bw.AddKuerzbar(94, 30, Attribut(pDatei, 1350), "NAME1");
  bw.AddKuerzbar(124, 30, Attribut(pDatei, 1360), "NAME2");
  bw.AddKuerzbar(154, 30, Attribut(pDatei, 1370), "NAME3");
  bw.Add(184, 10, Attribut(pDatei, 1380));
  bw.AddKuerzbar(194, 34, Attribut(pDatei, 1390), "ORT");
  bw.AddKuerzbar(228, 33, Attribut(pDatei, 1400) + " " + Attribut(pDatei, 1410), "STR");
  bw.Add(261, 9, kLeer);
  bw.Add(270, 1, Attribut(pDatei, 1420));
  bw.AddKuerzbar(271, 30, Attribut(pDatei, 1430), "AP");
  bw.AddKuerzbar(301, 20, Attribut(pDatei, 1440), "AP");
  bw.AddKuerzbar(321, 20, Attribut(pDatei, 1450), "AP");
  bw.AddKuerzbar(341, 70, Attribut(pDatei, 1460), "AP");
  if (bAb2016) {
    bw.Add(411, 5, kLeer);
  } else {
    bw.Add(411, 1, 'J');
    bw.Add(412, 1, 'K');
    bw.Add(413, 3, kLeer);
  }
  bw.Finish();
  return Uebernimm(bw, pBuffer);
}

int ZMVEntgelt::FillDEUEVNachlauf(PtString* pBuffer, TAuftrag* pDatei, long nAnzahlSaetze) {
  if (!pDatei) return -1;
  if (!pBuffer) return -2;
  Kopf kopf = LiesKopf(pDatei);
  BufferWriter bw("NCSZ", 65);
  bw.Add(1, 4, Attribut(pDatei, 4510));
  bw.Add(5, 5, Attribut(pDatei, 4520));
  bw.AddZahl(10, 8, kopf.sAbsender, "BBNR_ABSENDER");
  bw.Add(18, 7, kLeer);
  bw.AddZahl(25, 8, kopf.sEmpfaenger, "BBNR_EMPFAENGER");
  bw.Add(33, 7, kLeer);
  AddDatum(bw, 40, ErsterTermin(pDatei).Date(), "DATUM_ERSTELLUNG");
  bw.AddZahl(48, 6, Attribut(pDatei, 4620), "LFD_DATEI_NR");
  bw.AddZahl(54, 8, PtString(nAnzahlSaetze), "ANZAHL_SAETZE");
  bw.Add(62, 2, PtString("01"));
  bw.Finish();
  return Uebernimm(bw, pBuffer);
}
