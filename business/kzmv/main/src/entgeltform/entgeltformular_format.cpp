// Bringing the values of a certificate into record form, and the date
// conversions of the certificate. Built with the formatting; until then the
// values stay as filled.
#include "entgeltform/entgeltformular.h"

int EntgeltFormular::FormatValues(eTYP /*eTyp*/, PtString& /*sWert*/, PtString& /*sNeinWert*/) { return 0; }

int EntgeltFormular::FormatAll() { return 0; }

int EntgeltFormular::CopyDatenFelder(DUEVSatz* /*pFeld*/, PtString& /*sWert*/) { return 0; }

void EntgeltFormular::FormatiereString(PtString& /*sText*/) {}

PtString EntgeltFormular::StrDateToStrDateFormat(PtString sDatum) { return sDatum; }

PtString EntgeltFormular::StrDateToStrDateMonatJahrFormat(PtString sMonat) { return sMonat; }

PtString EntgeltFormular::GetBeginnDateStr(PtString sText) { return sText; }

PtString EntgeltFormular::GetEndDateStr(PtString sText) { return sText; }

PtDate EntgeltFormular::StringToPtDate(PtString sText) { return PtDate::Parse(sText); }

PtString EntgeltFormular::PtDateToPtString(PtDate datum) { return datum.ToString(); }

int EntgeltFormular::isNumeric(const char* /*sText*/) { return 0; }

bool EntgeltFormular::IsStringAValidDate(const PtString& sText) const { return PtDate::Parse(sText).IsDate(); }
