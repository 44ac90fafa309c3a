#pragma once
// The client master-data form of a client of the workstation, as the survey
// dialogs read and write it.
#include "formzmv/tzmvformular.h"
#include "trq/tobject.h"

// The form of the client's module project (made empty when the client has
// none yet); null when the client, its project or form manager is missing
// or the form cannot be had.
TRef<TZMVFormular> MandantenStammFormular(unsigned long mandantNr);
