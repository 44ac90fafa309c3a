// The tax-form prefill's readers of the client's master data and the
// splitting of street lines and telephone texts.
#include <cctype>

#include "stammkern/bankverbindung.h"
#include "stammkern/stammdaten.h"
#include "stammkern/stammkern.h"
#include "tax/zmvberklassest00.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

// Takes the first address whose art matches anschriftArt; later ones of the same kind are ignored.
// The names are written before that search, so a false result can still leave Name and Vorname
// changed in d.
bool ZMVBerKlasseST00::LeseAdresse(const AdressName* name, ZMVAdressDaten& d, int anschriftArt) {
  if (!name) return false;
  name->getNamen(d.Name, d.Vorname);
  const Anschrift* gefunden = nullptr;
  for (const Anschrift& a : name->GetAnschriften())
    if (a.art == anschriftArt) {
      gefunden = &a;
      break;
    }
  if (!gefunden) return false;
  d.Strassenzeile = gefunden->strasse;
  vakit::Verwirf(TeileStrasse(d.Strassenzeile, d.Strasse, d.Hausnummer, d.HausnummerZusatz),
                 "an empty line leaves the parts empty");
  d.Ort = gefunden->ort;
  d.Plz = gefunden->plz;
  d.Postfach = gefunden->postfach;
  d.PostfachPlz = gefunden->postfachPlz;
  d.WeitereAngabe1 = gefunden->textNachPostfachPlz;
  d.WeitereAngabe2 = gefunden->textNachOrt;
  gefunden->getStaat(d.StaatName, d.StaatAngabe2, d.StaatAngabe3, d.StaatAngabe4);
  // An empty state name becomes "Deutschland" in Staat, while StaatName stays empty and so still
  // shows that the master data named none.
  d.Staat = d.StaatName.IsEmpty() ? PtString("Deutschland") : d.StaatName;
  PtString text;
  // seekKommMedium reports a hit with 0; without one the field keeps what d already held.
  if (name->seekKommMedium(1, 1, 0, text) == 0) d.TelefonNummer = text;
  if (name->seekKommMedium(1, 0, 1, text) == 0) d.Kommunikation2 = text;
  if (name->seekKommMedium(2, 0, 0, text) == 0) d.Kommunikation3 = text;
  // TelefonNummer is source and target at once. This works because TeileTelefon has read the whole
  // text before it assigns the number as its last step.
  vakit::Verwirf(TeileTelefon(d.TelefonNummer, d.TelefonLand, d.TelefonVorwahl, d.TelefonNummer), "only an empty text");
  return true;
}

void ZMVBerKlasseST00::LesePerson(const Person* person, ZMVAdressDaten& d) {
  if (!person) return;
  PtString brief;
  if (person->getBriefAdresse(brief) == 0) {
    // The first line of the letter address serves as the salutation: "Herr\r\nMax Muster" gives
    // "Herr". An address of one line is taken whole.
    const int ende = brief.Find('\n');
    d.Anrede = ende >= 0 ? brief.Left(ende) : brief;
    d.Anrede.Remove('\r');
  }
  d.Beruf = person->getBeruf();
  d.Geburtsdatum = person->getGeburtsdatum();
  d.IdNr = person->getIdNr();
}

bool ZMVBerKlasseST00::LesePersonenAdresse(ZMVAdressDaten& d) {
  auto stamm = GetMandantStamm();
  std::unique_ptr<PersonenMandant> pm;
  std::unique_ptr<Person> person;
  std::unique_ptr<AdressName> name;
  // The order matters, since each lookup works on the object the one before it delivered.
  if (!stamm || stamm->GetPersonenMandant(pm) != 0 || pm->GetPerson(person) != 0) return false;
  LesePerson(person.get(), d);
  if (person->GetAdressName(name) != 0 || !LeseAdresse(name.get(), d, kAnschriftPerson)) return false;
  // These two lines must follow LeseAdresse, which puts the names of the address record into the
  // same fields.
  d.Name = stamm->GetName1();
  d.Vorname = stamm->GetName2();
  return true;
}

bool ZMVBerKlasseST00::LeseFirmenAdresse(ZMVAdressDaten& d) {
  auto stamm = GetMandantStamm();
  std::unique_ptr<FirmenMandant> firma;
  std::unique_ptr<Standort> standort;
  std::unique_ptr<AdressName> name;
  if (!stamm || stamm->GetFirmenMandant(firma) != 0 || firma->GetStandort(0, standort) != 0 ||
      standort->GetAdressName(name) != 0 || !LeseAdresse(name.get(), d, kAnschriftStandort))
    return false;
  d.Name = stamm->GetName1();
  d.Vorname = stamm->GetName2();
  return true;
}

