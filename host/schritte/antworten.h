#pragma once
// Steps that several steps of the run take inside their own: a refresh, the
// providing of messages (the road's and a cancellation's), a print. A step
// makes one and sends its command within it (Modulsitzung::Im); a step
// that answers as one of them derives from it.
#include <cstdint>
#include <string>

#include "objdb/ptdate.h"
#include "schritt.h"

class CView;
class Modulsitzung;
struct Mandantenlauf;

// A refresh of a form from the payroll (command 61019): its period dialog
// presses "Aktualisieren" where it can, a request's dialog confirms its
// data as checked, else OK (cancelled where OK is locked). (auffrischen.cpp)
class Auffrischen : public Schritt {
 public:
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override;
  // Whether the dialog class is one a refresh or a creation asks: the
  // period dialog of a form or the period and absence dialog of a
  // certificate.
  static bool IstZeitraumdialog(const std::string& klasse);
};

// The providing of messages from a form window (command 61026) and the
// cancellation of a message: the message dialog continues, the month
// dialog takes OK with the month typed into its first field. (meldeweg.cpp)
class Meldeweg : public Schritt {
 public:
  // wer: whose default the answer is ("des Wegs", "der Stornierung").
  Meldeweg(const PtDate& monat, std::string wer) : m_monat(monat), m_wer(std::move(wer)) {}
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override;
  void Ergaenze(const std::string& klasse, CDialog& dialog, mfc::DialogAntwort& antwort) override;

 private:
  PtDate m_monat;
  std::string m_wer;
};

// The road's providing in the form window, in the current month: a dialog
// the operator cancelled (or answered "Nein") is kept. (meldeweg.cpp)
class Bereitstellen : public Meldeweg {
 public:
  Bereitstellen();
  void Ergaenze(const std::string& klasse, CDialog& dialog, mfc::DialogAntwort& antwort) override;
  // The first dialog the operator cancelled; empty when none.
  const std::string& Abbruch() const { return m_abbruch; }

 private:
  std::string m_abbruch;
};

// A print the run starts (command 61020): the print dialog prints; the
// pages of the documents the job adds (the partners' attachments) are
// drawn as they are printed, named by their layout and their number among
// the job's documents of their kind. (drucken.cpp)
class Drucken : public Schritt {
 public:
  // formular: what the index names the printed form by.
  Drucken(Modulsitzung& sitzung, std::string formular) : m_sitzung(sitzung), m_formular(std::move(formular)) {}
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override;

 private:
  Modulsitzung& m_sitzung;
  std::string m_formular;
};

// Prints the stored form of the open window (command 61020) through
// Drucken; the list the list manager filed is taken into the run's reports
// (linked as text and PDF) and its text's path answered. Empty when nothing
// was printed (said) or the list was not filed (a failed step).
// (drucken.cpp)
std::string DruckeFormular(Mandantenlauf& lauf, uint32_t nummer, CView& ansicht);
