#pragma once
// The base of the message centre's pages: message orders as display rows
// (MeldungZeile), the provided messages grouped by person (PersonEintrag in
// a PersIndexedList), the filtered messages of one transmission file,
// deleting one provided message and printing one stored form.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "dialogs/zmvbaseview.h"
#include "modulkit/modulkit.h"
#include "objdb/ptdate.h"
#include "trq/tobject.h"
#include "trq/tmonatjahr.h"
#include "vakit/tsortlist.h"

class TAuftrag;
class TAuftraege;
class TMandant;
class TZMVProject;
class TZMVFormular;
class ZMVDocument;
class DUEEntgMeldView;

// One row of a message list: the values it shows and its order's object
// id; the order itself is read when the page acts on the row.
struct MeldungZeile {
  MeldungZeile() = default;
  ~MeldungZeile();
  MeldungZeile(const MeldungZeile&) = delete;
  MeldungZeile& operator=(const MeldungZeile&) = delete;

  // The row's order, read whole when first asked for: null for a row
  // without order, or when it is no longer stored or cannot be read (the
  // latter said in the message queue).
  TAuftrag* GetMeldung() const;
  int64_t GetOid() const { return m_nOid; }
  // The row's order and its client (one reference each); the order none
  // when it is read on demand.
  void SetMeldung(int64_t oid, TMandant* mandant, TAuftrag* auftrag);
  // Whether the user holds the right code on the row's client.
  bool HatMandantRecht(int recht) const;
  // Deletes the row's provided message in one unit (its protocol entry
  // with it): 0 deleted (the row is marked deleted); -1 for a row without
  // project, order or client, a deleted row, or a failure (the German line
  // in fehler); -3 when the order is no longer as listed. Only a deletion
  // marks the row.
  [[nodiscard]] int Loeschen(PtString& fehler);

  TZMVProject* m_pProject = nullptr;   // none for a file's rows
  uint32_t m_nMandantNr = 0;
  PtString m_sMandantName;
  uint32_t m_nPersNr = 0;
  PtString m_sName;
  uint32_t m_nKasseNr = 0;
  PtString m_sKasseBetrNr;
  PtString m_sVersNr;
  PtDate m_Austritt = PtDate::Null();
  uint32_t m_nSchluessel = 0;
  PtString m_sGrund;
  PtDate m_Termin2 = PtDate::Null(), m_Termin3 = PtDate::Null();
  PtString m_sStatus;
  bool m_bGeloescht = false;

 private:
  int64_t m_nOid = 0;
  TRef<TMandant> m_pMandant;
  mutable TRef<TAuftrag> m_pAuftrag;  // once read
};

// One row of the list of transmission files: the values it shows and is
// filtered by, and the file order's object id; the order itself is read
// when the page acts on the file.
struct DateiZeile {
  DateiZeile(int64_t oid, TMandant* mandant);
  ~DateiZeile();
  DateiZeile(const DateiZeile&) = delete;
  DateiZeile& operator=(const DateiZeile&) = delete;

  // The file order, read whole when first asked for: null when it is no
  // longer stored or cannot be read (the latter said in the message queue).
  TAuftrag* GetDatei() const;
  int64_t GetOid() const { return m_nOid; }
  TMandant* GetMandant() const { return m_pMandant.Get(); }

  PtString m_sAbsender, m_sAbsenderName, m_sName, m_sEmpfaengerName, m_sNr, m_sBenutzer, m_sSchluessel;
  uint32_t m_nAbsender = 0, m_nAnnahme = 0;
  PtDate m_Datum = PtDate::Null();

 private:
  int64_t m_nOid;
  TRef<TMandant> m_pMandant;
  mutable TRef<TAuftrag> m_pDatei;  // once read
};

// One person of the provided messages, with the person's rows (not owned).
struct PersonEintrag {
  uint32_t m_nMandantNr = 0;
  PtString m_sMandantName;
  uint32_t m_nPersNr = 0;
  PtString m_sName;
  PtString m_sVersNr;
  PtDate m_Austritt = PtDate::Null();
  TSortList m_Zeilen{20};
};

// The persons, sorted, with an index by client and employee number, which
// owns them.
class PersIndexedList : public TSortList {
 public:
  using Schluessel = std::pair<uint32_t, uint32_t>;
  PersIndexedList() : TSortList(20) {}
  PersonEintrag* Finde(const Schluessel& schluessel) const {
    auto it = m_index.find(schluessel);
    return it == m_index.end() ? nullptr : it->second.get();
  }
  // Adds the person in its place.
  PersonEintrag* Nimm(const Schluessel& schluessel, std::unique_ptr<PersonEintrag> person) {
    PersonEintrag* p = person.get();
    m_index[schluessel] = std::move(person);
    AddSorted(p);
    return p;
  }
  void Leere() {
    RemoveAll();
    m_index.clear();
  }

 private:
  std::map<Schluessel, std::unique_ptr<PersonEintrag>> m_index;
};

