#pragma once
// The check of a tax number in the nationwide 13-digit form before it goes
// to the tax office's interface.
#include "objdb/ptstring.h"

// 0 when the number has 13 digits, begins with the four digits of the
// finance office's number and has a "0" in the fifth place; 1 for a number
// of another form, 2 for one that belongs to another office.
int Pruefe_Steuernummer(const PtString& steuernummer, const PtString& finanzamtNr);
