/*
 * Fills the pages of a certificate form from payroll values and locks fields against manual entry.
 * OnEvent drives it: event 1 fills the page named by its argument, event 3 sets the locks, and the
 * BEA version decides how the content is spread over the pages. The fillers shown here start with
 * Bereit, which supplies key, period and data in a Kontext, and then set texts and check boxes
 * from the payroll's answers. Several locks and the place of employment go through static methods
 * of ZMVBerKlasse212114, so a change there takes effect here as well.
 */
#include "form/klassen/zmvberklasse222214.h"

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "mfc/afxwin.h"
#include "trq/tmonatjahr.h"

ZMVBerKlasse222214::ZMVBerKlasse222214(ZMVFormular* view) : ZMVBerKlasseBEA(view) {}

ZMVBerKlasse222214::~ZMVBerKlasse222214() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse222214::GetExklusivPaare() { return exklusiv::kPaare222214; }

// No field is computed on its own; the values arrive page by page through OnEvent.
int ZMVBerKlasse222214::BerechneFeld(int, int) { return 0; }

// --- Dispatch -------------------------------------------------------------------------

int ZMVBerKlasse222214::OnEvent(int nEvent, int nArg) {
  const bool ab2015 = ZMVFunc::GetBEAVersion() >= 12015;
  // An event above 7 ends here and does not reach the base class.
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  // Without a document no page is filled, but the event is still passed on to the base class
  // below.
  if (nEvent == 1 && m_pDocument) {
    switch (nArg) {
      case 1:
        if (ab2015)
          FuelleBeendigungsangaben();
        else
          FuelleBeendigungsangabenAlt();
        break;
      case 2:
        // From version 12015 on the severance is filled with page 2; before that
        // FuelleBeendigungsangabenAlt writes it with page 1.
        if (ab2015) {
          FuelleAbfindung();
          FuelleSteuerbruttoMonate();
        } else {
          FuelleSteuerbruttoMonate();
          SammleBeitragsgruppen(false);
        }
        break;
      case 3:
        FuelleFehlzeiten();
        if (ab2015) FuelleBeschaeftigungsort();
        break;
      case 4: SammleArbeitszeiten(); break;
      case 5:
        SammleSteuermerkmale();
        // The argument is true just for page 5 of the older layout, where page 2 has already
        // called the same collector with false. The newer layout calls it once, with false.
        SammleBeitragsgruppen(!ab2015);
        break;
      default: break;
    }
  }
  // The locks depend neither on nArg nor on a document; NachLaden tests the view itself.
  if (nEvent == 3) NachLaden();
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse222214::OnItemEvent(int nKind, int nItemId) {
  if (nKind == 1 && nItemId == 3350 && m_pView) {
    // The box stays checked: the certificate always states the tax gross.
    SetHaken(3350, true);
    m_pView->EnableFeld(3350, false);
  }
  // The base class is called last, after the box has been checked again.
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

// --- Locks after loading ----------------------------------------------------------------

void ZMVBerKlasse222214::NachLaden() {
  // This test also covers SetzeArbeitszeitSperren, which uses m_pView without one of its own.
  if (!m_pView) return;
  ZMVBerKlasse212114::SperreNamensfelder(m_pView);
  SperreKuendigungsfelder();
  ZMVBerKlasse212114::SperreArbeitgeberfelder(m_pView);
  // These ranges must match the tables the collectors write: tax data here, contribution groups
  // next, and further down the pay months from 3351 and the absences from 4300. A table that grows
  // needs its range widened too.
  SperreBereich(6001, 6048);
  SperreBereich(6050, 6289);
  SetzeArbeitszeitSperren();
  SperreBereich(3351, 3614);
  SperreBereich(4300, 4479);
}

void ZMVBerKlasse222214::SperreKuendigungsfelder() {
  struct Bereich {
    int von, bis;
  };
  // Both ends belong to a range, and a single field is a range with equal ends. Numbers in the
  // gaps, such as 4187, 4188, 4191 and 4194, are not locked here.
  static constexpr Bereich kBereiche[] = {
      {2910, 2910}, {2175, 2179}, {2913, 2915}, {1010, 1010}, {2180, 2181}, {2250, 2253}, {2912, 2912},
      {2190, 2193}, {2261, 2261}, {2182, 2186}, {2189, 2189}, {2350, 2350}, {2152, 2152}, {2260, 2260},
      {2197, 2197}, {2916, 2917}, {2198, 2198}, {2195, 2196}, {2255, 2255}, {2918, 2919}, {2256, 2256},
      {2921, 2921}, {2258, 2259}, {2202, 2202}, {2920, 2920}, {2302, 2302}, {2115, 2115}, {1105, 1106},
      {2950, 2957}, {2999, 2999}, {4156, 4158}, {4160, 4165}, {1011, 1012}, {4166, 4167}, {4170, 4186},
      {4189, 4190}, {4192, 4193}, {4195, 4198}, {4248, 4251}};
  for (const Bereich& b : kBereiche) SperreBereich(b.von, b.bis);
}

void ZMVBerKlasse222214::SetzeArbeitszeitSperren() {
  // Hours, date and average come from the payroll; reason, average working
  // days and the change rows' second item stay open.
  for (int k = 0; k < 60; ++k) {
    // Rows here are five fields wide, not four as in ZMVBerKlasse212114: k = 1 starts at 6305 and
    // the last row, k = 59, takes 6595 to 6599.
    const int b = 6300 + 5 * k;
    m_pView->EnableFeld(b, false);
    m_pView->EnableFeld(b + 1, true);
    m_pView->EnableFeld(b + 2, false);
    m_pView->EnableFeld(b + 3, true);
    m_pView->EnableFeld(b + 4, true);
  }
  // Has to follow the loop, which opens the second item of the first row along with the others.
  m_pView->EnableFeld(6301, false);
}

// --- Page 1 and the severance -----------------------------------------------------------------

void ZMVBerKlasse222214::Antworte(long antwort, int ja, int nein, int ungewiss) {
  // Checks a box but never clears one, so callers clear the alternatives beforehand. 0 counts as
  // no, and a value outside 0 to 3 checks nothing.
  if (antwort == 1) SetHaken(ja, true);
  if (antwort == 0 || antwort == 2) SetHaken(nein, true);
  if (antwort == 3) SetHaken(ungewiss, true);
}

long ZMVBerKlasse222214::LiesLeistung(const Kontext& k) {
  // Clears the four reason boxes even if the answer is no longer uncertain, so a reason from an
  // earlier fill does not remain.
  for (int id = 2950; id <= 2953; ++id) SetHaken(id, false);
  const long leistung = Wert(k, "ElenaKuendigungLeistung", k.von, k.bis).AsLong();
  if (leistung == 3) {
    const long grund = Wert(k, "ElenaKuendigungGrundUngewiss", k.von, k.bis).AsLong();
    // Reason 1 checks 2950 and reason 4 checks 2953; the range test keeps other values from
    // reaching neighbouring boxes.
    if (grund >= 1 && grund <= 4) SetHaken(2949 + static_cast<int>(grund), true);
  }
  return leistung;
}

void ZMVBerKlasse222214::SchreibeAbfindung(const Kontext& k) {
  // The caller has cleared 4166, 4167 and 2956 before this. Unlike in Antworte, 0 is not taken as
  // no here and leaves all three unchecked.
  const long abfindung = Wert(k, "ElenaKuendigungAbfindungGezahlt", k.von, k.bis).AsLong();
  if (abfindung == 1) {
    SetHaken(4166, true);
    m_pView->SetFeldText(4170, BetragAlsText(Wert(k, "ElenaKuendigungAbfindungHoehe", k.von, k.bis).AsDouble()));
    m_pView->SetFeldText(4171, BetragAlsText(Wert(k, "ElenaKuendigungZugehoerigkeit", k.von, k.bis).AsDouble()));
  } else if (abfindung == 2) {
    SetHaken(4167, true);
  } else if (abfindung == 3) {
    SetHaken(2956, true);
  }
}

void ZMVBerKlasse222214::FuelleBeendigungsangaben() {
  Kontext k;
  if (!Bereit(k)) return;
  m_pView->SetFeldText(1112, PtString());
  m_pView->SetFeldText(1112, DatumAlsText(Wert(k, "Eintritt", k.bis, k.bis).AsDate()));
  m_pView->SetFeldText(1010, DatumAlsText(Wert(k, "ElenaKuendigungAVFristBis", k.von, k.bis).AsDate()));
  const long leistung = LiesLeistung(k);
  for (int id : {4160, 4161, 2954, 4163, 4164, 2955}) SetHaken(id, false);
  // An uncertain overall answer still has its single questions read, since each can have a
  // definite answer of its own.
  if (leistung == 1 || leistung == 3) {
    Antworte(Wert(k, "ElenaKuendigungEntgelt", k.von, k.bis).AsLong(), 4160, 4161, 2954);
    m_pView->SetFeldText(1012, PtString());
    m_pView->SetFeldText(1011, PtString());
    const long urlaub = Wert(k, "ElenaKuendigungUrlaub", k.von, k.bis).AsLong();
    Antworte(urlaub, 4163, 4164, 2955);
    // Amount and date of the leave belong to a yes; for any other answer both fields stay blank
    // from the clearing above.
    if (urlaub == 1) {
      m_pView->SetFeldText(1012,
                           BetragAlsText(Wert(k, "ElenaKuendigungUrlaubsabgeltung", k.von, k.bis).AsDouble()));
      m_pView->SetFeldText(1011, DatumAlsText(Wert(k, "ElenaKuendigungUrlaubBis", k.von, k.bis).AsDate()));
    }
  } else if (leistung == 2) {
    SetHaken(4161, true);
    SetHaken(4164, true);
  }
}

void ZMVBerKlasse222214::FuelleBeendigungsangabenAlt() {
  Kontext k;
  if (!Bereit(k)) return;
  m_pView->SetFeldText(2910, PtString());
  const PtDate letzte = Wert(k, "ElenaKuendigungLetzteAbr", k.von, k.bis).AsDate();
  m_pView->SetFeldText(2910, letzte.IsDate() ? TMonatJahr(letzte).GetAsString() : PtString());
  const long leistung = LiesLeistung(k);
  for (int id : {4160, 4161, 2954, 4163, 4164, 2955, 4166, 4167, 2956}) SetHaken(id, false);
  // In this layout a plain yes is needed before the single questions are read. With an uncertain
  // 3, the reason box set by LiesLeistung is all that shows.
  if (leistung == 1) {
    Antworte(Wert(k, "ElenaKuendigungEntgelt", k.von, k.bis).AsLong(), 4160, 4161, 2954);
    Antworte(Wert(k, "ElenaKuendigungUrlaub", k.von, k.bis).AsLong(), 4163, 4164, 2955);
    SchreibeAbfindung(k);
  } else if (leistung == 2) {
    for (int id : {4161, 4164, 4167, 4251}) SetHaken(id, true);
  }
}

void ZMVBerKlasse222214::FuelleAbfindung() {
  Kontext k;
  if (!Bereit(k)) return;
  for (int id : {4166, 4167, 2956}) SetHaken(id, false);
  // Reads the answer directly instead of through LiesLeistung, which would also reset the reason
  // boxes that page 1 fills.
  const long leistung = Wert(k, "ElenaKuendigungLeistung", k.von, k.bis).AsLong();
  if (leistung == 1 || leistung == 3) {
    SchreibeAbfindung(k);
  } else if (leistung == 2) {
    SetHaken(4167, true);
    SetHaken(4251, true);
  }
}

void ZMVBerKlasse222214::FuelleBeschaeftigungsort() {
  Kontext k;
  // Bereit has to succeed first, because it fills the key, period and data handed on here.
  if (Bereit(k)) ZMVBerKlasse212114::FuelleBeschaeftigungsort(m_pView, k.data.Get(), k.key, k.von, k.bis);
}
