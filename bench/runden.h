#pragma once
// The rounds of a stage: the road's and the floor's time of each round, taken
// one right after the other so that both see the same load of the machine.
// A stage is judged by the median round, with the least and the greatest
// beside it, so that one slow or fast moment of a shared machine neither
// decides nor hides.
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

using Uhr = std::chrono::steady_clock;

// Times one call, in seconds.
template <typename F>
double Zeit(F&& f) {
  const auto t = Uhr::now();
  f();
  return std::chrono::duration<double>(Uhr::now() - t).count();
}

class Runden {
 public:
  void Neu(double weg, double boden) {
    m_weg.push_back(weg);
    m_boden.push_back(boden);
  }
  size_t Anzahl() const { return m_weg.size(); }
  bool Leer() const { return m_weg.empty(); }
  // The medians of the road's and of the floor's times.
  double Weg() const { return Median(m_weg); }
  double Boden() const { return Median(m_boden); }
  // The ratio of the road to the floor: the median of the rounds' ratios,
  // and the least and the greatest of them.
  double Quote() const { return Median(Quoten()); }
  double QuoteMin() const;
  double QuoteMax() const;
  // Every time divided by the number of items of its round.
  Runden Je(double teiler) const;

 private:
  static double Median(std::vector<double> werte);
  std::vector<double> Quoten() const;
  std::vector<double> m_weg, m_boden;
};

}  // namespace bench
