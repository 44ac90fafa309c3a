/*
 * Answers named values about a client, its employees, insurers, contact person and project, and
 * writes single values back. GetWert and GetWertFormatted sort a request by type; payroll requests
 * pass through LohnWert or LohnFormatiert to a read that a store may answer instead. Two kinds of
 * store hang on the object as chains, innermost first: WerteVorrat for one fill, Lesevorrat for
 * one refresh. They link themselves in when built and out when destroyed, so they must end in
 * reverse order; SetWert empties both chains. The payroll checks, the month walks and the search
 * for an absence build on GetWert.
 */
#include "bbase/zmvdata.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "bbase/zmvauftrag.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptbase.h"
#include "protokern/protokern.h"
#include "stammkern/stammkern.h"
#include "trq/rqddeserver.h"
#include "trq/tansprechpartner.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

namespace {

const PtDate kNull = PtDate::Null();

constexpr const char* kKuendigungFrist = "ElenaKuendigungFrist";
constexpr const char* kKuendigungFristEinheit = "ElenaKuendigungFristEinheit";
constexpr const char* kLFZType = "LFZTypeZMV";
constexpr const char* kGleitzone = "GleitzoneAbrechnung";
constexpr const char* kUmgewandelt = "BeitragsfreiUmgewandeltesLaufendesArbeitsentgelt";
constexpr const char* kFortschritt = "Alle Mitarbeiter werden auf Status abgerechnet geprüft....";

// The digit 1 to 4 of "ElenaKuendigungFrist1" .. "ElenaKuendigungFrist4",
// 0 for every other name: each of the four shows the notice period only in
// the unit that bears its digit.
int KuendigungFristEinheit(const PtString& name) {
  // Asked of every payroll value: compared in place, without building the
  // four names.
  const std::string_view text(name.Bytes()), stamm(kKuendigungFrist);
  // The length must be the stem's plus one, so the bare stem and "ElenaKuendigungFristEinheit",
  // which begins with the same stem, both give 0.
  if (text.size() != stamm.size() + 1 || text.substr(0, stamm.size()) != stamm) return 0;
  const char digit = text.back();
  return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

// Whether a value's name is the given one. Asked of every payroll value:
// the names are ASCII, so their bytes are the same in 1252 and are compared
// as they are.
bool Heisst(const PtString& name, std::string_view ascii) { return std::string_view(name.Bytes()) == ascii; }

// Names that are read at the continued-pay entry of type 2.
bool IsLFZName(const PtString& name) {
  return Heisst(name, "LFZZeitraumVon") || Heisst(name, "LFZZeitraumBis") || Heisst(name, kLFZType) ||
         Heisst(name, "LFZZuschAGJeTag") || Heisst(name, kGleitzone);
}

// Months become consecutive numbers that compare across years: December 2011 is 24144, January
// 2012 is 24145.
int MonatIndex(const PtDate& d) { return d.Year() * 12 + d.Month(); }

// The text form of a variant as the payroll's texts show it: amounts in the
// German form with thousands dots.
PtString TextForm(const TVariant& v) {
  switch (v.GetKind()) {
    case TVariant::Double: return StrmFmt::FormatNumber(v.AsDouble(), NUMBER_STYLE_THOUSANDS, 2);
    case TVariant::Long: return v.AsString();
    default: return v.Text();
  }
}

}  // namespace

// --- Construction ------------------------------------------------------------

ZMVData::ZMVData(TMandant* mandant, ZMVAccess access) {
  // Without a client nothing below is set up, and the payroll lookups then answer with their "no
  // project" result.
  if (!mandant) return;
  mandant->Remember();
  m_pMandant = mandant;
  // The payroll project and the contact person are fetched only with payroll access. A project
  // that turns out not to be a TLohnProject is released at once, so m_pLohnProject is either
  // usable or null.
  if (access.m_nLohn != 0) {
    m_Access = access;
    TProject* project = nullptr;
    if (mandant->GetProject(zmv::kLohnProjekt, 0, project) == 0 && project) {
      m_pLohnProject = dynamic_cast<TLohnProject*>(project);
      if (m_pLohnProject)
        m_pLohnProject->Prepare(1);
      else
        project->Forget();
    }
    m_pAnsprechPartner = mandant->GetLohnAnsprechPartner();
  }
  if (access.m_nAllerlei != 0) {
    m_pDDEServer = new RQDDEServer();
    AllerleiInitParam param;
    param.SetMandant(mandant);
    m_pDDEServer->AllerleiInit(param);
  }
}

// Releases what the constructor took, and also a contact person that AnsprechPartnerWert fetched
// later. Each pointer is checked first, since any of them may be missing.
ZMVData::~ZMVData() {
  if (m_pLohnProject) m_pLohnProject->Forget();
  m_pLohnProject = nullptr;
  if (m_pDDEServer) m_pDDEServer->Forget();
  m_pDDEServer = nullptr;
  if (m_pMandant) m_pMandant->Forget();
  m_pMandant = nullptr;
  if (m_pAnsprechPartner) m_pAnsprechPartner->Forget();
  m_pAnsprechPartner = nullptr;
}

// --- Value lookup ------------------------------------------------------------

int ZMVData::GetWert(ZMVType type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                     TVariant& value, int index) {
  // Asked before the switch, because these answers do not depend on the payroll project and must
  // be the same here and in GetWertFormatted. An answer without a text leaves value as the caller
  // passed it.
  if (const std::optional<EigeneAntwort> a = GemeinsameAntwort(type, name)) {
    if (a->text) value.Set(*a->text);
    return a->rc;
  }
  switch (type) {
    case eMANDANT:
    case eARBEITNEHMER:
    case eKRANKENKASSE:
      if (!m_pLohnProject) return -1;
      return LohnWert(type, key, name, from, to, value, index);
    case ePROJEKT:
      // The total is handed over in value alone; the code is -1 for this type whether or not a
      // total was formed, as it is for the contact person and the system values. Callers have to
      // look at value.
      if (m_pLohnProject) GetWertProject(m_pLohnProject, name, from, to, value);
      return -1;
    case eANSPRECHPARTNER:
      // A value that already carries text is kept; the contact person only fills an empty one. The
      // system date below follows the same rule.
      if (!value.Text().IsEmpty()) return -1;
      return AnsprechPartnerWert(name, value);
    case eSYSTEM:
      if (value.Text().IsEmpty() && name == "AktDatum") value.Text() = ConvertDateToString(PtDate());
      return -1;
    default:
      return -1;
  }
}

// Answers a whole list of requests with as few reads as possible. Requests that need no special
// handling go to the payroll project in one call; the others are answered one by one through
// GetWert or GetWertFormatted. Each request carries its own result in rc, and the return value
// speaks only for the common read.
int ZMVData::GetWerte(std::vector<TLohnProject::WertAnfrage>& anfragen) {
  if (!m_pLohnProject) return -1;
  // The names LohnWert reads otherwise than by their own read.
  const auto gemeinsamGelesen = [this](const TLohnProject::WertAnfrage& a) {
    // This list must match the special cases in GemeinsameAntwort and LohnWert: a name that gets
    // special handling there but is missing here would be read plainly, and the list would answer
    // differently from GetWert.
    const bool eigen = Heisst(a.name, "KOMMA") || KuendigungFristEinheit(a.name) != 0 || IsLFZName(a.name) ||
                       Heisst(a.name, kUmgewandelt) || Heisst(a.name, "Nation");
    return a.lohnType == eARBEITNEHMER && !a.bFormatiert && !eigen;
  };
  // Mostly every request is read in the one read: the list goes there as
  // it is, not moved there and back.
  if (std::all_of(anfragen.begin(), anfragen.end(), gemeinsamGelesen)) return m_pLohnProject->GetWerte(anfragen);
  std::vector<TLohnProject::WertAnfrage> gemeinsam;
  std::vector<size_t> stellen;
  for (size_t i = 0; i < anfragen.size(); ++i) {
    TLohnProject::WertAnfrage& a = anfragen[i];
    if (gemeinsamGelesen(a)) {
      // Moved there and back: a request is not copied twice.
      gemeinsam.push_back(std::move(a));
      stellen.push_back(i);
      continue;
    }
    // A lookup that finds nothing leaves its output untouched, so what an earlier use left in the
    // request has to go first.
    a.value.Clear();
    a.text = PtString();
    a.rc = a.bFormatiert ? GetWertFormatted(a.lohnType, a.key, a.name, a.from, a.to, a.text, a.index)
                         : GetWert(a.lohnType, a.key, a.name, a.from, a.to, a.value, a.index);
  }
  // With no common read left the answer is 0, even if a single request failed; that shows in its
  // rc.
  if (gemeinsam.empty()) return 0;
  const int rc = m_pLohnProject->GetWerte(gemeinsam);
  // gemeinsam[i] belongs at stellen[i]. With three requests of which the middle one is special,
  // stellen is {0, 2}, and the two answers go back to places 0 and 2. This relies on the common
  // read keeping the order of the list.
  for (size_t i = 0; i < stellen.size(); ++i) anfragen[stellen[i]] = std::move(gemeinsam[i]);
  return rc;
}

// Reads one payroll value and applies the rules that hang on its name: the notice period by unit,
// the continued-pay entry of type 2, the search in earlier records and the default nation. Any
// other name is a plain read through Lohn.
int ZMVData::LohnWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                      TVariant& value, int index) {
  int result;
  int einheit = KuendigungFristEinheit(name);
  if (einheit != 0) {
    // The payroll knows the period under the name without the digit; the digit is checked against
    // the unit further down.
    result = Lohn(lohnType, key, kKuendigungFrist, from, to, value, index);
  } else if (IsLFZName(name)) {
    // The continued-pay entry of type 2 among the first three decides the
    // index; the probe's answers pass through value.
    int i = 0;
    // Entries 0, 1 and 2 are probed. If entry 1 has type 2, the loop stops with i = 1, and the
    // requested name is read there whatever index the caller gave.
    for (; i < 3; ++i) {
      Lohn(lohnType, key, kLFZType, from, to, value, i);
      if (value.AsLong() == 2) break;
    }
    // No entry of type 2 was found: the caller's index applies after all.
    if (i == 3) i = index;
    if (Heisst(name, kGleitzone))
      result = CheckGleitzoneAbrechnung(static_cast<TLohnProject::LohnType>(lohnType), key, name, from, to, value, i);
    else
      result = Lohn(lohnType, key, name, from, to, value, i);
  } else {
    result = Lohn(lohnType, key, name, from, to, value, index);
    if (result == -1 && Heisst(name, kUmgewandelt)) {
      // The value may stand at an earlier record of the employee.
      unsigned long nr = 0;
      unsigned short lfd = 0;
      TZMVFormularSet::KeyToNr(key, nr, lfd);
      // Goes from the record just before the given one down to 0 and stops at the first that has
      // the value: for record 3 it asks 2, 1, 0. For record 0 the loop does not run and the result
      // stays -1.
      for (int r = static_cast<int>(lfd) - 1; r >= 0; --r) {
        result = Lohn(lohnType, TZMVFormularSet::GetKey(nr, static_cast<unsigned short>(r)), name, from, to,
                               value, index);
        if (result == 0) break;
      }
    }
  }
  // The default fills in only value; the result still tells how the read itself ended.
  if (Heisst(name, "Nation") && value.Text().IsEmpty()) value.Set(PtString("D"));
  // The period is kept only if the stored unit equals the digit of the name. With unit 2,
  // "ElenaKuendigungFrist2" keeps the period and the other three come back empty. The result is
  // that of the period's read in each case.
  if (einheit != 0) {
    TVariant unit;
    Lohn(lohnType, key, kKuendigungFristEinheit, from, to, unit, index);
    if (unit.AsLong() != einheit) value.SetKind(TVariant::Empty);
  }
  return result;
}

