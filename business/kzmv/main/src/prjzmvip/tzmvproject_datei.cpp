// The project's operations for the host's message centre: file orders for
// message orders, the file order that holds a message, writing file orders,
// moving messages, and deleting messages and file orders.
#include <algorithm>
#include <memory>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmveinheiten.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "trq/globalnachtrag.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// The receiver of every employment-certificate file: the employment
// agency's data acceptance point.
const char* const kBABetriebsnummer = "76665732";

// One value of the employment-certificate file header: a constant text, or
// (bEinstellung) the name of a payroll setting of the client, or one of the
// two numbers.
struct KopfWert {
  int nId;
  enum { Text, Einstellung, Absender, Empfaenger } eArt;
  const char* pszWert;
};

constexpr KopfWert kBAKopf[] = {
    {1160, KopfWert::Text, "VOSZ"},
    {1170, KopfWert::Text, "AGTBA"},
    {1180, KopfWert::Absender, ""},
    {1200, KopfWert::Text, "00000000"},
    {1210, KopfWert::Text, "1"},
    {1220, KopfWert::Einstellung, "DEUEVDfuAbgName"},
    {1230, KopfWert::Text, "01"},
    {1190, KopfWert::Empfaenger, ""},
    {1270, KopfWert::Empfaenger, ""},
    {4540, KopfWert::Empfaenger, ""},
    {4610, KopfWert::Text, "Agentur für Arbeit"},
    {1240, KopfWert::Text, "DSKO"},
    {1250, KopfWert::Text, "ALG  "},
    {1260, KopfWert::Absender, ""},
    {1270, KopfWert::Empfaenger, ""},
    {1280, KopfWert::Text, "02"},
    {1290, KopfWert::Text, "00000000"},
    {1300, KopfWert::Text, "0"},
    {1310, KopfWert::Text, "0"},
    {1320, KopfWert::Absender, ""},
    {1330, KopfWert::Einstellung, "PRODID"},
    {1340, KopfWert::Einstellung, "MODID"},
    {1350, KopfWert::Einstellung, "DEUEVDfuAbgName1"},
    {1360, KopfWert::Einstellung, "DEUEVDfuAbgName2"},
    {1370, KopfWert::Einstellung, "DEUEVDfuAbgBranche"},
    {1380, KopfWert::Einstellung, "DEUEVDfuAbgPLZBetrieb"},
    {1390, KopfWert::Einstellung, "DEUEVDfuAbgOrtBetrieb"},
    {1400, KopfWert::Einstellung, "DEUEVDfuAbgStraBetrieb"},
    {1410, KopfWert::Text, "         "},
    {1420, KopfWert::Einstellung, "DEUEVDfuAbgBEAAnspAnrede"},
    {1430, KopfWert::Einstellung, "DEUEVDfuAbgBEAAnspName"},
    {1440, KopfWert::Einstellung, "DEUEVDfuAbgBEAAnspTelefon"},
    {1450, KopfWert::Einstellung, "DEUEVDfuAbgBEAAnspFax"},
    {1460, KopfWert::Einstellung, "DEUEVDfuAbgBEAAnspEmail"},
    {1470, KopfWert::Einstellung, "DEUEVDfuAbgBeVerarb"},
    {1480, KopfWert::Einstellung, "DEUEVDfuAbgUebFehlEmail"},
    {1490, KopfWert::Text, "   "},
    {4510, KopfWert::Text, "NCSZ"},
    {4520, KopfWert::Text, "AGTBA"},
    {4530, KopfWert::Absender, ""},
    {4550, KopfWert::Text, "00000000"},
    {4560, KopfWert::Text, "1"},
    {4570, KopfWert::Text, "0"},
    {4580, KopfWert::Text, "01"},
};
static_assert(std::size(kBAKopf) == 44);

// Transaction units on every database a change touches: all changes are
// committed together or none is.
using Einheiten = ZMVEinheiten;

