#pragma once
// Whether the host runs embedded in another application (or in the test mode
// of that setting). Forms marked for the stand-alone host only are hidden
// then. The host stand-in runs stand-alone unless a test switches it.
namespace KORVANE::VAKIT {

bool IsEmbedded();
bool IsEmbeddedTestMode();
void SetEmbedded(bool embedded);
void SetEmbeddedTestMode(bool testMode);

}  // namespace KORVANE::VAKIT
