// Frame records of the transmission file: header VOSZ, communication record
// DSKO and trailer NCSZ, from the file order and its first message order.
#include "objdb/ptdate.h"
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

namespace zmvsatz {
namespace {

// GetTermine delivers three date-times at once; the frame records use just the first. It starts as
// null and stays so if the order sets none.
PtDateTime ErsterTerminRahmen(TAuftrag* pAuftrag) {
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pAuftrag->GetTermine(termin, von, bis);
  return termin;
}

struct Kopf {
  PtString sAbsender;   // orderer: the sending office's company number
  PtString sEmpfaenger; // order name: the receiving office's company number
};

// GetAuftrag delivers the order name before the orderer, so the receiver is passed ahead of the
// sender. Swapping the two would exchange BBNRAB and BBNREP in header and trailer.
Kopf LiesKopf(TAuftrag* pDatei) {
  PtDateTime datum = PtDateTime::Null();
  Kopf k;
  pDatei->GetAuftrag(datum, k.sEmpfaenger, k.sAbsender);
  return k;
}

const PtString kLeerRahmen;

}  // namespace
}  // namespace zmvsatz

// Returns -1 without an order, -2 without a buffer, 0 when no header is due and 1 when one was
// written; other results of Uebernimm pass through.
int ZMVEntgelt::FillDEUEVVorlauf(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (!pMeldung || !pDatei) return -1;
  if (!pBuffer) return -2;
  PtString sName = zmvsatz::Attribut(pMeldung, 1050);
  // Without attribute 1050 there is no header. The buffer is emptied so that no earlier record
  // remains in it.
  if (sName.IsEmpty()) {
    pBuffer->Empty();
    return 0;
  }
  zmvsatz::Kopf kopf = zmvsatz::LiesKopf(pDatei);
  BufferWriter bw("VOSZ", 107);
  // Positions count from 1 and each field starts where the last one ended: 1 + 4 = 5, 5 + 5 = 10,
  // 10 + 8 = 18. Changing a length moves all later fields.
  bw.Add(1, 4, zmvsatz::Attribut(pDatei, 1160));
  bw.Add(5, 5, zmvsatz::Attribut(pDatei, 1170));
  bw.AddZahl(10, 8, kopf.sAbsender, "BBNRAB");
  bw.Add(18, 7, zmvsatz::kLeerRahmen);
  bw.AddZahl(25, 8, kopf.sEmpfaenger, "BBNREP");
  bw.Add(33, 7, zmvsatz::kLeerRahmen);
  zmvsatz::AddDatum(bw, 40, zmvsatz::ErsterTerminRahmen(pDatei).Date(), "ED");
  // The trailer writes the same attribute 4620 at the same position, so both ends of the file
  // carry one number.
  bw.AddZahl(48, 6, zmvsatz::Attribut(pDatei, 4620), "DTNR");
  bw.Add(54, 50, sName);
  bw.Add(104, 2, PtString("01"));
  bw.Finish();
  int rc = zmvsatz::Uebernimm(bw, pBuffer);
  return rc > 0 ? 1 : rc;
}