// The removal of a message's archive entry, pending in the message's
// database inside the unit of the deletion; 0 also for a message without a
// global reference.
int EntferneArchiveintrag(TAuftrag* pMeldung, Einheiten& einheiten) {
  const PtString& sRef = pMeldung->GetGlobalRef();
  if (sRef.IsEmpty()) return 0;
  if (!einheiten.Beginne(pMeldung->GetBase())) return PtErrCode::UnitRefused;
  return GlobalNachtrag::EntferneArchiv(pMeldung->GetBase(), sRef);
}

// The caller's protocol entry of a message, written into the unit of the
// message's database.
int Protokolliere(TAuftrag& meldung, const std::function<int(TAuftrag&)>& protokoll, Einheiten& einheiten) {
  if (!protokoll) return 0;
  return einheiten.Beginne(meldung.GetBase()) ? protokoll(meldung) : PtErrCode::UnitRefused;
}

// Clears the back-reference of the archived order that the message
// replaces; 0 also when there is none.
int LoeseRueckverweis(TAuftrag* pMeldung, Einheiten& einheiten) {
  TRef<TAuftrag> bezug(ZMVEntgelt::LadeAusgelagertenAuftrag(Attr(pMeldung, zmv::kAttrAusgelagert)));
  if (!bezug) return 0;
  if (!einheiten.Beginne(bezug->GetBase())) return PtErrCode::UnitRefused;
  bezug->SetAuftrag(zmv::kAttrAusgelagertVon, PtString());
  return bezug->Store();
}

// The records that deleting a message takes along through the caller's
// context: its archive entry (its removal, pending in the message's
// database, so that it goes in the context's unit there) and (with bSelbst)
// its own record. They go to the context only once the other changes are
// stored.
void MerkeLoeschungen(TAuftrag* pMeldung, bool bSelbst, std::vector<std::unique_ptr<PtObject>>& vLoeschen) {
  if (!pMeldung->GetGlobalRef().IsEmpty())
    vLoeschen.push_back(GlobalNachtrag::Entfernung(pMeldung->GetBase(), pMeldung->GetGlobalRef()));
  if (bSelbst && pMeldung->GetRecord() && pMeldung->GetRecord()->IsStored()) {
    if (auto pRecord = VerarbAuftrag::Load(pMeldung->GetBase(), pMeldung->GetAuftragID()))
      vLoeschen.push_back(std::move(pRecord));
  }
}

}  // namespace

