#pragma once
// Stage (q) of the benchmark: the demo client's earnings survey of the
// second quarter of 2021 (form 4621) refreshed in its form window with n
// employees more, each in one of its groups in every month.

#include "runden.h"

struct VerdiensterhebungMessung {
  bench::Runden runden;     // seconds of each round, road and floor
  // The same rounds split: the payroll's reads (the host's reads of many
  // against the floor's statements) and the rest of each.
  bench::Runden lesungen, ohneLesungen;
  long long monate = 0;     // employee-months of a refresh
  long long werte = 0;      // payroll values a refresh reads
  // The quarterly protocol of the refresh filed in the list manager.
  bench::Runden protokoll;  // seconds of each round, road and floor
  long long arbeitnehmer = 0;  // employees of the period's list
  long long zeilen = 0;        // lines the protocol prints
};

// `runden` rounds of complete refreshes against the floor: the values read
// by one prepared statement per name, the pages evaluated from memory and
// the protocol printed and filed. Then `runden` rounds of the refresh's
// quarterly protocol printed and filed (text and PDF) against the same
// pages made from the evaluation by the least means and filed.
VerdiensterhebungMessung MesseVerdiensterhebung(long n, int runden);
