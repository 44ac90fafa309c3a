#pragma once
// The checks of the benchmark's stages: a run whose road or floor did not do
// what it measures stops with what failed.
#include <stdexcept>
#include <string>

namespace bench {

inline void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error(was);
}

// A stage's check: what failed, after the stage's name.
class Pruefer {
 public:
  explicit constexpr Pruefer(const char* stufe) : m_stufe(stufe) {}
  void operator()(bool ok, const std::string& was) const {
    if (!ok) throw std::runtime_error(m_stufe + (": " + was));
  }

 private:
  const char* m_stufe;
};

}  // namespace bench
