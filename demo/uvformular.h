#pragma once
// The demo certificate of transition benefit from the accident insurance
// (form 112221) of the demo client's employee Jürgen Weber.
#include <cstdint>

class TMandant;

// The stored form: found, or made on the first run of the data folder
// (under the client lock). Its number, for the form window's link; 0 when
// the client has no module project, is in use or the form could not be
// made.
uint32_t DemoUVFormular(TMandant* pMandant);