// Holds the answers that GetWert and GetWertFormatted share. nullopt means that the caller must go
// on with its own handling; an answer with no text inside means that the request is settled but
// the output stays as it was.
std::optional<ZMVData::EigeneAntwort> ZMVData::GemeinsameAntwort(ZMVType type, const PtString& name) {
  if (Heisst(name, "KOMMA")) return EigeneAntwort{-1, PtString(", ")};
  if (type != eALLERLEI) return std::nullopt;
  // Without the server, which exists only if the access asked for it, the request counts as
  // answered and brings no text.
  if (!m_pDDEServer) return EigeneAntwort{0, std::nullopt};
  StrmFmt fmt{PtString()};
  m_pDDEServer->GetData(name, fmt);
  // A missing date arrives as zeros and is turned into an empty text, so that it does not show up
  // in a form.
  return EigeneAntwort{0, fmt.GetText() == "00.00.0000" ? PtString() : fmt.GetText()};
}

// Fills value from the contact person and returns -1 on each path, so only value tells whether
// something was found. An unknown name leaves it unchanged.
int ZMVData::AnsprechPartnerWert(const PtString& name, TVariant& value) {
  // The constructor may have got no contact person; it is asked for again here, but only under the
  // payroll access that the constructor required as well.
  if (!m_pAnsprechPartner && m_pMandant && m_Access.m_nLohn != 0)
    m_pAnsprechPartner = m_pMandant->GetLohnAnsprechPartner();
  TAnsprechPartner* person = m_pAnsprechPartner;
  if (!person) return -1;
  if (name == "Anrede") {
    value.Text() = person->GetAnrede();
  } else if (name == "Vorname") {
    value.Text() = person->GetVorname();
  } else if (name == "Nachname") {
    value.Text() = person->GetName();
  } else if (name == "Kurzname") {
    // The short name belongs to the staff record behind the contact person; without such a record
    // value stays as it is.
    if (TMitarbeiter* staff = person->GetMitarbeiter()) value.Set(staff->GetKurzname());
  } else if (name == "Teldienst") {
    PtString nummer, durchwahl, bemerkung;
    person->GetTelefon2(nummer, durchwahl, bemerkung);
    value.Text() = nummer;
  } else if (name == "Fax") {
    value.Text() = person->GetTelefax();
  } else if (name == "Email") {
    value.Text() = person->GetEmail();
  }
  return -1;
}

