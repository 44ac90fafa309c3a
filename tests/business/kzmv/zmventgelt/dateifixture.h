#pragma once
// File orders of the demo client: the module's project on the demo data,
// target and backup folders of the transmission in a fresh folder, the clock
// at 20.04.2021 09:30, the core checker of the .NET bridge and of the
// payroll project as they start (every message passes), and demo message
// orders as the module provides them.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "bbase/zmvdata.h"
#include "business/kzmv/zmventgelt/auftragsfixture.h"
#include "dotnet/korvanecli.h"
#include "demomeldung.h"
#include "hostdienst/lohnprojekt.h"
#include "instkonf/instkonf.h"
#include "objdb/clock.h"
#include "prjzmvip/tzmvproject.h"
#include "support/testsupport.h"
#include "support/zmvumgebung.h"
#include "trq/tvariant.h"
#include "zmventgelt/zmventgelt.h"

namespace dateitest {

namespace fs = std::filesystem;
using zmventgelt_test::B;
using zmventgelt_test::L;
using zmventgelt_test::Z;

class DateiTest : public ::testing::Test {
 protected:
  DateiTest() {
    dotnet::Zuruecksetzen();
    ZMVEntgelt::ResetAusgabeOEM();
    host::LohnProjekt::SetKernpruefung(nullptr);
    m_ziel = m_dir.Path() / "dfue";
    m_sicherung = m_dir.Path() / "sicherung";
    Profil("DFUE", "JobIn", m_ziel.string());
    Profil("DUEVO", "SicherungEEL", m_sicherung.string());
    Profil("DUEVO", "TestuebertragungEEL", "0");
    GetMessageQueue().Clear();
  }
  ~DateiTest() override {
    dotnet::Zuruecksetzen();
    ZMVEntgelt::ResetAusgabeOEM();
    host::LohnProjekt::SetKernpruefung(nullptr);
  }

  static void Profil(const char* sektion, const char* schluessel, const std::string& wert,
                     const char* datei = "kestramdi.ini") {
    AWriteLocalProfileSetting(sektion, schluessel, PtString(wert), datei);
  }

  TZMVProject* Projekt() { return m_env.Projekt(); }
  TMandant* Mandant() { return m_env.Mandant(); }

  TRef<TAuftrag> Meldung(const host::DemoMeldung& werte = {}) {
    return TRef<TAuftrag>(host::ErzeugeDemoMeldung(Projekt(), werte));
  }
  // A cancellation of Anna Schmidt's certificate of her absence 100001,
  // stored.
  TRef<TAuftrag> Storno(host::DemoMeldung werte = {}) {
    werte.sStorno = "J";
    TRef<TAuftrag> storno = Meldung(werte);
    storno->SetAuftrag(1005, "100001");
    storno->SetAuftrag(1006, PtDate(1, 3, 2021));
    EXPECT_EQ(storno->Store(), 0);
    return storno;
  }
  // A file order of the messages as the message centre makes it, with the
  // file-level values of the certificates, stored.
  TRef<TAuftrag> Datei(std::initializer_list<TAuftrag*> meldungen, const host::DemoMeldung& werte = {}) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    TRef<TAuftrag> datei;
    EXPECT_EQ(entgelt.CreateDatei(datei.Out(), *meldungen.begin()), 0);
    host::SetzeDemoDateiwerte(datei.Get(), werte);
    for (TAuftrag* m : meldungen) EXPECT_EQ(datei->AddAuftrag(m), 0);
    EXPECT_EQ(datei->Store(), 0);
    return datei;
  }
  int Schreibe(TAuftrag* pDatei, bool bWiederholung = false) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    TMonatJahr periode;
    return entgelt.WriteDatei(pDatei, periode, false, bWiederholung, false);
  }
  // The stored state of an order.
  TRef<TAuftrag> Gespeichert(TAuftrag* pAuftrag) {
    return TRef<TAuftrag>(TAuftrag::Load(Mandant(), pAuftrag->GetAuftragID()));
  }
  int Status(TAuftrag* pAuftrag) {
    TRef<TAuftrag> a = Gespeichert(pAuftrag);
    return a ? a->GetStatus() : -1;
  }
  long Zaehler(unsigned long nEmpfaenger = 12345678) {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant wert;
    data->GetWert(ZMVData::eMANDANT, 0, "DEUEVEBEAnnDateiNr", PtDate::Null(), PtDate::Null(), wert,
                  static_cast<int>(nEmpfaenger));
    return wert.AsLong();
  }
  void SetzeZaehler(long n, unsigned long nEmpfaenger = 12345678) {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant wert(n);
    EXPECT_EQ(data->SetWert(ZMVData::eMANDANT, 0, "DEUEVEBEAnnDateiNr", PtDate::Null(), PtDate::Null(), wert,
                            static_cast<int>(nEmpfaenger)),
              0);
  }
  // The certificate Anna Schmidt's absence of March 2021 (100001) is given
  // to (EELFormularID); a written cancellation frees it.
  PtString FehlzeitFormular() {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant v;
    data->GetWert(ZMVData::eARBEITNEHMER, 1, "EELFormularID", PtDate::Null(), PtDate(1, 3, 2021), v, 1);
    return v.AsString();
  }
  void BelegeFehlzeit(const PtString& formular) {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant belegt(formular);
    ASSERT_EQ(data->SetWert(ZMVData::eARBEITNEHMER, 1, "EELFormularID", PtDate::Null(), PtDate(1, 3, 2021), belegt, 1),
              0);
  }
  // The names of the files in a folder, sorted.
  static std::vector<std::string> Dateien(const fs::path& ordner) {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ordner, ec)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  // The lines the queue holds and the lines shown so far, as UTF-8 text.
  std::vector<std::string> Zeilen() {
    std::vector<std::string> v = m_env.m_display.Lines();
    for (const std::string& z : m_env.Meldungen()) v.push_back(z);
    return v;
  }
  // A .NET core checker whose "Pruefe" answers what the function makes of
  // the arguments (kind, date, header, records).
  static void NetPruefer(std::function<std::string(const std::vector<std::string>&)> antwort) {
    dotnet::Klasse k;
    k.methoden["Pruefe"] = [antwort](std::vector<std::string>& args, std::string&) {
      args.push_back(antwort(args));
      return true;
    };
    dotnet::SetzeKlasse(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse, k);
  }

  testsupport::TempDir m_dir;
  objdb::ScopedClock m_uhr{2021, 4, 20, 9, 30, 0};
  testsupport::ZmvUmgebung m_env;
  fs::path m_ziel;
  fs::path m_sicherung;
};

