// The data-service route: a file order becomes one "Schnittstelle" document
// (customer, clients, employees, one element per message with its record
// text) that is posted through the message gateway. The messages and the
// file order are marked only after the gateway accepted the document.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "bbase/sprintfclocale.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "formzmv/zmvmandantendaten.h"
#include "instkonf/instkonf.h"
#include "objdb/pterr.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/rqxml.h"
#include "trq/tvariant.h"
#include "vakit/dateischreiber.h"
#include "vakit/display.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;
namespace gw = Korvane::Service::MessageGateway;

namespace {

// Key of the file-number counter, kept per sending office number. WriteForMorvik reads it for a
// file order without a number, and MarkiereMorvik moves it past the number used.
constexpr const char* kZaehler = "DEUEVMorvikDateiNr";

// The installation's customer number: the host's profile.
PtString Kundennummer() {
  PtString s;
  AGetLocalProfileSetting("Korvane", "Kundennummer", "", s, "kestramdi.ini");
  s.Trim();
  return s;
}

// A number without a text gives an empty string. The caller leaves out only 0, so 7 would still
// produce a Zusatzinfo element, with no content.
const char* Tariftext(long nTarif) {
  switch (nTarif) {
    case 1: return "Bauhauptgewerbe";
    case 2: return "Dachdecker";
    case 3: return "Gerüstbauer";
    case 4: return "Garten- und Landschaftsbau";
    case 5: return "Maler und Lackierer";
    case 6: return "Öffentlicher Dienst";
    default: return "";
  }
}

// The sending office's number: attribute 4590, which employment-certificate
// file orders do not carry; theirs is the orderer.
PtString Absender(TAuftrag* pDatei) {
  PtString s = Attr(pDatei, zmv::kAttrDateiAbsender);
  if (s.IsEmpty()) {
    // GetAuftrag hands back three values; date and name are needed only as targets, and the third
    // one replaces the empty sender number.
    PtDateTime datum = PtDateTime::Null();
    PtString sName;
    pDatei->GetAuftrag(datum, sName, s);
  }
  return s;
}

// The default 0 means a missing entry counts as off; every value other than 0 switches on.
bool Schalter(const char* pszSchluessel) { return AGetLocalProfileNum("lohn", pszSchluessel, 0, "todebug.ini") != 0; }

// Writes the backup whole, readable by its owner only, in place of an
// earlier one.
bool SchreibeSicherung(const fs::path& ziel, const std::string& sInhalt) {
  vakit::Schreibart art;
  art.modus = 0600;
  std::string grund;
  // The reason text is dropped here; the caller reports a failed backup with its own general
  // message.
  return vakit::SchreibeDatei(ziel.string(), sInhalt, art, grund) == vakit::kGeschrieben;
}

}  // namespace

// Builds the head of the document and returns the tree; the caller finds the Kunde element again
// by its name and hangs the messages below it. It also sets the file order's date, which is why
// ErstelleMorvikDatei reads the old dates before calling it.
TRef<RQXMLTree> ZMVEntgelt::FillMorvikKundendaten(TAuftrag* pDatei) {
  // One point in time serves both the creation date in the document and the date set in the file
  // order.
  const PtDateTime jetzt;
  TRef<RQXMLTree> pBaum(new RQXMLTree);
  pBaum->SetProlog("1.0", "UTF-8", 1);
  RQXMLItem* pWurzel = pBaum->CreateRoot("Schnittstelle");
  pWurzel->AddItem("Version", "1.0.0.0");
  pWurzel->AddItem("Erzeugungsdatum", FormatCLocale("%d-%d-%d", jetzt.Date().Year(), jetzt.Date().Month(),
                                                    jetzt.Date().Day()));
  RQXMLItem* pAnwendung = pWurzel->AddItem("Anwendung");
  pAnwendung->AddItem("Ersteller", "1");
  pAnwendung->AddItem("Kennzeichen", "0");
  pAnwendung->AddItem("Version", m_pProject ? m_pProject->GetProgramVersion() : PtString());
  const unsigned long nMandant = pDatei ? pDatei->GetMandantNr() : 0;
  // Without a data source the variant stays as constructed, so the element is still written.
  // Without a file order the values are asked for client 0.
  auto wert = [&](const char* pszName) {
    TVariant v;
    if (m_pData) m_pData->GetWert(ZMVData::eMANDANT, nMandant, pszName, PtDate::Null(), PtDate::Null(), v, 1);
    return v.AsString();
  };
  pAnwendung->AddItem("Prod", wert("PRODID"));
  pAnwendung->AddItem("Mod", wert("MODID"));
  RQXMLItem* pKunde = pWurzel->AddItem("Kunde");
  pKunde->AddItem("Kundennummer", Kundennummer());
  if (pDatei) {
    pKunde->AddItem("Bezeichnung", Attr(pDatei, zmv::kAttrDateiAbsenderName).Left(50));
    // Changed in memory only. The marking stores it; a run that fails puts the earlier date back.
    pDatei->SetTermin(jetzt);
  }
  return pBaum;
}

