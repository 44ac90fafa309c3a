#pragma once
// Whether the host runs embedded in another application (or in the test mode
// of that setting). Forms marked for the stand-alone host only are hidden
// then. The host stand-in runs stand-alone unless a test switches it.
#include <string>

namespace KORVANE::VAKIT {

bool IsEmbedded();
bool IsEmbeddedTestMode();
void SetEmbedded(bool embedded);
void SetEmbeddedTestMode(bool testMode);

// The document the host's document integration has current while the host
// runs embedded: its id (empty when there is none).
struct PlovanDocumentInfo {
  std::string documentId;
};
PlovanDocumentInfo GetCurrentPlovanDocumentInfo();
// Set by the host (and tests) when the integration makes a document current.
void SetCurrentPlovanDocumentInfo(PlovanDocumentInfo info);

}  // namespace KORVANE::VAKIT