// The text counterpart of GetWert. It has no branch for the contact person or the system values,
// and payroll names are read as they stand, without the special cases of LohnWert.
int ZMVData::GetWertFormatted(ZMVType type, unsigned long key, const PtString& name, const PtDate& from,
                              const PtDate& to, PtString& text, int index) {
  if (const std::optional<EigeneAntwort> a = GemeinsameAntwort(type, name)) {
    if (a->text) text = *a->text;
    return a->rc;
  }
  switch (type) {
    case eMANDANT:
    case eARBEITNEHMER:
    case eKRANKENKASSE:
      if (!m_pLohnProject) return -1;
      return LohnFormatiert(type, key, name, from, to, text, index);
    case ePROJEKT:
      if (m_pLohnProject) {
        TVariant sum;
        GetWertProject(m_pLohnProject, name, from, to, sum);
        text = TextForm(sum);
        // TextForm sets thousands dots, which are not wanted in a project total: "1.234,50"
        // becomes "1234,50". Whole numbers are left alone.
        if (sum.GetKind() == TVariant::Double) text.Remove('.');
      }
      return -1;
    default:
      return -1;
  }
}

// Adds up one value over the employees of the project. The walk goes on as long as the project
// answers 0, with k holding the key of the employee reached. It asks the project directly, so
// neither store is consulted or filled.
int ZMVData::GetWertProject(TLohnProject* project, const PtString& name, const PtDate& from, const PtDate& to,
                            TVariant& value) {
  if (!project) return -1;
  double dSumme = 0;
  long nSumme = 0;
  int result = -1;
  TVariant k;
  for (int walk = project->GetWert(TLohnProject::Arbeitnehmer, 0, PtString(), kNull, kNull, k,
                                   TLohnProject::IndexErster);
       walk == 0;
       walk = project->GetWert(TLohnProject::Arbeitnehmer, 0, PtString(), kNull, kNull, k,
                               TLohnProject::IndexNaechster)) {
    result = project->GetWert(TLohnProject::Arbeitnehmer, static_cast<unsigned long>(k.AsLong()), name, from, to,
                              value, 1);
    // An employee without the value adds nothing (value still holds the
    // answer of the one before).
    if (result != 0) continue;
    if (value.GetKind() == TVariant::Double)
      dSumme += value.Number();
    else if (value.GetKind() == TVariant::Long)
      nSumme += value.Integer();
  }
  // Amounts and whole numbers are summed apart, because value can hold only one kind. If both sums
  // are non-zero, say 1000.50 and 3, there is no meaningful total and the answer is -4.
  if (dSumme != 0 && nSumme != 0) return -4;
  // A total below zero is a total too.
  if (dSumme != 0)
    value.Set(dSumme);
  else if (nSumme != 0)
    value.Set(nSumme);
  return result;
}

// Decides from several payroll values whether the rule applies to the period's end. The requested
// name and the index are not used: the values are read under fixed names at index 1.
int ZMVData::CheckGleitzoneAbrechnung(TLohnProject::LohnType lohnType, unsigned long key, const PtString&,
                                      const PtDate& from, const PtDate& to, TVariant& value, int) {
  if (!m_pLohnProject) return -1;
  auto frage = [&](const char* name) { return Lohn(lohnType, key, name, from, to, value, 1); };
  // Months are compared, not days: a period ending on 31.12.2011 still takes the older path below,
  // one ending on 01.01.2012 takes this one.
  if (MonatIndex(to) >= MonatIndex(PtDate(1, 1, 2012))) {
    int result = frage("GeringfGleitzoneBerechnung");
    if (value.AsLong() != 0) return result;
    // Cleared before each further question, because a value that is not found would otherwise
    // leave the previous answer standing and be taken for its own.
    value.Clear();
    result = frage("GeringfGleitzoneZeitraumVon");
    PtDate von = value.AsDate();
    // The period counts only if it encloses the end of the request. With a period from 01.03.2013
    // to 31.08.2013 and a request ending 30.06.2013 the insurer's value decides; if either end is
    // missing or does not fit, the answer is 0.
    if (von.IsDate() && von <= to) {
      value.Clear();
      result = frage("GeringfGleitzoneZeitraumBis");
      PtDate bis = value.AsDate();
      if (bis.IsDate() && bis >= to) {
        value.Clear();
        return frage("GeringfGleitzoneBerechnungKK");
      }
    }
    value.Set(0L);
    return result;
  }
  int result = -1;
  bool gleitzone = false;
  // Before 2012 there are separate flags; one that is non-zero is enough for the answer 1.
  for (const char* name : {"GeringfGleitzoneKV", "GeringfGleitzoneRV", "GeringfGleitzoneAV", "GeringfGleitzoneAll"}) {
    value.Clear();
    result = frage(name);
    if (value.AsLong() != 0) gleitzone = true;
  }
  value.Set(gleitzone ? 1L : 0L);
  return result;
}

