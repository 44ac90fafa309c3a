#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/zmventgeltzeitrdlg.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "support/uzmvumgebung.h"
#include "trq/rqxml.h"
#include "support/demodaten.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "windows/guid.h"

namespace {

using testsupport::UzmvUmgebung;

// A new stored certificate of the form id for Anna Schmidt (employee 1).
TRef<TZMVFormular> Bescheinigung(UzmvUmgebung& u, long formularId) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> f;
  EXPECT_EQ(set->CreateFormular(f.Out(), formularId, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null()),
            0);
  return f;
}

void Sql(UzmvUmgebung& u, const char* text) {
  PtStatement st(*u.Mandant()->GetBase(), text);
  ASSERT_EQ(st.Run(), 0) << text;
}

TEST(Zeitraumdialog, TheLayoutFollowsTheChangeFlagAndTheGivenBegin) {
  UzmvUmgebung u;
  TRef<TZMVFormular> f = Bescheinigung(u, 110121);
  const PtDate d(1, 3, 2021), n = PtDate::Null();
  auto layout = [&](int familie, bool aendern, const PtDate& beginn) -> std::string {
    TZMVProject* p = u.Projekt();
    TMandant* m = u.Mandant();
    switch (familie) {
      case 1: return ZMVENTGELT1ZeitrDlg(p, f.Get(), m, 1101, 1, beginn, n, n, nullptr, aendern).GetLayout().Utf8();
      case 2: return ZMVENTGELT2ZeitrDlg(p, f.Get(), m, 1202, 1, beginn, n, n, nullptr, aendern).GetLayout().Utf8();
      case 3: return ZMVENTGELT3ZeitrDlg(p, f.Get(), m, 1303, 1, beginn, n, n, nullptr, aendern).GetLayout().Utf8();
      case 4: return ZMVENTGELT4ZeitrDlg(p, f.Get(), m, 1741, 1, beginn, n, n, nullptr, aendern).GetLayout().Utf8();
      default: return ZMVENTGELT5ZeitrDlg(p, f.Get(), m, 1742, 1, beginn, n, n, nullptr, aendern).GetLayout().Utf8();
    }
  };
  struct Fall {
    int familie;
    const char *aendern, *datum, *grid;
  } faelle[] = {
      {1, "*ENTGELTBESCHMOD010421.RRC", "*ENTGELTBESCH010421.RRC", "*ENTGELTBESCH010421GRID.RRC"},
      {2, "*ENTGELTBESCHMOD0223.RRC", "*ENTGELTBESCH0223.RRC", "*ENTGELTBESCH0223GRID.RRC"},
      {3, "*ENTGELTBESCHMOD03.RRC", "*ENTGELTBESCH03.RRC", "*ENTGELTBESCH03GRID.RRC"},
      {4, "*ENTGELTBESCHANFORDERUNGVORERKRANKUNG.RRC", "*ENTGELTBESCHANFORDERUNGVORERKRANKUNG.RRC",
       "*ENTGELTBESCHANFORDERUNGVORERKRANKUNG.RRC"},
      {5, "*ENTGELTBESCHENDEENTGELTERSATZLEISTUNG.RRC", "*ENTGELTBESCHENDEENTGELTERSATZLEISTUNG.RRC",
       "*ENTGELTBESCHENDEENTGELTERSATZLEISTUNG.RRC"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.familie);
    EXPECT_EQ(layout(fall.familie, true, n), fall.aendern);  // the change flag wins
    EXPECT_EQ(layout(fall.familie, true, d), fall.aendern);
    EXPECT_EQ(layout(fall.familie, false, d), fall.datum);
    EXPECT_EQ(layout(fall.familie, false, n), fall.grid);
  }
}

