#include "vakit/embedded.h"

namespace KORVANE::VAKIT {
namespace {
struct Modus {
  bool embedded = false;
  bool testMode = false;
};
Modus& GetModus() {
  static Modus modus;
  return modus;
}
}  // namespace

bool IsEmbedded() { return GetModus().embedded; }
bool IsEmbeddedTestMode() { return GetModus().testMode; }
void SetEmbedded(bool embedded) { GetModus().embedded = embedded; }
void SetEmbeddedTestMode(bool testMode) { GetModus().testMode = testMode; }

}  // namespace KORVANE::VAKIT