// Writes a value into the payroll. A type other than employee or insurer is written at the client.
// The outer stores are emptied along with the innermost, since lookups go outwards through the
// chain and would still find the old value there.
int ZMVData::SetWert(ZMVType type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                     TVariant& value, int index) {
  int lohnType = type == eARBEITNEHMER ? TLohnProject::Arbeitnehmer
                 : type == eKRANKENKASSE ? TLohnProject::Krankenkasse
                                         : TLohnProject::Mandant;
  if (!m_pLohnProject) return -1;
  // What is kept may be what this changes.
  for (WerteVorrat* v = m_pVorrat; v; v = v->m_pAeusserer) v->m_Antworten.clear();
  for (Lesevorrat* v = m_pLesevorrat; v; v = v->m_pAeusserer) v->Vergiss();
  return m_pLohnProject->SetWert(lohnType, key, name, from, to, value, index);
}

// The single way of an unformatted payroll read. A fill's store goes first, then the store of a
// refresh, and without either the project is read directly. While a fill is running the refresh
// store is not consulted.
int ZMVData::Lohn(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                  TVariant& value, int index) {
  // The index codes below 0 walk lists and take what value holds: never kept.
  if (!m_pVorrat && m_pLesevorrat && index >= 0) {
    // The returned reference may point into einmal when the answer may not be kept, so einmal has
    // to live as long as a is used.
    Lesevorrat::Antwort einmal;
    const Lesevorrat::Antwort& a = AusLesevorrat(lohnType, key, name, from, to, index, false, einmal);
    // A value that is not found leaves value as it was, as the read does.
    if (a.rc == 0) value = a.value;
    return a.rc;
  }
  if (!m_pVorrat || index < 0) return m_pLohnProject->GetWert(lohnType, key, name, from, to, value, index);
  const TLohnProject::WertAnfrage& a = Antwort(lohnType, key, name, from, to, index, false);
  // A value that is not found leaves value as it was, as the read does.
  if (a.rc == 0) value = a.value;
  return a.rc;
}

// Follows the same order of stores as Lohn, with the text as answer. Formatted and plain answers
// are kept under different keys, so one cannot be returned for the other.
int ZMVData::LohnFormatiert(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                            const PtDate& to, PtString& text, int index) {
  if (!m_pVorrat && m_pLesevorrat && index >= 0) {
    Lesevorrat::Antwort einmal;
    const Lesevorrat::Antwort& a = AusLesevorrat(lohnType, key, name, from, to, index, true, einmal);
    if (a.rc == 0) text = a.text;
    return a.rc;
  }
  if (!m_pVorrat || index < 0) return m_pLohnProject->GetWertFormatted(lohnType, key, name, from, to, text, index);
  const TLohnProject::WertAnfrage& a = Antwort(lohnType, key, name, from, to, index, true);
  if (a.rc == 0) text = a.text;
  return a.rc;
}

// Returns the kept answer to a question or reads it and keeps it in the innermost store. Failed
// reads are kept with their rc too, so a value that does not exist is not asked for again during
// the fill.
const TLohnProject::WertAnfrage& ZMVData::Antwort(int lohnType, unsigned long key, const PtString& name,
                                                  const PtDate& from, const PtDate& to, int index, bool bFormatiert) {
  WerteVorrat::Frage frage = WerteVorrat::FrageVon(lohnType, key, name, from, to, index, bFormatiert);
  if (const TLohnProject::WertAnfrage* a = m_pVorrat->Finde(frage)) return *a;
  TLohnProject::WertAnfrage a;
  a.lohnType = lohnType;
  a.key = key;
  a.name = name;
  a.from = from;
  a.to = to;
  a.index = index;
  a.bFormatiert = bFormatiert;
  a.rc = bFormatiert ? m_pLohnProject->GetWertFormatted(lohnType, key, name, from, to, a.text, index)
                     : m_pLohnProject->GetWert(lohnType, key, name, from, to, a.value, index);
  // The reference points into the store and is valid until the store is emptied or ends. Callers
  // copy from it at once and must not hold it across a SetWert.
  return m_pVorrat->m_Antworten[std::move(frage)] = std::move(a);
}

// --- The reads of one refresh -------------------------------------------------------

const ZMVData::Lesevorrat::Antwort& ZMVData::AusLesevorrat(int lohnType, unsigned long key, const PtString& name,
                                                          const PtDate& from, const PtDate& to, int index,
                                                          bool bFormatiert, Lesevorrat::Antwort& einmal) {
  Lesevorrat& v = *m_pLesevorrat;
  // Packs a date into one number for the key: 15.03.2012 becomes 20120315.
  const auto tag = [](const PtDate& d) { return d.Year() * 10000 + d.Month() * 100 + d.Day(); };
  Lesevorrat::Frage frage(lohnType, key, index, tag(from), tag(to), bFormatiert, name.Bytes());
  // Gilt must come before the search, as it may empty the store when the data have changed.
  if (v.Gilt()) {
    if (const auto it = v.m_Antworten.find(frage); it != v.m_Antworten.end()) return it->second;
  }
  einmal.rc = bFormatiert ? m_pLohnProject->GetWertFormatted(lohnType, key, name, from, to, einmal.text, index)
                          : m_pLohnProject->GetWert(lohnType, key, name, from, to, einmal.value, index);
  // The read may have begun the transaction: kept only when it may answer
  // now, and never a read that failed.
  if (einmal.rc == TLohnProject::Lesefehler || !v.Gilt()) return einmal;
  // The answer is moved out of einmal into the store, so from here on only the returned reference
  // is of use.
  return v.m_Antworten.insert_or_assign(std::move(frage), std::move(einmal)).first->second;
}