int TZMVProject::CreateDatei(TAuftrag* meldung, TAuftrag*& datei, bool flag) {
  datei = nullptr;
  ZMVEntgelt entgelt(this, TMonatJahr(), false);
  if (entgelt.CreateDatei(datei, meldung) != 0 || !datei) return -1;

  ZMVTAuftragReader leser(meldung, this);
  EntgeltFormularDaten daten;
  const DatUebTyp::eFORMULARE eTyp = leser.GetFormularTyp();
  auto einstellung = [&](const char* pszName) {
    TVariant wert;
    if (m_pZMVData)
      m_pZMVData->GetWert(ZMVData::eMANDANT, meldung->GetMandantNr(), pszName, PtDate::Null(), PtDate::Null(), wert,
                          1);
    return wert.AsString();
  };

  if (eTyp == DatUebTyp::Arbbesch) {
    const PtString sAbsender = einstellung("DEUEVDfuAbgBetrNr");
    meldung->SetAuftrag(zmv::kAttrAbsenderName, einstellung("DEUEVDfuAbgName"));
    datei->SetAuftragsname(kBABetriebsnummer);
    datei->SetAuftraggeber(sAbsender);
    if (flag) {
      datei->SetAuftrag(zmv::kAttrDateiEmpfaengerName, PtString("Korvane Datenservice"));
    } else {
      for (const KopfWert& k : kBAKopf) {
        switch (k.eArt) {
          case KopfWert::Text: datei->SetAuftrag(k.nId, PtString(k.pszWert)); break;
          case KopfWert::Einstellung: datei->SetAuftrag(k.nId, einstellung(k.pszWert)); break;
          case KopfWert::Absender: datei->SetAuftrag(k.nId, sAbsender); break;
          case KopfWert::Empfaenger: datei->SetAuftrag(k.nId, PtString(kBABetriebsnummer)); break;
        }
      }
    }
  } else {
    EntgeltFormular zert(GetMandant(), &leser, &daten, eTyp);
    zert.FillAll();
    zert.GenerateDatei(datei, false);
  }

  // A message with the health insurer's number goes to the receiving office
  // it names.
  if (!Attr(meldung, zmv::kAttrKasseBetriebsNr).IsEmpty()) {
    const PtString sEmpfaenger = Attr(meldung, zmv::kAttrEmpfaenger);
    const PtString sName = Attr(meldung, zmv::kAttrEmpfaengerName);
    const PtString sAbsender = einstellung("DEUEVDfuAbgBetrNr");
    datei->SetAuftrag(1190, sEmpfaenger);
    datei->SetAuftrag(1270, sEmpfaenger);
    datei->SetAuftrag(4540, sEmpfaenger);
    datei->SetAuftragsname(sEmpfaenger);
    datei->SetAuftrag(zmv::kAttrDateiEmpfaengerName, sName);
    datei->SetAuftraggeber(sAbsender);
  }
  // The header lives in the order's attributes until it is stored; the
  // employment certificate's sender name belongs to the message. Both are
  // stored together; a file order whose header cannot be stored is taken
  // back, so no file order without header is left behind.
  PtBase* pBase = datei->GetBase();
  int rc = pBase ? pBase->BeginUnit() : PtErrCode::NotOpen;
  const bool bEinheit = rc == 0;
  if (rc == 0 && eTyp == DatUebTyp::Arbbesch) rc = meldung->Store();
  if (rc == 0) rc = datei->Store();
  if (bEinheit) rc = rc == 0 ? pBase->CommitUnit() : (vakit::Verwirf(pBase->AbortUnit(), "rc is the answer"), rc);
  if (rc != 0) {
    GetMessageQueue() << error << "Der Dateiauftrag kann nicht gespeichert werden (" << PErr(rc).Text().c_str()
                      << ")." << endl;
    vakit::Verwirf(datei->Delete(), "best effort: the store's failure is reported");
    datei->Forget();
    datei = nullptr;
    return -2;
  }
  return 0;
}

long TZMVProject::GetDatei(TAuftrag* meldung, TAuftrag*& datei) {
  if (datei) datei->Forget();
  datei = nullptr;
  if (!meldung) return 0;
  const VerarbAuftrag* pRecord = meldung->GetRecord();
  if (!pRecord || !pRecord->IsStored()) return 0;
  PtDateTime datum = meldung->GetAuftragDatum();
  const int nForm = meldung->GetFormular() == zmv::kFormMeldung ? zmv::kFormDatei : zmv::kFormArbeitsbescheinigungDatei;
  ZMVEntgelt entgelt(this, TMonatJahr(), false);
  // The files of the month that hold the message, found from its link, not
  // by reading every file of the month with all its links.
  TRef<TAuftraege> liste;
  entgelt.GetDateien(liste.Out(), datum, nForm, pRecord->GetOid());
  TAuftrag* pErste = nullptr;
  if (!liste || liste->GetNum() == 0 || liste->GetAt(0, pErste) != 0 || !pErste) return 0;
  pErste->Repair();
  pErste->Remember();
  datei = pErste;
  return 0;
}

int TZMVProject::MeldungenStarten(std::vector<TAuftrag*> dateien, bool wiederholung, bool silent, bool kennzeichen) {
  // The second flag chooses the data-service route.
  const bool bMorvik = wiederholung;
  m_bSilent = silent;
  ZMVEntgelt entgelt(this, TMonatJahr(), false);
  TMonatJahr monat;
  // Every file is written; a later success does not hide an earlier failure.
  int rc = 0;
  for (TAuftrag* pDatei : dateien) {
    if (!pDatei) continue;
    pDatei->Repair();
    const int rcDatei = entgelt.WriteDatei(pDatei, monat, bMorvik, false, kennzeichen);
    if (rc == 0) rc = rcDatei;
  }
  return rc;
}

