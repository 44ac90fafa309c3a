// The absences of an employee as the certificate dialogs list them, and the
// status of the certificate message that was made for one of them.
#include <memory>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/rqxml.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/strmfmt.h"
#include "vakit/tptrlist.h"
#include "zmventgelt/zmventgelt.h"

namespace {

constexpr int kErsterSlot = 1;
constexpr int kLetzterSlot = 30;

// The payroll access of the client's project for one walk over the slots.
class Fehlzeitzugang {
 public:
  // Without client, project or payroll access the walk finds nothing.
  Fehlzeitzugang(TMandant* mandant, unsigned long an, const PtDate& stichtag) : m_Stichtag(stichtag) {
    m_pProjekt = TZMVProject::VonMandant(mandant);
    if (!m_pProjekt) return;
    ZMVData* data = nullptr;
    if (m_pProjekt->GetZMVData(data) != 0 || !data) return;
    m_pData.Reset(data);
    // The employee's record valid at the lookup date.
    TVariant lfdNr;
    m_pData->GetWert(ZMVData::eARBEITNEHMER, an, PtString(), stichtag, stichtag, lfdNr, TLohnProject::IndexLfdNr);
    m_nKey = TZMVFormularSet::GetKey(an, static_cast<unsigned short>(lfdNr.AsLong() & 0xFFFF));
  }

  explicit operator bool() const { return static_cast<bool>(m_pData); }
  ZMVData* Data() const { return m_pData.Get(); }
  unsigned long Key() const { return m_nKey; }

  // A value of the employee at the lookup date; what the payroll cannot
  // answer reads as empty.
  TVariant Wert(const char* name, int index) const {
    TVariant wert;
    m_pData->GetWert(ZMVData::eARBEITNEHMER, m_nKey, PtString(name), m_Stichtag, m_Stichtag, wert, index);
    return wert;
  }
  PtString Text(const char* name, int index) const { return Wert(name, index).AsString(); }

 private:
  PtDate m_Stichtag;
  TRef<TZMVProject> m_pProjekt;
  TRef<ZMVData> m_pData;
  unsigned long m_nKey = 0;
};

// The slot's values that an absence record carries.
struct Slot {
  PtString grund, von, bis, lArbTag, beschMonat, id;
  PtDate beginn = PtDate::Null();

  void Lese(const Fehlzeitzugang& zugang, int slot, const PtString& gelesenerGrund) {
    grund = gelesenerGrund;
    TVariant vonWert = zugang.Wert("FehlzeitVon", slot);
    von = vonWert.AsString();
    // A start that is no calendar date counts as none.
    beginn = vonWert.AsDate();
    if (!beginn.IsDate()) beginn = PtDate::Null();
    bis = zugang.Text("FehlzeitBis", slot);
    lArbTag = zugang.Text("FehlzeitLArbTag", slot);
    beschMonat = zugang.Text("FehlzeitBeschMonat", slot);
    id = zugang.Text("FehlzeitID", slot);
  }
};

// The employee's names and accounting month, read again only when an
// absence starts on another date than the one before it.
struct Person {
  PtString name, vorname, abrMonat;
  PtDate gelesenFuer = PtDate::Null();

  void Aktualisiere(const Fehlzeitzugang& zugang, const PtDate& beginn) {
    if (beginn == gelesenFuer) return;
    name = zugang.Text("name", 1);
    vorname = zugang.Text("vorname", 1);
    abrMonat = zugang.Text("AbrMonat", 1);
    gelesenFuer = beginn;
  }
};

std::unique_ptr<RQXMLItem> Datensatz(unsigned long key, const Slot& s, const Person& p) {
  auto item = std::make_unique<RQXMLItem>();
  item->SetParam("nummer", PtString(key));
  item->SetParam("FehlzeitVon", s.von);
  item->SetParam("FehlzeitGrund", s.grund);
  item->SetParam("FehlzeitBeschMonat", s.beschMonat);
  item->SetParam("FehlzeitLArbTag", s.lArbTag);
  item->SetParam("name", p.name);
  item->SetParam("vorname", p.vorname);
  item->SetParam("FehlzeitID", s.id);
  item->SetParam("AbrMonat", p.abrMonat);
  item->SetParam("FehlzeitBis", s.bis);
  return item;
}

// Appends a record when the slot is wanted: without a valid date every
// slot with a start text that passes the test, with one only the slot that
// starts on that date. True when the walk is over.
bool Nimm(TPtrList& out, std::unique_ptr<RQXMLItem> item, const Slot& s, const PtDate& gesucht, bool mitStart) {
  if (!gesucht.IsDate()) {
    if (mitStart) out.AddTail(item.release());
    return false;
  }
  if (s.beginn.IsDate() && s.beginn == gesucht) {
    out.AddTail(item.release());
    return true;
  }
  return false;
}

// The form field that holds the last working day of a form group.
unsigned int LetzterArbeitstagFeld(int gruppe) {
  switch (gruppe) {
    case 1101: case 1104: case 1121: case 1122: case 1431: case 1611: case 1612:
      return 1309;
    case 1202: case 1223:
      return 1292;
    case 1303:
      return 1183;
    default:
      return 0;
  }
}

PtDate AlsDatum(const PtString& text) {
  PtDate datum = PtDate::Null();
  TZMVFormular::ConvertStringToDate(text, datum, '.');
  return datum;
}

}  // namespace