// The hash is worked out once, when the question is built. Each number is mixed in after a
// multiplication, so the same numbers in other fields lead to a different value; a new field of
// the question should be mixed in here as well.
ZMVData::Lesevorrat::Frage::Frage(int lohnType_, unsigned long key_, int index_, int von_, int bis_,
                                  bool bFormatiert_, std::string_view name_)
    : lohnType(lohnType_), key(key_), index(index_), von(von_), bis(bis_), bFormatiert(bFormatiert_), name(name_) {
  size_t h = std::hash<std::string_view>{}(name_);
  for (const size_t x : {static_cast<size_t>(lohnType), static_cast<size_t>(key), static_cast<size_t>(index),
                         static_cast<size_t>(von), static_cast<size_t>(bis), static_cast<size_t>(bFormatiert)})
    h = h * 1000003u ^ x;
  hash = h;
}

// Without data or payroll project the store stays inactive and is not linked in. The later
// initialisers read m_pData, so it must be declared before them in the class.
ZMVData::Lesevorrat::Lesevorrat(ZMVData* pData)
    : m_pData(pData && pData->m_pLohnProject ? pData : nullptr),
      m_pAeusserer(m_pData ? m_pData->m_pLesevorrat : nullptr),
      m_pBase(m_pData && m_pData->m_pMandant ? m_pData->m_pMandant->GetBase() : nullptr) {
  if (m_pData) m_pData->m_pLesevorrat = this;
}

// Puts the outer store back in charge. If stores ended out of order, m_pLesevorrat would point to
// one that is gone.
ZMVData::Lesevorrat::~Lesevorrat() {
  if (m_pData) m_pData->m_pLesevorrat = m_pAeusserer;
}

// Besides the answers this drops the stand and the transaction number, so that the quick check in
// Gilt cannot succeed until the stand has been read anew.
void ZMVData::Lesevorrat::Vergiss() {
  m_Antworten.clear();
  m_pStand.reset();
  m_nLeseTransaktion = 0;
}

// Tells whether answers may be taken from the store and put into it now. The checks run from cheap
// to dear: same transaction without changes, same data version, same stand of the data. True does
// not mean that something is kept: the store may just have been emptied to be filled again.
bool ZMVData::Lesevorrat::Gilt() {
  sqlite3* db = m_pBase ? m_pBase->Handle() : nullptr;
  // Inside a write unit a read is its own; a refresh without a read unit
  // keeps nothing.
  if (!db || m_bOhneLeseeinheit || m_pBase->InUnit()) return false;
  // Asked at every read: while the read transaction in which the stand was
  // last found the same is still open and this connection changed no row
  // in it, its snapshot, and so what is kept, is as it was (no call into
  // the database).
  if (m_pStand && m_nLeseTransaktion != 0 && m_pBase->LeseTransaktion() == m_nLeseTransaktion &&
      sqlite3_get_autocommit(db) == 0 && sqlite3_total_changes64(db) == m_nAenderungen)
    return true;
  // The read unit's transaction: begun by it (no autocommit) and reading.
  const auto lesend = [db] {
    // Both parts are needed: a transaction that has been begun but has not read yet has no
    // snapshot, and outside a transaction each statement would see its own.
    return sqlite3_get_autocommit(db) == 0 && sqlite3_txn_state(db, "main") == SQLITE_TXN_READ;
  };
  unsigned int version = 0;
  const auto versionGelesen = [&] {
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
  };
  const auto merke = [&] {
    m_nLeseTransaktion = m_pBase->LeseTransaktion();
    m_nAenderungen = sqlite3_total_changes64(db);
  };
  // The state is tested first, so that the version is read inside the open snapshot and belongs to
  // the data the answers came from.
  if (lesend() && versionGelesen() && m_pStand && version == m_nVersion) {
    merke();
    return true;
  }
  // Something was committed since (by this connection, a unit that wrote
  // nothing included, or another), or a store ended the transaction and
  // the read unit has not begun its next one: where the data stands now,
  // read in the read unit's transaction (reading it begins it).
  auto jetzt = std::make_unique<PtBase::Datenstand>();
  const bool gelesen = m_pBase->LiesDatenstand(*jetzt);
  // Tested again because reading the stand is what may have begun the transaction. Without a
  // snapshot the stand could be out of date before the next read, so nothing is kept.
  if (!gelesen || !lesend() || !versionGelesen()) {
    // Set only when the stand could be read and still no read transaction is open: then there is
    // no read unit, and later calls give up at the top. After a failed read the flag stays false
    // and the next call tries again.
    m_bOhneLeseeinheit = gelesen && !lesend();
    Vergiss();
    return false;
  }
  // A new version alone does not empty the store. If the stand is equal, the commit did not touch
  // what it covers, and the answers live on under the new version.
  if (!m_pStand || !m_pStand->Gleich(*jetzt)) m_Antworten.clear();
  m_pStand = std::move(jetzt);
  m_nVersion = version;
  merke();
  return true;
}

// --- The values of one fill ------------------------------------------------------

ZMVData::WerteVorrat::WerteVorrat(ZMVData* pData, std::vector<TLohnProject::WertAnfrage> anfragen)
    : m_pData(pData), m_pAeusserer(pData ? pData->m_pVorrat : nullptr) {
  // Clearing m_pData marks the store as not linked in, so the destructor leaves the chain alone.
  if (!m_pData || !m_pData->m_pLohnProject) {
    m_pData = nullptr;
    return;
  }
  m_pData->m_pVorrat = this;
  // Asked once each, and only what an outer one does not answer.
  std::vector<TLohnProject::WertAnfrage> offen;
  // Serves as a set; the bool has no meaning. Finde looks through this store, still empty here,
  // and the outer ones. Of two equal requests and one answered further out, a single request goes
  // into offen.
  std::map<Frage, bool> gesehen;
  for (TLohnProject::WertAnfrage& a : anfragen) {
    if (a.index < 0) continue;
    Frage frage = FrageVon(a);
    if (!gesehen.emplace(frage, true).second || Finde(frage)) continue;
    offen.push_back(std::move(a));
  }
  // If the common read fails, the store stays empty but linked in; each value is then read singly
  // when it is asked for.
  if (offen.empty() || m_pData->m_pLohnProject->GetWerte(offen) != 0) return;
  for (TLohnProject::WertAnfrage& a : offen) {
    // The key is taken from the request before the request is moved away.
    Frage frage = FrageVon(a);
    m_Antworten[std::move(frage)] = std::move(a);
  }
}

