// The message record DSLW of an income certificate.
#include "bbase/zmvdata.h"
#include "trq/tvariant.h"
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

namespace zmvsatz {
namespace {

// Turns one message order into a fixed-width DSLW record of 219 characters. The values that depend
// on each other or on settings (sender number, return reason, cancellation, accounting office) are
// settled in locals first, then the fields go into the writer in ascending position. The sender
// number comes from a client setting that is remembered per client while a file state exists. The
// finished text reaches the caller's buffer only through the last call.
const PtString kLeerDslw;

// The record identifier: the GUID text of the message order's stored record
// without braces and hyphens.
PtString DatensatzId(TAuftrag* pMeldung) {
  PtString s = pMeldung->GetIdent();
  s.Remove('{');
  s.Remove('}');
  s.Remove('-');
  return s;
}

}  // namespace
}  // namespace zmvsatz

// Looks in m_dateistand first and asks the database only for a client not seen yet. An empty
// setting is remembered as well, so it is not read again. An empty result makes the caller keep
// attribute 1520.
PtString ZMVEntgelt::GetAbsenderBetriebsnummer(TAuftrag* pMeldung) {
  if (!m_pData) return PtString();
  const unsigned long nMandant = pMeldung->GetMandantNr();
  if (m_dateistand)
    if (auto it = m_dateistand->absender.find(nMandant); it != m_dateistand->absender.end()) return it->second;
  TVariant wert;
  m_pData->GetWert(ZMVData::eMANDANT, nMandant, "DEUEVDfuAbgBetrNr", PtDate::Null(), PtDate::Null(), wert, 1);
  if (m_dateistand) m_dateistand->absender.emplace(nMandant, wert.AsString());
  return wert.AsString();
}

// Returns -1 without a message or file order and -2 without a buffer; otherwise the result is that
// of handing over the record.
int ZMVEntgelt::FillDEUEVLeistungswesen(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (!pMeldung || !pDatei) return -1;
  if (!pBuffer) return -2;

  PtString sName = zmvsatz::Attribut(pMeldung, 1050);
  PtString sAbsender = zmvsatz::Attribut(pMeldung, 1520);
  PtString sEinstellung = GetAbsenderBetriebsnummer(pMeldung);
  if (!sEinstellung.IsEmpty()) sAbsender = sEinstellung;

  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pMeldung->GetTermine(termin, von, bis);

  PtString sGrund = zmvsatz::Attribut(pMeldung, 1720);
  PtString sRueckmeldung = zmvsatz::Attribut(pMeldung, 1700);
  SetzeFeldwerteFix(sGrund, 1700, sRueckmeldung, 0, PtString());

  PtString sStorno = zmvsatz::Attribut(pMeldung, 1730);
  PtString sEelEnde = zmvsatz::Attribut(pMeldung, 1795);
  // Only a cancellation with no value of its own gets "N"; a value already entered stays.
  if (sStorno == "J" && sEelEnde.IsEmpty()) sEelEnde = "N";

  // A message without a name is no error: the caller gets 0 and an emptied buffer, so it must look
  // at the buffer to know whether there is a record.
  if (sName.IsEmpty()) {
    pBuffer->Empty();
    return 0;
  }

  bool bAb900 = m_Func.GetEELVersion() >= 900;
  PtString sAbrechnungsstelle = zmvsatz::Attribut(pMeldung, 1640);
  bool bNegativ = false;
  // Zero or a negative number counts as no accounting office, so the field stays empty.
  if (BufferWriter::ZiffernAusText(sAbrechnungsstelle, bNegativ) == "0" || bNegativ) sAbrechnungsstelle.Empty();

  // Positions count from 1 and leave no gap: each start is the previous start plus its width, as
  // in 10 + 8 = 18. Changing one width moves all later fields and the total.
  BufferWriter bw("DSLW", 219);
  bw.Add(1, 4, zmvsatz::Attribut(pMeldung, 1500));
  bw.Add(5, 5, zmvsatz::Attribut(pMeldung, 1510));
  bw.AddZahl(10, 8, sAbsender, "BBNR_ABSENDER");
  bw.Add(18, 7, zmvsatz::kLeerDslw);
  bw.AddZahl(25, 8, zmvsatz::Attribut(pMeldung, 1530), "BBNR_EMPFAENGER");
  bw.Add(33, 7, zmvsatz::kLeerDslw);
  bw.Add(40, 2, zmvsatz::Attribut(pMeldung, 1540));
  zmvsatz::AddZeitstempel(bw, 42, termin, "DATUM_ERSTELLUNG");
  bw.Add(62, 1, zmvsatz::Attribut(pMeldung, 1560));
  bw.Add(63, 1, zmvsatz::Attribut(pMeldung, 1570));
  bw.Add(64, 12, zmvsatz::Attribut(pMeldung, 1580));
  bw.Add(76, 8, zmvsatz::Attribut(pMeldung, 1590));
  bw.AddZahl(84, 8, zmvsatz::Attribut(pMeldung, 1600), "BBNR_VU");
  bw.Add(92, 7, zmvsatz::kLeerDslw);
  // A GUID text of 36 characters loses its 4 hyphens and fills the 32 positions exactly.
  bw.Add(99, 32, zmvsatz::DatensatzId(pMeldung));
  bw.Add(131, 7, zmvsatz::Attribut(pMeldung, 1631));
  bw.Add(138, 8, zmvsatz::Attribut(pMeldung, 1632));
  bw.Add(146, 20, PtString("00000000000000000000"));
  bw.Add(166, 2, bAb900 ? zmvsatz::kLeerDslw : PtString("00"));
  bw.Add(168, 15, zmvsatz::Attribut(pMeldung, 1620));
  bw.Add(183, 15, sAbrechnungsstelle);
  bw.Add(198, 1, sRueckmeldung);
  bw.Add(199, 2, sGrund);
  bw.Add(201, 1, sStorno);
  bw.Add(202, 1, zmvsatz::Attribut(pMeldung, 1740));
  bw.Add(203, 1, zmvsatz::Attribut(pMeldung, 1750));
  bw.Add(204, 1, zmvsatz::Attribut(pMeldung, 1760));
  bw.Add(205, 1, zmvsatz::Attribut(pMeldung, 1770));
  bw.Add(206, 1, zmvsatz::Attribut(pMeldung, 1780));
  bw.Add(207, 1, sEelEnde);
  bw.Add(208, 1, zmvsatz::Attribut(pMeldung, 1800));
  bw.Add(209, 1, zmvsatz::Attribut(pMeldung, 1810));
  bw.Add(210, 1, zmvsatz::Attribut(pMeldung, 1820));
  bw.Add(211, 1, zmvsatz::Attribut(pMeldung, 1830));
  bw.Add(212, 1, zmvsatz::Attribut(pMeldung, 1850));
  bw.Add(213, 1, zmvsatz::Attribut(pMeldung, 1860));
  bw.Add(214, 1, zmvsatz::Attribut(pMeldung, 1870));
  bw.Add(215, 1, zmvsatz::Attribut(pMeldung, 1880));
  bw.Add(216, 1, zmvsatz::Attribut(pMeldung, 1890));
  bw.Add(217, 1, zmvsatz::Attribut(pMeldung, 1891));
  bw.Add(218, 1, zmvsatz::Attribut(pMeldung, 1892));
  bw.Add(219, 1, zmvsatz::Attribut(pMeldung, 1893));
  return zmvsatz::Uebernimm(bw, pBuffer);
}
