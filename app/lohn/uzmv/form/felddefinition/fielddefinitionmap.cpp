// The document's cache of compiled definitions.
#include "form/felddefinition/fielddefinition.h"
#include "vakit/messagequeue.h"

// Keeps compiled definitions by item id, so that a text is compiled once and found again through
// hash buckets with chained nodes. The nodes lie in blocks owned by the map and are handed out
// from a free list; they keep their address until RemoveAll, which is why a node's address can
// serve as a position. The map does not own the definitions: FieldDefinitionCache holds them in
// m_owned and enters plain pointers. A block size of 0 or less becomes 10.
FieldDefinitionMap::FieldDefinitionMap(int blockSize) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}

FieldDefinitionMap::~FieldDefinitionMap() { RemoveAll(); }

FieldDefinitionMap::Node* FieldDefinitionMap::Find(unsigned long id) const {
  // The buckets are created by the first insertion; before that there is nothing to index.
  if (m_buckets.empty()) return nullptr;
  for (Node* n = m_buckets[Bucket(id)]; n; n = n->m_pNext)
    if (n->m_nKey == id) return n;
  return nullptr;
}

int FieldDefinitionMap::Lookup(unsigned long id, FieldDefinition*& value) const {
  Node* n = Find(id);
  if (!n) return 0;
  value = n->m_pValue;
  return 1;
}

FieldDefinitionMap::Node* FieldDefinitionMap::NewNode() {
  if (!m_pFree) {
    auto block = std::make_unique<Node[]>(static_cast<size_t>(m_nBlockSize));
    // Linked from the back, so the nodes are handed out in ascending order.
    for (int i = m_nBlockSize - 1; i >= 0; --i) {
      block[static_cast<size_t>(i)].m_pNext = m_pFree;
      m_pFree = &block[static_cast<size_t>(i)];
    }
    // Moving the block pointer leaves the array in place, so the links into it stay valid.
    m_blocks.push_back(std::move(block));
  }
  Node* n = m_pFree;
  // Must come before the node is reset, which wipes the link to the next free one.
  m_pFree = n->m_pNext;
  *n = Node{};
  return n;
}

// An unknown id is entered at the head of its chain. The reference points into the node and is
// valid until RemoveAll.
FieldDefinition*& FieldDefinitionMap::operator[](unsigned long id) {
  if (m_buckets.empty()) m_buckets.assign(kBuckets, nullptr);
  if (Node* n = Find(id)) return n->m_pValue;
  Node* n = NewNode();
  n->m_nKey = id;
  n->m_nBucket = Bucket(id);
  n->m_pNext = m_buckets[n->m_nBucket];
  m_buckets[n->m_nBucket] = n;
  ++m_nCount;
  return n->m_pValue;
}

FieldDefinitionMap::Position FieldDefinitionMap::GetStartPosition() const { return m_nCount == 0 ? 0 : -1; }

void FieldDefinitionMap::GetNextAssoc(Position& pos, unsigned long& id, FieldDefinition*& value) const {
  // A position is the address of the node it stands on; -1 stands on the
  // first node of the first non-empty bucket, 0 past the last node.
  const Node* n = nullptr;
  if (pos == -1) {
    for (unsigned int b = 0; b < m_buckets.size() && !n; ++b) n = m_buckets[b];
  } else {
    n = reinterpret_cast<const Node*>(pos);
  }
  if (!n) {
    pos = 0;
    return;
  }
  id = n->m_nKey;
  value = n->m_pValue;
  // The successor is found now: first in the chain, then in the next filled bucket. With none left
  // pos becomes 0, which ends the caller's loop.
  const Node* next = n->m_pNext;
  for (unsigned int b = n->m_nBucket + 1; !next && b < m_buckets.size(); ++b) next = m_buckets[b];
  pos = reinterpret_cast<Position>(next);
}

// Buckets and free list point into the blocks, so all go together and open positions become
// invalid. The definitions are not deleted.
void FieldDefinitionMap::RemoveAll() {
  m_buckets.clear();
  m_blocks.clear();
  m_pFree = nullptr;
  m_nCount = 0;
}

FieldDefinitionCache::~FieldDefinitionCache() { m_map.RemoveAll(); }

FieldDefinition* FieldDefinitionCache::FindFieldDefinition(unsigned long id) const {
  FieldDefinition* def = nullptr;
  return m_map.Lookup(id, def) ? def : nullptr;
}

FieldDefinition* FieldDefinitionCache::GetFieldDefinition(unsigned long id, const PtString& text, int herkunft) {
  if (id == 0 || text.IsEmpty()) return nullptr;
  // The id alone decides: a later call with another text gets the definition compiled first.
  if (FieldDefinition* def = FindFieldDefinition(id)) return def;
  auto def = std::make_unique<FieldDefinition>(static_cast<int>(id));
  FieldDefinition* p = def.get();
  m_owned.push_back(std::move(def));
  m_map[id] = p;
  p->SetHerkunft(herkunft);
  // The definition stays in the cache after a syntax error, so the message appears once per id.
  if (p->Parse(text) != 0) GetMessageQueue() << error << "Syntaxfehler in '" << text << "'" << endl;
  return p;
}