void ZMVFunc::GetFehlzeiten(TPtrList& out, TMandant* mandant, unsigned long an, int formularNr, PtDate erstes,
                            PtDate zweites, PtDate /*drittes*/, bool zweitesNutzen) {
  const PtDate stichtag = zweitesNutzen ? zweites : erstes;
  Fehlzeitzugang zugang(mandant, an, stichtag);
  if (!zugang) return;
  const PtString formular(static_cast<long>(formularNr));
  Person person;
  for (int slot = kErsterSlot; slot <= kLetzterSlot; ++slot) {
    TVariant grundWert = zugang.Wert("FehlzeitGrund", slot);
    const long grund = grundWert.AsLong();
    if (grund == 0) continue;
    // Form 0 takes every absence; the mapping has no absence key for it.
    if (formularNr != 0) {
      // The paid leave for a seriously ill child counts as sickness here.
      const int schluessel = grund == 64 ? 31 : static_cast<int>(grund);
      if (schluessel != GetLohnFehlzeitIDFromFormID(formular) &&
          GetLohnFehlzeitIDFromFormID_DBVO(formular, schluessel, zugang.Data(), slot - 1, zugang.Key()) !=
              schluessel)
        continue;
    }
    Slot s;
    s.Lese(zugang, slot, grundWert.AsString());
    person.Aktualisiere(zugang, s.beginn);
    if (Nimm(out, Datensatz(zugang.Key(), s, person), s, erstes, !s.von.IsEmpty())) break;
  }
}

void ZMVFunc::GetFehlzeitenByFehlzeitbeginn(TPtrList& out, TMandant* mandant, unsigned long an, PtDate stichtag,
                                            PtDate beginn) {
  Fehlzeitzugang zugang(mandant, an, stichtag);
  if (!zugang) return;
  Person person;
  for (int slot = kErsterSlot; slot <= kLetzterSlot; ++slot) {
    Slot s;
    s.Lese(zugang, slot, zugang.Text("FehlzeitGrund", slot));
    person.Aktualisiere(zugang, s.beginn);
    const bool mitStart = !s.von.IsEmpty() && AlsDatum(s.von).IsDate();
    if (Nimm(out, Datensatz(zugang.Key(), s, person), s, beginn, mitStart)) break;
  }
}

PtString ZMVFunc::StatusDerFehlzeit(TZMVProject* project, TZMVFormularSet* liste, unsigned long anKey,
                                   int formularGruppe, RQXMLItem* fehlzeit) {
  PtString antwort = MeldeStatusKurzFromFormularStatus(eUnbekannt);
  if (!project || !fehlzeit) return antwort;
  TZMVFormularManager* manager = project->GetManager();
  if (!manager) return antwort;
  // A list made here for the call goes with it.
  TZMVFormularSet* formulare = liste;
  PtString alleKategorien;
  int rc = manager->GetFormularSet(formulare, 0, alleKategorien);
  TRef<TZMVFormularSet> eigeneListe(liste ? nullptr : formulare);
  if (rc != 0 || !formulare) return antwort;

  unsigned long an = 0;
  unsigned short lfdNr = 0;
  TZMVFormularSet::KeyToNr(anKey, an, lfdNr);
  const PtString fehlzeitVon = fehlzeit->GetParam("FehlzeitVon");
  const PtDate fehlzeitBeginn = AlsDatum(fehlzeitVon);

  for (long pos = 0; pos < formulare->GetNum(); ++pos) {
    TObject* obj = nullptr;
    if (formulare->GetAt(obj, pos) != 0 || !obj) continue;
    TRef<TZMVFormular> form(static_cast<TZMVFormular*>(obj));

    unsigned long formAN = 0;
    if (form->GetAN(0, formAN) != 0 || formAN != an) continue;
    if (static_cast<long>(form->GetFormularID() / 100) != formularGruppe) continue;
    PtString beginnText;
    form->GetFehlzeitBeginn(beginnText);
    const PtDate formBeginn = AlsDatum(beginnText);
    if (!fehlzeitBeginn.IsDate() || !formBeginn.IsDate() || formBeginn != fehlzeitBeginn) continue;
    PtString letzterArbTag;
    form->GetFehlzeitLetzterArbTag(letzterArbTag);
    if (letzterArbTag.IsEmpty()) {
      if (unsigned int feld = LetzterArbeitstagFeld(formularGruppe)) form->GetID(feld, letzterArbTag);
    }
    if (letzterArbTag.IsEmpty() || beginnText.IsEmpty()) continue;

    // A form made for a payroll absence names that absence's start.
    PtString art, nr, kennzeichen;
    PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), letzter = PtDate::Null(), ende = PtDate::Null();
    PtDate lohnBeginn = PtDate::Null();
    form->GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kennzeichen, lohnBeginn);
    if (lohnBeginn.IsDate()) beginnText = ConvertDateToString(lohnBeginn);
    if (beginnText != fehlzeitVon) continue;

    ZMVEntgelt entgelt(project, TMonatJahr(PtDate::Null()), false);
    PtDateTime datum = PtDateTime::Null();
    PtString text;
    FormularStatus status = eNichtErstellt;
    entgelt.GetFormularStatus(form.Get(), datum, text, status);
    return MeldeStatusKurzFromFormularStatus(status);
  }
  return antwort;
}
