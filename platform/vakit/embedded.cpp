/*
 * Holds the embedding state in one process-wide record, created on first use with both flags false
 * and an empty document id. The flags are independent: switching test mode on leaves the embedded
 * flag as it was.
 */
#include "vakit/embedded.h"

#include <utility>

namespace KORVANE::VAKIT {
namespace {
struct Modus {
  bool embedded = false;
  bool testMode = false;
  PlovanDocumentInfo dokument;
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
PlovanDocumentInfo GetCurrentPlovanDocumentInfo() { return GetModus().dokument; }
void SetCurrentPlovanDocumentInfo(PlovanDocumentInfo info) { GetModus().dokument = std::move(info); }

}  // namespace KORVANE::VAKIT
