#pragma once
// A result that the caller does not use says why. Two kinds:
//
//   vakit::Unfehlbar(aufruf)              the call cannot fail here: the
//       caller has read the callee. A debug build (the sanitizer build of
//       the tests) stops with the caller's place when the result is not the
//       success value (true, 0, a pointer that is set), so a wrong "cannot
//       fail" shows in the tests there; an optimised build only makes the
//       call.
//   vakit::Verwirf(aufruf, "reason")      the call can fail, and its failure
//       does no harm here; the reason, a text that is not empty, says why.
//
// A result whose failure changes what is stored, sent or shown is neither:
// it is handled. A bare (void) is left only with a comment saying why.
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace vakit {

// The checked and the unchecked form have names of their own, so that a
// program of sources built with and without NDEBUG keeps both.
#ifndef NDEBUG
inline namespace ergebnis_geprueft {
#else
inline namespace ergebnis_ungeprueft {
#endif

template <class T>
  requires std::integral<T> || std::is_pointer_v<T>
constexpr void Unfehlbar([[maybe_unused]] T ergebnis, [[maybe_unused]] const char* datei = __builtin_FILE(),
                         [[maybe_unused]] int zeile = __builtin_LINE()) {
#ifndef NDEBUG
  bool erfolg;
  if constexpr (std::same_as<T, bool>)
    erfolg = ergebnis;
  else if constexpr (std::is_pointer_v<T>)
    erfolg = ergebnis != nullptr;
  else
    erfolg = ergebnis == 0;
  if (!erfolg) {
    std::fprintf(stderr, "%s:%d: a call taken as one that cannot fail has failed\n", datei, zeile);
    std::abort();
  }
#endif
}

}  // inline namespace

template <class T, std::size_t N>
constexpr void Verwirf(T&&, [[maybe_unused]] const char (&grund)[N]) {
  static_assert(N > 1, "a dropped result names its reason");
}

}  // namespace vakit
