#pragma once
// Message and file orders of a fresh client for the record writer tests,
// and helpers to spell expected records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "objdb/ptstring.h"
#include "support/testsupport.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace zmventgelt_test {

// Orders need a project of the client; any project type serves.
class OrderProject : public TProject {
 public:
  using TProject::TProject;
};

constexpr int kProjektTyp = 98;

class AuftragsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RQManager::SetNewHandler(kProjektTyp, 0,
                             RQManager::ProjectFactory([](TProject*& out, TMandant* m, MandantenProjektIndex* i) {
                               out = new OrderProject(m, i);
                               return 0;
                             }));
    m_ws = std::make_unique<RQManager>(m_dir.Path().string(), RQManager::Anlage::Neu);
    m_mandant = m_ws->CreateMandant(4711, "Bäckerei Korn GmbH", "m4711.db");
    ASSERT_NE(m_mandant, nullptr);
    ASSERT_EQ(m_mandant->GetProject(kProjektTyp, 0, m_project), 0);
    m_meldung.reset(new TAuftrag(m_project, 2060));
    m_datei.reset(new TAuftrag(m_project, 2070));
    GetMessageQueue().Clear();
  }
  void TearDown() override {
    m_meldung.reset();
    m_datei.reset();
    if (m_project) m_project->Forget();
    m_ws.reset();
    RQManager::RemoveHandlers(kProjektTyp);
    GetMessageQueue().Clear();
  }

  static void Setze(TAuftrag* a, std::initializer_list<std::pair<int, const char*>> werte) {
    for (const auto& [id, wert] : werte) a->SetAuftrag(id, PtString(wert));
  }
  void Meldung(std::initializer_list<std::pair<int, const char*>> werte) { Setze(m_meldung.get(), werte); }
  void Datei(std::initializer_list<std::pair<int, const char*>> werte) { Setze(m_datei.get(), werte); }

  struct Deleter {
    void operator()(TAuftrag* a) const {
      if (a) a->Forget();
    }
  };

  testsupport::TempDir m_dir;
  std::unique_ptr<RQManager> m_ws;
  TMandant* m_mandant = nullptr;
  TProject* m_project = nullptr;
  std::unique_ptr<TAuftrag, Deleter> m_meldung;
  std::unique_ptr<TAuftrag, Deleter> m_datei;
  ZMVEntgelt m_entgelt;
  PtString m_puffer;
};

// Blanks, zeros.
inline std::string B(size_t n) { return std::string(n, ' '); }
inline std::string Z(size_t n) { return std::string(n, '0'); }
// A text in Windows-1252, followed by blanks up to n bytes.
inline std::string L(const char* utf8, size_t n) {
  std::string s = PtString(utf8).Bytes();
  EXPECT_LE(s.size(), n) << utf8;
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}
// The first error line of the message queue, as UTF-8.
inline std::string ErsteFehlerzeile() {
  auto zeilen = GetMessageQueue().LinesUtf8();
  return zeilen.empty() ? std::string() : zeilen.front();
}

}  // namespace zmventgelt_test
