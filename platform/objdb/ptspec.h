#pragma once
// Descriptions that go with the object database's record operations: how a
// record is locked (PtLockSpec), watched (PtWatchSpec) and searched by an
// index (PtSearchSpec).
#include <cstddef>
#include <cstdint>
#include <vector>

// How a record operation locks. Mode 0 takes no lock; any other mode takes
// the record's lock for this workstation.
class PtLockSpec {
 public:
  PtLockSpec() = default;
  PtLockSpec(int mode, int depthMode) : m_nMode(mode), m_nDepthMode(depthMode) {}
  int GetMode() const { return m_nMode; }
  int GetDepthMode() const { return m_nDepthMode; }
  bool TakesLock() const { return m_nMode != 0; }

 private:
  int m_nMode = 0;
  int m_nDepthMode = 0;
};

// Which changes of a record are watched; the stand-in watches nothing.
class PtWatchSpec {
 public:
  PtWatchSpec() = default;
  explicit PtWatchSpec(int mode) : m_nMode(mode) {}
  int GetMode() const { return m_nMode; }

 private:
  int m_nMode = 0;
};

// The key of an index search: one component per index field, in the index's
// order.
class PtSearchSpec {
 public:
  // Component kind of a 32-bit unsigned value.
  static constexpr int KindULong = 6;

  struct Component {
    int kind;
    int flag;
    uint32_t value;
  };

  void Add(int kind, int flag, uint32_t value) { m_components.push_back({kind, flag, value}); }
  int Count() const { return static_cast<int>(m_components.size()); }
  const Component& At(int i) const { return m_components[static_cast<size_t>(i)]; }

 private:
  std::vector<Component> m_components;
};
