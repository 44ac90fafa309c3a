/*
 * Builds an electronic tax order for a client from a form's data and stores it in place of the
 * open orders it supersedes. CZmvStElsterParent checks the right, obtains the data and drives a
 * short-lived CZmvStElsterTool, whose Erstellen must succeed before Speichern runs. Erstellen
 * writes the XML document, then sender, client name, tax number and header, as numbered attributes
 * of one TAuftrag. The steps share the data object, which also takes up the sender found, and the
 * client record and office stamp, each read on first need. The adapter keeps the stored order's id
 * and the replaced ids, and can open the viewer by a link.
 */
#include "tax/zmvstelster.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "instkonf/instkonf.h"
#include "mfc/afxwin.h"
#include "objdb/pterr.h"
#include "protokern/protokern.h"
#include "basis/zmvschale.h"
#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammdaten.h"
#include "trq/rqxml.h"
#include "trq/rqxmlelster.h"
#include "trq/tauftrag.h"
#include "trq/telsterkennung.h"
#include "trq/tkanzleistempel.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/steuernummer.h"

namespace {

// Used both to create the order and to search for older ones; the two must agree or nothing is
// replaced.
constexpr int kAuftragsformular = 1001;
// Set on new orders and asked for when replacing, so an order whose status has moved on is left
// alone.
constexpr int kStatusOffen = 1;

PtBase* GlobalBase() {
  RQManager* manager = GetCurrentRQManager();
  return manager ? manager->GetGlobalBase() : nullptr;
}

// Without a second part the separator is dropped too: "Muster", ", " and "Max" give "Muster, Max",
// while "Muster" alone stays "Muster".
PtString Verbunden(const PtString& a, const char* trenner, const PtString& b) {
  return b.IsEmpty() ? a : a + PtString(trenner) + b;
}

// A value of the viewer's link: everything but letters, digits and "-._~"
// as %XX of its UTF-8 bytes.
PtString Prozentkodiert(const PtString& wert) {
  std::string aus;
  // The bytes are taken unsigned: a signed one above 0x7F would widen to a negative int and print
  // more than two hex digits. "ü" is C3 BC and becomes "%C3%BC".
  for (unsigned char c : wert.Utf8()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      aus += static_cast<char>(c);
    } else {
      // Exactly the percent sign, two digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      aus += hex;
    }
  }
  return PtString::FromUtf8(aus);
}

}  // namespace

ZMVElsterDaten::ZMVElsterDaten() = default;
ZMVElsterDaten::~ZMVElsterDaten() = default;

// --- Adapter -------------------------------------------------------------------------

CZmvStElsterParent::CZmvStElsterParent(TMandant* mandant) : m_pMandant(mandant) {}
CZmvStElsterParent::~CZmvStElsterParent() = default;

// Made on first need and kept, but ErstelleAuftrag replaces the object, so a pointer from here
// should not be held across that call. If none could be made, the next call tries again.
ZMVElsterDaten* CZmvStElsterParent::GetElsterDaten() {
  if (!m_pDaten) m_pDaten = ErzeugeElsterDaten();
  return m_pDaten.get();
}

// Without a base there is no right, which also covers an adapter without a client.
bool CZmvStElsterParent::PruefeElsterRecht(PtBase* base) {
  return base && VuroGetAttributRight(base, PtString("Elster"), 0, PtString("AllerLei")) > 0;
}

bool CZmvStElsterParent::HatElsterRecht() { return PruefeElsterRecht(m_pMandant ? m_pMandant->GetBase() : nullptr); }

