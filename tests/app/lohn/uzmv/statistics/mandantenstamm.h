#pragma once
// The survey dialogs' tests: the client's survey master record as stored,
// and the texts of the message boxes shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "mfc/afxwin.h"
#include "statistics/zmvmandantenstamm.h"

namespace testsupport {

inline ZMVMandantenDaten Stammdaten(unsigned long nr = 1001) {
  ZMVMandantenDaten d;
  const TRef<TZMVFormular> f = MandantenStammFormular(nr);
  EXPECT_TRUE(f);
  if (f) {
    EXPECT_EQ(f->GetMandantenDaten(&d), 0);
  }
  return d;
}

inline void SchreibeStammdaten(const ZMVMandantenDaten& d, unsigned long nr = 1001) {
  const TRef<TZMVFormular> f = MandantenStammFormular(nr);
  ASSERT_TRUE(f);
  ZMVMandantenDaten kopie = d;
  ASSERT_EQ(f->WriteMandantenDaten(&kopie), 0);
}

// The texts of the boxes shown so far; the record is emptied.
inline std::vector<std::string> BoxTexte() {
  std::vector<std::string> texte;
  for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
  mfc::Umgebung::Get().m_boxes.clear();
  return texte;
}

}  // namespace testsupport
