#pragma once
// The client lock of the message actions as the host program takes it:
// when another run holds it, the program waits a bounded time for it.
#include <chrono>
#include <functional>

class PtBase;
class ZMVLock;

// How long a run waits for a client or a lock that another run holds
// (option --warten): the bound of the object database's waits
// (PtBase::Wartezeit), which all waits of a connection share.
void SetzeSperrWartezeit(std::chrono::milliseconds wartezeit);
std::chrono::milliseconds SperrWartezeit();

// Takes the client's lock through sperre, waiting within the bound of its
// database: 0 held, -1 still held by another run, -2 error (in the message
// queue).
int SperreMandant(ZMVLock& sperre, unsigned long nMandantNr);

// Runs versuch again, within the bound of the database's waits, while it
// answers that another run holds what it needs (PtErrCode::LockedElsewhere
// or UnitRefused); returns its last answer.
int WiederholeWennBelegt(PtBase* base, const std::function<int()>& versuch);

// One pause of a wait for something another run holds in the database;
// false when the bound of its waits is spent.
bool WarteAufSperre(PtBase* base);

// The one line that says a client was in use.
const char* BelegtText();