// Returns 0 on success, -1 without the right and 9999 without data or without an order to fill;
// other codes come from the tool's steps. A code other than 0 is also shown in a message box.
int CZmvStElsterParent::ErstelleAuftrag() {
  int rc = -1;
  // Reset before anything can fail, so after an error the id is 0 and the list empty instead of
  // telling of the previous order.
  m_nGespeichert = 0;
  m_vErsetzt.clear();
  if (HatElsterRecht()) {
    // Made again for every order: the form may have changed since the last.
    m_pDaten = ErzeugeElsterDaten();
    ZMVElsterDaten* daten = m_pDaten.get();
    if (!daten) {
      rc = 9999;
    } else {
      // The tool keeps plain pointers to the adapter and its data and lives only for this block,
      // so its results are copied out below.
      CZmvStElsterTool tool(this, daten);
      rc = tool.Erstellen();
      if (rc == 0) rc = tool.Speichern(1);
      if (rc == 0 && tool.GetAuftrag()) {
        m_nGespeichert = tool.GetAuftrag()->GetAuftragID();
        m_vErsetzt = tool.GetErsetzt();
      }
    }
  }
  if (rc != 0) AfxMessageBox(PtString("Es ist folgender Fehler aufgetreten: ") + PtString(rc));
  return rc;
}

PtString CZmvStElsterParent::ViewerLink() {
  if (!m_bJahrGesucht && m_pMandant && m_pMandant->GetBase()) {
    // The client's year record of the module's project, looked up once.
    m_bJahrGesucht = true;
    // The flag is already set here, so a lookup that finds nothing is not repeated for each link.
    std::unique_ptr<MandantenProjekt> projekt;
    if (MandantenProjekt::Finde(m_pMandant->GetBase(), 20, projekt) == 0 && projekt)
      vakit::Verwirf(projekt->GetErstenVj(m_pJahr), "without it the viewer opens on client and year alone");
  }
  // Missing pieces do not stop the link: without data the year is 0, without a client its number
  // is 0, and without a year record the project text is empty.
  ZMVElsterDaten* daten = GetElsterDaten();
  const PtString projekt = m_pJahr ? m_pJahr->GetText1() : PtString();
  const PtString benutzer = VuroGetUserName(GlobalBase(), 0);
  return PtString("korvane-net://Korvane/App/Global/Elster/ElsterViewer") + PtString("?mandant=") +
         Prozentkodiert(PtString(m_pMandant ? m_pMandant->GetMandantenummer() : 0ul)) + PtString("?projekt=") +
         Prozentkodiert(projekt) + PtString("?jahr=") + Prozentkodiert(PtString(daten ? daten->m_nJahr : 0)) +
         PtString("?userName=") + Prozentkodiert(benutzer) + PtString("#Initialize");
}

void CZmvStElsterParent::ZeigeAuftraege() {
  RQManager* manager = GetCurrentRQManager();
  if (!manager || !m_pMandant) return;
  vakit::Verwirf(manager->HandleLink(ViewerLink()), "the host opens its viewer, or it has none: nothing more to do");
}

// --- Send tool -------------------------------------------------------------------------

CZmvStElsterTool::CZmvStElsterTool(CZmvStElsterParent* adapter, ZMVElsterDaten* daten)
    : m_pAdapter(adapter), m_pDaten(daten) {
  // A constructor cannot report failure, so a missing client, data object or project just leaves
  // m_pAuftrag empty; Erstellen and Speichern test for that and return 9999.
  TMandant* mandant = adapter ? adapter->GetMandant() : nullptr;
  if (!mandant || !daten) return;
  // Drops whatever a failed call may have put into the reference, because the next line takes a
  // set reference for a found project.
  if (mandant->GetProject(daten->m_nProjektTyp, 0, m_pProjekt.Out()) != 0) m_pProjekt.Reset();
  if (m_pProjekt) m_pAuftrag.Reset(new TAuftrag(m_pProjekt.Get(), kAuftragsformular));
}

CZmvStElsterTool::~CZmvStElsterTool() = default;

