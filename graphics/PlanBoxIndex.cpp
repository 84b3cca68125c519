#include "graphics/PlanBoxIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "graphics/VisitorExtent.h"
#include "model/ObjRef.h"
#include "model/StoreyServices.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"

namespace {

// The walks accept a point up to 5e-7 beyond a segment's end and take an
// arc's end within 1e-6; the margin covers those and the rounding of the
// points computed on the way (relative to the coordinates' size).
constexpr double kMarginAbsolute = 1e-5;
constexpr double kMarginRelative = 1e-9;

// Measures like the extent visitor, in the coordinates of combined, but
// takes everything a snap walk may land on: the reference point of a text,
// an arc's centre, ends and its whole ellipse, the drawing behind a
// quadrangle test. A kind the walk does not know gets an unbounded box, so
// that the walk still meets it and reports it as before.
class VisitorPlanBox : public VisitorExtent {
 public:
  // Objects draw for it as for the object snap's walk (a body's label point).
  VisitorPlanBox() : VisitorExtent(0) { visitorKind = 3; }

  int32_t Text3D(Punkt3D frame[6], const char16_t*, const int32_t*) override {
    for (int i = 0; i < 5; ++i) Add(frame[i]);
    return 1;
  }
  int32_t EllipticArc3D(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                        const Punkt3D& v, int32_t, int32_t) override {
    Ellipse3D(centre, u, v, 0);
    Add(centre);
    Add(start);
    Add(end);
    return 1;
  }
  int32_t QuadVisible(const Punkt3D[4], int32_t) override { return 1; }
  void VisitUnknown(ObjRef&) override { unbounded = true; }

  bool unbounded = false;

 private:
  void Add(const Punkt3D& p) {
    if (transformKind == 0) return extent.Add(p);
    Punkt3D q;
    combined.TransformPunkt(p, q);
    extent.Add(q);
  }
};

// Everything the boxes depend on besides the objects themselves. Compared
// bytewise, so it has no padding.
struct Key {
  int32_t list;
  int32_t transformKind;
  uint64_t storeChanges;
  Trafo3D matrices[5];
  int32_t modelTransformed;
  int32_t drawPass;
  int32_t projection, viewKind, viewId, rangeActive, enabled;
  int32_t pad;
  double depths[5];
  double range[2];
  double storey[5];
};
static_assert(sizeof(Key) == 784);

Key KeyOf(const VisitorGraf& v, int32_t list) {
  Key k{};
  k.list = list;
  k.transformKind = v.transformKind;
  k.storeChanges = tirk::store::StoreChangeCount();
  k.matrices[0] = v.modelMatrix;
  k.matrices[1] = v.importMatrix;
  k.matrices[2] = v.viewMatrix;
  k.matrices[3] = v.viewInverse;
  k.matrices[4] = v.combined;
  k.modelTransformed = v.modelTransformed;
  k.drawPass = v.drawPass;
  const AView& w = v.View();
  k.projection = w.projection;
  k.viewKind = w.viewKind;
  k.viewId = w.viewId;
  k.rangeActive = w.rangeActive;
  k.enabled = w.enabled;
  k.depths[0] = w.depthRef;
  k.depths[1] = w.depthLow;
  k.depths[2] = w.depthHigh;
  k.depths[3] = w.sectionBelow;
  k.depths[4] = w.sectionAbove;
  k.range[0] = w.rangeLow;
  k.range[1] = w.rangeHigh;
  // The storey section view cuts walls at the current storey's heights.
  GESCHSCHNITT(k.storey[0], k.storey[1]);
  GESCH2DBEREICH(k.storey[2], k.storey[3], k.storey[4]);
  return k;
}

// Which top-level objects read each record of the stores while their boxes
// were measured: per store and record (word) the one reader, or a mark for
// several (their list aside), for the lists' cells, or for so many readers
// that a change of the record measures every box again.
class Readers : public tirk::store::ReadTrace {
 public:
  static constexpr int32_t kSeveral = -1;
  static constexpr int32_t kEveryone = -2;
  static constexpr int32_t kListCell = -3;
  static constexpr std::size_t kMostReaders = 64;

  void Clear() {
    for (auto& o : m_owner) o.clear();
    m_several.clear();
  }
  // Reads from now on count for the object (or kListCell).
  void SetReader(int32_t reader) { m_reader = reader; }

  void Read(tirk::store::StoreKind store, int32_t first, int32_t count) override {
    if (first < 0 || count <= 0) return;
    std::vector<int32_t>& owner = m_owner[static_cast<std::size_t>(store)];
    const auto end = static_cast<std::size_t>(first) + static_cast<std::size_t>(count);
    if (owner.size() < end) owner.resize(std::max(end, owner.size() + owner.size() / 2), 0);
    for (std::size_t i = static_cast<std::size_t>(first); i < end; ++i) Note(store, i, owner[i]);
  }

