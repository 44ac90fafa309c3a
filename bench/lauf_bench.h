#pragma once
// Stage (f) of the benchmark: one run of the host program on a client with
// many employees against the same run on the demo client as it is.

#include "runden.h"

// The rounds, in seconds: the road is the run on the client with n
// employees more, the floor the run on the demo client (a handful of
// employees).
struct LaufZeiten {
  bench::Runden runden;
};

// Runs the host program (beside this program) on a copy of a demo data
// folder whose client has n employees more, copies of one employee's
// payroll values, and on a copy of the folder as it is, taking turns.
// Throws std::runtime_error when a run fails.
LaufZeiten HostLauf(long n, int runden);
