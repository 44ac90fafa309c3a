#pragma once
// Entry points of the business library for the business-object framework
// (the host calls them through the loader; programs linking the library may
// call them directly).
#include "trq/tmandant.h"

extern "C" {
void _InitRQExtentDll();
void _DeInitRQExtentDll();
int CreateZMV(TProject*& out, TMandant* mandant, MandantenProjektIndex* index);
void* GetRQInstance();
}

// The interface factory registered for project type 20.
int CreateZMVInterface(TObject*& out, const TInterface& request);
