#pragma once
// The calculation classes that add no computation of their own: the debug
// class that shows the event protocol, and the forms whose only rule is a
// table of exclusive check boxes.
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformularberechnung.h"

// Shows every event and a few item events in message boxes.
class Testklasse : public ZMVFormularBerechnung {
 public:
  using ZMVFormularBerechnung::ZMVFormularBerechnung;
  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
};

// A form whose calculation is its table of exclusive check boxes.
template <const ZMVFormularBerechnung::ExklusivPaar* Paare>
class ZMVBerKlassePaare : public ZMVFormularBerechnung {
 public:
  using ZMVFormularBerechnung::ZMVFormularBerechnung;
  const ExklusivPaar* GetExklusivPaare() override { return Paare; }
};

using ZMVBerKlasse1103 = ZMVBerKlassePaare<exklusiv::kPaare1103>;
using ZMVBerKlasse1105 = ZMVBerKlassePaare<exklusiv::kPaare1105>;
using ZMVBerKlasse1203 = ZMVBerKlassePaare<exklusiv::kPaare1203>;
using ZMVBerKlasse1503 = ZMVBerKlassePaare<exklusiv::kPaare1503>;
using ZMVBerKlasse1806 = ZMVBerKlassePaare<exklusiv::kPaare1806>;
using ZMVBerKlasse1906 = ZMVBerKlassePaare<exklusiv::kPaare1906>;
using ZMVBerKlasse2303 = ZMVBerKlassePaare<exklusiv::kPaare2303>;
using ZMVBerKlasse2304 = ZMVBerKlassePaare<exklusiv::kPaare2304>;
using ZMVBerKlasse2403 = ZMVBerKlassePaare<exklusiv::kPaare2403>;
using ZMVBerKlasse2805 = ZMVBerKlassePaare<exklusiv::kPaare2805>;
using ZMVBerKlasse3303 = ZMVBerKlassePaare<exklusiv::kPaare3303>;
using ZMVBerKlasse3403 = ZMVBerKlassePaare<exklusiv::kPaare3403>;
using ZMVBerKlasse3603 = ZMVBerKlassePaare<exklusiv::kPaare3603>;
using ZMVBerKlasse3703 = ZMVBerKlassePaare<exklusiv::kPaare3703>;
using ZMVBerKlasse3803 = ZMVBerKlassePaare<exklusiv::kPaare3803>;
using ZMVBerKlasse4104 = ZMVBerKlassePaare<exklusiv::kPaare4104>;
using ZMVBerKlasse4303 = ZMVBerKlassePaare<exklusiv::kPaare4303>;
using ZMVBerKlasse4404 = ZMVBerKlassePaare<exklusiv::kPaare4404>;
using ZMVBerKlasse6105 = ZMVBerKlassePaare<exklusiv::kPaare6105>;
using ZMVBerKlasse6205 = ZMVBerKlassePaare<exklusiv::kPaare6205>;
using ZMVBerKlasse31004 = ZMVBerKlassePaare<exklusiv::kPaare31004>;
using ZMVBerKlasse31104 = ZMVBerKlassePaare<exklusiv::kPaare31104>;
using ZMVBerKlasse31204 = ZMVBerKlassePaare<exklusiv::kPaare31204>;
using ZMVBerKlasse31508 = ZMVBerKlassePaare<exklusiv::kPaare31508>;
using ZMVBerKlasse40009 = ZMVBerKlassePaare<exklusiv::kPaare40009>;
using ZMVBerKlasse21309 = ZMVBerKlassePaare<exklusiv::kPaare21309>;
using ZMVBerKlasse31409 = ZMVBerKlassePaare<exklusiv::kPaare31409>;
using ZMVBerKlasse2509 = ZMVBerKlassePaare<exklusiv::kPaare2509>;
using ZMVBerKlasse2609 = ZMVBerKlassePaare<exklusiv::kPaare2609>;
