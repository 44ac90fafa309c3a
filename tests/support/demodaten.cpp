/*
 * Sets up a workstation on a fresh demo data folder and makes a client database fail on purpose.
 * The DemoDaten constructor writes the files, registers the payroll project before it makes the
 * RQManager, makes that manager the current one and then selects client 1001. The two failure
 * classes alter the client's database by SQL in their constructors and put it back in their
 * destructors. They keep a plain pointer to that database, so they have to end before the
 * DemoDaten it belongs to.
 */
#include "support/demodaten.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "hostdienst/datenordner.h"
#include "hostdienst/lohngui.h"
#include "hostdienst/lohnprojekt.h"
#include "instkonf/instkonf.h"
#include "objdb/ptbase.h"
#include "stammkern/stammdaten.h"

namespace testsupport {

std::vector<host::DatenordnerDatei> DemoDatenordnerDateien() {
  // "source folder=place in the data folder", "|" between parts, as the
  // host program embeds them.
  std::vector<host::DatenordnerDatei> dateien;
  const std::string teile = KZMV_DATENORDNER_TEILE;
  size_t anfang = 0;
  while (anfang <= teile.size()) {
    size_t ende = teile.find('|', anfang);
    // The last part has no "|" behind it. Its end is then the length of the text, so the next
    // start lies one past it and the loop ends.
    if (ende == std::string::npos) ende = teile.size();
    const std::string teil = teile.substr(anfang, ende - anfang);
    const size_t gleich = teil.find('=');
    const std::string quelle = teil.substr(0, gleich), ort = teil.substr(gleich + 1);
    for (auto& d : host::LeseDateien(quelle)) {
      // With "mandanten" behind the "=", a file "m1.sql" lands at "mandanten/m1.sql"; with nothing
      // behind it the path stays as read.
      if (!ort.empty()) d.pfad = ort + "/" + d.pfad;
      dateien.push_back(std::move(d));
    }
    anfang = ende + 1;
  }
  return dateien;
}

DemoDaten::DemoDaten() : m_ordner((m_dir.Path() / "data").string()) {
  std::string fehler;
  if (!host::ErzeugeDatenordner(m_ordner, DemoDatenordnerDateien(), fehler))
    throw std::runtime_error("demo data folder: " + fehler);
  InstKonfSetDataFolder(m_ordner);
  host::LohnProjekt::Registriere();
  m_ws = std::make_unique<RQManager>(m_ordner);
  host::LohnGUI::Registriere(*m_ws);
  m_previous = RQManager::SetCurrentRQManager(m_ws.get());
  m_ws->SetCurrentMandant(Mandant());
}

DemoDaten::~DemoDaten() {
  // The earlier manager is made current again before this one is destroyed, so that the current
  // pointer does not outlive its object. If the earlier one was this same manager, none is current
  // afterwards.
  RQManager::SetCurrentRQManager(m_previous == m_ws.get() ? nullptr : m_previous);
  m_ws.reset();
}

TMandant* DemoDaten::Mandant(unsigned long nr) {
  // A client the workstation knows is returned unchanged; just a new one gets the schema and its
  // script.
  if (TMandant* m = m_ws->GetMandantByNr(nr)) return m;
  const std::string datei = "m" + std::to_string(nr) + ".db";
  TMandant* m = m_ws->CreateMandant(nr, PtString("Mandant ") + PtString(nr), datei);
  if (!m || !m->GetBase()) throw std::runtime_error("demo client " + std::to_string(nr) + " not made");
  host::LohnProjekt::EnsureSchema(m->GetBase());
  std::string fehler;
  for (const auto& d : DemoDatenordnerDateien())
    if (d.pfad == "mandanten/m" + std::to_string(nr) + ".sql" &&
        (StammdatenSchema(m->GetBase()) != 0 || !host::FuehreSkriptAus(*m->GetBase(), d.inhalt, fehler)))
      throw std::runtime_error("demo client " + std::to_string(nr) + ": " + fehler);
  return m;
}

// The caller owns the result. It is not made the current manager here, so code that asks for the
// current one still gets the first.
std::unique_ptr<RQManager> DemoDaten::ZweiterArbeitsplatz() const {
  auto ws = std::make_unique<RQManager>(m_ordner);
  ws->SetCurrentMandant(ws->GetMandantByNr(1001));
  return ws;
}

VerweisVerweigert::VerweisVerweigert(TMandant* mandant) : m_base(mandant ? mandant->GetBase() : nullptr) {
  if (!m_base) throw std::runtime_error("VerweisVerweigert: no client database");
  // SQLite needs a trigger for each kind of write. They are stored in the database, so writes
  // through another connection to the same file are refused too.
  for (const char* art : {"INSERT", "UPDATE"}) {
    const std::string sql = std::string("CREATE TRIGGER verweis_verweigert_") + art + " BEFORE " + art +
                            " ON lohn_wert WHEN NEW.name = 'EELFormularID' BEGIN SELECT RAISE(ABORT, "
                            "'verweigert'); END";
    if (m_base->Exec(sql) != 0) throw std::runtime_error("VerweisVerweigert: " + sql);
  }
}

// A destructor must not throw, so a failed clean-up is reported as a test failure.
VerweisVerweigert::~VerweisVerweigert() {
  for (const char* sql : {"DROP TRIGGER verweis_verweigert_INSERT", "DROP TRIGGER verweis_verweigert_UPDATE"})
    if (m_base->Exec(sql) != 0) ADD_FAILURE() << sql;
}

LohnLesenScheitert::LohnLesenScheitert(TMandant* mandant, const char* name, unsigned long key)
    : m_base(mandant ? mandant->GetBase() : nullptr) {
  if (!m_base) throw std::runtime_error("LohnLesenScheitert: no client database");
  // The table behind a view whose rows of the value raise an error when a
  // statement meets them: abs() of the smallest integer overflows (a
  // column in it, so that it is not computed once for the statement).
  const std::string sql = "ALTER TABLE lohn_wert RENAME TO lohn_wert_echt; CREATE VIEW lohn_wert AS SELECT rowid AS "
                          "rowid, * FROM lohn_wert_echt WHERE NOT (name = '" +
                          std::string(name) + "' AND schluessel = " + std::to_string(key) +
                          ") OR abs(schluessel * 0 - 9223372036854775807 - 1) IS NULL";
  // For the rows of the value the NOT part is false and the abs() part has to decide; for the
  // others it is true already. The view names rowid itself because a view has none of its own.
  if (m_base->Exec(sql) != 0) throw std::runtime_error("LohnLesenScheitert: " + sql);
}

LohnLesenScheitert::~LohnLesenScheitert() {
  // The view has to go first, since it holds the name the table takes back.
  if (m_base->Exec("DROP VIEW lohn_wert; ALTER TABLE lohn_wert_echt RENAME TO lohn_wert") != 0)
    ADD_FAILURE() << "LohnLesenScheitert: the table stays renamed";
}

}  // namespace testsupport