int TZMVProject::MoveZMVMeldungen(unsigned long auftragMandantNr, unsigned long an, unsigned long lfdNr,
                                  unsigned long zielMandantNr, unsigned long neuAN) {
  TZMVFormularManager* manager = GetManager();
  if (!manager || manager->MoveMeldungen(auftragMandantNr, an, lfdNr, zielMandantNr, neuAN) != 0) {
    GetMessageQueue() << error << "Fehler beim Verschieben der Formulare" << endl;
    return -1;
  }
  return 0;
}

int TZMVProject::DeleteMeldung(TAuftrag* meldung, TBaseContext* context) {
  if (!meldung) return 0;
  ZMVEntgelt entgelt;
  TAuftrag* pStorno = nullptr;
  if (entgelt.GetStornoMeldung(meldung, pStorno) == 0) {
    if (pStorno) pStorno->Forget();
    return -2;
  }

  Einheiten einheiten;
  std::vector<std::unique_ptr<PtObject>> vLoeschen;
  int rc = einheiten.Beginne(meldung->GetBase()) ? 0 : PtErrCode::UnitRefused;
  if (rc == 0) {
    TRef<TAuftrag> datei;
    entgelt.GetDatei(meldung, datei.Out());
    if (datei && datei->DelAuftrag(meldung) == 0) rc = einheiten.Beginne(datei->GetBase()) ? datei->Store() : -1;
  }
  if (rc == 0 && context) {
    rc = LoeseRueckverweis(meldung, einheiten);
    if (rc == 0) MerkeLoeschungen(meldung, true, vLoeschen);
  }
  if (rc == 0) rc = einheiten.Festschreiben();
  if (rc == 0 && context)
    for (auto& pRecord : vLoeschen) context->DelObject(std::move(pRecord));
  if (rc != 0) {
    einheiten.Abbrechen();
    GetMessageQueue() << error << "Die Meldung konnte nicht gelöscht werden (" << PtString(PErr(rc).Text()) << ")."
                      << endl;
    return -1;
  }
  MeldestatusGeaendert();
  return 0;
}

int TZMVProject::LoescheBereitgestellteMeldung(int64_t oid, const std::function<int(TAuftrag&)>& protokoll,
                                                PtString& fehler) {
  fehler = PtString();
  TMandant* pMandant = GetMandant();
  if (!pMandant || !pMandant->GetBase()) return -3;
  ZMVEntgelt entgelt;
  Einheiten einheiten;
  int rc = einheiten.Beginne(pMandant->GetBase()) ? 0 : PtErrCode::UnitRefused;
  TRef<TAuftrag> meldung;
  if (rc == 0) {
    // Read again under the unit: another workstation may have deleted or
    // sent it since the list was read.
    meldung = TRef<TAuftrag>(TAuftrag::Load(pMandant, oid));
    const bool bMeldung = meldung && (meldung->GetFormular() == zmv::kFormMeldung ||
                                      meldung->GetFormular() == zmv::kFormArbeitsbescheinigung);
    if (!bMeldung || meldung->GetStatus() != 1 || meldung->GetMandantNr() != pMandant->GetMandantNr()) {
      einheiten.Abbrechen();
      return -3;
    }
  }
  if (rc == 0) {
    TRef<TAuftrag> datei;
    entgelt.GetDatei(meldung.Get(), datei.Out());
    if (datei && datei->DelAuftrag(meldung.Get()) == 0)
      rc = einheiten.Beginne(datei->GetBase()) ? datei->Store() : PtErrCode::UnitRefused;
  }
  if (rc == 0 && Attr(meldung.Get(), zmv::kAttrStorno) == "J") {
    // The cancelled message can be cancelled again.
    TRef<TAuftrag> original;
    if (entgelt.GetOrginalMeldung(meldung.Get(), original.Out()) == 0 && original) {
      original->SetAuftrag(zmv::kAttrStornoVon, PtString());
      rc = einheiten.Beginne(original->GetBase()) ? original->Store() : PtErrCode::UnitRefused;
    }
  }
  if (rc == 0) rc = LoeseRueckverweis(meldung.Get(), einheiten);
  if (rc == 0) rc = EntferneArchiveintrag(meldung.Get(), einheiten);
  if (rc == 0) rc = meldung->Delete();
  if (rc == 0) rc = Protokolliere(*meldung.Get(), protokoll, einheiten);
  if (rc == 0) rc = einheiten.Festschreiben();
  if (rc != 0) {
    einheiten.Abbrechen();
    fehler = PtString("Die Meldung konnte nicht gelöscht werden (") + PtString(PErr(rc).Text()) + PtString(").");
    return -1;
  }
  MeldestatusGeaendert();
  return 0;
}

