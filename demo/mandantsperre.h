#pragma once
// The client lock of the message actions as the host program takes it:
// when another run holds it, the program waits a bounded time for it.
#include <chrono>
#include <functional>

class ZMVLock;

// How long a run waits for a client that another run is working on
// (option --warten).
void SetzeSperrWartezeit(std::chrono::milliseconds wartezeit);
std::chrono::milliseconds SperrWartezeit();

// Takes the client's lock through sperre, waiting up to the wait time:
// 0 held, -1 still held by another run, -2 error (in the message queue).
int SperreMandant(ZMVLock& sperre, unsigned long nMandantNr);

// Runs versuch again, up to the wait time, while it answers that another
// run holds what it needs (PtErrCode::LockedElsewhere or UnitRefused);
// returns its last answer.
int WiederholeWennBelegt(const std::function<int()>& versuch);

// The one line that says a client was in use.
const char* BelegtText();
