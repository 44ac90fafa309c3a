/*
 * Formats the month as zero-padded text: March 2024 gives "03.2024".
 */
#include "trq/tmonatjahr.h"

#include <cstdio>

PtString TMonatJahr::GetAsString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%04d", m_date.Month(), m_date.Year());
  return PtString::FromCp1252(buf);
}