  // Adds the readers of the changed range to dirty; false when it touched a
  // record that everything depends on. listChanged is set for a list cell.
  bool ReadersOf(const tirk::store::ChangedRange& r, std::vector<int32_t>& dirty, bool& listChanged) const {
    if (r.first < 0 || r.count <= 0) return true;
    const std::vector<int32_t>& owner = m_owner[static_cast<std::size_t>(r.store)];
    const std::size_t end =
        std::min(owner.size(), static_cast<std::size_t>(r.first) + static_cast<std::size_t>(r.count));
    for (std::size_t i = static_cast<std::size_t>(r.first); i < end; ++i) {
      const int32_t o = owner[i];
      if (o == 0) continue;
      if (o == kEveryone) return false;
      if (o != kSeveral) {
        Add(o, dirty, listChanged);
        continue;
      }
      const auto it = m_several.find(SlotOf(r.store, i));
      if (it != m_several.end())
        for (const int32_t reader : it->second) Add(reader, dirty, listChanged);
    }
    return true;
  }

 private:
  static uint64_t SlotOf(tirk::store::StoreKind store, std::size_t i) {
    return (static_cast<uint64_t>(store) << 40) | static_cast<uint64_t>(i);
  }
  static void Add(int32_t reader, std::vector<int32_t>& dirty, bool& listChanged) {
    if (reader == kListCell)
      listChanged = true;
    else
      dirty.push_back(reader);
  }
  void Note(tirk::store::StoreKind store, std::size_t i, int32_t& owner) {
    if (owner == m_reader || owner == kEveryone) return;
    if (owner == 0) {
      owner = m_reader;
      return;
    }
    std::vector<int32_t>& readers = m_several[SlotOf(store, i)];
    if (owner != kSeveral) {
      readers.push_back(owner);
      owner = kSeveral;
    }
    // An object's reads come one after another: a repeated read is at the back.
    if (readers.back() == m_reader) return;
    readers.push_back(m_reader);
    if (readers.size() > kMostReaders) {
      owner = kEveryone;
      m_several.erase(SlotOf(store, i));
    }
  }

  std::vector<int32_t> m_owner[3];
  std::unordered_map<uint64_t, std::vector<int32_t>> m_several;
  int32_t m_reader = 0;
};

struct Index {
  bool valid = false;
  Key key;
  std::vector<PlanBoxIndex::Entry> entries;
  Readers readers;
  uint64_t builds = 0;
  uint64_t measured = 0;
  int32_t held = 0;
};

Index& TheIndex() {
  static Index index;
  return index;
}

Box Grown(const Box3D& e) {
  const double size = std::max({std::fabs(e.xmin), std::fabs(e.xmax), std::fabs(e.ymin), std::fabs(e.ymax)});
  const double margin = kMarginAbsolute + kMarginRelative * size;
  Box b;
  b.xmin = e.xmin - margin;
  b.ymin = e.ymin - margin;
  b.xmax = e.xmax + margin;
  b.ymax = e.ymax + margin;
  return b;
}

// Measures the boxes of one list in the visitor's view, noting which
// records each object reads.
class Measurer {
 public:
  Measurer(Index& index, const VisitorGraf& v) : m_index(index), m_trace(&index.readers) {
    m_box.modelMatrix = v.modelMatrix;
    m_box.importMatrix = v.importMatrix;
    m_box.viewMatrix = v.viewMatrix;
    m_box.viewInverse = v.viewInverse;
    m_box.combined = v.combined;
    m_box.transformKind = v.transformKind;
    m_box.modelTransformed = v.modelTransformed;
    *m_box.view = v.View();
    m_box.drawPass = v.drawPass;
  }

  // The next object of the list (its cells count as list cells).
  bool Next(int32_t& cursor, int32_t& obj) {
    m_index.readers.SetReader(Readers::kListCell);
    return MemListNext(cursor, obj) != 0;
  }

  PlanBoxIndex::Entry Measure(int32_t obj) {
    constexpr double kUnbounded = std::numeric_limits<double>::max();
    m_index.readers.SetReader(obj);
    // Its own record, read or not: a new object of the same number is another object.
    m_index.readers.Read(tirk::store::StoreKind::kObjects, obj, 1);
    m_box.extent = Box3D();
    m_box.unbounded = false;
    m_box.VisitObject(obj, 0);
    ++m_index.measured;
    PlanBoxIndex::Entry e;
    e.object = obj;
    if (m_box.unbounded)
      e.box = Box(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded);
    else if (m_box.extent.IsEmpty() == 0)
      e.box = Grown(m_box.extent);
    return e;
  }

