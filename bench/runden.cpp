/*
 * Turns the paired times into medians, per-round ratios and per-item times; without values,
 * medians and ratios are 0.
 */
#include "runden.h"

#include <algorithm>

namespace bench {

// Sorts its own copy, since the members must keep road and floor paired by index.
double Runden::Median(std::vector<double> werte) {
  if (werte.empty()) return 0;
  std::sort(werte.begin(), werte.end());
  const size_t mitte = werte.size() / 2;
  return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

std::vector<double> Runden::Quoten() const {
  std::vector<double> quoten;
  // A round with floor time 0 is dropped, so there may be fewer ratios than rounds.
  for (size_t i = 0; i < m_weg.size(); ++i)
    if (m_boden[i] > 0) quoten.push_back(m_weg[i] / m_boden[i]);
  return quoten;
}

double Runden::QuoteMin() const {
  const auto q = Quoten();
  return q.empty() ? 0 : *std::min_element(q.begin(), q.end());
}

double Runden::QuoteMax() const {
  const auto q = Quoten();
  return q.empty() ? 0 : *std::max_element(q.begin(), q.end());
}

Runden Runden::Je(double teiler) const {
  Runden r;
  // A divisor of 0 or less leaves the times undivided.
  if (teiler <= 0) teiler = 1;
  for (size_t i = 0; i < m_weg.size(); ++i) r.Neu(m_weg[i] / teiler, m_boden[i] / teiler);
  return r;
}

}  // namespace bench
