#pragma once
// Result codes of the object database and their text form.
#include <string>

namespace PtErrCode {
constexpr int Ok = 0;
constexpr int Error = -2000;            // any error of the underlying store
constexpr int NotFound = -2026;         // a search found nothing
constexpr int Duplicate = -2028;        // a record with the same index values exists
constexpr int LockedElsewhere = -2041;  // another workstation holds the lock
constexpr int NoUnit = -2050;           // no transaction unit is open
constexpr int UnitRefused = -2051;      // a transaction unit could not begin
constexpr int NotOpen = -2060;          // the database is not open
constexpr int DiskFull = -2070;         // the disk holding the database is full
}  // namespace PtErrCode

// An object-database error as the framework prints it.
class PErr {
 public:
  PErr(int code, int sub1 = 0, int sub2 = 0) : m_code(code), m_sub1(sub1), m_sub2(sub2) {}
  int Code() const { return m_code; }
  // "PErr(<code>,<sub>,<sub>): <meaning>"
  std::string Text() const;
  // The meaning alone, for a line a person reads ("Datenträger voll").
  std::string Bedeutung() const;

 private:
  int m_code, m_sub1, m_sub2;
};