ZMVData::WerteVorrat::~WerteVorrat() {
  if (!m_pData) return;
  m_pData->m_pVorrat = m_pAeusserer;
  // Hands the answers to the enclosing fill, which need not read them again. Where the outer store
  // already has an answer to the same question, merge keeps that one.
  if (m_pAeusserer) m_pAeusserer->m_Antworten.merge(m_Antworten);
}

// Every input that can change the answer is part of the key, including the index and whether a
// formatted text was wanted. Dates go in as year, month and day.
ZMVData::WerteVorrat::Frage ZMVData::WerteVorrat::FrageVon(int lohnType, unsigned long key, const PtString& name,
                                                           const PtDate& from, const PtDate& to, int index,
                                                           bool bFormatiert) {
  return Frage(lohnType, key, name.Bytes(), from.Year(), from.Month(), from.Day(), to.Year(), to.Month(), to.Day(),
               index, bFormatiert);
}

// Searches from this store outwards, so an inner answer wins over an outer one. Null means that no
// level has the question; a kept failure is found and returned like any other answer.
const TLohnProject::WertAnfrage* ZMVData::WerteVorrat::Finde(const Frage& frage) const {
  for (const WerteVorrat* v = this; v; v = v->m_pAeusserer) {
    auto it = v->m_Antworten.find(frage);
    if (it != v->m_Antworten.end()) return &it->second;
  }
  return nullptr;
}

// Copies the answers of this level only, not those of the outer stores. Uebernimm can put such a
// list into another store.
std::vector<TLohnProject::WertAnfrage> ZMVData::WerteVorrat::Antworten() const {
  std::vector<TLohnProject::WertAnfrage> antworten;
  antworten.reserve(m_Antworten.size());
  for (const auto& [frage, a] : m_Antworten) antworten.push_back(a);
  return antworten;
}

// An answer already kept for the same question is replaced.
void ZMVData::WerteVorrat::Uebernimm(const std::vector<TLohnProject::WertAnfrage>& antworten) {
  for (const TLohnProject::WertAnfrage& a : antworten) m_Antworten[FrageVon(a)] = a;
}

PtString ZMVData::GetCurrentUser(bool adminWhenEmpty) {
  PtString user = VuroGetUserName(GetStammkernStDbTools()->GetGlobalbase(), 0);
  if (adminWhenEmpty && user.IsEmpty()) user = "ADMIN";
  return user;
}

// --- Payroll state -----------------------------------------------------------

unsigned short ZMVData::LfdNr(unsigned long nr, const PtDate& from, const PtDate& to) {
  // Asks with the bare employee number, not with a full key, for the running number of the record
  // in the period. TZMVFormularSet::GetKey then joins both into the key that other reads need.
  TVariant v;
  GetWert(eARBEITNEHMER, nr, PtString(), from, to, v, TLohnProject::IndexLfdNr);
  return static_cast<unsigned short>(v.AsLong() & 0xFFFF);
}

bool ZMVData::IsANAbgerechnet(unsigned long nr, PtDate date) {
  unsigned long key = TZMVFormularSet::GetKey(nr, LfdNr(nr, date, date));
  TVariant v;
  GetWert(eARBEITNEHMER, key, "AbrMonatLast", kNull, kNull, v, 1);
  PtDate last = v.AsDate();
  // Only a known last month that lies before date makes the answer false; an employee without one
  // passes. With last = 31.03.2024, the date 01.04.2024 gives false.
  return !(last.IsDate() && date > last);
}

// Walks over the employees until one is not finished for the month, and names that one in text.
// When the answer is true, text is left as it was.
bool ZMVData::IsMandantAbgrechnet(PtDate month, PtString& text) {
  bool answer = true;
  RQManager* ws = GetCurrentRQManager();
  if (ws) ws->ShowProgress(kFortschritt, 0);
  // The walk reads a few values of every employee: in one read unit, not
  // a lock taken and given back for each of its statements.
  PtReadUnit lesen(m_pMandant ? m_pMandant->GetBase() : nullptr);

  TVariant k;
  // Sets the walk on the first employee. The reads with IndexAktuell below refer to the employee
  // the walk stands on, so this has to come before them.
  GetWert(eARBEITNEHMER, 0, PtString(), kNull, kNull, k, TLohnProject::IndexErster);
  TVariant anzahl;
  GetWert(eARBEITNEHMER, 0, "Anzahl", kNull, kNull, anzahl, TLohnProject::IndexAktuell);
  long total = anzahl.AsLong();
  // Set to the first of the month, so that a day within the last paid month does not count as
  // later: with last = 01.03.2024, the 15th of March would otherwise look unpaid.
  month.SetDate(1, month.Month(), month.Year());
  long count = 0;
  for (;;) {
    TVariant vFirst, vLast, vName, vPersNr;
    GetWert(eARBEITNEHMER, 0, "AbrMonatFirst", kNull, kNull, vFirst, TLohnProject::IndexAktuell);
    GetWert(eARBEITNEHMER, 0, "AbrMonatLast", kNull, kNull, vLast, TLohnProject::IndexAktuell);
    PtDate first = vFirst.AsDate(), last = vLast.AsDate();
    GetWert(eARBEITNEHMER, 0, "NameVorname", last, last, vName, TLohnProject::IndexAktuell);
    GetWert(eARBEITNEHMER, 0, "PersNummer", kNull, kNull, vPersNr, TLohnProject::IndexAktuell);
    unsigned long key = static_cast<unsigned long>(k.AsLong());
    if (last.IsDate() && month > last) {
      answer = false;
      TVariant status;
      GetWert(eARBEITNEHMER, key, "AbrStatus", last, last, status, 1);
      // Only employees whose last month lies before the requested one get here. Status 64 lets
      // them pass; otherwise an exit must explain why no later month exists.
      if (status.AsLong() == 64) {
        answer = true;
      } else {
        // An employee who left by the last paid month is done.
        PtDate exit = GetLastAustritt(static_cast<int>(key), first, last);
        // Compared by month: an exit on 15.03.2024 fits a last paid month of March 2024, whatever
        // day last holds.
        if (exit.IsDate() && TMonatJahr(exit) <= TMonatJahr(last)) answer = true;
      }
    }
    if (!answer) {
      text = PtString(vPersNr.AsLong()) + " " + vName.AsString();
      break;
    }
    // Moves the walk on and puts the next key into k. The result is looked at only after the
    // progress display, so the last employee is counted too.
    int rc = GetWert(eARBEITNEHMER, 0, PtString(), kNull, kNull, k, TLohnProject::IndexNaechster);
    ++count;
    if (total != 0) {
      // The stated number of employees may be too low. Raising it keeps the display under 100
      // percent: at count 50 of 50 the total becomes 60 and 83 is shown. A total of 0 skips the
      // display and with it the division.
      if (count >= total) total = count + 10;
      if (ws) ws->ShowProgress(kFortschritt, static_cast<int>(count * 100 / total));
    }
    if (rc != 0) break;
  }
  // Reached from both exits of the loop, so the progress text is taken away in either case.
  if (ws) ws->ShowProgress(PtString(), 0);
  return answer;
}