int CZmvStElsterTool::Erstellen() {
  if (!m_pAuftrag) return 9999;
  MessageQueue& q = GetMessageQueue();
  // Checked before any work because Steuernummer reads the office's number through this pointer
  // without a test of its own.
  if (!m_pDaten->m_pFinanzamt) {
    q << error << "kein Finanzamnt" << endl;
    q.Stop();
    return -2;
  }
  TRef<RQXMLTree> baum(new RQXMLTree());
  if (int rc = m_pAdapter->SchreibeXml(baum->CreateRoot(PtString("FsE_EUn")))) return rc;
  PtBlob dokument;
  // A document XML cannot carry (a control character) is no order.
  if (baum->WriteToBlob(dokument, true) != 0) return -1;
  m_pAuftrag->SetVerarb(1, dokument, PtBlob(), 1);
  // A failure from here on leaves an order partly filled in memory. It does no harm to the stored
  // ones, since the adapter calls Speichern only after a 0.
  if (int rc = Absender()) return rc;
  MandantName();
  if (int rc = Steuernummer()) return rc;
  Kopf();
  return 0;
}

int CZmvStElsterTool::Stamm(const MandantStamm*& stamm) {
  // The value 1 stands for "not read yet"; afterwards m_nStamm holds the outcome, so later steps
  // get the same answer without another read.
  if (m_nStamm == 1) {
    TMandant* mandant = m_pAdapter->GetMandant();
    m_nStamm = MandantStamm::Lese(mandant->GetBase(), mandant->GetMandantenummer(), m_pStamm);
    // A client without a record counts as success with a null pointer. Callers therefore have to
    // test the pointer as well as the code; a real read error stays an error.
    if (m_nStamm == PtErrCode::NotFound) m_nStamm = 0;
    if (m_nStamm != 0) m_pStamm.reset();
  }
  stamm = m_pStamm.get();
  return m_nStamm;
}

const TKanzleiStempel* CZmvStElsterTool::Stempel() {
  if (!m_bStempelGelesen) {
    // Set before the attempt, so a missing stamp is remembered too and asked for once.
    m_bStempelGelesen = true;
    // Read into a local object first: m_pStempel is set only on success, and a null result
    // reliably means there is no stamp.
    auto stempel = std::make_unique<TKanzleiStempel>();
    if (TKanzleiStempelKoordinator().GetStempel(m_pDaten->m_nProjektTyp,
                                                m_pAdapter->GetMandant()->GetMandantenummer(), *stempel) == 0)
      m_pStempel = std::move(stempel);
  }
  return m_pStempel.get();
}

int CZmvStElsterTool::Absender() {
  const MandantStamm* stamm = nullptr;
  // A client without a master record has no option; one that cannot be read
  // might have it, and the order would go with the wrong sender.
  if (int rc = Stamm(stamm)) return rc;
  PtString absender;
  vakit::Verwirf(
      AGetLocalProfileSetting(PtString("Elster"), PtString("Absender"), PtString(), absender, PtString("app.ini")),
      "not set, it reads as the empty default");
  const bool mandantStattKanzlei =
      (stamm && (stamm->GetOptionen() & 4) != 0) || absender.CompareNoCase(PtString("MANDANT")) == 0;
  // Starts as a failure so that a skipped office stamp leads on to the client's own data, just as
  // a missing one does.
  int rc = -1;
  if (!mandantStattKanzlei) rc = AbsenderStempel();
  // The two tests rule a kind out instead of asking for it, so a kind that is neither would try
  // the company first and the person after it.
  if (rc != 0 && stamm && stamm->GetArt() != MandantArt::kPerson) rc = AbsenderFirma();
  if (rc != 0 && stamm && stamm->GetArt() != MandantArt::kFirma) rc = AbsenderPerson();
  if (rc != 0) {
    GetMessageQueue() << error
                      << "Die Absenderdaten für Elster konnten nicht ermittel werden, bitte erfassen Sie alle Daten "
                         "für Mandant und Kanzlei."
                      << endl;
    return rc;
  }
  std::string name = m_pDaten->m_strAbsName.Utf8();
  std::string bereinigt;
  for (size_t i = 0; i < name.size(); ++i) {
    // The acute accent is two bytes in UTF-8, hence the comparison of two and the extra step of i.
    // The other replaced characters are single bytes that never occur inside a longer sequence.
    // "A´B*C" becomes "A'B C".
    if (name.compare(i, 2, "\xC2\xB4") == 0) {  // acute accent
      bereinigt += '\'';
      ++i;
    } else if (name[i] == '`') {
      bereinigt += '\'';
    } else if (name[i] == '*') {
      bereinigt += ' ';
    } else {
      bereinigt += name[i];
    }
  }
  // Put back into the data, so the object and attribute 1030 carry the same cleaned name.
  m_pDaten->m_strAbsName = PtString::FromUtf8(bereinigt);
  // No attribute number is ever made from the name: it goes into 1030 only.
  m_pAuftrag->SetAuftrag(11008, m_pDaten->m_strAbsStrasse);
  m_pAuftrag->SetAuftrag(11009, m_pDaten->m_strAbsPlz);
  m_pAuftrag->SetAuftrag(11010, m_pDaten->m_strAbsOrt);
  m_pAuftrag->SetAuftrag(11024, m_pDaten->m_strAbsTelefon);
  m_pAuftrag->SetAuftrag(11025, PtString(KanzleiNr()));
  m_pAuftrag->SetAuftrag(1030, m_pDaten->m_strAbsName);
  return 0;
}

