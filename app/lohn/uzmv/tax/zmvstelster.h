#pragma once
// The ELSTER side of a tax form that can be filed electronically. Its
// adapter (CZmvStElsterParent) checks the user's right "Elster", lets the
// form fill a data record (ZMVElsterDaten) and runs the send tool
// (CZmvStElsterTool): the form's document goes into a new transmission
// order of form 1001 in the client's database, which the host's ELSTER
// service sends. This module transmits nothing and never handles an ELSTER
// credential: the order holds the document and the sender's attributes.
#include <cstdint>
#include <memory>
#include <vector>

#include "objdb/ptstring.h"
#include "trq/tobject.h"

class Finanzamt;
class MandantStamm;
class MandantenProjektVj;
class PtBase;
class RQXMLItem;
class TAuftrag;
class TMandant;
class TProject;
struct TKanzleiStempel;

// The data of one ELSTER order, filled by the form's adapter.
class ZMVElsterDaten {
 public:
  ZMVElsterDaten();
  virtual ~ZMVElsterDaten();

  int m_bPerson = 0;        // the client's data are those of a person
  int m_nJahr = 0;          // the form's year
  int m_nProjektTyp = 20;   // project type of the order's project
  int m_nArtId = 0;         // order attribute that takes the kind
  PtString m_strArt;        // kind of the document ("EUn")
  PtString m_strVerfahren;  // ELSTER procedure, the order's name
  PtString m_strMandantName;
  std::unique_ptr<Finanzamt> m_pFinanzamt;  // none: the client has none
  PtString m_strAbsName, m_strAbsStrasse, m_strAbsPlz, m_strAbsOrt, m_strAbsTelefon;
  PtString m_strSteuernummer;  // digits only
};

class CZmvStElsterParent {
 public:
  explicit CZmvStElsterParent(TMandant* mandant);
  virtual ~CZmvStElsterParent();
  CZmvStElsterParent(const CZmvStElsterParent&) = delete;
  CZmvStElsterParent& operator=(const CZmvStElsterParent&) = delete;

  // Writes the form's document into the root item; 0 on success.
  virtual int SchreibeXml(RQXMLItem* root) = 0;
  virtual bool IsSteuernummerOptional() = 0;
  // A new data record filled from the form.
  virtual std::unique_ptr<ZMVElsterDaten> ErzeugeElsterDaten() = 0;

  // Builds and stores the order: 0, or the code the user was shown in the
  // message box "Es ist folgender Fehler aufgetreten: " (-1 without the
  // right). Nothing is stored unless the whole run succeeds.
  int ErstelleAuftrag();
  // The number of the order the last ErstelleAuftrag stored; 0 none.
  int64_t GetGespeicherterAuftrag() const { return m_nGespeichert; }
  // The open orders it replaced (deleted as it was stored), oldest first.
  const std::vector<int64_t>& GetErsetzteAuftraege() const { return m_vErsetzt; }
  // The user's right "Elster", asked of the rights store each time: it
  // keeps its answers by the global database's stand, so a right given or
  // taken while the window is open counts at once.
  bool HatElsterRecht();
  // Whether the user holds the attribute right "Elster" on the client of
  // the database; fails closed.
  static bool PruefeElsterRecht(PtBase* base);
  // Opens the host's ELSTER order viewer for the client and the form's year.
  void ZeigeAuftraege();
  // The viewer's link; every value is percent-encoded, so a user name
  // cannot change what the link says.
  PtString ViewerLink();

  TMandant* GetMandant() const { return m_pMandant; }
  // The data record, made on first use and kept.
  ZMVElsterDaten* GetElsterDaten();

 private:
  TMandant* m_pMandant;  // borrowed
  std::unique_ptr<MandantenProjektVj> m_pJahr;
  bool m_bJahrGesucht = false;
  std::unique_ptr<ZMVElsterDaten> m_pDaten;
  int64_t m_nGespeichert = 0;
  std::vector<int64_t> m_vErsetzt;
};

// One run of building and storing an order.
class CZmvStElsterTool {
 public:
  CZmvStElsterTool(CZmvStElsterParent* adapter, ZMVElsterDaten* daten);
  virtual ~CZmvStElsterTool();
  CZmvStElsterTool(const CZmvStElsterTool&) = delete;
  CZmvStElsterTool& operator=(const CZmvStElsterTool&) = delete;

  // Builds the order in memory: 0, 9999 without a client, -2 without a
  // finance office or a required tax number, -1 without a sender, the
  // document writer's or the tax-number check's code.
  virtual int Erstellen();
  // Deletes the client's open orders of the same kind and year and stores
  // the new one, in one unit: 0 or the database's code (then nothing
  // changed). The argument has no effect.
  virtual int Speichern(int);

  TAuftrag* GetAuftrag() const { return m_pAuftrag.Get(); }
  // The orders the last successful Speichern deleted.
  const std::vector<int64_t>& GetErsetzt() const { return m_vErsetzt; }

 private:
  int Absender();
  int AbsenderStempel();
  int AbsenderFirma();
  int AbsenderPerson();
  void MandantName();
  long KanzleiNr();
  int Steuernummer();
  void Kopf();
  // The client's master record and the office stamp, each read once per
  // order: 0 and the record (null when the client has none), or the read's
  // code; the stamp null when there is none or it cannot be read.
  int Stamm(const MandantStamm*& stamm);
  const TKanzleiStempel* Stempel();

  std::unique_ptr<MandantStamm> m_pStamm;
  int m_nStamm = 1;  // 1 not yet read, else the read's code
  std::unique_ptr<TKanzleiStempel> m_pStempel;
  bool m_bStempelGelesen = false;
  TRef<TProject> m_pProjekt;
  TRef<TAuftrag> m_pAuftrag;
  CZmvStElsterParent* m_pAdapter;  // borrowed
  ZMVElsterDaten* m_pDaten;        // the adapter's
  std::vector<int64_t> m_vErsetzt;
};