int ZMVData::IsANGeprueft(int key, TPtrList& list) {
  // Goes through uint32_t because a key with its top bit set is a negative int; converted directly
  // to a wider unsigned long it would gain extra high bits and name no employee.
  unsigned long k = static_cast<uint32_t>(key);
  TVariant vFirst, vStatus, vName;
  GetWert(eARBEITNEHMER, k, "AbrMonatFirst", kNull, kNull, vFirst, 1);
  PtDate first = vFirst.AsDate();
  GetWert(eARBEITNEHMER, k, "AbrStatus", first, first, vStatus, 1);
  int status = static_cast<int>(vStatus.AsLong());
  GetWert(eARBEITNEHMER, k, "NameVorname", kNull, kNull, vName, 1);
  // Status 0 puts the employee on the caller's list. Only the low 27 bits of the key are shown as
  // the number. The text is created with new and not deleted here, so it outlives this call.
  if (status == 0)
    list.AddTail(new PtString("PersNr: " + PtString(k & 0x7FFFFFFul) + " " + vName.AsString()));
  return status;
}

bool ZMVData::IsKonvertiert(long number) {
  if (!m_pLohnProject) return true;
  // v carries the number in and the answer out, which is why this read goes straight to the
  // project and past the stores. Only a whole number 0 coming back means true.
  TVariant v(number);
  m_pLohnProject->GetWert(TLohnProject::Arbeitnehmer, 0, PtString(), kNull, kNull, v, TLohnProject::IndexKonvertiert);
  return v.GetKind() == TVariant::Long && v.Integer() == 0;
}

PtDate ZMVData::GetLastAustritt(int key, PtDate from, PtDate to) {
  // Both ends must be months: a missing one would walk back without end.
  if (!from.IsDate() || !to.IsDate()) return PtDate::Null();
  unsigned long k = static_cast<uint32_t>(key);
  // Runs backwards with both ends included, so the first exit found is the latest: from January to
  // March it asks March, February, January.
  for (TMonatJahr m(to), first(from); m >= first; --m) {
    TVariant v;
    GetWert(eARBEITNEHMER, k, "Austritt", m.FirstDay(), m.FirstDay(), v, TLohnProject::IndexAktuell);
    PtDate exit = v.AsDate();
    if (exit.IsDate()) return exit;
  }
  return PtDate::Null();
}

// --- Months and employee chains ----------------------------------------------

int ZMVData::GetAbrMonat(TMonatJahr& month) {
  // The result is 0 even without a payroll project; month then stays at the default set here.
  month = TMonatJahr();
  if (m_pLohnProject) {
    int mode = 0;
    PtDate date = PtDate::Null();
    m_pLohnProject->GetAbrMonat(0, mode, date);
    month = TMonatJahr(date);
  }
  return 0;
}

int ZMVData::GetMeldeMonat(unsigned long key, TMonatJahr& month) {
  month = TMonatJahr();
  return m_pLohnProject ? m_pLohnProject->GetMeldeMonat(key, month) : -1;
}

int ZMVData::GetPrevAN(unsigned long nr, unsigned short lfdNr, unsigned long& prevNr, unsigned short& prevLfdNr) {
  // Both outputs are reset first, so a caller that ignores -1 still gets zeros and not old
  // numbers.
  prevNr = 0;
  prevLfdNr = 0;
  return m_pLohnProject ? m_pLohnProject->GetPrevAN(nr, lfdNr, prevNr, prevLfdNr) : -1;
}

int ZMVData::GetANinMonat(unsigned long nr, unsigned short lfdNr, TMonatJahr month,
                          std::vector<unsigned long>& keys) {
  return m_pLohnProject ? m_pLohnProject->GetANinMonat(nr, lfdNr, month.GetDate(), keys) : -1;
}

// Fills the vector kept in this object instead of one of the caller's. Without a payroll project
// its former content remains, and no result reports that.
void ZMVData::InitANVector(unsigned long nr, unsigned short lfdNr, TMonatJahr month) {
  if (m_pLohnProject) m_pLohnProject->GetANinMonat(nr, lfdNr, month.GetDate(), m_ANVector);
}

// --- Form id of an absence -----------------------------------------------------

ZMVData::Verweis ZMVData::SchreibeFormularIdAn(unsigned long key, const PtString& formularId, const PtDate& date,
                                                int i) {
  // i is the index at which the caller found the absence. Key and date must be the same as in that
  // search, or the id would be written to another entry.
  if (!m_pLohnProject) return Verweis::NichtGefunden;
  TVariant neu(formularId);
  return SetWert(eARBEITNEHMER, key, "EELFormularID", kNull, date, neu, i) == 0 ? Verweis::Geschrieben
                                                                                : Verweis::Fehler;
}

