#pragma once
// Stage (f) of the benchmark: one run of the host program on a client with
// many employees against the same run on the demo client as it is.

// The best of a few rounds of each, in seconds.
struct LaufZeiten {
  double mitArbeitnehmern = 0;  // the client with n employees more
  double demo = 0;              // the demo client (a handful of employees)
};

// Runs the host program (beside this program) on a copy of a demo data
// folder whose client has n employees more, copies of one employee's
// payroll values, and on a copy of the folder as it is, taking turns.
// Throws std::runtime_error when a run fails.
LaufZeiten HostLauf(long n, int runden);