// Builds the gateway's description of the posting, with its texts converted to UTF-8. The message
// id is not set here: the caller either keeps the one the description brings along or replaces it
// with that of an earlier posting.
gw::KorvaneMessageDescription ZMVEntgelt::FillMorvikHeader(const PtString& sArt, TAuftrag* pDatei) {
  gw::KorvaneMessageDescription d;
  const PtDate heute;
  d.m_sZielDienst = "morvik";
  d.m_sKundennummer = Kundennummer().Utf8();
  if (pDatei) d.m_sAbsenderName = Attr(pDatei, zmv::kAttrDateiAbsenderName).Utf8();
  d.m_sAnwendung = "Korvane Lohn";
  if (pDatei) d.m_sAbsenderNummer = Absender(pDatei).Utf8();
  d.m_sBereich = "Lohn";
  d.m_sDatum = heute.ToCompact().Utf8();
  d.m_sInhaltsTyp = "text/xml";
  d.m_sNachrichtenArt = sArt.Utf8();
  return d;
}

// Adds a new client element on each call and does not look for an existing one, so the caller must
// call it only when the client changes. Returns null when there is no customer element or no
// message to take the client number from.
RQXMLItem* ZMVEntgelt::FillMorvikMandantendaten(RQXMLItem*& pKunde, TAuftrag* pMeldung) {
  if (!pKunde || !pMeldung) return nullptr;
  RQXMLItem* pMandant = pKunde->AddItem("Mandant");
  const unsigned long nMandant = pMeldung->GetMandantNr();
  // The client of the message's client number.
  RQManager* pManager = RQManager::GetCurrentRQManager();
  // Without a manager or a matching client the ID element is left out; the client number below is
  // written in either case.
  TMandant* pClient = pManager ? pManager->GetMandantByNr(nMandant) : nullptr;
  const PtString sPortal = pClient ? pClient->GetPortalId() : PtString();
  if (!sPortal.IsEmpty()) pMandant->AddItem("ID", sPortal);
  pMandant->AddItem("Mandantennummer", PtString(nMandant));
  // The run's month and the two before it.
  TMonatJahr monat(pMeldung->GetAuftragDatum().Date());
  // Counts backwards from the month of the message's order date: an order of March 2024 gives
  // 202403, 202402 and 202401.
  for (int i = 0; i < 3; ++i, --monat) {
    RQXMLItem* pZeitraum = pMandant->AddItem("Abrechnungszeitraum");
    pZeitraum->AddItem("Monat", FormatCLocale("%04d%02d", monat.GetJahr(), monat.GetMonat()));
    // Defined inside the loop because it reads the values valid on the first day of the month
    // currently being written.
    auto wert = [&](const char* pszName) {
      TVariant v;
      if (m_pData) m_pData->GetWert(ZMVData::eMANDANT, nMandant, pszName, PtDate::Null(), monat.FirstDay(), v, 1);
      return v.AsLong();
    };
    pZeitraum->AddItem("AnzahlAN", PtString(wert("ArbeitnehmerMorvik")));
    if (long nTarif = wert("Tarifbindung"); nTarif != 0) pZeitraum->AddItem("Zusatzinfo", Tariftext(nTarif));
  }
  pMandant->AddItem("Bezeichnung", Attr(pMeldung, zmv::kAttrMandantName).Left(50));
  return pMandant;
}