 private:
  Index& m_index;
  VisitorPlanBox m_box;
  tirk::store::ScopedReadTrace m_trace;
};

void Build(Index& index, const VisitorGraf& v, int32_t list) {
  index.readers.Clear();
  index.entries.clear();
  Measurer measurer(index, v);
  int32_t cursor = list;
  int32_t obj = 0;
  while (measurer.Next(cursor, obj)) index.entries.push_back(measurer.Measure(obj));
  ++index.builds;
}

// Brings the boxes of an earlier measuring in the same view up to date:
// measures again the objects that read a changed record and those new in
// the list; false when it had better measure everything.
bool Update(Index& index, const VisitorGraf& v, int32_t list, const std::vector<tirk::store::ChangedRange>& changes) {
  // A change of many records (a large block freed, a file read) is cheaper
  // to meet with a new measuring than record by record.
  constexpr int64_t kMostChangedRecords = 1 << 16;
  std::vector<int32_t> dirty;
  // A cell of the list as measured changed (the list is another one now).
  bool cellChanged = false;
  int64_t records = 0;
  for (const tirk::store::ChangedRange& r : changes) {
    records += r.count;
    if (records > kMostChangedRecords || !index.readers.ReadersOf(r, dirty, cellChanged)) return false;
  }
  std::sort(dirty.begin(), dirty.end());
  dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
  const auto isDirty = [&dirty](int32_t obj) { return std::binary_search(dirty.begin(), dirty.end(), obj); };
  Measurer measurer(index, v);
  // With its cells unchanged the list as measured is still whole; a new
  // head in front of it (objects drawn since) is measured alone.
  std::vector<int32_t> added;
  if (!cellChanged && list != index.key.list) {
    int32_t cursor = list;
    int32_t obj = 0;
    while (cursor != index.key.list && measurer.Next(cursor, obj)) added.push_back(obj);
    cellChanged = cursor != index.key.list;
  }
  if (!cellChanged) {
    for (PlanBoxIndex::Entry& e : index.entries)
      if (isDirty(e.object)) e = measurer.Measure(e.object);
    if (!added.empty()) {
      std::vector<PlanBoxIndex::Entry> front;
      front.reserve(added.size());
      for (const int32_t obj : added) front.push_back(measurer.Measure(obj));
      index.entries.insert(index.entries.begin(), front.begin(), front.end());
    }
    return true;
  }
  // Another list: its objects in their new order, the boxes of the
  // unchanged ones taken over.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < index.entries.size(); ++i) {
    const auto obj = static_cast<std::size_t>(index.entries[i].object);
    if (obj >= at.size()) at.resize(std::max(obj + 1, at.size() * 2), 0);
    at[obj] = i + 1;
  }
  std::vector<PlanBoxIndex::Entry> entries;
  entries.reserve(index.entries.size() + 16);
  int32_t cursor = list;
  int32_t obj = 0;
  while (measurer.Next(cursor, obj)) {
    const auto o = static_cast<std::size_t>(obj);
    if (obj > 0 && o < at.size() && at[o] != 0 && !isDirty(obj))
      entries.push_back(index.entries[at[o] - 1]);
    else
      entries.push_back(measurer.Measure(obj));
  }
  index.entries = std::move(entries);
  return true;
}

// The keys are equal but for the list and the stores' change count.
bool SameView(const Key& a, const Key& b) {
  Key x = a;
  x.list = b.list;
  x.storeChanges = b.storeChanges;
  return std::memcmp(&x, &b, sizeof x) == 0;
}

}  // namespace

const std::vector<PlanBoxIndex::Entry>* PlanBoxIndex::For(const VisitorGraf& visitor, int32_t list) {
  Index& index = TheIndex();
  if (visitor.View().projection != 0 || index.held > 0) return nullptr;
  const Key key = KeyOf(visitor, list);
  if (index.valid && std::memcmp(&key, &index.key, sizeof key) == 0) return &index.entries;
  const std::vector<tirk::store::ChangedRange>* changes =
      index.valid && SameView(key, index.key) ? tirk::store::ChangesSince(index.key.storeChanges) : nullptr;
  index.valid = false;
  if (changes == nullptr || !Update(index, visitor, list, *changes)) Build(index, visitor, list);
  // Measuring reads the stores only; a walk that wrote to them (and so
  // may have met changing objects) keeps no boxes.
  if (tirk::store::StoreChangeCount() != key.storeChanges) return nullptr;
  index.key = key;
  index.valid = true;
  tirk::store::RestartChangeJournal();
  return &index.entries;
}

uint64_t PlanBoxIndex::Measured() { return TheIndex().measured; }
uint64_t PlanBoxIndex::Builds() { return TheIndex().builds; }

PlanBoxIndex::Hold::Hold() { ++TheIndex().held; }
PlanBoxIndex::Hold::~Hold() { --TheIndex().held; }
