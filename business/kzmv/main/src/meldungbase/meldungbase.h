#pragma once
// MeldungBase: what the employment certificate does with its record fields
// that does not depend on one certificate: finding a field by id, writing
// fields into processing orders (the attribute layout of the income
// certificate: field N becomes attribute N), the message key of a form type
// and the generic checks of a field's value type and kind. Static functions
// only; the certificate's data is passed in.
#include "bbase/datuebtyp.h"
#include "bbase/zmvmeldetyp.h"
#include "entgeltform/entgeltformular.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class EntgeltFormularDaten;
class TAuftrag;

class MeldungBase {
 public:
  using DUEVSatz = EntgeltFormular::DUEVSatz;
  using DUEVSatzListe = EntgeltFormular::DUEVSatzListe;

  MeldungBase() = delete;

  // The first field of the list with the id; null without list or field.
  static DUEVSatz* GetDUEVSatzById(int nFeldId, const DUEVSatzListe* pFelder);

  // The field's value into the order when its block is file-level (HEAD,
  // VOSZ, DSKO, NCSZ) and bDateiEbene is set, or message-level and it is not.
  // -1 without field or order.
  [[nodiscard]] static int FillAuftrag(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bDateiEbene);
  // The values of every file-level field into a file order. Always 0.
  static int GenerateDatei(TAuftrag* pAuftrag, const DUEVSatzListe* pFelder);
  // The order's name, client number, time, orderer and header attributes
  // from the HEAD fields; nothing is written without order or with
  // bNurKopf. -1 without field.
  [[nodiscard]] static int GenerateAuftragHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf);
  // The employee and period attributes from the HEAD fields; the period
  // runs from the month of von to the month of field 1140. -1 without field.
  [[nodiscard]] static int GenerateAuftragFormularHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, PtDate von, PtDate bis,
                                                         bool bNurKopf);

  // 2121, 2222 or 2323 for an employment certificate of that form type, else 0.
  [[nodiscard]] static int GetMeldeSchluessel(eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp);

  // A mandatory field without any value is an error in the result record.
  // -2 without field or result record, -1 for an error, else 0.
  [[nodiscard]] static int ValidateFeldArt(DUEVSatz* pFeld, EntgeltFormularDaten* pDaten);
  // The check of the field's value type (numbers, employer number, yes/no,
  // pension insurance number); nothing is checked without melde type or
  // form type. -2 without field or result record, -1 for an error, else 0.
  [[nodiscard]] static int ValidateTyp(DUEVSatz* pFeld, eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp,
                                       EntgeltFormularDaten* pDaten);
  // 1 when the employer number is invalid, 0 when it is valid: eight digits
  // (seven get a leading zero) with a matching check digit.
  [[nodiscard]] static int ValidateBetrNr(PtString sBetrNr, eZMVMeldeTyp eMeldeTyp,
                                          DatUebTyp::eFORMULARE eFormularTyp);
};
