# Sources compiled on their own, outside the batches of the unity build:
# each defines a file-local name (in an anonymous namespace or static) that a
# neighbour in its batch defines too, or a local type a class of its batch
# would have to name; or opens a namespace for the rest of its file (using
# namespace) or defines a macro, which would reach the sources after it.
# Renaming them is fine; a new source should simply use names its library
# does not use elsewhere.
kzmv_einzeln(platform/instkonf instkonf.cpp)
kzmv_einzeln(platform/stammkern notiz.cpp stammdaten.cpp)
kzmv_einzeln(platform/trq protokollhelper.cpp tdatabaseproperty.cpp tgesellschafter.cpp tkanzleistempel.cpp)
kzmv_einzeln(platform/hostdienst bedienempfang.cpp bedienserver.cpp)
kzmv_einzeln(business/kzmv main/src/entgeltform/entgeltformular_validate_individuel.cpp
  main/src/entgeltform/entgeltformular_validate_vergleich.cpp main/src/prjzmvip/kzmvdll.cpp
  main/src/zmventgelt/zmventgelt_bausteine.cpp
  main/src/formzmv/tzmvformularset.cpp main/src/prjzmvip/tzmvproject.cpp
  main/src/zmventgelt/zmventgelt_bea.cpp main/src/zmventgelt/zmventgelt_bea_bausteine.cpp
  main/src/zmventgelt/zmventgelt_dslw.cpp main/src/zmventgelt/zmventgelt_meldedatei.cpp
  main/src/zmventgelt/zmventgelt_rahmen.cpp main/src/zmventgelt/zmventgelt_status.cpp
  main/src/zmvestat/estatxml_4607.cpp main/src/zmvestat/estatxml_4607_dokument.cpp)
kzmv_einzeln(app/lohn/uzmv dialogs/dueentgbereitgpage.cpp dialogs/dueentgbereitgpage_aktionen.cpp
  dialogs/zmvneudlg.cpp form/klassen/zmvberklasse110510_entgelt.cpp form/klassen/zmvberklasse110510_kasse.cpp
  form/klassen/zmvberklasse120310.cpp form/klassen/zmvberklasse130310_entgelt.cpp
  form/klassen/zmvberklasse174110.cpp form/klassen/zmvberklasse212114_historie.cpp
  form/klassen/zmvberklasse212114_monate.cpp form/klassen/zmvberklasse222214_tabellen.cpp
  statistics/zmvfastamdatdlg.cpp tax/gesellschafterimp.cpp)
kzmv_einzeln(demo entgeltfuellung.cpp entgeltzertifikat.cpp meldestatus.cpp verdiensterhebung.cpp)