// With person set, the private account is tried first and the company's is the fallback if firma
// is set too. A missing client counts as rc -1. The names are written before the lookup, so they
// are filled even when no account is found; true means konto is set.
bool ZMVBerKlasseST00::LeseBankverbindung(TMandant* mandant, bool person, bool firma, ZMVAdressDaten& d,
                                          std::shared_ptr<BankKonto>& konto) {
  konto.reset();
  auto stamm = GetMandantStamm();
  const PtString name1 = stamm ? stamm->GetName1() : PtString(), name2 = stamm ? stamm->GetName2() : PtString();
  std::unique_ptr<TBankVerbindung> verbindung;
  int rc = -1;
  if (person) {
    d.Name = name1;
    d.Vorname = name2;
    rc = mandant ? mandant->GetBankverbindungPrivat(0, verbindung) : -1;
  } else if (!firma) {
    d.Name = PtString("KEINE FIRMA!");
    return false;
  } else {
    d.Name = name2;
    d.Vorname = name1;
  }
  // Another error of the private lookup tries no company account.
  if (!person || rc == -1) {
    if (!firma) return false;
    rc = mandant ? mandant->GetBankverbindungFirma(0, verbindung) : -1;
  }
  if (rc != 0 || !verbindung) return false;
  konto = verbindung->GetBankKonto();
  return konto != nullptr;
}

// Returns 0 on success. The deviating company tax office goes first and counts if the call
// succeeds and delivers an object; otherwise the result of the main office lookup is passed on.
int ZMVBerKlasseST00::GetFinanzamt(std::unique_ptr<Finanzamt>& amt) {
  amt.reset();
  auto stamm = GetMandantStamm();
  if (!stamm) return PtErrCode::NotFound;
  StammkernStDbTools* tools = GetStammkernStDbTools();
  if (tools->Getm_objAbweichendesFirmenfinanzamt(*stamm, amt) == 0 && amt) return 0;
  return tools->Getm_objHauptfinanzamt(*stamm, amt);
}

bool ZMVBerKlasseST00::GetFamilienstandSeit(TMandant* mandant, const char* status, PtDate& datum) {
  if (!mandant || mandant->GetFamilienstand() != status) return false;
  datum = mandant->GetFamilienstandAb();
  return true;
}

// Splits at the first run of digits: "Am Ring 12a" gives "Am Ring " with its blank, "12" and "a".
// A line without digits goes whole into strasse. The outputs are emptied first, so zeile must not
// be one of them.
bool ZMVBerKlasseST00::TeileStrasse(const PtString& zeile, PtString& strasse, PtString& nummer, PtString& zusatz) {
  strasse = nummer = zusatz = PtString();
  if (zeile.IsEmpty()) return false;
  int i = 0;
  while (i < zeile.Len() && (zeile[i] < '0' || zeile[i] > '9')) ++i;
  int ende = i;
  while (ende < zeile.Len() && zeile[ende] >= '0' && zeile[ende] <= '9') ++ende;
  strasse = zeile.Left(i);
  nummer = zeile.Copy(i, ende - i);
  zusatz = zeile.Copy(ende);
  return true;
}

// Splits into at most three parts, read as country, area and number; two parts mean area and
// number, one part the number alone.
bool ZMVBerKlasseST00::TeileTelefon(const PtString& text, PtString& land, PtString& vorwahl, PtString& nummer) {
  if (text.IsEmpty()) return false;
  PtString teile[3];
  int n = 0;
  const std::string& bytes = text.Bytes();
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The unsigned value is needed because isalnum is undefined for negative char values, which
    // letters above 0x7F could give.
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const bool buchstabe = std::isalnum(c) || c >= 0xC0;  // letters of Windows-1252 too
    if (buchstabe || (c == '+' && i == 0))
      teile[n] += static_cast<char>(c);
    else if (c != ' ' && n < 2)
      ++n;
  }
  // Separators in a row leave empty parts.
  const int anzahl = n + 1;
  PtString neuLand, neuVorwahl, neuNummer;
  if (anzahl <= 1) {
    neuLand = PtString("+49");
    neuNummer = teile[0];
  } else if (anzahl == 2) {
    neuLand = PtString("+49");
    neuVorwahl = teile[0];
    neuNummer = teile[1];
  } else {
    neuLand = teile[0];
    neuVorwahl = teile[1];
    neuNummer = teile[2];
  }
  // Codes the caller already holds are kept; the split fills empty ones.
  if (land.IsEmpty()) land = neuLand;
  if (vorwahl.IsEmpty()) {
    if (!neuVorwahl.IsEmpty()) {
      vorwahl = neuVorwahl;
    } else if (neuNummer.Len() >= 6) {
      vorwahl = neuNummer.Left(5);
      neuNummer = neuNummer.Copy(5);
    }
  }
  nummer = neuNummer;
  return true;
}

// Compares the first four characters, so "Herrn" counts as well.
bool ZMVBerKlasseST00::IsAnredeHerr(const PtString& anrede) { return anrede.Left(4) == "Herr"; }
