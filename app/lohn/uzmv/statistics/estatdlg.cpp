#include "statistics/estatdlg.h"

IMPLEMENT_DYNAMIC(EStatDlg, ZMVBasisDialog)
IMPLEMENT_DYNAMIC(EStatOptionDlg, ZMVBasisDialog)
IMPLEMENT_DYNAMIC(EStatStammdatDlg, ZMVBasisDialog)

EStatDlg::EStatDlg(CWnd* parent, const TMonatJahr& monat, int seite)
    : ZMVBasisDialog(PtString("*ESTATDLG.RRC"), parent), m_monat(monat), m_nSeite(seite) {}

EStatOptionDlg::EStatOptionDlg(Mandant*, CWnd* parent) : ZMVBasisDialog(PtString("*ESTATOPT.RRC"), parent) {}

EStatStammdatDlg::EStatStammdatDlg(CWnd* parent) : ZMVBasisDialog(PtString("*ESTSTDA.RRC"), parent) {}
