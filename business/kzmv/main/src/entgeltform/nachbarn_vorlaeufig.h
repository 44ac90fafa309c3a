/*
 * Maps form names and numbers to a type value, picks a version number by date, cuts a text at a
 * separator and holds the data of a project and of a form. TZMVProject owns one counted reference
 * to its ZMVData and hands out further ones through GetZMVData; its message and file methods
 * answer 0 and do nothing. TZMVFormular is a plain holder whose getters copy out its public
 * fields.
 */
#pragma once
// STAND-IN, to be removed: the smallest part of neighbouring classes of the
// module foundation (DatUebTyp, ZMVFunc, ZMVSplitString, TZMVProject,
// TZMVFormularManager, TZMVFormular) that the certificate model
// and the order reader call, until their own files are on main.
#include <map>
#include <vector>

#include "bbase/zmvdata.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "trq/tzmvprojectinterface.h"

class DatUebTyp {
 public:
  enum eFORMULARE { eKeiner = 0 };
  DatUebTyp() = default;
  explicit DatUebTyp(int nFormNr);
  eFORMULARE GetTyp() const { return m_eTyp; }
  static eFORMULARE GetDatUebTyp(PtString sName);

 private:
  eFORMULARE m_eTyp = eKeiner;
};

class ZMVFunc {
 public:
  static unsigned long GetEELVersion();
};

class ZMVSplitString {
 public:
  ZMVSplitString(PtString sText, PtString sTrenner);
  int GetNextToken(PtString& sToken);

 private:
  // Has to stay declared before m_sText: the constructor takes the length from the parameter that
  // it then moves into m_sText.
  int m_nLaenge;
  PtString m_sText;
  PtString m_sTrenner;
  // Position of the separator that ended the last token, or 0 before the first call. GetNextToken
  // steps over that separator only when this is above 0.
  int m_nAnfang = 0;
  int m_nEnde = 0;
};


class TZMVFormularManager;

class TZMVProject : public TZMVProjectInterface {
 public:
  TZMVProject(TMandant* pMandant, MandantenProjektIndex* pIndex);
  ~TZMVProject() override;
  static void Registriere();
  int MeldungenStarten(std::vector<TAuftrag*>, bool, bool, bool) override { return 0; }
  int MoveZMVMeldungen(unsigned long, unsigned long, unsigned long, unsigned long, unsigned long) override { return 0; }
  long GetDatei(TAuftrag*, TAuftrag*&) override { return 0; }
  int CreateDatei(TAuftrag*, TAuftrag*&, bool) override { return 0; }
  int DeleteMeldung(TAuftrag*, TBaseContext*) override { return 0; }
  int DeleteDatei(TAuftrag*, TBaseContext*) override { return 0; }
  int StorniereEELMeldung(TAuftrag*) override { return 0; }
  virtual int GetZMVData(ZMVData*& pOut);
  // Answers null here, so a caller has to check the result before using it.
  virtual TZMVFormularManager* GetManager() { return nullptr; }

 private:
  // Holds one reference, given up with Forget in the destructor.
  ZMVData* m_pZMVData = nullptr;
};

class TZMVFormular : public TObject {
 public:
  TZMVFormular() = default;
  int GetFormularName(PtString& sName) const;
  unsigned long GetFormularKey() const { return m_nKey; }
  unsigned long GetFormularID() const { return m_nFormularId; }
  unsigned long GetFormularType() const { return m_nType; }
  unsigned long GetFormularTopfID() const { return m_nTopfId; }
  int GetAN(long nSlot, unsigned long& nAN) const;
  void GetFehlzeitDaten(PtString& sArt, PtDate& beginn, PtDate& zweites, PtDate& letzterTag, PtDate& ende,
                        PtString& sNummer, PtString& sKennung, PtDate& erstes) const;
  void Set(unsigned short nId, const TMonatJahr& monat) { m_Daten[nId] = monat.GetDate(); }

  PtString m_sName;
  unsigned long m_nKey = 0, m_nFormularId = 0, m_nType = 0, m_nTopfId = 0, m_nAN = 0;
  PtString m_sFehlzeitArt;
  // Set to the null date explicitly, so that a form without this date hands out none.
  PtDate m_FehlzeitZweites = PtDate::Null();
  std::map<unsigned short, PtDate> m_Daten;
};
