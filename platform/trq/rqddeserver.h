#pragma once
// RQDDEServer: the framework's data server. It answers named values of a
// client's master data and of the installation ("ALLERLEI" values) as text
// into a formatter. The values come from the host: it installs the source of
// the process (SetQuelle); without a source every question stays
// unanswered.
#include <functional>

#include "objdb/ptstring.h"
#include "trq/tobject.h"
#include "vakit/strmfmt.h"

class TMandant;

// What a data server is started with: the client it serves. Holds one
// reference of the client.
class AllerleiInitParam {
 public:
  AllerleiInitParam() = default;
  ~AllerleiInitParam();
  AllerleiInitParam(const AllerleiInitParam&) = delete;
  AllerleiInitParam& operator=(const AllerleiInitParam&) = delete;

  // Refers to a client (Remember); a client held before is released.
  void SetMandant(TMandant* mandant);
  TMandant* GetMandant() const { return m_pMandant; }

 private:
  TMandant* m_pMandant = nullptr;
};

class RQDDEServer : public TObject {
 public:
  // The host's answer to one question: 0 when the name is known and its text
  // was written into out.
  using Quelle = std::function<int(TMandant* mandant, const PtString& name, StrmFmt& out)>;

  RQDDEServer() = default;
  ~RQDDEServer() override;

  // Starts the server for the client of the parameter; 0, -1 without one.
  int AllerleiInit(AllerleiInitParam& param);
  // Writes the value of a name into out; 0 when known, -1 otherwise (out
  // then stays as it was).
  int GetData(PtString name, StrmFmt& out);
  TMandant* GetMandant() const { return m_pMandant; }

  // Installs the source of the process; answers the previous one.
  static Quelle SetQuelle(Quelle quelle);

 private:
  TMandant* m_pMandant = nullptr;  // one reference
};