// Adds an employee element below the client on each call; as with the client, the caller decides
// when a new one is due. The message is optional and supplies only the portal id.
RQXMLItem* ZMVEntgelt::FillMorvikArbeitnehmerdaten(RQXMLItem*& pMandant, unsigned long nANNr, TAuftrag* pMeldung) {
  if (!pMandant) return nullptr;
  RQXMLItem* pArbeitnehmer = pMandant->AddItem("Arbeitnehmer");
  if (pMeldung) {
    const PtString sPortal = Attr(pMeldung, zmv::kAttrPortal);
    // A stored "0" means no portal id, just as an empty attribute does.
    if (!sPortal.IsEmpty() && sPortal != "0") pArbeitnehmer->AddItem("ArbeitnehmerID", sPortal);
  }
  pArbeitnehmer->AddItem("Arbeitnehmernummer", PtString(nANNr));
  return pArbeitnehmer;
}

// Gives the record text of a single message. An empty result stands for a missing argument as well
// as for a message that could not be built; partly built text is discarded.
PtString ZMVEntgelt::WriteForMorvik(TAuftrag* pMeldung, TAuftrag* pDatei) {
  PtString sText;
  if (!pMeldung || !pDatei) return sText;
  // The records of the file route; this route ends a message without CR LF.
  if (BaueMeldung(pMeldung, pDatei, false, sText) != 0) sText.Empty();
  return sText;
}

