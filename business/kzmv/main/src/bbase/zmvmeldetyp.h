#pragma once
// eZMVMeldeTyp: the kind of notice of a form, by its form number (catalogue
// id / 100). The value 3 is not used.
enum eZMVMeldeTyp : int {
  eZMVMeldeTypAllgemein = 0,          // every other form; catalogue rows for every certificate
  eZMVMeldeTypVerdiensterhebung = 1,  // 46
  eZMVMeldeTypEntgelt = 2,            // income certificates 1101 ... 1612
  eZMVMeldeTypAnforderung = 4,        // requests 1741, 1742
  eZMVMeldeTypArbeitsbescheinigung = 5,  // employment certificates 2121, 2222, 2323
};