// Looks for the absence in the record valid in the month of date and writes the form id to it.
// Verweis keeps apart whether it was written, not found, or whether reading or writing failed.
ZMVData::Verweis ZMVData::FormularIdImMonat(const PtString& nrText, const PtString& fehlzeitId,
                                            const PtString& formularId, const PtDate& date) {
  unsigned long nr = nrText.ToULong();
  unsigned long key = TZMVFormularSet::GetKey(nr, LfdNr(nr, kNull, date));
  // The entries count from 1 and their number is not known beforehand; the first read that does
  // not answer 0 ends the search.
  for (int i = 1;; ++i) {
    TVariant id;
    const int rc = GetWert(eARBEITNEHMER, key, "FehlzeitID", kNull, date, id, i);
    // Kept apart from the end of the list: after a failed read the absence may well exist, so
    // InSechsMonaten must stop and not go on to a later month.
    if (rc == TLohnProject::Lesefehler) return Verweis::Lesefehler;
    if (rc != 0) return Verweis::NichtGefunden;
    if (id.AsString() == fehlzeitId) return SchreibeFormularIdAn(key, formularId, date, i);
  }
}

// The same search for callers who know the begin of the absence but not its id. A begin that is no
// valid date matches no entry.
ZMVData::Verweis ZMVData::FormularIdImMonatUeberBeginn(const PtString& nrText, const PtString& formularId,
                                                       const PtDate& date, const PtString& beginn) {
  unsigned long nr = nrText.ToULong();
  unsigned long key = TZMVFormularSet::GetKey(nr, LfdNr(nr, kNull, date));
  PtDate start = PtDate::Null();
  // The caller's begin comes year first, such as "2024.03.15", while the payroll's text is
  // converted with only the separator given. Both become dates before they are compared.
  ConvertStringToDate(beginn, start, "JJJJ.MM.TT");
  for (int i = 1;; ++i) {
    TVariant v;
    const int rc = GetWert(eARBEITNEHMER, key, "FehlzeitVon", kNull, date, v, i);
    if (rc == TLohnProject::Lesefehler) return Verweis::Lesefehler;
    if (rc != 0) return Verweis::NichtGefunden;
    PtDate von = PtDate::Null();
    ConvertStringToDate(v.AsString(), von, '.');
    // Both must be real dates, since two missing ones could otherwise count as equal and the id
    // would land on the wrong entry.
    if (start.IsDate() && von.IsDate() && start == von) return SchreibeFormularIdAn(key, formularId, date, i);
  }
}

namespace {

// The month of date, then each of the five after it, until one is not
// NichtGefunden.
template <class Monat>
ZMVData::Verweis InSechsMonaten(const PtDate& date, Monat monat) {
  // A date in January leads to tries from January to June. A success or any failure ends the
  // search early, and without a valid date there is only this first try.
  ZMVData::Verweis v = monat(date);
  for (int months = 1; months <= 5 && v == ZMVData::Verweis::NichtGefunden && date.IsDate(); ++months) {
    // Counted from date again each time, not from the month tried before, so that one step's
    // result has no effect on the next.
    PtDate next = date;
    next.AddMonths(months);
    v = monat(next);
  }
  return v;
}

}  // namespace

ZMVData::Verweis ZMVData::SchreibeFormularId(const PtString& nrText, const PtString& fehlzeitId,
                                             const PtString& formularId, const PtDate& date) {
  return InSechsMonaten(date, [&](const PtDate& d) { return FormularIdImMonat(nrText, fehlzeitId, formularId, d); });
}

ZMVData::Verweis ZMVData::SchreibeFormularIdUeberBeginn(const PtString& nrText, const PtString& formularId,
                                                        const PtDate& date, const PtString& beginn) {
  return InSechsMonaten(date,
                        [&](const PtDate& d) { return FormularIdImMonatUeberBeginn(nrText, formularId, d, beginn); });
}

// Tries the one month only. The bool no longer tells an absence that was not found from a failed
// read or write; callers who need that use the functions returning Verweis.
bool ZMVData::ReSetFormularIdSub(const PtString& nrText, const PtString& fehlzeitId, const PtString& formularId,
                                 const PtDate& date) {
  return FormularIdImMonat(nrText, fehlzeitId, formularId, date) == Verweis::Geschrieben;
}

bool ZMVData::ReSetFormularIdSubUeberBeginn(const PtString& nrText, const PtString& formularId, const PtDate& date,
                                            const PtString& beginn) {
  return FormularIdImMonatUeberBeginn(nrText, formularId, date, beginn) == Verweis::Geschrieben;
}

// Searches up to six months, unlike the Sub variant, and likewise reduces the outcome to written
// or not.
bool ZMVData::ReSetFormularId(const PtString& nrText, const PtString& fehlzeitId, const PtString& formularId,
                              const PtDate& date) {
  return SchreibeFormularId(nrText, fehlzeitId, formularId, date) == Verweis::Geschrieben;
}

bool ZMVData::ReSetFormularIdUeberBeginn(const PtString& nrText, const PtString& formularId, const PtDate& date,
                                         const PtString& beginn) {
  return SchreibeFormularIdUeberBeginn(nrText, formularId, date, beginn) == Verweis::Geschrieben;
}

// --- Month texts -----------------------------------------------------------------

int ConvertStringToMonatJahr(const PtString& text, PtDate& date) {
  // Takes a month with a two-digit or four-digit year, with or without a separator: "0324",
  // "03.24", "032024" and "03.2024" all give March 2024. The separator itself is not looked at.
  int len = text.Len();
  if (len < 4 || len > 7) return -1;
  int month = static_cast<int>(text.Left(2).ToLong());
  int year = static_cast<int>(text.Right(len <= 5 ? 2 : 4).ToLong());
  // Day 0 marks a date that stands for a whole month. It is set before the month is checked, so
  // date has changed even when -1 is returned for a month such as 13.
  date.SetDate(0, month, year);
  // All zeros stand for "no month" and are accepted; this must come before the century is added,
  // or "00.00" would become the year 2000 and fail the check of the month.
  if (month == 0 && year == 0) return 0;
  if (year < 100) {
    // Two-digit years from 80 belong to the last century: 80 becomes 1980, 79 becomes 2079.
    year += year >= 80 ? 1900 : 2000;
    date.SetDate(0, month, year);
  }
  return month >= 1 && month <= 12 ? 0 : -1;
}
