// Entry points of the business library for the business-object framework.
#include "trq/tmandant.h"

extern "C" {

// Called by the framework once its manager exists.
__attribute__((visibility("default"))) void _InitRQExtentDll() {}

// Called by the framework before it unloads the library.
__attribute__((visibility("default"))) void _DeInitRQExtentDll() {}
}
