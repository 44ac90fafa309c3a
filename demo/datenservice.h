#pragma once
// The program's switch "--datenservice": the demo file orders of a run are
// posted to the data service through the message gateway instead of being
// written as transmission files.
#include <vector>

#include "hostdienst/meldezentrale.h"

// Has the message centre post the file orders; prints the queue's lines and
// every posting that the gateway's outbox received; answers the project's
// result.
int SendeAnDatenservice(host::MeldeZentrale& zentrale, const std::vector<TRef<TAuftrag>>& dateien);