TEST(Zeitraumdialog, TheGridListsThePayrollsAbsencesAndTheChosenOneFillsTheItems) {
  UzmvUmgebung u;
  Sql(u, "UPDATE lohn_wert SET wert = '01.03.2020' WHERE name = 'FehlzeitBeschMonat' AND schluessel = 1");
  TRef<TZMVFormular> f = Bescheinigung(u, 110121);
  const PtDate n = PtDate::Null();
  ZMVENTGELT1ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1101, 1, n, n, n, nullptr, false);
  ASSERT_EQ(dlg.GetFehlzeiten().size(), 1u);
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDCANCEL, {}, [](CDialog& d) {
    auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
    EXPECT_TRUE(z.IsGridLayout());
    ASSERT_NE(z.GetGrid(), nullptr);
    BGridLinkData* daten = z.GetGrid()->GetDataLink();
    ASSERT_NE(daten, nullptr);
    EXPECT_EQ(daten->GetRowCount(), 2);
    EXPECT_EQ(daten->GetValue(0, 1).Utf8(), "AN-Nr.");
    EXPECT_EQ(daten->GetValue(1, 2).Utf8(), "Schmidt, Anna");
    EXPECT_EQ(daten->GetValue(1, 4).Utf8(), "01.03.2021");
    EXPECT_EQ(daten->GetValue(1, 5).Utf8(), "Unbekannt");
    // The first row is chosen: its dates in the items, only month and
    // year of the certificate month.
    EXPECT_EQ(z.GetFehlzeitId().Utf8(), "100001");
    EXPECT_EQ(z.GetItemText(10362).Utf8(), "01.03.2021");
    EXPECT_EQ(z.GetItemText(10611).Utf8(), "26.02.2021");
    EXPECT_EQ(z.GetItemText(10365).Utf8(), "14.04.2021");
    EXPECT_EQ(z.GetBeschMonat(), PtDate(1, 3, 2020));
    z.WaehleZeile(1);
    EXPECT_EQ(z.GetItemText(10612).Utf8(), "03.2020");
    EXPECT_TRUE(z.FindItem(1)->IsWindowEnabled());
    // Leaving the last working day sets the month before it.
    z.SetItemText(10611, PtString("15.03.2020"));
    d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(EN_KILLFOCUS) << 16) | 10611, 0);
    EXPECT_EQ(z.GetItemText(10612).Utf8(), "02.2020");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The dates a chosen absence leaves in the dialog's items and whether it
// may be confirmed.
struct Auswahl {
  std::string beginn, letzterTag, monat;
  bool ok;
};

Auswahl Items(ZMVENTGELTZeitrDlg& z) {
  return {z.GetItemText(10360).Utf8(), z.GetItemText(10611).Utf8(), z.GetItemText(10612).Utf8(),
          z.FindItem(1)->IsWindowEnabled() != 0};
}

void ErwarteAuswahl(ZMVENTGELTZeitrDlg& z, const Auswahl& soll) {
  const Auswahl ist = Items(z);
  EXPECT_EQ(ist.beginn, soll.beginn);
  EXPECT_EQ(ist.letzterTag, soll.letzterTag);
  EXPECT_EQ(ist.monat, soll.monat);
  EXPECT_EQ(ist.ok, soll.ok);
}

// A new sick-pay certificate of the demo's employees sick from Monday
// 08.03.2021 (last working day Friday 05.03.2021, no certificate month in
// the payroll): the marked row is the chosen absence, its own dates fill
// the items, the month follows the last working day, and OK stores them.
TEST(Zeitraumdialog, TheMarkedRowFillsTheAbsencesOwnDatesAndOkStoresThem) {
  struct Fall {
    unsigned long key;
    const char* nummer;
    const char* name;
  } faelle[] = {{12, "12", "Schulz, Lena"}, {134217741, "13", "Fischer, Paul"}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    UzmvUmgebung u;
    TRef<TZMVFormular> f = Bescheinigung(u, 110121);
    ASSERT_EQ(f->BeginUpdate(), 0);
    const PtDate n = PtDate::Null();
    ZMVENTGELT1ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1101, fall.key, n, n, n, nullptr, false);
    bool gesehen = false;
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [&](CDialog& d) {
      gesehen = true;
      auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
      ASSERT_TRUE(z.IsGridLayout());
      BGridLinkData* daten = z.GetGrid()->GetDataLink();
      ASSERT_EQ(daten->GetRowCount(), 2);
      // A person reads the employee number, not the payroll's record key.
      EXPECT_EQ(daten->GetValue(1, 1).Utf8(), fall.nummer);
      EXPECT_EQ(daten->GetValue(1, 2).Utf8(), fall.name);
      EXPECT_EQ(daten->GetValue(1, 4).Utf8(), "08.03.2021");
      std::vector<int> markiert;
      z.GetGrid()->GetSelectedRows(markiert);
      EXPECT_EQ(markiert, std::vector<int>{1});
      ErwarteAuswahl(z, {"08.03.2021", "05.03.2021", "02.2021", true});
      EXPECT_EQ(z.GetItemText(10362).Utf8(), "08.03.2021");
      EXPECT_EQ(z.GetItemText(10365).Utf8(), "30.04.2021");
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(gesehen);
    PtString id, grund, manuell;
    PtDate beginn, monat, lArbTag, ende, erstes;
    f->GetFehlzeitDaten(id, beginn, monat, lArbTag, ende, grund, manuell, erstes);
    EXPECT_EQ(beginn, PtDate(8, 3, 2021));
    EXPECT_EQ(lArbTag, PtDate(5, 3, 2021));
    EXPECT_EQ(monat, PtDate(1, 2, 2021));
    EXPECT_EQ(ende, PtDate(30, 4, 2021));
    PtDate gespeichert;
    dlg.GetANDatenFormular()->GetTZMVFormDialogDaten(10612, gespeichert);
    EXPECT_EQ(gespeichert, PtDate(1, 2, 2021));
    dlg.GetANDatenFormular()->GetTZMVFormDialogDaten(10611, gespeichert);
    EXPECT_EQ(gespeichert, PtDate(5, 3, 2021));
    vakit::Verwirf(f->CommitUpdate(1), "the test's form goes with its environment");
  }
}