// Walks the children of the file order, builds the text of each and adds it below pKunde. Children
// that fail are removed from the order. The return value is 0 in every case: the outcome lies in
// lauf, which MarkiereMorvik works through later, and in the number of children left, which the
// caller checks.
int ZMVEntgelt::WriteForMorvik(TAuftrag* pDatei, MorvikLauf& lauf, RQXMLItem* pKunde, bool /*bWiederholung*/,
                               bool bKennzeichen) {
  if (!pDatei) return 0;
  // A file order keeps the number it has; a new one takes the counter's.
  const unsigned long nAbsender = Betriebsnummer(Absender(pDatei));
  lauf.nDateiNr = Attr(pDatei, zmv::kAttrDateiNr).ToLong();
  if (lauf.nDateiNr < 1) {
    TVariant zaehler;
    if (m_pData) m_pData->GetWert(ZMVData::eMANDANT, nAbsender, kZaehler, PtDate::Null(), PtDate::Null(), zaehler, 1);
    // A negative counter is raised to 0. The number is set in memory only, and the counter itself
    // does not move until the marking, so a failed posting uses up no number.
    lauf.nDateiNr = std::max(0L, zaehler.AsLong());
    pDatei->SetAuftrag(zmv::kAttrDateiNr, PtString(lauf.nDateiNr));
  }

  const char* pszElement = pDatei->GetFormular() == zmv::kFormDatei ? "DSLW" : "BEA";
  // No client is current before the first element, not even client 0.
  std::optional<unsigned long> nMandant;
  unsigned long nAN = 0;
  RQXMLItem* pMandant = nullptr;
  RQXMLItem* pArbeitnehmer = nullptr;
  MessageQueue& q = GetMessageQueue();
  // A child that stays is neither posted nor marked.
  auto entferne = [&](int& i) {
    // The index goes in by reference because the loop does not advance after a removal; the helper
    // has to leave it on the next child to look at.
    if (EntferneKindAuftrag(pDatei, i)) lauf.bEntfernt = true;
  };
  // The count is asked anew in each round since removals shrink the list. The index moves on at
  // the end of the body, only for a child that was kept.
  for (int i = 0; i < pDatei->GetNumAuftraege();) {
    TRef<TAuftrag> kind;
    if (pDatei->GetAuftrag(i, kind.Out()) != 0 || !kind) {
      entferne(i);
      continue;
    }
    // The lower bound is applied before the cast: -5 becomes 0 and is refused as missing, whereas
    // cast directly it would become a huge number and pass the check.
    const unsigned long nANNr = static_cast<unsigned long>(std::max(0L, Attr(kind.Get(), zmv::kAttrPersonalNr).ToLong()));
    // A message without employee number, or one that fails its core check,
    // leaves the file order and stays provided.
    PtString sKopf;
    bool bOk = nANNr != 0;
    if (!bOk)
      q << error << "Die Meldung \"" << Attr(kind.Get(), zmv::kAttrName) << "\" hat keine Personalnummer und wird nicht übermittelt."
        << endl;
    else
      bOk = FillDEUEVVorlauf(&sKopf, kind.Get(), pDatei) != SATZ_FEHLERHAFT && Validate(sKopf, kind.Get(), pDatei) == 0;

    // An archived earlier message goes ahead as its cancellation.
    TRef<TAuftrag> archiv;
    PtString sArchiv, sMeldung;
    if (bOk) {
      // Only a message explicitly flagged "N" looks for an archived predecessor; one that is
      // itself a cancellation does not.
      if (Attr(kind.Get(), zmv::kAttrStorno) == "N") archiv.Reset(LadeAusgelagertenAuftrag(Attr(kind.Get(), zmv::kAttrAusgelagert)));
      if (archiv) {
        // The flag is "J" only while the text is built and is set back whether or not that worked.
        // The archived order therefore does not show later that it went out as a cancellation; the
        // flag stored beside it in lauf does.
        archiv->SetAuftrag(zmv::kAttrStorno, PtString("J"));
        bOk = BaueMeldung(archiv.Get(), pDatei, false, sArchiv) == 0;
        archiv->SetAuftrag(zmv::kAttrStorno, PtString("N"));
      }
      // Both texts are built before either enters the document. If one fails, the child is dropped
      // with nothing written, so a cancellation cannot go out without its new message.
      if (bOk) bOk = BaueMeldung(kind.Get(), pDatei, false, sMeldung) == 0;
      if (!bOk)
        q << error << "Die Meldung zu Personalnummer " << Attr(kind.Get(), zmv::kAttrPersonalNr) << " (" << Attr(kind.Get(), zmv::kAttrName)
          << ") kann nicht übermittelt werden." << endl;
    }
    if (!bOk) {
      entferne(i);
      continue;
    }

    // Adds one message element, opening a new client or employee element when the number differs
    // from the previous call. Only the previous one is remembered: clients 5, 5, 7 give two client
    // elements, but 5, 7, 5 give three. A change of client also opens a new employee element, even
    // if the employee number is the same.
    auto schreibe = [&](const PtString& sId, const PtString& sText) {
      if (nMandant != kind->GetMandantNr()) {
        nMandant = kind->GetMandantNr();
        nAN = nANNr;
        pMandant = FillMorvikMandantendaten(pKunde, kind.Get());
        pArbeitnehmer = pMandant ? FillMorvikArbeitnehmerdaten(pMandant, nANNr, kind.Get()) : nullptr;
      } else if (nANNr != nAN) {
        nAN = nANNr;
        if (pMandant) pArbeitnehmer = FillMorvikArbeitnehmerdaten(pMandant, nANNr, kind.Get());
      }
      // Without a parent element nothing is written, and the element is not counted either.
      if (!pArbeitnehmer) return;
      RQXMLItem* pElement = pArbeitnehmer->AddItem(pszElement);
      pElement->AddItem("ID", sId);
      pElement->AddItem("Verarbeitungskennzeichen", bKennzeichen ? "5" : "0");
      pElement->AddItem("Status", "0");
      pElement->AddItem("Datensatz", sText);
      const PtDateTime jetzt;
      pElement->AddItem("Zeitstempel",
                        FormatCLocale("%04d-%02d-%02dT%02d:%02d:%02d", jetzt.Date().Year(), jetzt.Date().Month(),
                                      jetzt.Date().Day(), jetzt.Time().Hour(), jetzt.Time().Minute(),
                                      jetzt.Time().Second()));
      // MarkiereMorvik moves the file-number counter only if this count is above 0.
      ++lauf.nElemente;
    };
    if (archiv && !sArchiv.IsEmpty()) {
      // The cancellation is written ahead of the new message and under its own identifier. Client
      // and employee come from the new message, so both land below the same employee element.
      schreibe(archiv->GetIdent(), sArchiv);
      lauf.vMeldungen.push_back({std::move(archiv), true});
    }
    if (!sMeldung.IsEmpty()) schreibe(kind->GetGlobalRef(), sMeldung);
    // Read before the push, because moving kind into the list leaves the local reference empty.
    const bool bStorno = Attr(kind.Get(), zmv::kAttrStorno) == "J";
    lauf.vMeldungen.push_back({std::move(kind), bStorno});
    ++i;
  }
  return 0;
}

