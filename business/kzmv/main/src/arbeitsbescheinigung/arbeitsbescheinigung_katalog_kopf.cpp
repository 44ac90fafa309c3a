// Employment-certificate field catalogue: header, person, employer, place of employment and
// social-insurance blocks, the secondary-income blocks, holiday, termination blocks and the three
// message records.
// Columns: {melde type, block, form types, form fields, page, field id, id name,
// description, extra integer, value type, kind (0 mandatory, 1 optional), further form fields}.
// Repeat groups are written out group by group, their members in group order.

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog_intern.h"

namespace beakatalog {

// HEAD (block 0), registrations 1 to 11.
std::span<const EntgeltKatalogZeile> HEAD_Alle() {
  // The rows stand in registration order, not sorted by id: 1090, 1092 and 1095 come before 1070,
  // 1080 and 1069. Sorting them would change the order the catalogue hands on. All eleven carry
  // form field 0 and page 0. The portal id is the one optional row; the other ten are mandatory.
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 0, kFtAlle, "0", 0, 1000, "ID_ENTG_HEAD_FORMKEY", "Formularschlüssel", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1010, "ID_ENTG_HEAD_MANDANT", "MandantNr.", 0, 3, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1020, "ID_ENTG_HEAD_AKT_AUFTRAGSDATUM", "Erstellungsatum des Auftrags", 0, 5, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1030, "ID_ENTG_HEAD_MANDANTNAME", "Mandantname", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1090, "ID_ENTG_HEAD_MELDEGRUND", "Meldegrund", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1092, "ID_ENTG_HEAD_MELDETYP", "Meldetyp", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1095, "ID_ENTG_HEAD_MELDESCHL", "Meldeschlüssel", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1070, "ID_ENTG_HEAD_PERSNR", "Personal Nr.", 0, 3, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1080, "ID_ENTG_HEAD_PERSNAME", "Personalname", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1069, "ID_ENTG_HEAD_PERSKEY", "Personal Key", 0, 3, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1085, "ID_ENTG_HEAD_PERSPORTALID", "Personal Portal ID", 0, 0, 1, {}},
  };
  // The array is static, so its rows outlive the call; with an automatic array the span would
  // refer to dead storage. The span takes its length from the array bound, here 11, so an added
  // row is counted by itself, though the registration numbers given in the comments after it would
  // move up by one. The caller gets a view and not a copy. The other segments return their arrays
  // in the same way.
  return kZeilen;
}

// DBNA (block 4), registration 12.
std::span<const EntgeltKatalogZeile> DBNA_Alle() {
  // A segment of one row, because the next DBNA rows name other form types and a segment holds one
  // list. Value type 12 marks the Kennung rows in the segments below as well; each of them is
  // mandatory, with form field 0 and page 0.
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 4, kFtAlle, "0", 0, 1900, "ID_ENTG_DBNA_KE", "Kennung DBNA", 0, 12, 0, {}},
  };
  // One row is still handed out as a span, so a caller can loop over it just as over the longer
  // segments.
  return kZeilen;
}

// DBNA (block 4), registrations 13 to 14.
std::span<const EntgeltKatalogZeile> DBNA_AB_NE_EU() {
  // The surname comes before the first name, so the form fields run 1106, 1105 while the ids rise
  // from 1910 to 1920. Both rows are mandatory and on page 1, unlike the optional name parts in
  // DBNA_Namensteile, which have page 0.
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 4, kFtAB_NE_EU, "1106", 1, 1910, "ID_ENTG_DBNA_FMNA", "Familienname", 0, 0, 0, {}},
      {0, 4, kFtAB_NE_EU, "1105", 1, 1920, "ID_ENTG_DBNA_VONA", "Vorname", 0, 0, 0, {}},
  };
  return kZeilen;
}

// DBNA (block 4), registrations 15 to 18.
std::span<const EntgeltKatalogZeile> DBNA_Namensteile() {
  // The form types return to kFtAlle here, which keeps these rows out of DBNA_AB_NE_EU; joining
  // them to DBNA_Alle would move them ahead of the surname. The first three have a form field
  // number although their page is 0, so page 0 does not mean that the field number is absent. The
  // change mark is the reverse case: mandatory, but with form field 0.
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 4, kFtAlle, "1152", 0, 1930, "ID_ENTG_DBNA_VOSA", "Vorsatzwort", 0, 0, 1, {}},
      {0, 4, kFtAlle, "1151", 0, 1940, "ID_ENTG_DBNA_NAZU", "Namenszusatz", 0, 0, 1, {}},
      {0, 4, kFtAlle, "1150", 0, 1950, "ID_ENTG_DBNA_TITEL", "Titel", 0, 0, 1, {}},
      {0, 4, kFtAlle, "0", 0, 1960, "ID_ENTG_DBNA_KENNZAB", "Kennzeichen Änderung", 0, 0, 0, {}},
  };
  // The three DBNA segments give block 4 its seven rows, 1 + 2 + 4, which are registrations 12 to
  // 18.
  return kZeilen;
}

// DBAN (block 5), registrations 19 to 25.
std::span<const EntgeltKatalogZeile> DBAN_Alle() {
  // Apart from the Kennung row each address part is optional, while in the employer address of
  // block 35 the postcode and the town are mandatory. Street and house number are separate rows:
  // the street has form field 1107 on page 1, the house number has field 0 and page 0. Country
  // code and address supplement have a field number but page 0.
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 5, kFtAlle, "0", 0, 1970, "ID_ENTG_DBAN_KE", "Kennung DBAN", 0, 12, 0, {}},
      {0, 5, kFtAlle, "1153", 0, 1980, "ID_ENTG_DBAN_LDKZ", "Länderkennzeichen", 0, 0, 1, {}},
      {0, 5, kFtAlle, "1108", 1, 1990, "ID_ENTG_DBAN_PLZ", "Postleitzahl", 0, 0, 1, {}},
      {0, 5, kFtAlle, "1109", 1, 2000, "ID_ENTG_DBAN_ORT", "Wohnort", 0, 0, 1, {}},
      {0, 5, kFtAlle, "1107", 1, 2010, "ID_ENTG_DBAN_STR", "Strasse", 0, 0, 1, {}},
      {0, 5, kFtAlle, "0", 0, 2020, "ID_ENTG_DBAN_NR", "Hausnummer", 0, 0, 1, {}},
      {0, 5, kFtAlle, "1154", 0, 2030, "ID_ENTG_DBAN_ADRZU", "Anschriftenzusatz", 0, 0, 1, {}},
  };
  // Block 5 fits into one segment because its seven rows share the same form types: 18
  // registrations before it plus seven gives 19 to 25.
  return kZeilen;
}

// HEAD (block 0), registration 26.
std::span<const EntgeltKatalogZeile> HEAD_Zustimmung() {
  // The consent row belongs to block 0 but is registered after name and address, so it needs its
  // own function: 11 HEAD rows, 7 DBNA rows and 7 DBAN rows precede it, which makes it number 26.
  // It is mandatory and bound to form field 2911 on page 1, whereas the rows in HEAD_Alle have
  // neither field nor page.
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 0, kFtAlle, "2911", 1, 8200, "ID_ENTG_ZUSTIMMUNG", "Die elektronische Übermittlung erfolgt auf Wunsch und mit Zustimmung durch den Arbeitnehmer", 0, 0, 0, {}},
  };
  // This is the last row here with melde type 0; from DBAG_AB on the rows carry 5.
  return kZeilen;
}

