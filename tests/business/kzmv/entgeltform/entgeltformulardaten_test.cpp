/*
 * Checks the result record of a validation: how it collects errors, how its status changes and
 * which lines it prints. Printed output goes to the global message queue, and Zeilen reads it back
 * as text. Tests fill a EntgeltFormularDaten, call one of its print methods and compare the lines;
 * the fixture empties the queue around each test so that no lines pass from one to the next.
 */
#include "entgeltform/entgeltformulardaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vakit/messagequeue.h"

namespace {

// Reading also empties the queue, so each call returns just the lines printed since the last one.
// A second call without new output gives an empty list.
std::vector<std::string> Zeilen() {
  std::vector<std::string> v = GetMessageQueue().LinesUtf8();
  GetMessageQueue().Clear();
  return v;
}

// The error is allocated with new and not deleted here: AddError takes it over, so the caller must
// not free it or add it twice.
DUEVZMVError* Fehler(const char* sUeberschrift, const char* sMeldung) {
  auto* pFehler = new DUEVZMVError;
  pFehler->m_sUeberschrift = sUeberschrift;
  pFehler->m_sMeldung = sMeldung;
  return pFehler;
}

class ErgebnisTest : public ::testing::Test {
 protected:
  ErgebnisTest() { GetMessageQueue().Clear(); }
  ~ErgebnisTest() override { GetMessageQueue().Clear(); }
};

TEST_F(ErgebnisTest, NewRecordIsEmptyAndPrintsNothing) {
  EntgeltFormularDaten daten;
  EXPECT_EQ(daten.GetErrorCount(), 0);
  EXPECT_EQ(daten.m_FehlerStatus, EntgeltFormularDaten::eStatusOffen);
  EXPECT_EQ(daten.m_eMeldeTyp, eZMVMeldeTypAllgemein);
  EXPECT_EQ(daten.PrintErrors(), 0);
  daten.PrintFormularStatus();
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(ErgebnisTest, AddErrorTakesOverTurnsStatusToOneAndPrintsInOrder) {
  EntgeltFormularDaten daten;
  // Starting from the valid status makes both effects visible: a null error is refused with -1 and
  // leaves the status alone, while a real one turns it to error.
  daten.SetFehlerStatus(EntgeltFormularDaten::eStatusGueltig);
  EXPECT_EQ(daten.AddError(nullptr), -1);
  EXPECT_EQ(daten.m_FehlerStatus, EntgeltFormularDaten::eStatusGueltig);

  EXPECT_EQ(daten.AddError(Fehler("Beginn:", "Pflichtfeld nicht gefüllt!")), 0);
  EXPECT_EQ(daten.m_FehlerStatus, EntgeltFormularDaten::eStatusFehler);
  EXPECT_EQ(daten.AddError(Fehler("Ende:", "B")), 0);
  EXPECT_EQ(daten.GetErrorCount(), 2);
  EXPECT_EQ(daten.PrintErrors(), 2);
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"F: Beginn: Pflichtfeld nicht gefüllt!", "F: Ende: B"}));

  // Removing the errors leaves the status as it is.
  daten.RemoveAllErrors();
  EXPECT_EQ(daten.GetErrorCount(), 0);
  EXPECT_EQ(daten.m_FehlerStatus, EntgeltFormularDaten::eStatusFehler);
}

TEST_F(ErgebnisTest, StatusLinesOnlyForErrorsExistingMessageAndSuccess) {
  // A text with a line break inside stays one queue entry, so the expected lists hold at most one
  // element. An empty list means that the status prints nothing.
  const struct {
    EntgeltFormularDaten::FormularStatus eStatus;
    std::vector<std::string> vZeilen;
  } kFaelle[] = {
      {EntgeltFormularDaten::eStatusOffen, {}},
      {EntgeltFormularDaten::eStatusFehler,
       {"F: Einige Felder weisen keine korrekten Daten auf!\nDie Erstellung des Auftrags wurde abgebrochen!"}},
      {EntgeltFormularDaten::eStatusExistiert,
       {"F: Für das Formular wurde bereits ein Auftrag erstellt.\nDie Erstellung des Auftrags wurde abgebrochen!"}},
      {EntgeltFormularDaten::eStatusStornoExistiert, {}},
      {EntgeltFormularDaten::eStatusErstellt, {}},
      {EntgeltFormularDaten::eStatusStorniert, {}},
      {EntgeltFormularDaten::eStatusKeinAN, {}},
      {EntgeltFormularDaten::eStatusGueltig, {"F: Aufrag erfolgreich erstellt."}},
      {EntgeltFormularDaten::eStatusPapier, {}},
  };
  for (const auto& fall : kFaelle) {
    EntgeltFormularDaten daten;
    daten.SetFehlerStatus(fall.eStatus);
    daten.PrintFormularStatus();
    EXPECT_EQ(Zeilen(), fall.vZeilen) << "status " << fall.eStatus;
  }
}

TEST_F(ErgebnisTest, FormularHeadWritesEightPlainLines) {
  EntgeltFormularDaten leer;
  EXPECT_EQ(leer.PrintFormularHead(), 0);
  // The headings are written even when the values are missing. An empty value gives an empty line,
  // while the separator is a line with one blank; the two must not be mixed up in the comparison.
  // These lines carry no "F: " prefix.
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"Mandant", "=======", "", " ", "Abgebende Stelle", "================",
                                                "", "Betriebsnummer: "}));

  EntgeltFormularDaten daten;
  daten.m_Mandant = "1001 Muster Metallbau";
  daten.m_AbgebendeStelle = "1 Muster Metallbau GmbH";
  daten.m_Betriebsnummer = "87654322";
  daten.PrintFormularHead();
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"Mandant", "=======", "1001 Muster Metallbau", " ", "Abgebende Stelle",
                                                "================", "1 Muster Metallbau GmbH",
                                                "Betriebsnummer: 87654322"}));
}

TEST_F(ErgebnisTest, ErrorFromCodeHasNoHeadingNorFormItems) {
  // Built from a code, the error leaves heading and form position unset. Its message is not
  // checked here, as the text is replaced before printing.
  DUEVZMVError fehler(PtString("DSLW242"));
  EXPECT_TRUE(fehler.m_sUeberschrift.IsEmpty());
  EXPECT_EQ(fehler.m_nFormFeld, 0);
  EXPECT_EQ(fehler.m_nSeite, 0);
  EXPECT_TRUE(fehler.m_vWeitereFormFelder.empty());

  fehler.m_sUeberschrift = "Entgelt:";
  fehler.m_sMeldung = "nur J zulässig";
  // Print needs no result record and gives the same line form as PrintErrors: "F: ", heading,
  // blank, message.
  fehler.Print();
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"F: Entgelt: nur J zulässig"}));
}

}  // namespace
