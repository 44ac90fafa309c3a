#include "statistics/zmvreportkopf.h"

#include "stammkern/mandantenprojekt.h"

void FuelleKopfFuss(trListKopfFussInfo& info, const Mandant* satz, const PtString& titel) {
  info = trListKopfFussInfo();
  info.m_sTitel[0] = titel;
  info.m_sSeite = "Seite";
  info.m_sBlatt = "Blatt";
  info.m_sFrei[1] = "  ";
  (void)satz;
}
