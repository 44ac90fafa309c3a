#include "form/src/zmvformulardienste.h"

#include "basis/zmvschale.h"

// The module's application object offers them: the form window asks it
// rather than naming the shell.
ZMVFormularDienste* FormularDienste() { return dynamic_cast<ZMVFormularDienste*>(GetZMVSchale()); }
