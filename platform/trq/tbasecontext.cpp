#include "trq/tbasecontext.h"

#include <algorithm>

#include "trq/globalnachtrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

void TBaseContext::DelObject(PtObject* record) {
  if (record && std::find(m_deletions.begin(), m_deletions.end(), record) == m_deletions.end())
    m_deletions.push_back(record);
}

void TBaseContext::DelObject(std::unique_ptr<PtObject> record) {
  if (!record) return;
  DelObject(record.get());
  m_owned.push_back(std::move(record));
}

int TBaseContext::Commit() {
  if (!m_base) return PtErrCode::NotOpen;
  // One unit on every database the marked records live in (the context's own
  // first), so a failure leaves every database as it was.
  std::vector<PtBase*> bases{m_base};
  for (PtObject* record : m_deletions)
    if (record->GetBase() && std::find(bases.begin(), bases.end(), record->GetBase()) == bases.end())
      bases.push_back(record->GetBase());
  size_t begun = 0;
  int rc = 0;
  for (; begun < bases.size(); ++begun)
    if ((rc = bases[begun]->BeginUnit()) != 0) break;
  if (rc == 0) {
    for (PtObject* record : m_deletions)
      if ((rc = record->Delete()) != 0) break;
  }
  if (rc != 0) {
    while (begun > 0) vakit::Verwirf(bases[--begun]->AbortUnit(), "the first error is the answer");
    return rc;
  }
  for (PtBase* base : bases)
    if (int c = base->CommitUnit(); c != 0 && rc == 0) rc = c;
  if (rc == 0) Clear();
  // Global entries that the deletions left pending in a client's database
  // go into the global database of the workstation that holds the client.
  if (RQManager* ws = GetCurrentRQManager(); rc == 0 && ws && ws->GetGlobalBase())
    for (TMandant* mandant : ws->GetMandanten())
      if (std::find(bases.begin(), bases.end(), mandant->GetBase()) != bases.end())
        vakit::Verwirf(GlobalNachtrag::Uebertrage(mandant->GetBase(), ws->GetGlobalBase()),
                       "what stays pending is carried at the client's next change");
  return rc;
}
