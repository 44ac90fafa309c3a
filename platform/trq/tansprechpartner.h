#pragma once
// A contact person of a client (the payroll contact person of
// TMandant::GetLohnAnsprechPartner) and the staff record that may stand
// behind it (TMitarbeiter). Both are reference-counted framework objects;
// the host fills them from its master data.
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TMitarbeiter : public TObject {
 public:
  TMitarbeiter() = default;
  explicit TMitarbeiter(const PtString& kurzname) : m_sKurzname(kurzname) {}
  const PtString& GetKurzname() const { return m_sKurzname; }
  void SetKurzname(const PtString& kurzname) { m_sKurzname = kurzname; }

 private:
  PtString m_sKurzname;
};

class TAnsprechPartner : public TObject {
 public:
  TAnsprechPartner() = default;
  ~TAnsprechPartner() override;

  const PtString& GetAnrede() const { return m_sAnrede; }
  const PtString& GetVorname() const { return m_sVorname; }
  const PtString& GetName() const { return m_sName; }
  const PtString& GetTelefax() const { return m_sTelefax; }
  const PtString& GetEmail() const { return m_sEmail; }
  // The office telephone: number, extension and a note.
  void GetTelefon2(PtString& nummer, PtString& durchwahl, PtString& bemerkung) const {
    nummer = m_sTelefon2;
    durchwahl = m_sTelefon2Durchwahl;
    bemerkung = m_sTelefon2Bemerkung;
  }
  // The staff record of the contact person, or null; the contact person
  // keeps it (no added reference).
  TMitarbeiter* GetMitarbeiter() const { return m_pMitarbeiter; }

  void SetAnrede(const PtString& s) { m_sAnrede = s; }
  void SetVorname(const PtString& s) { m_sVorname = s; }
  void SetName(const PtString& s) { m_sName = s; }
  void SetTelefax(const PtString& s) { m_sTelefax = s; }
  void SetEmail(const PtString& s) { m_sEmail = s; }
  void SetTelefon2(const PtString& nummer, const PtString& durchwahl = PtString(),
                   const PtString& bemerkung = PtString()) {
    m_sTelefon2 = nummer;
    m_sTelefon2Durchwahl = durchwahl;
    m_sTelefon2Bemerkung = bemerkung;
  }
  // Takes over one reference of the staff record (null removes it).
  void SetMitarbeiter(TMitarbeiter* mitarbeiter);

 private:
  PtString m_sAnrede, m_sVorname, m_sName, m_sTelefax, m_sEmail;
  PtString m_sTelefon2, m_sTelefon2Durchwahl, m_sTelefon2Bemerkung;
  TMitarbeiter* m_pMitarbeiter = nullptr;
};
