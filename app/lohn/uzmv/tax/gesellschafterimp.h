#pragma once
// The module's one way into a client's shareholder register: opened for one
// client and assessment year, it walks or selects partners by their
// position, finds the share that applies to the year, formats capital and
// share, and creates the partner attachments of a print job by their name.
//
// The object is shared by reference count between the code that enumerates
// the attachments and the parameters of every attachment made from it
// (GesellschafterRef holds one reference); the last Release deletes it. The
// selected partner is held locked until the next selection, Close or the
// end of the object.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "objdb/ptstring.h"
#include "trq/tgesellschafter.h"

struct CRuntimeClass;
class CTFormParams;
class Finanzamt;
class GesellschafterImp;
class MandantStamm;
class TMandant;

// One partner attachment as its creator makes it: the classes of its
// document and view, its parameters (which hold a GesellschafterRef) and
// the three print flags of its print entry (false for every attachment).
struct GesellschafterAnlage {
  const CRuntimeClass* pDocClass = nullptr;
  const CRuntimeClass* pViewClass = nullptr;
  std::shared_ptr<CTFormParams> pParams;
  bool bDruck[3] = {false, false, false};
};

// The creator of the attachments of one name: true and the attachment for
// the register's partner at the position ("FB": the selected partner's
// position; "FBSEK": the first partner of the sheet, which the creator
// selects itself), false when none is made. The register object's year
// (GetJahr) picks the attachment's classes.
using GesellschafterAnlagenErzeuger = bool (*)(GesellschafterImp& verzeichnis, int position,
                                                GesellschafterAnlage& anlage);
// The creator of an attachment name (compared case-sensitively), or null;
// the table is in gesellschafteranlagen.cpp.
GesellschafterAnlagenErzeuger FindeGesellschafterAnlagenErzeuger(const PtString& name);

class GesellschafterImp {
 public:
  GesellschafterImp();
  virtual ~GesellschafterImp();
  GesellschafterImp(const GesellschafterImp&) = delete;
  GesellschafterImp& operator=(const GesellschafterImp&) = delete;

  // The count starts at 0. Release at 0 does nothing and answers 0; the
  // step from 1 to 0 deletes the object.
  int AddRef();
  int Release();

  // Takes the client (another client than before closes the register
  // first) and the assessment year.
  bool Init(TMandant* mandant, int jahr);
  TMandant* GetMandant() const { return m_pMandant; }
  int GetJahr() const { return m_nJahr; }
  // The position of the selected partner; -1 before the first selection.
  int GetIndex() const { return m_nIndex; }
  // The register's answer when it was opened (0: there is one).
  int GetVerzeichnisStatus() const { return m_nVerzeichnisStatus; }
  // Whether the register was open elsewhere when it was opened.
  bool IsGesperrt() const { return m_bGesperrt; }

  // The access, the register opened on first use; null without client or
  // when the client's register cannot be reached.
  TKorvaneGesellschafterAccess* GetAccess();
  // The selected partner, or null.
  TKorvaneGesellschafter* GetGesellschafter() const;
  // Selects the partner at the position; false (the position unchanged)
  // when there is none. The partner selected already stays selected as it
  // was read: it is held locked (one locked elsewhere is printed under the
  // register's warning anyway).
  bool SelectGesellschafter(int position);
  // Selects the partner after the current position; the position moves on
  // also when there is none.
  bool NextGesellschafter();
  // The selected partner's share for the year: the last one, in the
  // partner's order, whose valid-from year is not after the year (only
  // valid ones), or the last one at all. Both outputs get the same share.
  bool FindBeteiligung(std::shared_ptr<const TRQGesellschafter::TBeteiligung>& anteil,
                       std::shared_ptr<const TRQGesellschafter::TBeteiligung>& gleich, bool nurGueltige);
  // Capital in the user's number format, the share as "33,33333%" (both
  // empty for 0) and the share's fraction texts as the register gives
  // them. True when the register could not answer (all texts empty).
  [[nodiscard]] bool FormatKapitalUndAnteil(const TRQGesellschafter::TBeteiligung* anteil, PtString& kapital,
                                            PtString& anteilProzent, PtString& teil1, PtString& teil2);
  // One partner attachment of the name "FB" or "FBSEK"; false (the outputs
  // empty) for another name or when its creator makes none.
  bool CreateAnlage(const PtString& name, GesellschafterAnlage& anlage, int position);
  // The client's data the attachments show on every page, read once per
  // object (the object is one print job's) and kept until Close: the
  // client's master record, and finance offices by the district of a tax
  // number (as TMandant::GetFinanzamt finds them) or by their own number.
  // Null when there is none; a failed read is tried again on the next call.
  const MandantStamm* GetMandantStamm();
  const Finanzamt* GetFinanzamtZuBezirk(long bezirk);
  const Finanzamt* GetFinanzamtZuNr(const PtString& nummer);
  // Lets go of the selected partner, the register, the access and the
  // client's data.
  void Close();

 private:
  // Opens the register when there is a client and no access yet.
  void Oeffne();
  void GibGesellschafterFrei();
  // Selects the entry at the position when there is one.
  bool Hole(int position);
  bool Uebernimm(TRQGesellschafter* eintrag);
  // A failed read (not the end of the register) is told once.
  void MeldeLesefehler();

  std::unique_ptr<TKorvaneGesellschafterAccess> m_pAccess;
  TRef<TGesellschafterVerzeichnis> m_pVerzeichnis;
  TMandant* m_pMandant = nullptr;  // not referenced
  TRef<TKorvaneGesellschafter> m_pGesellschafter;
  int m_nVerzeichnisStatus = 0;
  bool m_bGesperrt = false;
  bool m_bFehlerGemeldet = false;
  int m_nIndex = -1;
  int m_nJahr = 0;
  int m_nRefCount = 0;
  std::unique_ptr<MandantStamm> m_pStamm;
  // Offices asked for; null for one that is not there.
  std::map<long, std::unique_ptr<Finanzamt>> m_aemterZuBezirk;
  std::map<std::string, std::unique_ptr<Finanzamt>> m_aemterZuNr;
};

// Holds one reference of a register object for as long as it lives. Unlike
// TRef, which takes over the reference its object is made with, this one
// adds its own: a register object starts with none (a count of 0), so the
// holder made from a new object is its first reference and the one made
// from a borrowed pointer a further one. The parameters' SetGesellschafterImp
// takes a flag for the same reason: false hands over a reference the caller
// has already added.
class GesellschafterRef {
 public:
  GesellschafterRef() = default;
  explicit GesellschafterRef(GesellschafterImp* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  GesellschafterRef(const GesellschafterRef& o) : GesellschafterRef(o.m_p) {}
  GesellschafterRef(GesellschafterRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  GesellschafterRef& operator=(GesellschafterRef o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~GesellschafterRef() {
    if (m_p) m_p->Release();
  }
  GesellschafterImp* Get() const { return m_p; }
  GesellschafterImp* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  GesellschafterImp* m_p = nullptr;
};
