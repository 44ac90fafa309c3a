/*
 * Appends named text elements to an XML tree and builds the 13-digit tax number from an office
 * number and the digits of a written one.
 */
#include "trq/rqxmlelster.h"

namespace {

PtString Ziffern(const PtString& text) {
  PtString out;
  for (char c : text.Bytes())
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

RQXMLItem* RQXMLElster::FillRQXMLItem(RQXMLItem* item, const PtString& name, const PtString& text) {
  if (!item || name.IsEmpty()) return nullptr;
  return item->AddItem(name, text);
}

bool BuildSteuernummer(const PtString& steuernummer, const PtString& finanzamtNr, PtString& out) {
  out = PtString();
  PtString amt = finanzamtNr;
  amt.Trim();
  const PtString nummer = Ziffern(steuernummer);
  if (amt.Len() != 4 || !amt.IsNumber() || nummer.Len() < 8) return false;
  // 27/815/08150 gives 2781508150; its last eight digits drop the 27.
  out = amt + "0" + nummer.Right(8);
  return true;
}
