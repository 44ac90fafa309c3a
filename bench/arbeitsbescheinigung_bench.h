#pragma once
// Stage (w) of the benchmark: Thomas Becker's employment certificate
// refreshed in its form window, pages 3 to 5 (the pay months, the absences
// of five years and the change histories, walked back over his seamless
// re-entry).

struct ArbeitsbescheinigungMessung {
  double gesamt = 0;  // the best refresh, seconds
  double boden = 0;   // the best floor, seconds
  long long lesungen = 0;
};

// The best of `runden` refreshes against the floor: as many indexed point
// reads of his payroll values with one prepared statement as the refresh
// runs statements on the client database.
ArbeitsbescheinigungMessung MesseArbeitsbescheinigung(int runden);