// Turns every outcome of the posting into a yes or no and reports failures to the message queue.
// No exception leaves it, so the caller always gets to take back its changes to the file order.
bool ZMVEntgelt::PosteMorvik(const gw::KorvaneMessageDescription& beschreibung, const std::string& sInhalt) {
  MessageQueue& q = GetMessageQueue();
  try {
    gw::LegacyClient::PostMessage(beschreibung, sInhalt, Korvane::CLI::RQ::GetDefaultQueueName("Out"));
    return true;
  } catch (const gw::MessageGatewayNotAccessibleException& e) {
    q << "Der Korvane Scheduler wird nicht ausgeführt und muss zum Versenden von Meldungen gestartet werden." << endl;
    q << PtString(e.GetMessage()) << endl;
  } catch (const gw::MessageGatewayException&) {
    q << "Der Korvane Scheduler hat einen Fehler gemeldet." << endl;
  } catch (...) {
    q << "Der Korvane Scheduler wird nicht korrekt ausgeführt und muss neu gestartet werden." << endl;
  }
  q << "Das Versenden von Meldungen an den Korvane Datenservice ist momentan nicht möglich." << endl;
  return false;
}

// Records the posting: counter, file order, messages and freed absences, inside one unit of the
// file order's database. Each step runs only while rc is still 0, and the first failure aborts the
// unit. The caller must pass a file order that is not null.
int ZMVEntgelt::MarkiereMorvik(TAuftrag* pDatei, MorvikLauf& lauf) {
  PtBase* pBase = pDatei->GetBase();
  int rc = pBase ? pBase->BeginUnit() : PtErrCode::NotOpen;
  if (rc != 0) return rc;
  // Aborting the unit does not reset the object in memory. If the new status stayed there, the
  // next run would not recognise the order as unmarked and would post under a new id.
  const int nAlterStatus = pDatei->GetStatus();
  // The counter never goes back, also when a file order is posted again
  // with a lower number.
  if (lauf.nElemente > 0 && m_pData) {
    const unsigned long nAbsender = Betriebsnummer(Absender(pDatei));
    TVariant zaehler;
    m_pData->GetWert(ZMVData::eMANDANT, nAbsender, kZaehler, PtDate::Null(), PtDate::Null(), zaehler, 1);
    // With the counter at 17 and file 17 posted, 18 is written. If file 12 is posted again while
    // the counter stands at 18, the larger of 18 and 13 keeps it at 18.
    TVariant neu(std::max(zaehler.AsLong(), lauf.nDateiNr + 1));
    rc = m_pData->SetWert(ZMVData::eMANDANT, nAbsender, kZaehler, PtDate::Null(), PtDate::Null(), neu, 1);
  }
  pDatei->SetStatus(zmv::kStatusDateiGeschrieben);
  if (rc == 0) rc = pDatei->Store();
  // The absences are freed below, with a fallback by their begin.
  std::vector<meldedatei::Datei::Meldung> vMarkieren;
  vMarkieren.reserve(lauf.vMeldungen.size());
  for (auto& m : lauf.vMeldungen) vMarkieren.push_back(meldedatei::Datei::Meldung::Von(m.auftrag.Get(), false));
  if (rc == 0) rc = MarkiereGeschrieben(vMarkieren);
  int nOhneFehlzeit = 0;
  for (auto& m : lauf.vMeldungen) {
    // The flag covers archived messages sent as cancellations and children that were cancellations
    // themselves; other messages leave their absence untouched.
    if (rc != 0 || !m.bStorno || !m_pData) continue;
    // A sent cancellation frees its absence for a new certificate.
    TAuftrag* pMeldung = m.auftrag.Get();
    PtDate fehlzeit;
    pMeldung->GetAuftrag(zmv::kAttrFehlzeitBeginn, fehlzeit);
    const PtString sPersonal = Attr(pMeldung, zmv::kAttrPersonalSchluessel);
    // The empty text takes the place of the form id. The first attempt searches by kind and begin
    // of the absence; only if that finds nothing does the second one search by begin.
    ZMVData::Verweis v =
        m_pData->SchreibeFormularId(sPersonal, Attr(pMeldung, zmv::kAttrFehlzeitArt), PtString(), fehlzeit);
    if (v == ZMVData::Verweis::NichtGefunden)
      v = m_pData->SchreibeFormularIdUeberBeginn(sPersonal, PtString(), fehlzeit, Attr(pMeldung, 2050));
    // A refused write (or an unread payroll) fails the marking as a refused
    // counter does.
    if (ZMVData::Misslungen(v)) rc = -1;
    // An absence that is not found does not fail the marking: it is counted here and shown to the
    // user after the commit.
    if (v == ZMVData::Verweis::NichtGefunden) ++nOhneFehlzeit;
  }
  if (rc == 0)
    rc = pBase->CommitUnit();
  else
    vakit::Verwirf(pBase->AbortUnit(), "rc is the answer");
  if (rc != 0) {
    pDatei->SetStatus(nAlterStatus);
    return rc;
  }
  // Announced only after the commit, so that a marking that was rolled back is not reported as a
  // change of status.
  if (m_pProject) m_pProject->MeldestatusGeaendert();
  // The boxes wait for the user, so they come after the unit is closed; one appears for each
  // absence not found.
  for (int i = 0; i < nOhneFehlzeit; ++i)
    vakit::GetDisplay().MessageBox(
        "Die Fehlzeit konnte nicht gefunden werden. Dadurch kann nach dem Storno kein neues EEL-Formular zu dieser "
        "Fehlzeit angelegt werden.!",
        "ZMV", vakit::MB_OK);
  return 0;
}