int CZmvStElsterTool::AbsenderStempel() {
  const TKanzleiStempel* stempel = Stempel();
  // A stamp without a first name line is treated like none, and the sender fields are not touched.
  // Otherwise all five are overwritten, even a name the data already had.
  if (!stempel || stempel->m_sName1.IsEmpty()) return -1;
  m_pDaten->m_strAbsName = Verbunden(stempel->m_sName1, " ", stempel->m_sName2);
  m_pDaten->m_strAbsStrasse = stempel->m_sStrasse;
  m_pDaten->m_strAbsPlz = stempel->m_sPlz;
  m_pDaten->m_strAbsOrt = stempel->m_sOrt;
  m_pDaten->m_strAbsTelefon = stempel->m_sTelefon;
  return 0;
}

int CZmvStElsterTool::AbsenderFirma() {
  // A name already in the data wins over the company record; address and telephone then stay as
  // they came with it.
  if (!m_pDaten->m_strAbsName.IsEmpty()) return 0;
  const MandantStamm* stamm = nullptr;
  std::unique_ptr<FirmenMandant> firma;
  if (Stamm(stamm) != 0 || !stamm || stamm->GetFirmenMandant(firma) != 0 || !firma) return -1;
  std::unique_ptr<Standort> standort;
  std::unique_ptr<AdressName> name;
  if (firma->GetStandort(0, standort) != 0 || !standort || standort->GetAdressName(name) != 0 || !name) return 0;
  PtString n1, n2;
  name->getNamen(n1, n2);
  m_pDaten->m_strAbsName = Verbunden(n1, " ", n2);
  for (const Anschrift& a : name->GetAnschriften()) {
    if (a.art != kAnschriftStandort) continue;
    m_pDaten->m_strAbsStrasse = a.strasse;
    m_pDaten->m_strAbsPlz = a.plz;
    m_pDaten->m_strAbsOrt = a.ort;
    // The first site address counts; later ones of the same kind are ignored.
    break;
  }
  PtString telefon;
  if (name->seekKommMedium(1, 1, 0, telefon) == 0) m_pDaten->m_strAbsTelefon = telefon;
  return 0;
}

