#pragma once
// What the stages that refresh a form in its window share: the form they
// make, and its window.
#include <string>

#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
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
