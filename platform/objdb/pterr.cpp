#include "objdb/pterr.h"

std::string PErr::Text() const {
  const char* meaning = "Datenbankfehler";
  switch (m_code) {
    case PtErrCode::Ok: meaning = "kein Fehler"; break;
    case PtErrCode::NotFound: meaning = "Objekt nicht gefunden"; break;
    case PtErrCode::Duplicate: meaning = "Objekt existiert bereits"; break;
    case PtErrCode::LockedElsewhere: meaning = "Objekt ist von einem anderen Arbeitsplatz gesperrt"; break;
    case PtErrCode::NoUnit: meaning = "keine Transaktion offen"; break;
    case PtErrCode::UnitRefused: meaning = "Transaktion kann nicht begonnen werden"; break;
    case PtErrCode::NotOpen: meaning = "Datenbank nicht geöffnet"; break;
    default: break;
  }
  return "PErr(" + std::to_string(m_code) + "," + std::to_string(m_sub1) + "," + std::to_string(m_sub2) +
         "): " + meaning;
}