// Takes the sender from a personal client. Unlike the company case it needs an address of the
// person kind: the name is set only once one is found, and without it the result is -1. The
// telephone number is not touched.
int CZmvStElsterTool::AbsenderPerson() {
  if (!m_pDaten->m_strAbsName.IsEmpty()) return 0;
  const MandantStamm* stamm = nullptr;
  std::unique_ptr<PersonenMandant> pm;
  std::unique_ptr<Person> person;
  std::unique_ptr<AdressName> name;
  if (Stamm(stamm) != 0 || !stamm || stamm->GetPersonenMandant(pm) != 0 || !pm || pm->GetPerson(person) != 0 || !person ||
      person->GetAdressName(name) != 0 || !name)
    return -1;
  for (const Anschrift& a : name->GetAnschriften()) {
    if (a.art != kAnschriftPerson) continue;
    m_pDaten->m_strAbsName = Verbunden(stamm->GetName1(), ", ", stamm->GetName2());
    m_pDaten->m_strAbsStrasse = a.strasse;
    m_pDaten->m_strAbsPlz = a.plz;
    m_pDaten->m_strAbsOrt = a.ort;
    return 0;
  }
  return -1;
}

// Looks for the client's name in three places in turn: the form's data, the company record, the
// master record. If none has one, the attribute is set to an empty text and the order still goes
// on.
void CZmvStElsterTool::MandantName() {
  PtString name = m_pDaten->m_strMandantName;
  const MandantStamm* stamm = nullptr;
  if (name.IsEmpty() && Stamm(stamm) == 0 && stamm) {
    std::unique_ptr<FirmenMandant> firma;
    if (stamm->GetFirmenMandant(firma) == 0 && firma) name = Verbunden(firma->getName1(), " ", firma->getName2());
    // Without a company name the client's own: a person as "name, first
    // name", a company with its two names joined by a blank.
    if (name.IsEmpty()) name = Verbunden(stamm->GetName1(), m_pDaten->m_bPerson ? ", " : " ", stamm->GetName2());
  }
  m_pAuftrag->SetAuftrag(11018, name);
}

long CZmvStElsterTool::KanzleiNr() {
  const TKanzleiStempel* stempel = Stempel();
  long nr = stempel ? stempel->m_nKanzleiNr : 0;
  // A stamp without a positive number falls back to the local setting; atol turns a text that does
  // not begin with a number into 0.
  if (nr <= 0) {
    PtString text;
    if (AGetLocalProfileSetting(PtString("KanzleiBearbeitung"), PtString("KanzleiNr"), PtString(), text,
                                PtString("kestramdi.ini")) != 0)
      nr = std::atol(text.Utf8().c_str());
  }
  return nr;
}

int CZmvStElsterTool::Steuernummer() {
  const PtString amtNr(m_pDaten->m_pFinanzamt->GetNr());
  // The office attributes are set before the number is looked at, so an order without a tax
  // number, where the adapter allows that, still names its office.
  m_pAuftrag->SetAuftrag(1032, PtString("F"));
  m_pAuftrag->SetAuftrag(1033, amtNr);
  MessageQueue& q = GetMessageQueue();
  if (m_pDaten->m_strSteuernummer.IsEmpty()) {
    if (m_pAdapter->IsSteuernummerOptional()) return 0;
    q << error << "Die Steuernummer ist leer!\nEs wird kein Auftrag generiert." << endl;
    q.Stop();
    return -2;
  }
  PtString elster;
  // The converted number serves the check alone. The order itself gets the number as entered,
  // which Kopf writes to 11017.
  vakit::Verwirf(BuildSteuernummer(m_pDaten->m_strSteuernummer, amtNr, elster), "a malformed one is refused below");
  if (int rc = Pruefe_Steuernummer(elster, amtNr)) {
    q << error << "Die Steuernummer: " << m_pDaten->m_strSteuernummer
      << " entspricht nicht dem Steuernummernaufbau für das Elsterverfahren. "
      << "Die Daten werden nicht für den Elsterversand bereitgestellt. "
      << "Bitte überprüfen Sie das Finanzamt in 'Allgemeine Mandantendaten'." << endl;
    q.Stop();
    return rc;
  }
  return 0;
}

