#include "prjzmvip/tzmvproject.h"

#include <map>
#include <string>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvfehler.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/zmvformulardaten.h"
#include "bbase/sprintfclocale.h"
#include "bbase/zmvdata.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "protokern/protokern.h"
#include "zmvxml/zmvxml.h"
#include "instkonf/instkonf.h"
#include "vakit/messagequeue.h"

namespace {

constexpr const char* kFehlerOrtProjekt = "prjzmvip/tzmvproject.cpp";

const char* const kSteuerRechte[] = {"EGF", "ERB", "EST", "EZ", "KapSt", "KST", "LST", "SchenkSt", "UST", "GST"};

// The version block of the library: the translation table (pairs of
// language and code page, 16 bits each, low byte first) and the texts of
// each translation, under the paths of the version resource.
const std::map<std::string, std::string>& VersionBlock() {
  static const std::map<std::string, std::string> block = {
      {"\\VarFileInfo\\Translation", std::string("\x07\x04\xE4\x04", 4)},
      {"\\StringFileInfo\\040704E4\\FileVersion", "1.0.0.1"},
      {"\\StringFileInfo\\040704E4\\ProductName", "Bescheinigungs- und Formularwesen"},
  };
  return block;
}

// The first 16-bit value at a byte offset of a binary block value.
unsigned int Wort(const std::string& daten, size_t pos) {
  return static_cast<unsigned char>(daten[pos]) | (static_cast<unsigned char>(daten[pos + 1]) << 8);
}

}  // namespace

// The value of a key under a sub-block of the version block, or null.
const char* GetString(const std::map<std::string, std::string>* block, const char* path, const char* key) {
  if (!block || !path || !key) return nullptr;
  auto it = block->find(std::string(path) + key);
  return it == block->end() ? nullptr : it->second.c_str();
}

TZMVProject::TZMVProject(TMandant* mandant, MandantenProjektIndex* index)
    : TZMVProjectInterface(mandant, index), m_pIndex(index), m_pMandant(mandant) {
  if (m_pMandant) m_pMandant->Remember();
  SetZMVRights(m_pMandant);
  auto zugriff = static_cast<ZMVData::ZMVAccess>(m_bLohn | (m_bSteuer << 8));
  m_pZMVData = new ZMVData(m_pMandant, zugriff);
  PtString pfad = GetDestinationManager()->Get(33, PtString()) + "zmv.xml";
  m_pXMLDefinition = ZMVXMLDefinition::Instance(pfad);
}

TRef<TZMVProject> TZMVProject::VonMandant(TMandant* pMandant) {
  TRef<TProject> projekt;
  if (!pMandant || pMandant->GetProject(zmv::kProjekt, 0, projekt.Out()) != 0) return {};
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(projekt.Get());
  if (!pZMVProjekt) return {};
  projekt.Release();
  return TRef<TZMVProject>(pZMVProjekt);
}

TZMVProject::~TZMVProject() {
  if (m_pMandant) m_pMandant->Forget();
  m_pMandant = nullptr;
  if (m_pZMVData) m_pZMVData->Forget();
  m_pZMVData = nullptr;
  if (m_pManager) {
    m_pManager->DeInit();
    m_pManager->Forget();
    m_pManager = nullptr;
  }
  DeInitZMVGlobal();
  if (m_pWorkItems) m_pWorkItems->Forget();
  m_pWorkItems = nullptr;
}

void TZMVProject::SetZMVRights(TMandant* mandant) {
  if (!mandant || !mandant->IsOpen()) return;
  PtBase* base = mandant->GetBase();
  // A rights source that cannot be asked grants nothing.
  int lohn = VuroGetProjektRight(base, "Lohn", 0);
  if (lohn < 0) {
    GetMessageQueue() << error
                      << "Die Benutzerrechte des Mandanten konnten nicht gelesen werden; die Rechte für Lohn und "
                         "Steuer werden nicht gewährt."
                      << endl;
    return;
  }
  if (lohn > 0) m_bLohn = 1;
  for (const char* recht : kSteuerRechte) {
    if (VuroGetProjektRight(base, recht, 0) > 0) {
      m_bSteuer = 1;
      break;
    }
  }
}

void TZMVProject::DeInitZMVGlobal() { DUEVZMVError::DeleteFehlerListe(); }

int TZMVProject::GetInterface(const TInterface& request, TObject*& out) {
  if (out) out->Forget();
  out = nullptr;
  if (request.m_nInterfaceId == 70) {
    if (!m_pWorkItems) m_pWorkItems = new TWorkItemDictionaryItem20();
    out = m_pWorkItems;
    out->Remember();
  } else if (request.m_nInterfaceId == 59) {
    // A data source of its own for every request; the caller releases it.
    out = new ZMVFormularDaten(m_pMandant);
  }
  return out ? 0 : -1;
}

int TZMVProject::LockObject() {
  if (IsLocked(m_pIndex)) {
    ZMVFehler(kFehlerOrtProjekt, "Fehler beim Sperren, Projekt ist bereits gesperrt!");
    return -1;
  }
  return Lock(m_pIndex, true);
}

int TZMVProject::UnLockObject() {
  if (!IsLocked(m_pIndex)) {
    ZMVFehler(kFehlerOrtProjekt, "Fehler beim Entsperren, Projekt ist nicht gesperrt!");
    return -1;
  }
  return UnLock(m_pIndex);
}

int TZMVProject::LockProject(int) { return 0; }
int TZMVProject::UnLockProject(int, int) { return 0; }

ZMVProjectRights TZMVProject::GetProjects() {
  ZMVProjectRights r;
  r.steuer = m_bSteuer;
  r.lohn = m_bLohn;
  return r;
}

int TZMVProject::GetZMVData(ZMVData*& out) {
  if (out == m_pZMVData) return out ? 0 : -1;
  if (out) out->Forget();
  out = m_pZMVData;
  if (out) out->Remember();
  return out ? 0 : -1;
}

TZMVFormularManager* TZMVProject::GetManager() {
  if (!m_pManager) {
    m_pManager = new TZMVFormularManager(this);
    // What a run that ended left of its creations goes before the forms
    // are used.
    m_pManager->RaeumeAngefangeneAuf();
  }
  return m_pManager;
}

PtString TZMVProject::GetProgramVersion() const {
  // Read from the version block each time: two look-ups, no state of the
  // process to keep.
  const auto& block = VersionBlock();
  auto translation = block.find("\\VarFileInfo\\Translation");
  if (translation == block.end() || translation->second.size() < 4) return PtString();
  // The first translation: language and code page.
  PtString sub = FormatCLocale("\\StringFileInfo\\%04X%04X\\", Wort(translation->second, 0),
                               Wort(translation->second, 2));
  const char* version = GetString(&block, sub.StrGet(), "FileVersion");
  return version ? PtString(version) : PtString();
}

int TZMVProject::ProjectDelete() {
  TZMVFormularManager* manager = GetManager();
  if (!manager || manager->DeleteAllFormulare() != 0) {
    GetMessageQueue() << error << "Fehler beim Löschen der Formulare" << endl;
    return -1;
  }
  return m_pIndex ? m_pIndex->Delete() : 0;
}

// --- Message and file operations ------------------------------------------------
// The host's message centre reaches these through the project; file orders,
// writing, moving and deleting messages are in tzmvproject_datei.cpp.

