#pragma once
// The ELSTER side of the framework's XML tree: text elements appended to an
// item, and the 13-digit tax number the tax office's interface expects.
#include "objdb/ptstring.h"
#include "trq/rqxml.h"

class RQXMLElster {
 public:
  // Appends a child element with the name and text to the item; the new
  // element, or null without an item or name. Name and text pass as given:
  // whether XML can carry them is checked when the tree is written.
  static RQXMLItem* FillRQXMLItem(RQXMLItem* item, const PtString& name, const PtString& text);
};

// The tax number in the nationwide 13-digit form: the four digits of the
// finance office's number, a "0", and the last eight digits of the number as
// the office writes it ("27/815/08150" at office 1127: "1127081508150").
// False and an empty text when the office number has not four digits or the
// number fewer than eight.
[[nodiscard]] bool BuildSteuernummer(const PtString& steuernummer, const PtString& finanzamtNr, PtString& out);
