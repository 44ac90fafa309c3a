#pragma once
// PtBlob: a byte buffer of the object database (carries generated XML).
#include <string>
#include <string_view>

class PtBlob {
 public:
  PtBlob() = default;
  explicit PtBlob(std::string bytes) : m_data(std::move(bytes)) {}
  const std::string& Data() const { return m_data; }
  std::string& Data() { return m_data; }
  const char* GetData() const { return m_data.c_str(); }
  long GetSize() const { return static_cast<long>(m_data.size()); }
  void SetData(std::string_view bytes) { m_data.assign(bytes); }
  void Empty() { m_data.clear(); }

 private:
  std::string m_data;
};
