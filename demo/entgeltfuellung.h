#pragma once
class TMandant;

// Fills the demo sick-pay certificate of a client (form group 1101 of the
// first demo employee) from its stored form and the payroll values, and
// shows the blocks its message carries with their field values.
void ZeigeEntgeltfuellung(TMandant* pMandant);