// The expected records of a demo message and its file.
inline std::string Vosz(long nNr, const host::DemoMeldung& w = {}) {
  char nr[16];
  std::snprintf(nr, sizeof nr, "%06ld", nNr);
  return "VOSZ" "AGEEL" + w.sAbsender.Bytes() + B(7) + w.sEmpfaenger.Bytes() + B(7) + "20210420" + nr +
         L("Muster Metallbau GmbH", 50) + "01\r\n";
}
inline std::string Dsko(const host::DemoMeldung& w = {}) {
  return "DSKO" "LEIST" + w.sAbsender.Bytes() + B(7) + w.sEmpfaenger.Bytes() + B(7) + "04" "20210420093000" "000000" +
         "0" "0" + w.sAbsender.Bytes() + B(7) + "1234567" "12345678" + L("Muster Metallbau GmbH", 30) + B(30) +
         B(30) + L("44137", 10) + L("Dortmund", 34) + L("Hafenstraße 7", 33) + B(9) + " " + L("Petra Lohmann", 30) +
         L("0231 123456-12", 20) + B(20) + B(70) + B(5) + "\r\n";
}
inline std::string Nachricht(TAuftrag* pMeldung, const host::DemoMeldung& w = {}, const char* storno = "N") {
  PtString id = pMeldung->GetIdent();
  id.Remove('{');
  id.Remove('}');
  id.Remove('-');
  std::string dslw = "DSLW" "AGEEL" + w.sAbsender.Bytes() + B(7) + w.sEmpfaenger.Bytes() + B(7) + "09" +
                     "20210315101112" "000000" "0" "0" + L(w.sVersNr.Utf8().c_str(), 12) + "19800315" "00000000" +
                     B(7) + id.Bytes() + B(7) + B(8) + Z(20) + "  " + B(15) + B(15) + "N" "01" + storno + "JJNNN" +
                     (std::string(storno) == "J" ? "N" : " ") + std::string(12, 'N');
  EXPECT_EQ(dslw.size(), 219u);
  std::string dbna = "DBNA" + L(w.sName.Utf8().c_str(), 30) + L(w.sVorname.Utf8().c_str(), 30) + B(60) + " ";
  std::string dban = "DBAN" + L("D", 3) + L("44137", 10) + L("Dortmund", 34) + L("Hauptstraße 1", 33) + B(9) + B(40);
  return dslw + dbna + dban + "\r\n";
}
inline std::string Ncsz(long nNr, long nSaetze, const host::DemoMeldung& w = {}) {
  char nr[32];
  std::snprintf(nr, sizeof nr, "%06ld%08ld", nNr, nSaetze);
  return "NCSZ" "AGEEL" + w.sAbsender.Bytes() + B(7) + w.sEmpfaenger.Bytes() + B(7) + "20210420" + nr + "01\r\n";
}

}  // namespace dateitest
