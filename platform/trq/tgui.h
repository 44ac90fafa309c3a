#pragma once
// TGUI: the user-interface object of another module as RQManager::GetGUI
// hands it out (7: the payroll module). The payroll module takes requests as
// XML elements and writes its answer into them.
#include <vector>

#include "trq/rqxml.h"
#include "trq/tobject.h"

class TGUI : public TObject {
 public:
  // Handles a request element. The payroll module answers a request
  // "Funktion" (attribute "name", the parameters as child) by adding a child
  // "result" whose attribute "result" is the function's result. False when
  // the module refuses the request.
  virtual bool HandleRequest(RQXMLItem* request) = 0;
  // The numbers of the clients the user may work on in the module; 0, or -1
  // when the module keeps no such list.
  virtual int GetMandantenListe(std::vector<unsigned long>& liste) {
    liste.clear();
    return -1;
  }
};
