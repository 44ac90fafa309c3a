#pragma once
#include <string_view>
// DatUebTyp: the transmission form type of a form that the module can send
// electronically, with the names under which the certificates' field
// catalogues name the types.
#include "objdb/ptstring.h"

class DatUebTyp {
 public:
  enum eFORMULARE : int {
    None = 0,
    ViertelVerd = 46,
    EntgKVGeld = 1101,
    EntgKVVersorgKrGeld = 1104,
    EntgUVVerletzGeld = 1121,
    EntgUV = 1122,
    EntgKVKindPfleg = 1202,
    EntgUVKindPflegVerletztGeld = 1223,
    EntgeltMuttgeld = 1303,
    EntgBA = 1431,
    EntgRVmedReha = 1611,
    EntgRVzurTeil = 1612,
    AnfordVorerkrank = 1741,
    AnfordEndeEntgeltersatzleistung = 1742,
    Arbbesch = 2121,
    ArbbeschDSEU = 2222,
    Nebeneinkbesch = 2323,
  };

  DatUebTyp();
  // The type of a form number; 0 for a number that is no type.
  explicit DatUebTyp(int formularNr);

  eFORMULARE GetTyp() const { return m_eTyp; }
  // The form numbers that take part in electronic transmission, ";"-separated.
  const PtString& GetFormularListe() const { return m_sFormularListe; }

  // The type of a name; "None" gives 0. Any other name gives 0 and shows the
  // error at once (a catalogue row names a type that does not exist).
  static eFORMULARE GetDatUebTyp(const PtString& name);
  // The type of a name ("None" gives 0) without any report; false for a
  // name that is no type.
  static bool FindeDatUebTyp(std::string_view name, eFORMULARE& typ);
  // The name of a type; "None" for 0, empty for a value that is no type.
  static PtString GetDatUebTyp(eFORMULARE typ);

  // Catalogue id to form number: ids above 9999 carry two digits of the year.
  static int ConvertFormularIdToDatUebId(int formularId);

 private:
  PtString m_sFormularListe;
  eFORMULARE m_eTyp;
};
