#pragma once
// Unfehlbar and Verwirf live with the database layer, the lowest library,
// so that every library can say why it drops a result; the rest of the
// tree names them here.
#include "objdb/ergebnis.h"
