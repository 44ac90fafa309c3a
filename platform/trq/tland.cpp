/*
 * Normalises a copy of the stored code and scans a fixed table for an exact match. Both code
 * systems share that table, so different codes can lead to the same country name.
 */
#include "trq/tland.h"

#include <cctype>
#include <string>

std::optional<TLand> TLand::GetLandByKuerzel(const PtString& kuerzel) {
  // Codes here must be upper case and without blanks, because the input is brought to that form
  // before comparing.
  static constexpr struct {
    const char* kuerzel;
    const char* name;
  } kLaender[] = {
      {"D", "Deutschland"},      {"DE", "Deutschland"},       {"AT", "Österreich"},     {"CH", "Schweiz"},
      {"LI", "Liechtenstein"},   {"LU", "Luxemburg"},         {"BE", "Belgien"},         {"NL", "Niederlande"},
      {"FR", "Frankreich"},      {"IT", "Italien"},           {"ES", "Spanien"},         {"PT", "Portugal"},
      {"GB", "Vereinigtes Königreich"}, {"IE", "Irland"},     {"DK", "Dänemark"},        {"SE", "Schweden"},
      {"NO", "Norwegen"},        {"FI", "Finnland"},          {"IS", "Island"},          {"PL", "Polen"},
      {"CZ", "Tschechien"},      {"SK", "Slowakei"},          {"HU", "Ungarn"},          {"SI", "Slowenien"},
      {"HR", "Kroatien"},        {"RO", "Rumänien"},          {"BG", "Bulgarien"},       {"GR", "Griechenland"},
      {"CY", "Zypern"},          {"MT", "Malta"},             {"EE", "Estland"},         {"LV", "Lettland"},
      {"LT", "Litauen"},         {"TR", "Türkei"},            {"US", "Vereinigte Staaten"}, {"CA", "Kanada"},
      // International vehicle codes, as older entries keep them.
      {"A", "Österreich"},       {"F", "Frankreich"},         {"I", "Italien"},          {"B", "Belgien"},
      {"L", "Luxemburg"},        {"E", "Spanien"},            {"P", "Portugal"},         {"S", "Schweden"},
      {"N", "Norwegen"},         {"H", "Ungarn"},             {"IRL", "Irland"},         {"FIN", "Finnland"},
      {"FL", "Liechtenstein"},   {"SLO", "Slowenien"},        {"USA", "Vereinigte Staaten"},
  };
  std::string code = kuerzel.Utf8();
  const size_t anfang = code.find_first_not_of(' ');
  // Covers both an empty code and one of blanks only.
  if (anfang == std::string::npos) return std::nullopt;
  // For " at " anfang is 1 and the last non-blank is 2, so 2 characters remain: "at".
  code = code.substr(anfang, code.find_last_not_of(' ') - anfang + 1);
  // The cast matters because toupper is undefined for negative values, which UTF-8 bytes above 127
  // become where char is signed.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The result keeps the matched code: "a" gives "A", not "AT", so equal countries can differ in
  // GetKuerzel.
  for (const auto& l : kLaender)
    if (code == l.kuerzel) return TLand(l.kuerzel, l.name);
  return std::nullopt;
}