// A click on a row chooses that absence, whatever an earlier choice left in
// the employee's data form.
TEST(Zeitraumdialog, AClickOnARowChoosesItsAbsence) {
  UzmvUmgebung u;
  // Lena Schulz's second absence, from Monday 10.05.2021 (last working day
  // Friday 07.05.2021), with its certificate month.
  Sql(u, "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, art, wert) VALUES "
         "(2, 12, 'FehlzeitGrund', 2, 5, '31'), (2, 12, 'FehlzeitVon', 2, 2, '10.05.2021'), "
         "(2, 12, 'FehlzeitBis', 2, 2, '21.05.2021'), (2, 12, 'FehlzeitLArbTag', 2, 2, '07.05.2021'), "
         "(2, 12, 'FehlzeitBeschMonat', 2, 2, '04.2021'), (2, 12, 'FehlzeitID', 2, 2, '100022')");
  TRef<TZMVFormular> f = Bescheinigung(u, 110121);
  ASSERT_EQ(f->BeginUpdate(), 0);
  const PtDate n = PtDate::Null();
  {
    // An earlier choice of the second absence stays in the data form.
    ZMVENTGELT1ZeitrDlg vorher(u.Projekt(), f.Get(), u.Mandant(), 1101, 12, n, n, n, nullptr, false);
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [](CDialog& d) {
      auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
      ASSERT_EQ(z.GetGrid()->GetDataLink()->GetRowCount(), 3);
      EXPECT_EQ(z.GetGrid()->KlickeZeile(2), 1);
      ErwarteAuswahl(z, {"10.05.2021", "07.05.2021", "04.2021", true});
    }});
    ASSERT_EQ(vorher.DoModal(), IDOK);
  }
  ZMVENTGELT1ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1101, 12, n, n, n, nullptr, false);
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [](CDialog& d) {
    auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
    ErwarteAuswahl(z, {"08.03.2021", "05.03.2021", "02.2021", true});
    EXPECT_EQ(z.GetFehlzeitId().Utf8(), "100012");
    z.GetGrid()->KlickeZeile(2);
    ErwarteAuswahl(z, {"10.05.2021", "07.05.2021", "04.2021", true});
    EXPECT_EQ(z.GetFehlzeitId().Utf8(), "100022");
    z.GetGrid()->KlickeZeile(1);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  PtString id, grund, manuell;
  PtDate beginn, monat, lArbTag, ende, erstes;
  f->GetFehlzeitDaten(id, beginn, monat, lArbTag, ende, grund, manuell, erstes);
  EXPECT_EQ(id.Utf8(), "100012");
  EXPECT_EQ(beginn, PtDate(8, 3, 2021));
  EXPECT_EQ(lArbTag, PtDate(5, 3, 2021));
  vakit::Verwirf(f->CommitUpdate(1), "the test's form goes with its environment");
}