int TZMVProject::DeleteDatei(TAuftrag* datei, TBaseContext* context) {
  if (!datei) return 0;
  PtString fehler;
  // Without a context the host deletes the message records itself.
  const int rc = LoescheDatei(datei, DateiLoeschung{context, context != nullptr, nullptr}, fehler);
  if (rc == -1) GetMessageQueue() << error << fehler << endl;
  return rc;
}

int TZMVProject::LoescheDatei(TAuftrag* datei, const DateiLoeschung& wie, PtString& fehler) {
  fehler = PtString();
  if (!datei) return 0;
  ZMVEntgelt entgelt(this, TMonatJahr(), false);
  // The messages are deleted here unless the host's context takes them.
  const bool bSofort = !wie.kontext && wie.bMeldungen;

  // A file with a cancelled message, or with a message another one refers
  // to, stays as it is.
  std::vector<TAuftrag*> vKinder;  // one reference each
  for (int i = 0;; ++i) {
    TAuftrag* pKind = nullptr;
    if (datei->GetAuftrag(i, pKind) != 0 || !pKind) break;
    vKinder.push_back(pKind);
  }
  struct Freigabe {
    std::vector<TAuftrag*>& v;
    ~Freigabe() {
      for (TAuftrag* pKind : v) pKind->Forget();
    }
  } freigabe{vKinder};
  for (TAuftrag* pKind : vKinder) {
    TAuftrag* pStorno = nullptr;
    bool bStorniert = entgelt.GetStornoMeldung(pKind, pStorno) == 0;
    if (pStorno) pStorno->Forget();
    if (bStorniert || !Attr(pKind, zmv::kAttrAusgelagertVon).IsEmpty()) return -2;
  }

  Einheiten einheiten;
  std::vector<std::unique_ptr<PtObject>> vLoeschen;
  int rc = einheiten.Beginne(datei->GetBase()) ? 0 : PtErrCode::UnitRefused;
  // The counter goes back in the same unit: it never goes back while the
  // file order exists.
  if (rc == 0) rc = entgelt.KorrigiereDateiNr(datei);
  for (TAuftrag* pKind : vKinder) {
    if (rc != 0) break;
    if (Attr(pKind, zmv::kAttrStorno) == "J") {
      TRef<TAuftrag> original;
      if (entgelt.GetOrginalMeldung(pKind, original.Out()) == 0 && original) {
        // The cancelled message counts as not cancelled again.
        original->SetAuftrag(zmv::kAttrStornoVon, PtString());
        rc = einheiten.Beginne(original->GetBase()) ? original->Store() : PtErrCode::UnitRefused;
      }
    }
    if (rc == 0 && (bSofort || wie.kontext)) rc = LoeseRueckverweis(pKind, einheiten);
    if (rc != 0) break;
    if (wie.kontext) MerkeLoeschungen(pKind, true, vLoeschen);
    if (!bSofort) continue;
    rc = EntferneArchiveintrag(pKind, einheiten);
    if (rc == 0) rc = pKind->Delete();
    if (rc == 0) rc = Protokolliere(*pKind, wie.protokoll, einheiten);
  }
  if (rc == 0) rc = datei->Delete();
  if (rc == 0) rc = einheiten.Festschreiben();
  if (rc == 0 && wie.kontext)
    for (auto& pRecord : vLoeschen) wie.kontext->DelObject(std::move(pRecord));
  if (rc != 0) {
    einheiten.Abbrechen();
    fehler = PtString("Der Dateiauftrag konnte nicht gelöscht werden (") + PtString(PErr(rc).Text()) + PtString(").");
    return -1;
  }
  MeldestatusGeaendert();
  return 0;
}
