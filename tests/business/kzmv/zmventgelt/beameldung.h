#pragma once
// An employment-certificate message order as its certificate leaves it
// (form 2080): the head attributes, every block identifier with one
// repetition of each group, and every presence flag set, so that the form
// type and the BEA version alone decide which blocks a message carries.
#include <string>
#include <utility>

#include "trq/tauftrag.h"

namespace beatest {

// A day of each BEA version, 12014, 12015 and 12016, for the clock.
struct Stand {
  int jahr, monat;
};
constexpr Stand k12014{2014, 12};
constexpr Stand k12015{2015, 6};
constexpr Stand k12016{2021, 4};

inline void SetzeBEAMeldung(TAuftrag* m, const char* pszFormTyp) {
  const std::pair<int, const char*> werte[] = {
      {1092, "5"}, {1095, pszFormTyp}, {1030, "Muster Metallbau GmbH"}, {1070, "2"}, {1080, "Berger, Tom"},
      {1090, "Arbeitsbescheinigung"}, {1540, "02"}, {1580, "12150380B456"}, {8100, "20150401"},
      {84106, "20150401"},
      // DBNA and DBAN
      {1740, "J"}, {1750, "J"}, {1910, "Berger"}, {1920, "Tom"}, {1980, "D"}, {1990, "44137"},
      {2000, "Dortmund"}, {2010, "Hafenstraße 7"},
      // block identifiers and one repetition of each group
      {7000, "DBAG"}, {7010, "Muster Metallbau GmbH"}, {7170, "DBAB"}, {7210, "DBSE"}, {72100, "1"},
      {72200, "1"}, {88000, "DBSA"}, {88010, "1111"}, {88011, "101"}, {87000, "DBSB"}, {87001, "1"},
      {87100, "20150401"}, {7300, "DBSV"}, {73000, "1"}, {7350, "DBAZ"}, {73500, "1"}, {73600, "4000"},
      {8500, "DBEZ"}, {85000, "1"}, {7400, "DBEN"}, {74000, "1"}, {74700, "300000"}, {8600, "DBEE"},
      {86000, "1"}, {7579, "DBFZ"}, {75790, "1"}, {7610, "DBHA"}, {7620, "30"}, {7630, "DBKE"},
      {8700, "DBKU"}, {83000, "1"}, {83001, "20151231"},
      // presence flags of every version and form type
      {8110, "J"}, {8120, "J"}, {8130, "J"}, {8140, "J"}, {8142, "J"}, {8150, "J"}, {8160, "J"}, {8170, "J"},
      {8180, "J"}, {8190, "J"}, {8800, "J"}, {8803, "J"}, {8807, "J"}, {8810, "J"}, {8830, "J"}, {8840, "J"},
      {8850, "J"}, {8860, "J"}, {84100, "J"}, {84101, "J"}, {84102, "J"}, {84104, "J"}, {84105, "J"},
  };
  for (const auto& [id, wert] : werte) m->SetAuftrag(id, PtString(wert));
}

}  // namespace beatest