// A refresh shows the certificate's stored absence. One stored without its
// certificate month takes the month its last working day leads to, so OK
// can be pressed and stores it; one stored with its month shows that month.
TEST(Zeitraumdialog, AStoredAbsenceWithoutItsMonthTakesTheMonthOfItsLastWorkingDay) {
  struct Fall {
    const char* name;
    PtDate gespeichert;  // the stored certificate month
    const char* monat;   // shown
    PtDate bestaetigt;   // stored after OK
  } faelle[] = {
      {"without a month", PtDate::Null(), "01.2021", PtDate(1, 1, 2021)},
      {"with its month", PtDate(1, 3, 2021), "03.2021", PtDate(1, 3, 2021)},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    UzmvUmgebung u;
    // Anna Schmidt's sick leave from Monday 01.03.2021, last working day
    // Friday 26.02.2021, as the stored form keeps it.
    TRef<TZMVFormular> f = Bescheinigung(u, 110121);
    ASSERT_EQ(f->BeginUpdate(), 0);
    PtDate erstes = PtDate::Null();
    ASSERT_EQ(f->SetFehlzeitDaten(PtString("Krankheit"), PtDate(1, 3, 2021), fall.gespeichert, PtDate(26, 2, 2021),
                                  PtDate(14, 4, 2021), PtString(), false, erstes),
              0);
    // As the refresh opens it: the stored begin, month and last working day
    // given, the change layout.
    ZMVENTGELT1ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1101, 1, PtDate(1, 3, 2021), fall.gespeichert,
                            PtDate(26, 2, 2021), nullptr, true);
    dlg.SetGespeicherteFehlzeit(true);
    bool gesehen = false;
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [&](CDialog& d) {
      gesehen = true;
      auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
      EXPECT_FALSE(z.IsGridLayout());
      ErwarteAuswahl(z, {"01.03.2021", "26.02.2021", fall.monat, true});
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(mfc::Umgebung::Get().m_boxes.empty());
    PtString id, grund, manuell;
    PtDate beginn, monat, lArbTag, ende;
    f->GetFehlzeitDaten(id, beginn, monat, lArbTag, ende, grund, manuell, erstes);
    EXPECT_EQ(beginn, PtDate(1, 3, 2021));
    EXPECT_EQ(lArbTag, PtDate(26, 2, 2021));
    EXPECT_EQ(monat, fall.bestaetigt);
    vakit::Verwirf(f->CommitUpdate(1), "the test's form goes with its environment");
  }
}

