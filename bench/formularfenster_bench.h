#pragma once
// What the stages that refresh a form in its window share: the form they
// make, and its window.
#include <functional>
#include <string>

#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "runden.h"

struct sqlite3;
#include "support/uzmvumgebung.h"

class ZMVFormular;

// The form set of the test client's project (its owner is the caller).
TRef<TZMVFormularSet> BenchFormularSet(testsupport::UzmvUmgebung& u);

// The form a stage makes: the demo catalogue's form when it has the class
// measured, or, when the test catalogue is the process's (the first stage
// to read one decides), its hidden form of that class over copies of the
// demo form's page layouts ("<demoLayout><n>.RRC" as "<testLayout><n>.RRC";
// the pages past the demo form's get an empty one).
long BenchFormularId(testsupport::UzmvUmgebung& u, long demoId, const char* klasse, long testId,
                     const std::string& demoLayout, const std::string& testLayout, int seiten, int demoSeiten);

// The stored form opened in a form window, as the shell opens it.
struct BenchFenster {
  CFrameWnd* rahmen = nullptr;
  ZMVFormular* ansicht = nullptr;
};
BenchFenster OeffneBenchFenster(testsupport::UzmvUmgebung& u, TZMVFormular* form);

// A new stored form of the form id for the employee (number and running
// number) and period, its absence from beginn (null dates: none).
TRef<TZMVFormular> NeuesBenchFormular(TZMVFormularSet& set, long formularId, unsigned long nr, unsigned short lfd,
                                      PtDate von, PtDate bis, const PtDate& beginn = PtDate::Null(),
                                      const PtDate& letzterTag = PtDate::Null(), const PtDate& ende = PtDate::Null());

// A refresh measured per statement: the statements one refresh runs on the
// client database (those that only begin or end a transaction left out),
// then `runden` rounds of the refresh and of its floor: each distinct
// statement of them once (the same text with the same values bound is
// one), each text prepared once, in one read transaction.
struct AuffrischMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long lesungen = 0;     // the refresh's statements
  long long verschieden = 0;  // of them distinct: the floor's
};
AuffrischMessung MesseAuffrischen(sqlite3* db, int runden, const std::function<void()>& auffrischen);