// DBAG (block 35), registrations 27 to 40.
std::span<const EntgeltKatalogZeile> DBAG_AB() {
  // The Kennung row has page 0, the other thirteen have page 4. Mandatory are Kennung, name,
  // postcode and town; country code, street and house number may be left out. The contacts come in
  // pairs, Entgelt before Personal, for name, telephone and mail: the Entgelt row has a form field
  // (4201, 4203, 4215), the Personal row has 0. Field 0 thus also occurs on rows with a real page
  // and does not imply page 0.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 35, kFtAB, "0", 0, 7000, "ID_ENTG_DBAG_KENNUNG", "Kennung DBAG", 0, 12, 0, {}},
      {5, 35, kFtAB, "4204", 4, 7010, "ID_ENTG_DBAG_NAME1AG", "Name des Arbeitgebers (Abschnitt 9.)", 0, 0, 0, {}},
      {5, 35, kFtAB, "0", 4, 7020, "ID_ENTG_DBAG_AGLDKZ", "Länderkennzeichen Arbeitgeber (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "0", 4, 7030, "ID_ENTG_DBAG_AGPLZ", "Postleitzahl Arbeitgeber (Abschnitt 9.)", 0, 0, 0, {}},
      {5, 35, kFtAB, "0", 4, 7040, "ID_ENTG_DBAG_AGORT", "Ort Arbeitgeber (Abschnitt 9.)", 0, 0, 0, {}},
      {5, 35, kFtAB, "4205", 4, 7050, "ID_ENTG_DBAG_AGSTR", "Strasse Arbeitgeber (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "0", 4, 7060, "ID_ENTG_DBAG_AGHAUSNR", "Hausnummer Arbeitgeber (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "0", 4, 7070, "ID_ENTG_DBAG_AGADRZU", "Anschriftenzusatz Arbeitgeber (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "4201", 4, 7080, "ID_ENTG_DBAG_AGAPE", "Name des Ansprechpartners Entgelt (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "0", 4, 7090, "ID_ENTG_DBAG_AGAPP", "Name des Ansprechpartners Personal (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "4203", 4, 7100, "ID_ENTG_DBAG_AGTELE", "Telefonnummer des Ansprechpartners Entgelt (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "0", 4, 7110, "ID_ENTG_DBAG_AGTELP", "Telefonnummer des Ansprechpartners Personal (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "4215", 4, 7120, "ID_ENTG_DBAG_AGMAILE", "E-Mail-Adresse des Ansprechpartners Entgelt (Abschnitt 9.)", 0, 0, 1, {}},
      {5, 35, kFtAB, "0", 4, 7130, "ID_ENTG_DBAG_AGMAILP", "E-Mail-Adresse des Ansprechpartners Personal (Abschnitt 9.)", 0, 0, 1, {}},
  };
  // The ids run from 7000 to 7130 in steps of ten and return unchanged in DBAG_EU and DBAG_NE. An
  // id alone therefore does not pick one row: 7010 stands on page 4 here, on page 3 in DBAG_EU and
  // on page 1 in DBAG_NE. It takes the form types together with the id.
  return kZeilen;
}

// DBAG (block 35), registrations 41 to 54.
std::span<const EntgeltKatalogZeile> DBAG_EU() {
  // Order, ids, form fields, value types and kinds are those of DBAG_AB; what differs is the form
  // types, the page (3 instead of 4) and the section in the captions (8 instead of 9). Page and
  // caption belong to the row, so one row cannot serve both forms. A change to a shared property,
  // such as making the street mandatory, has to be made in all three DBAG arrays to hold for each
  // form.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 35, kFtEU, "0", 0, 7000, "ID_ENTG_DBAG_KENNUNG", "Kennung DBAG", 0, 12, 0, {}},
      {5, 35, kFtEU, "4204", 3, 7010, "ID_ENTG_DBAG_NAME1AG", "Name des Arbeitgebers (Abschnitt 8.)", 0, 0, 0, {}},
      {5, 35, kFtEU, "0", 3, 7020, "ID_ENTG_DBAG_AGLDKZ", "Länderkennzeichen Arbeitgeber (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "0", 3, 7030, "ID_ENTG_DBAG_AGPLZ", "Postleitzahl Arbeitgeber (Abschnitt 8.)", 0, 0, 0, {}},
      {5, 35, kFtEU, "0", 3, 7040, "ID_ENTG_DBAG_AGORT", "Ort Arbeitgeber (Abschnitt 8.)", 0, 0, 0, {}},
      {5, 35, kFtEU, "4205", 3, 7050, "ID_ENTG_DBAG_AGSTR", "Strasse Arbeitgeber (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "0", 3, 7060, "ID_ENTG_DBAG_AGHAUSNR", "Hausnummer Arbeitgeber (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "0", 3, 7070, "ID_ENTG_DBAG_AGADRZU", "Anschriftenzusatz Arbeitgeber (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "4201", 3, 7080, "ID_ENTG_DBAG_AGAPE", "Name des Ansprechpartners Entgelt (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "0", 3, 7090, "ID_ENTG_DBAG_AGAPP", "Name des Ansprechpartners Personal (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "4203", 3, 7100, "ID_ENTG_DBAG_AGTELE", "Telefonnummer des Ansprechpartners Entgelt (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "0", 3, 7110, "ID_ENTG_DBAG_AGTELP", "Telefonnummer des Ansprechpartners Personal (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "4215", 3, 7120, "ID_ENTG_DBAG_AGMAILE", "E-Mail-Adresse des Ansprechpartners Entgelt (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 35, kFtEU, "0", 3, 7130, "ID_ENTG_DBAG_AGMAILP", "E-Mail-Adresse des Ansprechpartners Personal (Abschnitt 8.)", 0, 0, 1, {}},
  };
  // The start at 41 follows from 27 + 14 rows in DBAG_AB, and DBAG_NE begins another 14 later, at
  // 55.
  return kZeilen;
}

// DBAG (block 35), registrations 55 to 68.
std::span<const EntgeltKatalogZeile> DBAG_NE() {
  // This form has the employer on page 1 and in section 6. The Kennung row is written again here,
  // as in the other two arrays, with its page still 0; block 36 below has a single Kennung row for
  // the three forms together.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 35, kFtNE, "0", 0, 7000, "ID_ENTG_DBAG_KENNUNG", "Kennung DBAG", 0, 12, 0, {}},
      {5, 35, kFtNE, "4204", 1, 7010, "ID_ENTG_DBAG_NAME1AG", "Name des Arbeitgebers (Abschnitt 6.)", 0, 0, 0, {}},
      {5, 35, kFtNE, "0", 1, 7020, "ID_ENTG_DBAG_AGLDKZ", "Länderkennzeichen Arbeitgeber (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "0", 1, 7030, "ID_ENTG_DBAG_AGPLZ", "Postleitzahl Arbeitgeber (Abschnitt 6.)", 0, 0, 0, {}},
      {5, 35, kFtNE, "0", 1, 7040, "ID_ENTG_DBAG_AGORT", "Ort Arbeitgeber (Abschnitt 6.)", 0, 0, 0, {}},
      {5, 35, kFtNE, "4205", 1, 7050, "ID_ENTG_DBAG_AGSTR", "Strasse Arbeitgeber (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "0", 1, 7060, "ID_ENTG_DBAG_AGHAUSNR", "Hausnummer Arbeitgeber (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "0", 1, 7070, "ID_ENTG_DBAG_AGADRZU", "Anschriftenzusatz Arbeitgeber (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "4201", 1, 7080, "ID_ENTG_DBAG_AGAPE", "Name des Ansprechpartners Entgelt (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "0", 1, 7090, "ID_ENTG_DBAG_AGAPP", "Name des Ansprechpartners Personal (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "4203", 1, 7100, "ID_ENTG_DBAG_AGTELE", "Telefonnummer des Ansprechpartners Entgelt (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "0", 1, 7110, "ID_ENTG_DBAG_AGTELP", "Telefonnummer des Ansprechpartners Personal (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "4215", 1, 7120, "ID_ENTG_DBAG_AGMAILE", "E-Mail-Adresse des Ansprechpartners Entgelt (Abschnitt 6.)", 0, 0, 1, {}},
      {5, 35, kFtNE, "0", 1, 7130, "ID_ENTG_DBAG_AGMAILP", "E-Mail-Adresse des Ansprechpartners Personal (Abschnitt 6.)", 0, 0, 1, {}},
  };
  // Block 35 takes 3 x 14 = 42 registrations, 27 to 68, but uses only 14 different ids.
  return kZeilen;
}

// DBAB (block 36), registration 69.
std::span<const EntgeltKatalogZeile> DBAB_AB_NE_EU() {
  // One row can list the three forms in one text, since its page 0 and its caption name no place
  // that differs by form. The rows for the place of employment do differ in page and section, so
  // they are split by form in the next three segments.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 36, kFtAB_NE_EU, "0", 0, 7170, "ID_ENTG_DBAB_KE", "Kennung DBAB", 0, 12, 0, {}},
  };
  return kZeilen;
}

// DBAB (block 36), registrations 70 to 72.
std::span<const EntgeltKatalogZeile> DBAB_AB() {
  // The three parts of the place are optional, with form fields 4208 to 4210 in step with ids 7180
  // to 7200. The captions say section 8, one before the employer's section 9, although the rows
  // are registered after the employer: registration does not follow the order of the sections.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 36, kFtAB, "4208", 4, 7180, "ID_ENTG_DBAB_BORTLDKZ", "Länderkennzeichen Beschäftigungsort (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 36, kFtAB, "4209", 4, 7190, "ID_ENTG_DBAB_BPLZ", "Postleitzahl Beschäftigungsort (Abschnitt 8.)", 0, 0, 1, {}},
      {5, 36, kFtAB, "4210", 4, 7200, "ID_ENTG_DBAB_BORT", "Beschäftigungsort (Abschnitt 8.)", 0, 0, 1, {}},
  };
  // The rows of block 36 that name Arbbesch are this span plus the Kennung row from DBAB_AB_NE_EU,
  // four in all.
  return kZeilen;
}

// DBAB (block 36), registrations 73 to 75.
std::span<const EntgeltKatalogZeile> DBAB_EU() {
  // Repeats the ids and form fields of DBAB_AB with page 3 and section 7. The section is again one
  // before the employer's, which is 8 in DBAG_EU, so a renumbering of the form's sections touches
  // both arrays.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 36, kFtEU, "4208", 3, 7180, "ID_ENTG_DBAB_BORTLDKZ", "Länderkennzeichen Beschäftigungsort (Abschnitt 7.)", 0, 0, 1, {}},
      {5, 36, kFtEU, "4209", 3, 7190, "ID_ENTG_DBAB_BPLZ", "Postleitzahl Beschäftigungsort (Abschnitt 7.)", 0, 0, 1, {}},
      {5, 36, kFtEU, "4210", 3, 7200, "ID_ENTG_DBAB_BORT", "Beschäftigungsort (Abschnitt 7.)", 0, 0, 1, {}},
  };
  return kZeilen;
}

// DBAB (block 36), registrations 76 to 78.
std::span<const EntgeltKatalogZeile> DBAB_NE() {
  // Page 1 and section 5 apply here, next to the employer's section 6 in DBAG_NE. Id 7200 now has
  // three rows, told apart by their form types: registration 72 on page 4, 75 on page 3 and 78 on
  // page 1.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 36, kFtNE, "4208", 1, 7180, "ID_ENTG_DBAB_BORTLDKZ", "Länderkennzeichen Beschäftigungsort (Abschnitt 5.)", 0, 0, 1, {}},
      {5, 36, kFtNE, "4209", 1, 7190, "ID_ENTG_DBAB_BPLZ", "Postleitzahl Beschäftigungsort (Abschnitt 5.)", 0, 0, 1, {}},
      {5, 36, kFtNE, "4210", 1, 7200, "ID_ENTG_DBAB_BORT", "Beschäftigungsort (Abschnitt 5.)", 0, 0, 1, {}},
  };
  // Block 36 ends at 78 after 1 + 3 x 3 = 10 registrations. The header's order puts DBSE_AB_EU
  // next, which is why the count goes on at 129 with the DBSA rows.
  return kZeilen;
}

// DBSA (block 53), registrations 129 to 131.
std::span<const EntgeltKatalogZeile> DBSA_AB_EU() {
  // Page 5 and section 10.2 hold for both forms in the list, so one row serves the two, unlike in
  // blocks 35 and 36. The contribution group is mandatory and the person group optional; the
  // person group is also the one field in these segments with value type 2.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 53, kFtAB_EU, "0", 0, 88000, "ID_ENTG_DBSA_KE", "Kennung DBSA", 0, 12, 0, {}},
      {5, 53, kFtAB_EU, "6250", 5, 88010, "ID_ENTG_DBSA_BYGRA", "Beitragsgruppe A (Abschnitt 10.2)", 0, 0, 0, {}},
      {5, 53, kFtAB_EU, "6251", 5, 88011, "ID_ENTG_DBSA_PERSGRA", "Personengruppe A (Abschnitt 10.2)", 0, 2, 1, {}},
  };
  // The segment stops after the person group because the next two rows are for Arbbesch alone. The
  // activity row, which has this segment's list again, comes after them in DBSA_Taetigkeit.
  return kZeilen;
}

// DBSA (block 53), registrations 132 to 133.
std::span<const EntgeltKatalogZeile> DBSA_AB() {
  // The membership row names two form fields in one text, 9222 and 9223, split by a semicolon, and
  // has value type 8. In these segments each row with two form fields has that type. The row is
  // mandatory while the start date after it is optional, so an answer is required even where there
  // is no date to give. Ids 88012 and 88013 have no counterpart under the other form types.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 53, kFtAB, "9222;9223", 5, 88012, "ID_ENTG_DBSA_KNAPPRV", "AN gehört der knappschaftl. Rentenversicherung an (Abschnitt 10.2)", 0, 8, 0, {}},
      {5, 53, kFtAB, "9224", 5, 88013, "ID_ENTG_DBSA_KNAPPRVBEG", "Beginn der knappschaftl. Rentenversicherung (Abschnitt 10.2)", 0, 5, 1, {}},
  };
  return kZeilen;
}

// DBSA (block 53), registration 134.
std::span<const EntgeltKatalogZeile> DBSA_Taetigkeit() {
  // Joined to DBSA_AB_EU, this row would be registered as 132, before the two Arbbesch rows,
  // instead of 134. Counted by form type, Arbbesch collects six rows of block 53 from three
  // segments (88000 and 88010 to 88014), while ArbbeschDSEU collects four, without 88012 and
  // 88013.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 53, kFtAB_EU, "6253", 5, 88014, "ID_ENTG_DBSA_TTSC", "Angabe der Tätigkeit die zuletzt ausgeübt wurde (Abschnitt 10.2)", 0, 0, 0, {}},
  };
  return kZeilen;
}

// DBSA (block 53), registrations 135 to 138.
std::span<const EntgeltKatalogZeile> DBSA_NE() {
  // The four ids are the ones ArbbeschDSEU has, but page 1 and section 2 replace page 5 and
  // section 10.2, so the rows are written out again. The jump from 88011 to 88014 is the gap left
  // by the two rows that belong to Arbbesch alone.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 53, kFtNE, "0", 0, 88000, "ID_ENTG_DBSA_KE", "Kennung DBSA", 0, 12, 0, {}},
      {5, 53, kFtNE, "6250", 1, 88010, "ID_ENTG_DBSA_BYGRA", "Beitragsgruppe A (Abschnitt 2.)", 0, 0, 0, {}},
      {5, 53, kFtNE, "6251", 1, 88011, "ID_ENTG_DBSA_PERSGRA", "Personengruppe A (Abschnitt 2.)", 0, 2, 1, {}},
      {5, 53, kFtNE, "6253", 1, 88014, "ID_ENTG_DBSA_TTSC", "Angabe der Tätigkeit die zuletzt ausgeübt wurde (Abschnitt 2.)", 0, 0, 0, {}},
  };
  // With 3 + 2 + 1 + 4 rows, block 53 covers registrations 129 to 138.
  return kZeilen;
}

// DBNB (block 44), registrations 1516 to 1522.
std::span<const EntgeltKatalogZeile> DBNB_NE() {
  // Six weekly rows are enough for a month: one with 31 days that begins on a Sunday has 1 day in
  // its first calendar week, 28 days in four full weeks and 2 days in a sixth. The rows are
  // optional, since a February of 28 days that begins on a Monday touches just four. The ids
  // follow the week, 84106 + week, but the form fields do not run evenly: 6302 for week 3 is
  // followed by 6304 for week 4, so they cannot be calculated from the week.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 44, kFtNE, "0", 0, 8410, "ID_ENTG_DBNB_KE", "Kennung DBNB", 0, 12, 0, {}},
      {5, 44, kFtNE, "6300", 1, 84107, "ID_ENTG_DBNB_ARBEITSSTUNDEN_KW1", "Arbeitsstunden 1.KW des Monats (Abschnitt 3.)", 0, 1, 1, {}},
      {5, 44, kFtNE, "6301", 1, 84108, "ID_ENTG_DBNB_ARBEITSSTUNDEN_KW2", "Arbeitsstunden 2.KW des Monats (Abschnitt 3.)", 0, 1, 1, {}},
      {5, 44, kFtNE, "6302", 1, 84109, "ID_ENTG_DBNB_ARBEITSSTUNDEN_KW3", "Arbeitsstunden 3.KW des Monats (Abschnitt 3.)", 0, 1, 1, {}},
      {5, 44, kFtNE, "6304", 1, 84110, "ID_ENTG_DBNB_ARBEITSSTUNDEN_KW4", "Arbeitsstunden 4.KW des Monats (Abschnitt 3.)", 0, 1, 1, {}},
      {5, 44, kFtNE, "6305", 1, 84111, "ID_ENTG_DBNB_ARBEITSSTUNDEN_KW5", "Arbeitsstunden 5.KW des Monats (Abschnitt 3.)", 0, 1, 1, {}},
      {5, 44, kFtNE, "6306", 1, 84112, "ID_ENTG_DBNB_ARBEITSSTUNDEN_KW6", "Arbeitsstunden 6.KW des Monats (Abschnitt 3.)", 0, 1, 1, {}},
  };
  // The Kennung id 8410 lies far from 84107 to 84112, so a range test on the ids would not catch
  // the whole block; the block number 44 does.
  return kZeilen;
}

// DBHN (block 45), registrations 1523 to 1525.
std::span<const EntgeltKatalogZeile> DBHN_NE() {
  // Both dates carry on the numbering of DBNB_NE: ids 84113 and 84114 after 84112, form fields
  // 6307 and 6308 after 6306. What separates the two blocks is the second column, 45 against 44.
  // The dates are optional and have value type 5, as the order date in HEAD_Alle does.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 45, kFtNE, "0", 0, 8411, "ID_ENTG_DBHN_KE", "Kennung DBHN", 0, 12, 0, {}},
      {5, 45, kFtNE, "6307", 1, 84113, "ID_ENTG_DBHN_AUSGABE_HEIMARBEIT", "Tag der Ausgabe der Heimarbeit (Abschnitt 4.)", 0, 5, 1, {}},
      {5, 45, kFtNE, "6308", 1, 84114, "ID_ENTG_DBHN_ABLIEFERUNG_HEIMARBEIT", "Tag der Ablieferung der Heimarbeit (Abschnitt 4.)", 0, 5, 1, {}},
  };
  // In the header's order DBFZ_AB and DBFZ_EU come next, so the count resumes at 1890 with
  // DBHA_AB.
  return kZeilen;
}

// DBHA (block 40), registrations 1890 to 1891.
std::span<const EntgeltKatalogZeile> DBHA_AB() {
  // Besides the Kennung row the block holds just the yearly leave entitlement, an optional row on
  // page 3. Its rows are for Arbbesch alone, and among the three message records below DSAB_AB is
  // the one with a presence flag for it, id 8180.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 40, kFtAB, "0", 0, 7610, "ID_ENTG_DBHA_KE", "Kennung DBHA", 0, 12, 0, {}},
      {5, 40, kFtAB, "3902", 3, 7620, "ID_ENTG_DBHA_URLTAGE", "Urlaubsanspruch Jahr (Abschnitt 6.1)", 0, 3, 1, {}},
  };
  return kZeilen;
}

// DBKE (block 41), registrations 1892 to 1941.
std::span<const EntgeltKatalogZeile> DBKE_AB() {
  // Fifty rows, rising by id from 7630 to 8095. The ids go mostly in tens, and some rows take a
  // number from a gap: 7695 between 7690 and 7700, 7715 between 7710 and 7720. The order is that
  // of the ids and not of the form, so the sections change back and forth: 2.1, 2.2, again 2.1,
  // then 2.4. The last row shows it best: an extension date of section 2.2 on page 1, behind the
  // severance rows of section 3.4 on page 2. The Kennung row is mandatory, the other 49 are
  // optional.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 41, kFtAB, "0", 0, 7630, "ID_ENTG_DBKE_KE", "Kennung DBKE", 0, 12, 0, {}},
      {5, 41, kFtAB, "2176", 1, 7640, "ID_ENTG_DBKE_AVEND", "Arbeitsverhältnis Ende (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2115", 1, 7650, "ID_ENTG_DBKE_BVEND", "Beschäftigungsverhältnis Ende (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 41, kFtAB, "0", 1, 7660, "ID_ENTG_DBKE_AVBFR", "Befristetes Arbeitsverhältnis (Abschnitt 2.2)", 0, 0, 1, {}},
      {5, 41, kFtAB, "2195;2196", 1, 7670, "ID_ENTG_DBKE_AVBFSCHR", "Schriftliche Befristung (Abschnitt 2.2)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2198", 1, 7680, "ID_ENTG_DBKE_AVBFURSP", "Datum der ursprünglichen Befristung (Abschnitt 2.2)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2255", 1, 7690, "ID_ENTG_DBKE_AVBFABSCHL", "Abschluss befristeter Arbeitsvertrag (Abschnitt 2.2)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2918;2919", 1, 7695, "ID_ENTG_DBKE_VLBAV", "Wurde der befristete Arbeitsvertrag verlängert (Abschnitt 2.2)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2256", 1, 7700, "ID_ENTG_DBKE_AVBFABVL", "Verlängerung befristeter Arbeitsvertrag (Abschnitt 2.2)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2258;2259", 1, 7710, "ID_ENTG_DBKE_AVBFRL", "Verlängerung länger als 2 Monate mit Aussicht auf Weiterarbeit (Abschnitt 2.2)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2175", 1, 7715, "ID_ENTG_DBKE_AVKUEAM", "Kündigung Arbeitsverhältnis am (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2202", 1, 7720, "ID_ENTG_DBKE_AVUWFWZ", "Unwiderrufliche Freistellung mit Weiterzahlung (Abschnitt 2.4)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2302", 1, 7730, "ID_ENTG_DBKE_AVUWFWZBEG", "Beginn unwiderrufliche Freistellung mit Weiterzahlung (Abschnitt 2.4)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2910", 1, 7740, "ID_ENTG_DBKE_AVLETZTRL", "Letzte vollständige Entgeltabrechnung am (Abschnitt 2)", 0, 5, 1, {}},
      {5, 41, kFtAB, "0", 1, 7750, "ID_ENTG_DBKE_AVKUEDU", "Kündigung Arbeitsverhältnis durch (Abschnitt 2.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "2180;2181", 1, 7760, "ID_ENTG_DBKE_AVKUESCH", "Kündigung schriftlich (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2250;2251", 1, 7770, "ID_ENTG_DBKE_AVKUEBETR", "Betriebsbedingte Kündigung (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 41, kFtAB, "0", 1, 7780, "ID_ENTG_DBKE_AVKUESCHUKL", "Kündigungsschutzklage gemäß §4 KSchG (Abschnitt 2.1)", 0, 0, 1, {}},
      {5, 41, kFtAB, "0", 1, 7790, "ID_ENTG_DBKE_AVKUEZUST", "Art der Zustellung der Kündigung (Abschnitt 2.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "2190;2191", 1, 7800, "ID_ENTG_DBKE_AVKUEAL", "Kündigungsanlass (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2192;2193", 1, 7810, "ID_ENTG_DBKE_AVKUEALAM", "Kündigungsanlass Abmahnung (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2261", 1, 7820, "ID_ENTG_DBKE_AVAMDAT", "Datum der Abmahnung (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2182;2183", 1, 7830, "ID_ENTG_DBKE_AVKUEZVB", "Zusätzliche Kündigungsvereinbarungen (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 41, kFtAB, "0", 1, 7840, "ID_ENTG_DBKE_SAW", "Sozialauswahl vorgenommen (Abschnitt 2.1)", 0, 0, 1, {}},
      {5, 41, kFtAB, "2189", 1, 7850, "ID_ENTG_DBKE_SAWPRSC", "Sozialauswahlprüfung von AA Name (Abschnitt 2.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "2152", 1, 7860, "ID_ENTG_DBKE_AGKUEAM", "Kündigung durch Arbeitgeber wäre wann ausgesprochen worden? (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 41, kFtAB, "2260", 1, 7870, "ID_ENTG_DBKE_AGKUEZU", "Kündigung durch Arbeitgeber wäre zu welchem Zeitpunkt ausgesprochen worden? (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 41, kFtAB, "0", 2, 7880, "ID_ENTG_DBKE_KF", "Kündigungsfrist (Abschnitt 4.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "0", 4, 7890, "ID_ENTG_DBKE_KFZE", "Kündigungsfrist Zeiteinheit (Abschnitt 4.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "0", 2, 7900, "ID_ENTG_DBKE_KFBZ", "Bezugszeitpunkt Kündigungsfrist (Abschnitt 4.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "4185;4186", 2, 7910, "ID_ENTG_DBKE_KA", "Ausschluss der Kündigung (Abschnitt 4.2)", 0, 8, 1, {}},
      {5, 41, kFtAB, "4192;4193", 2, 7920, "ID_ENTG_DBKE_KAU", "Zeitlich unbegrenzter Ausschluss der Kündigung (Abschnitt 4.2)", 0, 8, 1, {}},
      {5, 41, kFtAB, "4189;4190", 2, 7930, "ID_ENTG_DBKE_KAUAUG", "Grund für Aufhebung des zeitlich unbegrenzten Ausschlusses der Kündigung (Abschnitt 4.2)", 0, 8, 1, {}},
      {5, 41, kFtAB, "4195;4196", 2, 7940, "ID_ENTG_DBKE_OKGL", "Ordentliche Kündigung nur gegen Leistung zulässig (Abschnitt 4.3)", 0, 8, 1, {}},
      {5, 41, kFtAB, "4197;4198", 2, 7950, "ID_ENTG_DBKE_OKGLFG", "Fristgebundene Kündigung bei ordentlicher Kündigung gegen Leistung möglich (Abschnitt 4.3)", 0, 8, 1, {}},
      {5, 41, kFtAB, "0", 2, 7960, "ID_ENTG_DBKE_AVENLZ", "Leistungszahlung bei Beendigung des Arbeitsverhältnis/Beschäftigungsverhältnis (Abschnitt 3.1)", 0, 0, 1, {}},
      {5, 41, kFtAB, "0", 2, 7970, "ID_ENTG_DBKE_AVENLZG", "Grund für Ungewissheit der Leistungszahlung (Abschnitt 3.1)", 0, 3, 1, {}},
      {5, 41, kFtAB, "0", 2, 7980, "ID_ENTG_DBKE_ABF", "Abfindung (Abschnitt 3.4)", 0, 0, 1, {}},
      {5, 41, kFtAB, "4170", 2, 7990, "ID_ENTG_DBKE_ABFHOE", "Abfindung Brutto (Abschnitt 3.4)", 0, 1, 1, {}},
      {5, 41, kFtAB, "4171", 2, 8000, "ID_ENTG_DBKE_BETZU", "Betriebs-/Unternehmenszugehörigkeit (Abschnitt 3.4)", 0, 0, 1, {}},
      {5, 41, kFtAB, "0", 2, 8010, "ID_ENTG_DBKE_BVEGEN", "Arbeitsentgelt/Gehalt nach Ende Arbeitsverhältnis (Abschnitt 3.2)", 0, 0, 1, {}},
      {5, 41, kFtAB, "4162", 2, 8020, "ID_ENTG_DBKE_BVEGENB", "Arbeitsentgelt/Gehalt nach Ende Arbeitsverhältnis bis (Abschnitt 3.2)", 0, 5, 1, {}},
      {5, 41, kFtAB, "0", 2, 8030, "ID_ENTG_DBKE_AVENUAG", "Urlaubsabgeltung bei Beendigung Arbeitsverhältnis (Abschnitt 3.3)", 0, 0, 1, {}},
      {5, 41, kFtAB, "4165", 2, 8040, "ID_ENTG_DBKE_BVENUR", "Urlaubsdauer nach Ende Arbeitsverhältnis (Abschnitt 3.3)", 0, 5, 1, {}},
      {5, 41, kFtAB, "0", 2, 8050, "ID_ENTG_DBKE_AVENVL", "Vorruhestandsleistung bei Beendigung Arbeitsverhältnis (Abschnitt 3.5)", 0, 0, 1, {}},
      {5, 41, kFtAB, "4174", 2, 8060, "ID_ENTG_DBKE_AVENVGB", "Beginn Vorruhestandsgeld bei Beendigung Arbeitsverhältnis (Abschnitt 3.5)", 0, 5, 1, {}},
      {5, 41, kFtAB, "4175", 2, 8070, "ID_ENTG_DBKE_AVENVG", "Vorruhestandsgeld bei Beendigung Arbeitsverhältnis (Abschnitt 3.5)", 0, 1, 1, {}},
      {5, 41, kFtAB, "4248;4249", 2, 8080, "ID_ENTG_DBKE_ABFMONAT", "Abfindung bis zu 0,5 Monatsgehältern (Abschnitt 3.4)", 0, 8, 1, {}},
      {5, 41, kFtAB, "4250;4251", 2, 8090, "ID_ENTG_DBKE_ABFGEZ", "Wäre Abfindung gezahlt worden (Abschnitt 3.4)", 0, 8, 1, {}},
      {5, 41, kFtAB, "2921", 1, 8095, "ID_ENTG_DBKE_BFHG", "Der befristete Arbeitsvertrag wurde zuletzt verlängert bis (Abschnitt 2.2)", 0, 5, 1, {}},
  };
  // The kind is set row by row and no link between rows is stated: the date of an extension (7700)
  // and the question whether there was one (7695) are both simply optional, and nothing here ties
  // the one to the other. Rows with form field 0, such as 7660 and 7840, still have a page and a
  // section. An inserted row moves all that follows: a 51st row here would make DBKU_EU start at
  // 1943.
  return kZeilen;
}

// DBKU (block 49), registrations 1942 to 1968.
std::span<const EntgeltKatalogZeile> DBKU_EU() {
  // The ArbbeschDSEU counterpart of DBKE_AB, with its own ids even where form field and caption
  // agree: field 2176 is id 7640 there and 8703 here. Blocks 35, 36 and 53 instead share their ids
  // between forms. The rows are not in id order: 8702 follows 8707, 8726 follows 8715 and 8720
  // follows 8722. Id 7681 lies within the number range of DBKE_AB, right after its 7680 with the
  // same caption, so the block cannot be inferred from an id.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 49, kFtEU, "0", 0, 8700, "ID_ENTG_DBKU_KE", "Kennung DBKU", 0, 12, 0, {}},
      {5, 49, kFtEU, "2176", 1, 8703, "ID_ENTG_DBKU_AVEND", "Arbeitsverhältnis Ende (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 49, kFtEU, "2115", 1, 8704, "ID_ENTG_DBKU_BVEND", "Beschäftigungsverhältnis Ende (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 49, kFtEU, "0", 1, 8705, "ID_ENTG_DBKU_AVBFR", "Befristetes Arbeitsverhältnis (Abschnitt 2.2)", 0, 0, 1, {}},
      {5, 49, kFtEU, "1010", 1, 7681, "ID_ENTG_DBKU_AVBFURSP", "Datum der ursprünglichen Befristung (Abschnitt 2.2)", 0, 5, 1, {}},
      {5, 49, kFtEU, "2202;2920", 1, 8706, "ID_ENTG_DBKU_AVUWFWZ", "Unwiderrufliche Freistellung mit Weiterzahlung (Abschnitt 2.3)", 0, 8, 1, {}},
      {5, 49, kFtEU, "2302", 1, 8707, "ID_ENTG_DBKU_AVUWFWZBEG", "Beginn unwiderrufliche Freistellung mit Weiterzahlung (Abschnitt 2.3)", 0, 5, 1, {}},
      {5, 49, kFtEU, "2175", 1, 8702, "ID_ENTG_DBKU_AVKUEAM", "Kündigung Arbeitsverhältnis am (Abschnitt 2.1)", 0, 5, 1, {}},
      {5, 49, kFtEU, "0", 1, 8708, "ID_ENTG_DBKU_AVKUEDU", "Kündigung Arbeitsverhältnis durch (Abschnitt 2.1)", 0, 3, 1, {}},
      {5, 49, kFtEU, "2250;2251", 1, 8709, "ID_ENTG_DBKU_AVKUEBETR", "Betriebsbedingte Kündigung (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 49, kFtEU, "0", 1, 8710, "ID_ENTG_DBKU_AVKUESCHUKL", "Kündigungsschutzklage gemäß §4 KSchG (Abschnitt 2.1)", 0, 0, 1, {}},
      {5, 49, kFtEU, "2190;2191", 1, 8711, "ID_ENTG_DBKU_AVKUEAL", "Kündigungsanlass (Abschnitt 2.1)", 0, 8, 1, {}},
      {5, 49, kFtEU, "0", 1, 8712, "ID_ENTG_DBKU_AVENLZ", "Leistungszahlung bei Beendigung des Arbeitsverhältnis/Beschäftigungsverhältnis (Abschnitt 3.1)", 0, 0, 1, {}},
      {5, 49, kFtEU, "0", 1, 8713, "ID_ENTG_DBKU_AVENLZG", "Grund für Ungewissheit der Leistungszahlung (Abschnitt 3.1)", 0, 3, 1, {}},
      {5, 49, kFtEU, "0", 2, 8714, "ID_ENTG_DBKU_ABF", "Abfindung (Abschnitt 3.4)", 0, 0, 1, {}},
      {5, 49, kFtEU, "4170", 2, 8715, "ID_ENTG_DBKU_ABFHOE", "Abfindung Brutto (Abschnitt 3.4)", 0, 1, 1, {}},
      {5, 49, kFtEU, "4171", 2, 8726, "ID_ENTG_DBKU_BETZU", "Betriebs-/Unternehmenszugehörigkeit (Abschnitt 3.4)", 0, 0, 1, {}},
      {5, 49, kFtEU, "0", 1, 8716, "ID_ENTG_DBKU_BVEGEN", "Arbeitsentgelt/Gehalt nach Ende Arbeitsverhältnis (Abschnitt 3.2)", 0, 0, 1, {}},
      {5, 49, kFtEU, "4162", 1, 8717, "ID_ENTG_DBKU_BVEGENB", "Arbeitsentgelt/Gehalt nach Ende Arbeitsverhältnis bis (Abschnitt 3.2)", 0, 5, 1, {}},
      {5, 49, kFtEU, "0", 1, 8718, "ID_ENTG_DBKU_AVENUAG", "Urlaubsabgeltung bei Beendigung Arbeitsverhältnis (Abschnitt 3.3)", 0, 0, 1, {}},
      {5, 49, kFtEU, "4165", 1, 8719, "ID_ENTG_DBKU_URLTAGEAV", "Anzahl von Urlaubstagen nach Ende Arbeitsverhältnis (Abschnitt 3.3)", 0, 3, 1, {}},
      {5, 49, kFtEU, "0", 1, 8721, "ID_ENTG_DBKU_AVENUR", "Urlaubsdauer nach Ende Arbeitsverhältnis (Abschnitt 3.3)", 0, 3, 1, {}},
      {5, 49, kFtEU, "0", 1, 8722, "ID_ENTG_DBKU_UAGHOE", "Höhe der Urlaubsabgeltung (Abschnitt 3.3)", 0, 1, 1, {}},
      {5, 49, kFtEU, "0", 2, 8720, "ID_ENTG_DBKU_AVVERZ", "Verzicht auf Ansprüche aus dem Arbeitsvertrag (Abschnitt 3.5)", 0, 3, 1, {}},
      {5, 49, kFtEU, "0", 2, 8723, "ID_ENTG_DBKU_KF", "Kündigungsfrist (Abschnitt 4.1)", 0, 3, 1, {}},
      {5, 49, kFtEU, "0", 4, 8724, "ID_ENTG_DBKU_KFZE", "Kündigungsfrist Zeiteinheit (Abschnitt 4.1)", 0, 3, 1, {}},
      {5, 49, kFtEU, "0", 2, 8725, "ID_ENTG_DBKU_KFBZ", "Bezugszeitpunkt Kündigungsfrist (Abschnitt 4.1)", 0, 3, 1, {}},
  };
  // A form field number has its meaning per form: 4165 belongs to id 8040 with value type 5 in
  // DBKE_AB, and to id 8719, a number of days with value type 3, in this block. Pages differ too:
  // sections 3.1 to 3.3 are on page 2 for Arbbesch and on page 1 for this form, while severance in
  // 3.4 is on page 2 for both. A lookup by form field therefore has to take the form types into
  // account.
  return kZeilen;
}

// DSAB (block 34), registrations 1969 to 1993.
std::span<const EntgeltKatalogZeile> DSAB_AB() {
  // The first twelve rows are the part common to the three message records, with the same ids from
  // 1500 to 1640 in each; 1640 stands before 1630. The start of employment follows, then twelve
  // flags that tell which blocks are present, DBNA first and DBKE last: 12 + 1 + 12 = 25 rows. The
  // flags are mandatory even for a block such as DBHA, whose one field besides the Kennung is
  // optional.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 34, kFtAB, "0", 0, 1500, "ID_ENTG_DSLW_KENNUNG", "Kennung des Leistungsatzes", 0, 12, 0, {}},
      {5, 34, kFtAB, "0", 0, 1510, "ID_ENTG_DSLW_VERFAHREN", "Art des Datenaustausches", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 1520, "ID_ENTG_DSLW_BBNR_ABSENDER", "Betriebsnr. des Erstellers des Datensatzes", 0, 7, 0, {}},
      {5, 34, kFtAB, "0", 0, 1540, "ID_ENTG_DSLW_VERSIONS_NR", "Versionsummer des Leistungsatzes", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 1550, "ID_ENTG_DSLW_DATUM_ERSTELLUNG", "Zeitpunkt der Erstellung des Datensatzes", 0, 4, 1, {}},
      {5, 34, kFtAB, "0", 0, 1560, "ID_ENTG_DSLW_FEHLER_KENNZ", "Kennzeichnung für fehlerhafte Datensätze", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 1570, "ID_ENTG_DSLW_FEHLER_ANZAHL", "Anzahl der Fehler", 0, 0, 0, {}},
      {5, 34, kFtAB, "1111", 1, 1580, "ID_ENTG_DSLW_VSNR", "Versicherungsnummer (Abschnitt 1)", 0, 11, 1, {}},
      {5, 34, kFtAB, "0", 0, 1600, "ID_ENTG_DSLW_BBNR_VU", "Betriebsnummer des Verursachers", 0, 7, 0, {}},
      {5, 34, kFtAB, "0", 0, 1610, "ID_ENTG_DSLW_AKTENZEICHEN_VERURSACHER", "Aktenzeichen", 0, 0, 1, {}},
      {5, 34, kFtAB, "0", 0, 1640, "ID_ENTG_DSLW_BBNR_ABRECHNUNGS_STELLE", "Betriebsnummer der Abrechnungstelle", 0, 7, 1, {}},
      {5, 34, kFtAB, "0", 0, 1630, "ID_ENTG_DSLW_DATENSATZ_ID", "Datensatz-ID", 0, 0, 1, {}},
      {5, 34, kFtAB, "0", 0, 8100, "ID_ENTG_DSAB_AVBEG", "Beginn des Arbeitsverhältnisses Arbeitsbescheinigung", 0, 3, 0, {}},
      {5, 34, kFtAB, "0", 0, 1740, "ID_ENTG_DSLW_MM_NAME", "Datenbausten DBNA vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 1750, "ID_ENTG_DSLW_MM_ANSCHRIFT", "Datenbaustein DBAN vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8110, "ID_ENTG_DSAB_MM_AG", "Datenbaustein DBAG vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8120, "ID_ENTG_DSAB_MM_AB", "Datenbaustein DBAB vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8130, "ID_ENTG_DSAB_MM_SE", "Datenbaustein DBSE vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8141, "ID_ENTG_DSAB_MM_SA", "Datenbaustein DSAB_DBSA vorhanden Arbeitsbescheinigung", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8142, "ID_ENTG_DSAB_MM_SB", "Datenbaustein DSAB_DBSB vorhanden Arbeitsbescheinigung", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8150, "ID_ENTG_DSAB_MM_AZ", "Datenbaustein DBAZ vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8160, "ID_ENTG_DSAB_MM_EN", "Datenbaustein DBEN vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8170, "ID_ENTG_DSAB_MM_FZ", "Datenbaustein DBFZ vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8180, "ID_ENTG_DSAB_MM_HA", "Datenbaustein DBHA vorhanden", 0, 0, 0, {}},
      {5, 34, kFtAB, "0", 0, 8190, "ID_ENTG_DSAB_MM_KE", "Datenbaustein DBKE vorhanden", 0, 0, 0, {}},
  };
  // In the common part value type 7 marks the three establishment numbers and 11 the insurance
  // number, which is the one row of the record with a form field, 1111 on page 1. Seven of the
  // twelve are mandatory; creation time, insurance number, file reference, accounting office and
  // record id are optional.
  return kZeilen;
}

// DSNE (block 46), registrations 1994 to 2011.
std::span<const EntgeltKatalogZeile> DSNE_NE() {
  // The twelve common rows are repeated with block 46 and Nebeneinkbesch, because block and form
  // types are part of each row; an id such as 1500 thus occurs once per record. Six flags follow.
  // Their ids have a break: 84100 to 84102, then 84115 for DBSA, the next number after the 84114
  // used in DBHN_NE.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 46, kFtNE, "0", 0, 1500, "ID_ENTG_DSLW_KENNUNG", "Kennung des Leistungsatzes", 0, 12, 0, {}},
      {5, 46, kFtNE, "0", 0, 1510, "ID_ENTG_DSLW_VERFAHREN", "Art des Datenaustausches", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 1520, "ID_ENTG_DSLW_BBNR_ABSENDER", "Betriebsnr. des Erstellers des Datensatzes", 0, 7, 0, {}},
      {5, 46, kFtNE, "0", 0, 1540, "ID_ENTG_DSLW_VERSIONS_NR", "Versionsummer des Leistungsatzes", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 1550, "ID_ENTG_DSLW_DATUM_ERSTELLUNG", "Zeitpunkt der Erstellung des Datensatzes", 0, 4, 1, {}},
      {5, 46, kFtNE, "0", 0, 1560, "ID_ENTG_DSLW_FEHLER_KENNZ", "Kennzeichnung für fehlerhafte Datensätze", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 1570, "ID_ENTG_DSLW_FEHLER_ANZAHL", "Anzahl der Fehler", 0, 0, 0, {}},
      {5, 46, kFtNE, "1111", 1, 1580, "ID_ENTG_DSLW_VSNR", "Versicherungsnummer (Abschnitt 1)", 0, 11, 1, {}},
      {5, 46, kFtNE, "0", 0, 1600, "ID_ENTG_DSLW_BBNR_VU", "Betriebsnummer des Verursachers", 0, 7, 0, {}},
      {5, 46, kFtNE, "0", 0, 1610, "ID_ENTG_DSLW_AKTENZEICHEN_VERURSACHER", "Aktenzeichen", 0, 0, 1, {}},
      {5, 46, kFtNE, "0", 0, 1640, "ID_ENTG_DSLW_BBNR_ABRECHNUNGS_STELLE", "Betriebsnummer der Abrechnungstelle", 0, 7, 1, {}},
      {5, 46, kFtNE, "0", 0, 1630, "ID_ENTG_DSLW_DATENSATZ_ID", "Datensatz-ID", 0, 0, 1, {}},
      {5, 46, kFtNE, "0", 0, 1740, "ID_ENTG_DSLW_MM_NAME", "Datenbausten DBNA vorhanden", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 1750, "ID_ENTG_DSLW_MM_ANSCHRIFT", "Datenbaustein DBAN vorhanden", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 84100, "ID_ENTG_DSNE_MM_AG", "Datenbaustein DBAG vorhanden", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 84101, "ID_ENTG_DSNE_MM_AB", "Datenbaustein DBAB vorhanden", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 84102, "ID_ENTG_DSNE_MM_NE", "Datenbaustein DBNE vorhanden", 0, 0, 0, {}},
      {5, 46, kFtNE, "0", 0, 84115, "ID_ENTG_DSNE_MM_SA", "Datenbaustein DSNE_DBSA vorhanden Nebeneinkbescheinigung", 0, 0, 0, {}},
  };
  // This span is not the whole record: the flags for DBNB and DBHN and the start of employment
  // come from DSNE_Alle, so block 46 has 18 + 3 = 21 rows.
  return kZeilen;
}

// DSNE (block 46), registrations 2012 to 2014.
std::span<const EntgeltKatalogZeile> DSNE_Alle() {
  // These rows belong to block 46 but carry kFtAlle, so they need a segment apart from DSNE_NE. A
  // search for Nebeneinkbesch in the form types finds no match in them; the block number is what
  // ties them to the record. The start of employment stands last here, whereas DSAB_AB and DSEU_EU
  // have it ahead of the flags. Its id 84106 is directly followed by 84107, the first weekly row
  // of DBNB_NE.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 46, kFtAlle, "0", 0, 84104, "ID_ENTG_DSNE_MM_NB", "Datenbaustein DBNB vorhanden", 0, 0, 0, {}},
      {5, 46, kFtAlle, "0", 0, 84105, "ID_ENTG_DSNE_MM_HN", "Datenbaustein DBHN vorhanden", 0, 0, 0, {}},
      {5, 46, kFtAlle, "0", 0, 84106, "ID_ENTG_DSNE_AVBEG", "Beginn des Arbeitsverhältnisses Nebeneinkommensbescheinigung", 0, 3, 0, {}},
  };
  return kZeilen;
}

// DSEU (block 50), registrations 2015 to 2038.
std::span<const EntgeltKatalogZeile> DSEU_EU() {
  // Twelve common rows, the start of employment and eleven flags make 24. The start of employment
  // keeps id 8100 and an id name with DSAB in it, both shared with DSAB_AB, so the id name is no
  // guide to the block; the second column is. Apart from the name and address flags, the flags
  // have ids of their own: DBSE is 8803 here and 8130 in DSAB_AB. The part after MM_ need not
  // repeat the block's letters either, as MM_ZU reports DBEZ.
  static const EntgeltKatalogZeile kZeilen[] = {
      {5, 50, kFtEU, "0", 0, 1500, "ID_ENTG_DSLW_KENNUNG", "Kennung des Leistungsatzes", 0, 12, 0, {}},
      {5, 50, kFtEU, "0", 0, 1510, "ID_ENTG_DSLW_VERFAHREN", "Art des Datenaustausches", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 1520, "ID_ENTG_DSLW_BBNR_ABSENDER", "Betriebsnr. des Erstellers des Datensatzes", 0, 7, 0, {}},
      {5, 50, kFtEU, "0", 0, 1540, "ID_ENTG_DSLW_VERSIONS_NR", "Versionsummer des Leistungsatzes", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 1550, "ID_ENTG_DSLW_DATUM_ERSTELLUNG", "Zeitpunkt der Erstellung des Datensatzes", 0, 4, 1, {}},
      {5, 50, kFtEU, "0", 0, 1560, "ID_ENTG_DSLW_FEHLER_KENNZ", "Kennzeichnung für fehlerhafte Datensätze", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 1570, "ID_ENTG_DSLW_FEHLER_ANZAHL", "Anzahl der Fehler", 0, 0, 0, {}},
      {5, 50, kFtEU, "1111", 1, 1580, "ID_ENTG_DSLW_VSNR", "Versicherungsnummer (Abschnitt 1)", 0, 11, 1, {}},
      {5, 50, kFtEU, "0", 0, 1600, "ID_ENTG_DSLW_BBNR_VU", "Betriebsnummer des Verursachers", 0, 7, 0, {}},
      {5, 50, kFtEU, "0", 0, 1610, "ID_ENTG_DSLW_AKTENZEICHEN_VERURSACHER", "Aktenzeichen", 0, 0, 1, {}},
      {5, 50, kFtEU, "0", 0, 1640, "ID_ENTG_DSLW_BBNR_ABRECHNUNGS_STELLE", "Betriebsnummer der Abrechnungstelle", 0, 7, 1, {}},
      {5, 50, kFtEU, "0", 0, 1630, "ID_ENTG_DSLW_DATENSATZ_ID", "Datensatz-ID", 0, 0, 1, {}},
      {5, 50, kFtEU, "0", 0, 8100, "ID_ENTG_DSAB_AVBEG", "Beginn des Arbeitsverhältnisses Arbeitsbescheinigung", 0, 3, 0, {}},
      {5, 50, kFtEU, "0", 0, 1740, "ID_ENTG_DSLW_MM_NAME", "Datenbausten DBNA vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 1750, "ID_ENTG_DSLW_MM_ANSCHRIFT", "Datenbaustein DBAN vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8800, "ID_ENTG_DSEU_MM_AG", "Datenbaustein DBAG vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8810, "ID_ENTG_DSEU_MM_AB", "Datenbaustein DBAB vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8803, "ID_ENTG_DSEU_MM_SE", "Datenbaustein DBSE vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8805, "ID_ENTG_DSEU_MM_SA", "Datenbaustein DSEU_DBSA vorhanden Arbeitsbescheinigung", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8807, "ID_ENTG_DSEU_MM_SB", "Datenbaustein DSEU_DBSB vorhanden Arbeitsbescheinigung", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8830, "ID_ENTG_DSEU_MM_ZU", "Datenbaustein DBEZ vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8840, "ID_ENTG_DSEU_MM_EE", "Datenbaustein DBEE vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8850, "ID_ENTG_DSEU_MM_FZ", "Datenbaustein DBFZ vorhanden", 0, 0, 0, {}},
      {5, 50, kFtEU, "0", 0, 8860, "ID_ENTG_DSEU_MM_KU", "Datenbaustein DBKU vorhanden", 0, 0, 0, {}},
  };
  // Compared with DSAB_AB, the flags for DBEZ, DBEE and DBKU take the place of those for DBAZ,
  // DBEN and DBKE, and there is none for DBHA, hence eleven flags against twelve. This segment is
  // the last in the header's order, so 2014 + 24 = 2038 is the number of the last registration.
  return kZeilen;
}

}  // namespace beakatalog