int ZMVEntgelt::FillDEUEVKommunikation(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (!pMeldung || !pDatei) return -1;
  if (!pBuffer) return -2;
  PtDate heute;
  // Runs before the check of attribute 1050, so the file order receives today's date even when no
  // record is written.
  pDatei->SetAuftrag(1290, heute.ToCompact());
  if (zmvsatz::Attribut(pMeldung, 1050).IsEmpty()) {
    pBuffer->Empty();
    return 0;
  }
  // Version 04 of the communication record from 2016 on has no flags for
  // confirmation and error protocol.
  bool bAb2016 = heute.Year() >= 2016;
  BufferWriter bw("DSKO", 415);
  bw.Add(1, 4, zmvsatz::Attribut(pDatei, 1240));
  bw.Add(5, 5, zmvsatz::Attribut(pDatei, 1250));
  // Sender and receiver come from attributes 1260 and 1270 here, not from LiesKopf as in header
  // and trailer.
  bw.AddZahl(10, 8, zmvsatz::Attribut(pDatei, 1260), "BBNRAB");
  bw.Add(18, 7, zmvsatz::kLeerRahmen);
  bw.AddZahl(25, 8, zmvsatz::Attribut(pDatei, 1270), "BBNREP");
  bw.Add(33, 7, zmvsatz::kLeerRahmen);
  bw.Add(40, 2, bAb2016 ? PtString("04") : zmvsatz::Attribut(pDatei, 1280));
  // Uses the same date-time as the header but keeps the time of day: 20 positions, 42 to 61,
  // instead of the header's 8.
  zmvsatz::AddZeitstempel(bw, 42, zmvsatz::ErsterTerminRahmen(pDatei), "ED");
  bw.Add(62, 1, zmvsatz::Attribut(pDatei, 1300));
  bw.Add(63, 1, zmvsatz::Attribut(pDatei, 1310));
  bw.AddZahl(64, 8, zmvsatz::Attribut(pDatei, 1320), "BBNRER");
  bw.Add(72, 7, zmvsatz::kLeerRahmen);
  bw.Add(79, 7, zmvsatz::Attribut(pDatei, 1330));
  bw.Add(86, 8, zmvsatz::Attribut(pDatei, 1340));
  bw.AddKuerzbar(94, 30, zmvsatz::Attribut(pDatei, 1350), "NAME1");
  bw.AddKuerzbar(124, 30, zmvsatz::Attribut(pDatei, 1360), "NAME2");
  bw.AddKuerzbar(154, 30, zmvsatz::Attribut(pDatei, 1370), "NAME3");
  bw.Add(184, 10, zmvsatz::Attribut(pDatei, 1380));
  bw.AddKuerzbar(194, 34, zmvsatz::Attribut(pDatei, 1390), "ORT");
  // Two attributes share this field. The blank between them counts too, which leaves 32 of the 33
  // positions for their text.
  bw.AddKuerzbar(228, 33, zmvsatz::Attribut(pDatei, 1400) + " " + zmvsatz::Attribut(pDatei, 1410), "STR");
  bw.Add(261, 9, zmvsatz::kLeerRahmen);
  bw.Add(270, 1, zmvsatz::Attribut(pDatei, 1420));
  bw.AddKuerzbar(271, 30, zmvsatz::Attribut(pDatei, 1430), "AP");
  bw.AddKuerzbar(301, 20, zmvsatz::Attribut(pDatei, 1440), "AP");
  bw.AddKuerzbar(321, 20, zmvsatz::Attribut(pDatei, 1450), "AP");
  bw.AddKuerzbar(341, 70, zmvsatz::Attribut(pDatei, 1460), "AP");
  // Both layouts fill positions 411 to 415, as one field of 5 or as 1 + 1 + 3, so the record ends
  // at 415 either way.
  if (bAb2016) {
    bw.Add(411, 5, zmvsatz::kLeerRahmen);
  } else {
    bw.Add(411, 1, 'J');
    bw.Add(412, 1, 'K');
    bw.Add(413, 3, zmvsatz::kLeerRahmen);
  }
  bw.Finish();
  return zmvsatz::Uebernimm(bw, pBuffer);
}

// Takes no message order and so does not look at attribute 1050. The count is written as the
// caller passes it; which records it includes is decided there.
int ZMVEntgelt::FillDEUEVNachlauf(PtString* pBuffer, TAuftrag* pDatei, long nAnzahlSaetze) {
  if (!pDatei) return -1;
  if (!pBuffer) return -2;
  zmvsatz::Kopf kopf = zmvsatz::LiesKopf(pDatei);
  BufferWriter bw("NCSZ", 65);
  bw.Add(1, 4, zmvsatz::Attribut(pDatei, 4510));
  bw.Add(5, 5, zmvsatz::Attribut(pDatei, 4520));
  bw.AddZahl(10, 8, kopf.sAbsender, "BBNR_ABSENDER");
  bw.Add(18, 7, zmvsatz::kLeerRahmen);
  bw.AddZahl(25, 8, kopf.sEmpfaenger, "BBNR_EMPFAENGER");
  bw.Add(33, 7, zmvsatz::kLeerRahmen);
  zmvsatz::AddDatum(bw, 40, zmvsatz::ErsterTerminRahmen(pDatei).Date(), "DATUM_ERSTELLUNG");
  bw.AddZahl(48, 6, zmvsatz::Attribut(pDatei, 4620), "LFD_DATEI_NR");
  // The field spans positions 54 to 61, room for a count of up to 99999999.
  bw.AddZahl(54, 8, PtString(nAnzahlSaetze), "ANZAHL_SAETZE");
  bw.Add(62, 2, PtString("01"));
  bw.Finish();
  return zmvsatz::Uebernimm(bw, pBuffer);
}