TEST(Zeitraumdialog, ACertificatesStatusLocksTheChoice) {
  UzmvUmgebung u;
  TRef<TZMVFormular> f = Bescheinigung(u, 110121);
  const PtDate n = PtDate::Null();
  ZMVENTGELT1ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1101, 1, n, n, n, nullptr, false);
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDCANCEL, {}, [](CDialog& d) {
    auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
    for (const char* status : {"Gesendet", "Storniert", "Erstellt", "Nicht erstellt"}) {
      z.GetFehlzeiten().front()->SetParam(PtString("Status"), PtString(status));
      z.WaehleZeile(1);
      const bool frei = std::string(status) == "Storniert" || std::string(status) == "Nicht erstellt";
      for (UINT id : {1u, 10611u, 10612u}) EXPECT_EQ(z.FindItem(id)->IsWindowEnabled(), frei) << status << id;
    }
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Zeitraumdialog, TheConfirmationBoxEnablesOk) {
  UzmvUmgebung u;
  TRef<TZMVFormular> f = Bescheinigung(u, 174121);
  const PtDate n = PtDate::Null();
  ZMVENTGELT4ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1741, 1, n, n, n, nullptr, false);
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT4ZeitrDlg", {IDCANCEL, {}, [](CDialog& d) {
    auto& z = static_cast<ZMVENTGELT4ZeitrDlg&>(d);
    for (int check : {0, 1, 0}) {
      z.SetCheck(16501, check);
      d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | 16501, 0);
      EXPECT_EQ(z.FindItem(1)->IsWindowEnabled(), check != 0);
    }
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Zeitraumdialog, AnAbsenceEnteredByHandGetsAnIdOfItsOwn) {
  UzmvUmgebung u;
  TRef<TZMVFormular> f = Bescheinigung(u, 110121);
  ASSERT_EQ(f->BeginUpdate(), 0);
  windows::SetzeNaechsteGuids({"0f8fad5b-d9cb-469f-a165-70867728950e"});
  // A begin the payroll has no absence for: the user enters the dates.
  mfc::Umgebung::Get().SetzeAntwort(
      "ZMVENTGELT1ZeitrDlg", {IDOK, {{10611, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, nullptr});
  Sql(u, "DELETE FROM lohn_wert WHERE name LIKE 'Fehlzeit%'");
  const PtDate n = PtDate::Null();
  ZMVENTGELT1ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1101, 1, n, n, n, nullptr, false);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  PtString id, grund, manuell;
  PtDate beginn, monat, lArbTag, ende, erstes;
  f->GetFehlzeitDaten(id, beginn, monat, lArbTag, ende, grund, manuell, erstes);
  EXPECT_EQ(id.Utf8(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(beginn, PtDate(15, 3, 2021));
  EXPECT_EQ(lArbTag, PtDate(14, 3, 2021));
  EXPECT_EQ(monat, PtDate(1, 3, 2021));
  // The employee data form keeps the month.
  PtDate gespeichert;
  ASSERT_NE(dlg.GetANDatenFormular(), nullptr);
  dlg.GetANDatenFormular()->GetTZMVFormDialogDaten(10612, gespeichert);
  EXPECT_EQ(gespeichert, PtDate(1, 3, 2021));
  vakit::Verwirf(f->CommitUpdate(1), "the test's form goes with its environment");
}

// A sick child's certificate is refused, the dialog ending with cancel and
// nothing stored: for a month not settled (begin 15.03.2021, settled up to
// February), and when confirmed without a month whose default, the
// payroll's last settled month, cannot be read. An unread month is no month
// at all (the employee data form's month of an earlier certificate would
// stand): the one line names the value.
TEST(Zeitraumdialog, ASickChildsCertificateOfAMonthNotSettledOrUnreadIsRefused) {
  struct Fall {
    const char* name;
    const char* unlesbar;  // the payroll value whose read fails; none: all are read
    std::map<UINT, PtString> eingaben;
    const char* box;
  };
  const Fall faelle[] = {
      {"not settled", nullptr, {{10621, PtString("14.03.2021")}, {10612, PtString("03.2021")}},
       "Für die EEL-Bescheinigungen \"Verletztengeld Kinderpflege\" und\n\"Pflege eines kranken Kindes ohne "
       "Anspruch auf Arbeitsentgelt, Zahlung von Krankengeld\" muss der Bescheinigungsmonat abgerechnet sein."},
      {"last settled month unread", "AbrMonatLast", {{10621, PtString("14.03.2021")}},
       "Die Lohnabrechnung konnte nicht gelesen werden: der Wert „AbrMonatLast“ des Arbeitnehmers ist nicht "
       "bekannt. Der Dialog wurde geschlossen; es wurde nichts gespeichert."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    UzmvUmgebung u;
    TRef<TZMVFormular> f = Bescheinigung(u, 120221);
    ASSERT_EQ(f->BeginUpdate(), 0);
    std::optional<testsupport::LohnLesenScheitert> unlesbar;
    if (fall.unlesbar) unlesbar.emplace(u.Mandant(), fall.unlesbar, 1);
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, fall.eingaben, nullptr});
    const PtDate n = PtDate::Null();
    ZMVENTGELT2ZeitrDlg dlg(u.Projekt(), f.Get(), u.Mandant(), 1202, 1, PtDate(15, 3, 2021), n, n, nullptr, false);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_FALSE(mfc::Umgebung::Get().m_boxes.empty());
    EXPECT_EQ(mfc::Umgebung::Get().m_boxes.back().text.Utf8(), fall.box);
    PtString id, nr, kennz;
    PtDate beginn, monat, lArbTag, ende, erstes;
    f->GetFehlzeitDaten(id, beginn, monat, lArbTag, ende, nr, kennz, erstes);
    EXPECT_FALSE(monat.IsDate());
    vakit::Verwirf(f->CommitUpdate(1), "the test's form goes with its environment");
  }
}

}  // namespace
