/*
 * Turns an object-database error code into a short German phrase and into a diagnostic line that
 * puts the three numbers before that phrase.
 */
#include "objdb/pterr.h"

std::string PErr::Bedeutung() const {
  switch (m_code) {
    case PtErrCode::Ok: return "kein Fehler";
    case PtErrCode::NotFound: return "Objekt nicht gefunden";
    case PtErrCode::Duplicate: return "Objekt existiert bereits";
    case PtErrCode::LockedElsewhere: return "Objekt ist von einem anderen Arbeitsplatz gesperrt";
    case PtErrCode::NoUnit: return "keine Transaktion offen";
    case PtErrCode::UnitRefused: return "Transaktion kann nicht begonnen werden";
    case PtErrCode::NotOpen: return "Datenbank nicht geöffnet";
    case PtErrCode::DiskFull: return "Datenträger voll";
    // PtErrCode::Error and codes without a case of their own end here; Text still shows their
    // number.
    default: return "Datenbankfehler";
  }
}

std::string PErr::Text() const {
  return "PErr(" + std::to_string(m_code) + "," + std::to_string(m_sub1) + "," + std::to_string(m_sub2) +
         "): " + Bedeutung();
}
