/*
 * Offers a fixed table of denominations in a grid and gives back the code and name of the chosen
 * row; the same table also translates a name into its code. GetZeile is the common way to a row by
 * number, used by the grid's cell callback, the preselection and OnOK. The grid has a heading in
 * row 0, so its row numbers are one higher than the table's, and each crossing between the two has
 * to allow for that.
 */
#include "tax/zmvreligionauswahldlg.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(ZMVReligionAuswahlDlg, ZMVAuswahlDlg)

namespace {

struct Konfession {
  const char* code;
  const char* name;
};

// The denominations; the empty row ends the table.
constexpr Konfession kKonfessionstabelle[] = {
    {"vd", "nicht kirchensteuerpflichtig"},
    {"rk", "römisch-katholisch"},
    {"ev", "evangelisch"},
    {"ak", "alt-katholisch"},
    {"rf", "evangelisch-reformiert"},
    {"rf", "Evangelisch-reformierte Kirche Bückeburg"},
    {"rf", "Evangelisch-reformierte Kirche Stadthagen"},
    {"fr", "französisch-reformiert"},
    {"fa", "freie Religionsgem. Alzey"},
    {"fm", "freireligiöse Gemeinde Mainz"},
    {"fs", "freireligiöse Gem. Offenbach/M."},
    {"fb", "freireligiöse Landesgem. Baden"},
    {"fg", "freireligiöse Landesgem. Pfalz"},
    {"ib", "israelitische Religionsgem. Baden"},
    {"iw", "israelitische Religionsgem. Württemberg"},
    {"is", "israelitisch"},
    {"iw", "Jüdische Gemeinde Frankfurt (Hessen)"},
    {"jh", "jüdische Kultussteuer (Hamburg)"},
    {"il", "Jüdische Gemeinden im Landesverband Hessen"},
    {"iw", "Jüdische Kultusgemeinden Bad Kreuznach und Koblenz"},
    {"is", "Landesverband der israelitischen Kultusgemeinden in Bayern"},
    {"jd", "Israelitisch (jüdisch): Nordrhein-Westfalen]"},
    {"so", "Sonstige"},
    {"", ""},
};
// Ties the grid's row count to the table: 23 rows plus the empty end row make 24. A row added
// without raising kZeilen stops the build.
static_assert(std::size(kKonfessionstabelle) == ZMVReligionAuswahlDlg::kZeilen + 1);

}  // namespace

ZMVReligionAuswahlDlg::ZMVReligionAuswahlDlg(CWnd* parent)
    : ZMVAuswahlDlg(PtString("*ZMVRELIGION.RRC"), parent, {Liste{.id = kListe}}) {}

bool ZMVReligionAuswahlDlg::GetZeile(int i, PtString& code, PtString& name) {
  code = name = PtString();
  // The empty name ends the walk, so a negative or too large i finds nothing and leaves both texts
  // empty.
  for (int n = 0; kKonfessionstabelle[n].name[0] != '\0'; ++n)
    if (n == i) {
      code = PtString(kKonfessionstabelle[n].code);
      name = PtString(kKonfessionstabelle[n].name);
      return true;
    }
  return false;
}

bool ZMVReligionAuswahlDlg::GetCodeZuName(const PtString& name, PtString& code) {
  code = PtString();
  // No name names no denomination (as a beginning it would match every row).
  if (name.IsEmpty()) return false;
  for (const Konfession* k = kKonfessionstabelle; k->name[0] != '\0'; ++k) {
    const PtString zeile(k->name);
    if (zeile == name) {
      code = PtString(k->code);
      return true;
    }
    const int n = std::min(zeile.Len(), name.Len());
    // The search goes on after a partial match, since an exact one may follow, and later partial
    // matches overwrite earlier ones. "freireligiöse" fits the rows fm, fs, fb and fg and so ends
    // as "fg".
    if (zeile.Left(n) == name.Left(n)) code = PtString(k->code);
  }
  return !code.IsEmpty();
}

BOOL ZMVReligionAuswahlDlg::OnInitDialog() {
  const BOOL antwort = ZMVAuswahlDlg::OnInitDialog();
  SetWindowText(PtString("Konfession auswählen"));
  m_pLink = std::make_unique<BGridLinkData>(0, 2);
  // Row 0 supplies the headings, grid row 1 is table row 0, and column 0 stays empty. The result
  // tells whether the cell has a text.
  m_pLink->SetZellenWert([](int row, int col, PtString& text) {
    PtString code, name;
    if (row == 0)
      text = PtString(col == 1 ? "Schlüssel" : col == 2 ? "Konfession" : "");
    else if (GetZeile(row - 1, code, name))
      text = col == 1 ? code : col == 2 ? name : PtString();
    return text.IsEmpty() ? 0 : 1;
  });
  ZMVAuswahlGrid* liste = Verbinde(kListe, m_pLink.get(), {70, 330});
  if (!liste) return antwort;
  liste->SetRowCount(kZeilen);
  // Codes compare without case: the preset "VD" is row 1's "vd".
  const PtString gesucht = m_strCode.IsEmpty() ? PtString("VD") : m_strCode;
  for (int i = 0; i < kZeilen; ++i) {
    PtString code, name;
    // Codes repeat, so the first row with the code wins: "rf" selects grid row 5,
    // "evangelisch-reformiert", even if one of the other two "rf" names was picked before.
    if (GetZeile(i, code, name) && code.CompareNoCase(gesucht) == 0) {
      liste->SetCurSel(i + 1);
      break;
    }
  }
  return antwort;
}

void ZMVReligionAuswahlDlg::OnOK() {
  if (const int zeile = GewaehlteZeile(kListe); zeile > 0) {
    PtString code, name;
    // Returns without EndDialog, so the dialog stays open if the selected row is not in the table.
    if (!GetZeile(zeile - 1, code, name)) return;
    m_strCode = code;
    m_strName = name;
  }
  EndDialog(IDOK);
}