// Runs the whole route: build the document, store the message id, post, write the backup, mark. Up
// to the posting, every failure goes through zuruecknehmen and returns -1. After it, a failed
// backup is only reported, while a failed marking returns -1 and leaves the id in place for the
// next attempt.
int ZMVEntgelt::ErstelleMorvikDatei(TAuftrag* pDatei, bool bWiederholung, bool bKennzeichen) {
  if (!pDatei) return -1;
  MessageQueue& q = GetMessageQueue();
  // What this run changes in the file order before it knows the outcome.
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pDatei->GetTermine(termin, von, bis);
  const PtString sNummerVorher = Attr(pDatei, zmv::kAttrDateiNr);
  const PtString sRefVorher = pDatei->GetGlobalRef();
  MorvikLauf lauf;
  bool bIdGespeichert = false;
  // Puts the file order back to its state before the run and returns -1, so that callers can
  // return its result directly. It restores first and stores afterwards, so removed children are
  // saved without the provisional date and number.
  auto zuruecknehmen = [&] {
    pDatei->SetTermin(termin);
    pDatei->SetAuftrag(zmv::kAttrDateiNr, sNummerVorher);
    // Once the new id is in the database, memory must keep it too; otherwise a later Store would
    // overwrite it and the next posting would not replace this one.
    if (!bIdGespeichert) pDatei->SetGlobalRef(sRefVorher);
    // Messages that failed their checks have left the file order all the
    // same.
    if (lauf.bEntfernt && pDatei->Store() != 0)
      q << error << "Der Dateiauftrag konnte nicht gespeichert werden." << endl;
    return -1;
  };

  const TRef<RQXMLTree> baum = FillMorvikKundendaten(pDatei);
  const unsigned long nAbsender = Betriebsnummer(Absender(pDatei));
  PtString sSicherung;
  {
    // ReadOptionen expects a null pointer and allocates the options itself; the unique_ptr takes
    // them over on success and stays empty on failure.
    ZMVOptionenGlobal* pOptionen = nullptr;
    std::unique_ptr<ZMVOptionenGlobal> optionen(ReadOptionen(pOptionen) == 0 ? pOptionen : nullptr);
    if (optionen) {
      SetzeStandardSicherung(*optionen, nAbsender);
      sSicherung = optionen->m_SicherungEEL;
    }
  }

  const PtString sArt = pDatei->GetFormular() == zmv::kFormDatei ? "EEL" : "BEA";
  gw::KorvaneMessageDescription beschreibung = FillMorvikHeader(sArt, pDatei);
  // A file order that was not marked after an earlier posting keeps that
  // posting's id: the gateway replaces the earlier one.
  const bool bAlteId = pDatei->GetStatus() != zmv::kStatusDateiGeschrieben && !sRefVorher.IsEmpty();
  if (bAlteId) beschreibung.SetMessageId(sRefVorher.Utf8());
  // From here on the file order carries the id of this posting, whether new or reused.
  pDatei->SetGlobalRef(PtString(beschreibung.GetMessageId()));

  WriteForMorvik(pDatei, lauf, baum->GetRoot()->SearchSubItem("Kunde"), bWiederholung, bKennzeichen);
  // Every message was refused, so there is nothing to post; taking back also stores the emptied
  // file order.
  if (pDatei->GetNumAuftraege() == 0) return zuruecknehmen();
  PtBlob blob;
  if (baum->WriteToBlob(blob, true) != 0) {
    q << error << "Das Dokument für den Korvane Datenservice konnte nicht erstellt werden: " << baum->GetError() << endl;
    return zuruecknehmen();
  }
  const std::string sInhalt(blob.GetData());

  if (Schalter("keinKDS")) {
    q << "Es wurden nur Sicherungsdateien erstellt!" << endl;
    q << warn << "Die Meldungen wurden nicht an den Korvane Datenservice übermittelt (Schalter \"keinKDS\" in "
                 "todebug.ini)."
      << endl;
  } else {
    // The message id goes into the file order before the posting, so that a
    // run that ends before the marking posts again under the same id.
    if (!bAlteId) {
      // A freshly loaded copy takes the id, so that only the id is stored. Storing pDatei itself
      // would also write the date, the number and the removals of a run whose outcome is still
      // open.
      TRef<TAuftrag> gespeichert(TAuftrag::Load(pDatei->GetMandant(), pDatei->GetAuftragID()));
      int rc = gespeichert ? 0 : PtErrCode::NotFound;
      if (rc == 0) {
        gespeichert->SetGlobalRef(pDatei->GetGlobalRef());
        rc = gespeichert->Store();
      }
      bIdGespeichert = rc == 0;
      if (rc != 0) {
        q << error << "Der Dateiauftrag konnte nicht gespeichert werden; es wurde nichts übermittelt." << endl;
        return zuruecknehmen();
      }
    }
    // The stored id survives a failed posting: the next run finds an unmarked order with a
    // reference and posts under the same id.
    if (!PosteMorvik(beschreibung, sInhalt)) return zuruecknehmen();
  }

  if (Schalter("ErstelleSicherungsverzeichnis")) {
    const fs::path ordner(sSicherung.Utf8());
    std::error_code ec;
    // The test for an existing directory comes first because create_directories returns false when
    // nothing had to be created. The error_code forms report failures without throwing; an
    // exception here would skip the marking of messages already posted.
    bool bOk = !sSicherung.IsEmpty() && (fs::is_directory(ordner, ec) || fs::create_directories(ordner, ec));
    // The number as a number: nothing of the attribute's text reaches the path.
    if (bOk) bOk = SchreibeSicherung(ordner / FormatCLocale("KDS.%ld", lauf.nDateiNr).Utf8(), sInhalt);
    if (!bOk)
      q << "Fehler beim Schreiben der Sicherungsdatei. Bitte prüfen Sie ob das Sicherungsverzeichnis existiert und ob "
           "Sie Zugriffsrechte haben."
        << endl;
  }

  if (int rc = MarkiereMorvik(pDatei, lauf); rc != 0) {
    q << error << "Die Meldungen wurden an den Korvane Datenservice übermittelt, konnten aber nicht als gesendet "
                  "gekennzeichnet werden ("
      << PtString(PErr(rc).Text()) << "). Beim nächsten Senden werden sie unter derselben Kennung erneut übermittelt."
      << endl;
    // Date and number go back, but the message id stays, because the next attempt needs it to
    // replace this posting at the gateway.
    pDatei->SetTermin(termin);
    pDatei->SetAuftrag(zmv::kAttrDateiNr, sNummerVorher);
    return -1;
  }
  return 0;
}