void CZmvStElsterTool::Kopf() {
  m_pAuftrag->SetAuftragsname(m_pDaten->m_strVerfahren);
  // Every order of a year carries the same date, so that the next one finds
  // and replaces it.
  m_pAuftrag->SetAuftragDatum(PtDateTime(1, 1, m_pDaten->m_nJahr));
  m_pAuftrag->SetAuftragJahr(m_pDaten->m_nJahr);
  m_pAuftrag->SetTermin(PtDateTime::Null());
  m_pAuftrag->SetAuftraggeber(VuroGetUserName(GlobalBase(), 0));
  m_pAuftrag->SetStatus(kStatusOffen);
  TVersionInfo version;
  if (ZMVSchale* app = GetZMVSchale()) version = app->GetVersionInfo();
  m_pAuftrag->SetAuftrag(1034, version.m_sName.IsEmpty() ? PtString("ZMV") : version.m_sName);
  m_pAuftrag->SetAuftrag(1035, PtString(version.m_nNummer[0]) + PtString(".") + PtString(version.m_nNummer[1]) +
                                   PtString(".") + PtString(version.m_nNummer[2]) + PtString(".") +
                                   PtString(version.m_nNummer[3]));
  // The attribute's number comes from the data too, so each form decides where its kind is stored.
  m_pAuftrag->SetAuftrag(m_pDaten->m_nArtId, m_pDaten->m_strArt);
  m_pAuftrag->SetAuftrag(11017, m_pDaten->m_strSteuernummer);
  // The host's interface 27 of project type 10000 names the installation
  // when it has one.
  if (RQManager* manager = GetCurrentRQManager()) {
    TRef<TObject> schnittstelle;
    const TInterface anfrage(TElsterKennung::kProjekt, 0, TElsterKennung::kInterfaceId);
    if (manager->GetInterface(anfrage, schnittstelle.Out()) == 0) {
      // An interface of another type, or an identification that is not valid, leaves attribute
      // 10007 unset and is no error.
      const auto* kennung = dynamic_cast<const TElsterKennung*>(schnittstelle.Get());
      if (kennung && kennung->IsGueltig()) m_pAuftrag->SetAuftrag(10007, kennung->GetText());
    }
  }
}

int CZmvStElsterTool::Speichern(int) {
  if (!m_pAuftrag) return 9999;
  TMandant* mandant = m_pAdapter->GetMandant();
  PtBase* base = mandant->GetBase();
  // The criteria repeat what the constructor and Kopf gave the new order: project type, year,
  // form, client, status and date. Changing one there without the other here would leave old
  // orders standing beside the new one. The date is read from the order, so Kopf must have run.
  VerarbAuftragQuery query;
  query.SetProjekt(m_pDaten->m_nProjektTyp);
  query.SetJahr(m_pDaten->m_nJahr);
  query.SetFormular(kAuftragsformular);
  query.SetMandantNr(mandant->GetMandantenummer());
  query.SetStatus(kStatusOffen);
  query.SetDatum(m_pAuftrag->GetAuftragDatum());
  // The older open orders go with the new one's store, or not at all.
  PtStoreUnit unit(base);
  if (int rc = unit.Begun()) return rc;
  // Only their ids are needed to delete them: they are not read whole.
  std::vector<int64_t> alte;
  // Has to run before Store: the new order meets the same criteria and would otherwise be found
  // and deleted with the old ones.
  if (int rc = query.Run(base, alte)) return rc;
  for (int64_t oid : alte)
    if (int rc = VerarbAuftrag::Loesche(base, oid)) return rc;
  if (int rc = m_pAuftrag->Store()) return rc;
  if (int rc = unit.Commit()) return rc;
  // Handed over only after the commit, so the list never names orders whose deletion did not take
  // effect.
  m_vErsetzt = std::move(alte);
  return 0;
}