// Rows sorted for a grid, which the list owns: their order in the sorted
// list, the rows themselves beside it.
template <typename Zeile>
class EigeneZeilen : public TSortList {
 public:
  EigeneZeilen() : TSortList(20) {}
  // Adds the rows as AddAllSorted does.
  void NimmSortiert(std::vector<std::unique_ptr<Zeile>> zeilen) {
    std::vector<void*> sicht;
    sicht.reserve(zeilen.size());
    m_zeilen.reserve(m_zeilen.size() + zeilen.size());
    for (std::unique_ptr<Zeile>& z : zeilen) {
      sicht.push_back(z.get());
      m_zeilen.push_back(std::move(z));
    }
    AddAllSorted(std::move(sicht));
  }
  void Leere() {
    RemoveAll();
    m_zeilen.clear();
  }

 private:
  std::vector<std::unique_ptr<Zeile>> m_zeilen;
};

// The grid of the message pages: a click on the header chooses no row.
class DUEEntgBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(DUEEntgBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
};

// An attribute of an order as text (empty when missing), and read as a
// decimal number (0 when missing).
PtString MeldungsAttribut(TAuftrag* auftrag, int id);
uint32_t MeldungsZahl(TAuftrag* auftrag, int id);

// The status text of an order status.
PtString StatusText(int status);

// Orderings of the lists: 1 after, -1 before, 0 equal; equal values that
// are both 0 (or both no date) answer 1.
int VergleichePersNr(void* a, void* b, TSortList* liste);
int VergleicheSchluessel(void* a, void* b, TSortList* liste);
int VergleicheTermin(void* a, void* b, TSortList* liste);
int VergleicheMandantPersNr(void* a, void* b, TSortList* liste);
int VergleichePersonPersNr(void* a, void* b, TSortList* liste);
int VergleicheDateiMandant(void* a, void* b, TSortList* liste);  // file rows

class DUEEntgBasisPage : public ZMVBasisPage {
  DECLARE_DYNAMIC(DUEEntgBasisPage)
 public:
  DUEEntgBasisPage(const PtString& layout, CWnd* parent, const TMonatJahr* monat, TZMVProject* projekt);
  ~DUEEntgBasisPage() override;

  // The rows read by the page's last load (LadeMeldungen), sorted.
  [[nodiscard]] int LadeBereitgestellte();
  void BildePersonen();
  PersonEintrag* GetPerson(MeldungZeile* zeile);
  // Adds the messages of the file (SetDatei) that pass the filters: 0, -1
  // without a file, or the database's code (nothing added).
  [[nodiscard]] int LadeDateiMeldungen();
  int FuelleZeile(TAuftrag* auftrag, MeldungZeile* zeile);
  // The query of the client's orders of these forms and status in the
  // page's month.
  VerarbAuftragQuery MonatsAbfrage(std::vector<int> formulare, int status, unsigned long mandantNr) const;
  // A row from its order read in part by the ids of kZeilenAttribute.
  static void FuelleZeile(VerarbAuftragWerte& werte, TMandant* mandant, MeldungZeile& zeile);
  // The attributes a row shows or is filtered by.
  static const std::vector<int> kZeilenAttribute;
  void LeereBereitgestellte();
  void LeereDateiMeldungen();
  void LeerePersonen();
  // The month the page shows (its own view's month).
  void SetMonat(const TMonatJahr& monat) { m_Monat = monat; }
  const TMonatJahr& GetMonat() const { return m_Monat; }
  // Prints the stored form (or the form document's, when one is given).
  void DruckeFormular(TZMVFormular* formular, ZMVDocument* formDoc);
  // The form behind a row's message: its open form document, or else its
  // stored form; neither when none is found.
  static void FindeFormular(MeldungZeile* zeile, ZMVDocument*& offen, TRef<TZMVFormular>& formular);
  // Prints the form behind a row's message (rights are the caller's).
  void DruckeZeile(MeldungZeile* zeile);

  const TSortList& GetBereitgestellte() const { return m_Bereitgestellte; }
  const TSortList& GetDateiMeldungen() const { return m_DateiMeldungen; }
  const PersIndexedList& GetPersonen() const { return m_Personen; }
  DUEEntgMeldView* GetView() const { return m_pView; }

  // Filters of the transmission file's messages (0 or empty: none).
  PtString m_sKasseFilter;
  uint32_t m_nMandantFilter = 0;
  uint32_t m_nPersFilter = 0;
  uint32_t m_nGrundFilter = 0;
  uint32_t m_nDateiTyp = 0;
  PtString m_sMeldeTypFilter;
  // The transmission file whose messages LadeDateiMeldungen reads (one
  // reference): an order, or a stored file by its object id and client
  // (its stored links).
  void SetDatei(TAuftrag* datei);
  void SetDatei(int64_t oid, TMandant* mandant);

 protected:
  TZMVProject* m_pProject;
  DUEEntgMeldView* m_pView;
  TMonatJahr m_Monat;
  TRef<TAuftrag> m_pDatei;
  int64_t m_nDateiOid = 0;
  TRef<TMandant> m_pDateiMandant;
  TRef<TMandant> m_pMandant;  // the project's client
  // The rows read by the last load, not yet listed.
  std::vector<std::unique_ptr<MeldungZeile>> m_Gelesen;
  PersIndexedList m_Personen;
  EigeneZeilen<MeldungZeile> m_Bereitgestellte;
  EigeneZeilen<MeldungZeile> m_DateiMeldungen;
};
