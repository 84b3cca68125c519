#include "model/ModelGeomServices.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernel/kernel_state.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/ObjRef.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

// The object number names an entry of the object table of the given class.
bool IsObjectOfClass(int32_t obj, int32_t objClass) {
  if (obj < 1 || obj > IdxMemCount()) return false;
  const ObjRef ref(obj, 0);
  return ref.objClass == objClass;
}

// The fields of the face ref names (class 5), in place where the record is resident.
void ReadFaceFields(ObjRef& ref, FlaecheFields& face) {
  Ao::Flaeche f;
  if (!Ao::Flaeche::ReadInPlace(ref.recordHandle, f)) f.Load(&ref);
  face.ifltyp = f.ifltyp;
  face.iflnor = f.iflnor;
  face.ifglis = f.ifglis;
  face.iflpm = f.iflpm;
  face.lfdnr = f.lfdnr;
}

// A walk's reads in place, taken once for a walk instead of at every step
// (a walk of lines changes no store): the word store's resident words below its top
// and the object table's resident entries. Both empty while a read trace is
// installed or before a store's first use; a step they cannot take goes the
// way of the single reads.
struct InPlaceReads {
  const int32_t* words = nullptr;  // the block of handle h at words + h
  int64_t wordEnd = 0;             // words below this are resident, below the top
  const IdxRecord* entries = nullptr;
  int64_t entryEnd = 0;            // entries 1 to entryEnd - 1 are resident

  [[gnu::always_inline]] InPlaceReads() {
    using namespace tirk::store;
    if (g_readTrace != nullptr) return;
    const MemWordsView& m = g_memWords;
    const RecordsView& e = g_idxEntries;
    // (Both views or neither: a walk reads the two together.)
    if (m.frame == nullptr || e.frame == nullptr) return;
    words = reinterpret_cast<const int32_t*>(m.frame->Slot(0));
    wordEnd = std::min<int64_t>(*m.top, m.frame->Resident());
    entries = reinterpret_cast<const IdxRecord*>(e.frame->Slot(0));
    entryEnd = std::min<int64_t>(static_cast<int64_t>(*e.count) + 1, e.frame->Resident());
  }

  // MemListNext of a resident cell; false for anything else.
  bool ListStep(int32_t& cursor, int32_t& value) const {
    const int32_t cell = cursor;
    if (cell < 1 || cell + int64_t{2} > wordEnd) return false;
    value = words[cell];
    cursor = words[cell + 1];
    return true;
  }

  // The type word of object n when its entry is resident; false otherwise.
  bool TypeWord(int32_t n, uint32_t& type) const {
    if (n < 1 || n >= entryEnd) return false;
    type = static_cast<uint32_t>(entries[n].type);
    return true;
  }

  // The words of the record of object n (its entry resident) when they are
  // resident at the size given; null otherwise.
  const int32_t* RecordWords(int32_t n, int32_t size) const {
    const int32_t record = IdxMemUnmarked(entries[n].data);
    if (record < 1 || record + int64_t{size} > wordEnd) return nullptr;
    return words + record;
  }

  // The point numbers of figure fig when it is a line (class 1) whose entry
  // and record are resident; false for anything else.
  bool LinePoints(int32_t fig, int32_t (&points)[2]) const {
    uint32_t type = 0;
    if (!TypeWord(fig, type) || (type & 0xFF) != 1 || ((type >> 8) & 0xFF) != AFigur::kLine) return false;
    const int32_t* const w = RecordWords(fig, Ao::Line::kRecordWords);
    if (w == nullptr || w[0] != Ao::Line::kRecordSize) return false;
    Ao::Line::PointsOfWords(w, points);
    return true;
  }
};

// A figure's step of the corner walk: the first figure gives its start
// too; each gives the end it goes on to from the point before.
[[gnu::always_inline]] inline void TakeCornerStep(int32_t start, int32_t end, int32_t edge, int32_t* points,
                                                  int32_t capacity, int32_t& count, int32_t& last) {
  if (count == 0) {
    if (count < capacity) points[count++] = start;
    last = start;
  } else if (edge == 1 && count == 2 && start != last && end != last && (start == points[0] || end == points[0])) {
    // The second figure goes on from the first one's start: the first
    // one runs the other way round the area.
    std::swap(points[0], points[1]);
    last = points[1];
  }
  const int32_t next = (end == last && start != last) ? start : end;
  if (count < capacity) points[count++] = next;
  last = next;
}

// The corner walk of mode 0 over a figure list whose cells, entries and
// records are all resident lines, the views' bounds held in registers: the
// count of points, or -1 at the first step that is anything else (the full
// walk then takes the list from its start).
int32_t WalkResidentLines(const InPlaceReads& inPlace, int32_t figList, int32_t* points, int32_t capacity) {
  const int32_t* const words = inPlace.words;
  const IdxRecord* const entries = inPlace.entries;
  const int64_t wordEnd = inPlace.wordEnd, entryEnd = inPlace.entryEnd;
  int32_t count = 0, cursor = figList, last = 0, edge = 0;
  while (cursor > 0) {
    if (cursor + int64_t{2} > wordEnd) return -1;
    const int32_t fig = words[cursor];
    cursor = words[cursor + 1];
    if (fig < 1 || fig >= entryEnd) return -1;
    const auto type = static_cast<uint32_t>(entries[fig].type);
    if ((type & 0xFFFF) != (1u | (uint32_t{AFigur::kLine} << 8))) return -1;
    const int32_t record = IdxMemUnmarked(entries[fig].data);
    if (record < 1 || record + int64_t{Ao::Line::kRecordWords} > wordEnd) return -1;
    const int32_t* const w = words + record;
    if (w[0] != Ao::Line::kRecordSize) return -1;
    int32_t linePoints[2];
    Ao::Line::PointsOfWords(w, linePoints);
    const int32_t start = linePoints[0], end = linePoints[1];
    TakeCornerStep(start, end, edge, points, capacity, count, last);
    ++edge;
  }
  return count;
}

// The corner walk of GETFLCHPKTE, step by step; the count of points.
[[gnu::noinline]] int32_t WalkFaceOutlineFully(int32_t figList, int32_t mode, int32_t* points, int16_t* pens,
                                               int16_t* lineTypes, int32_t capacity) {
  int32_t count = 0;
  int32_t cursor = figList, fig = 0, last = 0, edge = 0;
  const int32_t objects = IdxMemCount();
  InPlaceReads inPlace;
  while (inPlace.ListStep(cursor, fig) || ::MemListNext(cursor, fig) != 0) {
    int32_t start = 0, end = 0, subtype = AFigur::kLine;
    int16_t pen = 0, lineType = 0;
    int32_t linePoints[2];
    if (mode == 0 && inPlace.LinePoints(fig, linePoints)) {
      // The common step of a corner walk: a line, its points alone.
      start = linePoints[0];
      end = linePoints[1];
    } else {
      if (fig < 1 || fig > objects) continue;
      ObjRef ref(fig, 0);
      if (ref.objClass != 1) continue;
      // A line's fields in place, any other figure (or a line not resident) loaded.
      subtype = ref.typeCode;
      if (ref.typeCode == AFigur::kLine && Ao::Line::ReadInPlace(ref.recordHandle, pen, lineType, linePoints)) {
        start = linePoints[0];
        end = linePoints[1];
      } else {
        AFigur f;
        f.GetFData(fig, 0);
        start = f.pointNr[0];
        end = f.pointNr[1];
        pen = f.pen;
        lineType = f.lineType;
        subtype = f.subtype;
        // (The load may have brought in what the reads in place pass over.)
        inPlace = InPlaceReads();
      }
    }
    TakeCornerStep(start, end, edge, points, capacity, count, last);
    if (mode != 0 && edge < capacity) {
      pens[edge] = pen;
      lineTypes[edge] = static_cast<int16_t>(lineType + (mode == 2 && subtype == AFigur::kBogen4P ? 512 : 0));
    }
    ++edge;
  }
  return count;
}

// The corner walk of GETFLCHPKTE; the count of points.
int32_t WalkFaceOutline(int32_t figList, int32_t mode, int32_t* points, int16_t* pens, int16_t* lineTypes,
                        int32_t capacity) {
  if (mode == 0) {
    const InPlaceReads inPlace;
    if (inPlace.words != nullptr && inPlace.entries != nullptr) {
      const int32_t walked = WalkResidentLines(inPlace, figList, points, capacity);
      if (walked >= 0) return walked;
    }
  }
  return WalkFaceOutlineFully(figList, mode, points, pens, lineTypes, capacity);
}

// The corners of OutlineCorners in the plain top view for a figure list
// of lines whose cells, entries, records and points are all resident: the
// walk of WalkResidentLines, the corner count and the reads of
// PktMemGetTagsOrPoints in one go, the views' bounds in registers, each
// bound one unsigned comparison. The count of corners, or -1 at the first
// step that is anything else or for room of fewer than five points (the
// general way then writes everything again).
[[gnu::always_inline]] inline int32_t ResidentLineCorners(const InPlaceReads& inPlace, int32_t figList, int32_t maxTag,
                                                         int32_t* points, int32_t* tags, Punkt3D* positions,
                                                         int32_t capacity) {
  const int32_t* const words = inPlace.words;
  const IdxRecord* const entries = inPlace.entries;
  if (words == nullptr || entries == nullptr || capacity < 5) return -1;
  // A cell c is resident for c + 2 <= wordEnd, a figure f names a resident
  // entry for 1 <= f < entryEnd, a record r is resident for 1 <= r and
  // r + kRecordWords <= wordEnd: each as c, f - 1 or r - 1 below a span.
  const uint64_t cellSpan = static_cast<uint64_t>(std::max<int64_t>(inPlace.wordEnd - 1, 0));
  const uint64_t figSpan = static_cast<uint64_t>(std::max<int64_t>(inPlace.entryEnd - 1, 0));
  // (r - 1 below wordEnd - kRecordWords is r - 1 + kRecordWords - 1 below
  // the cells' span: one bound less held.)
  const auto outsideRecords = [cellSpan](int32_t r) __attribute__((always_inline)) {
    return static_cast<uint64_t>(static_cast<uint32_t>(r - 1)) + (Ao::Line::kRecordWords - 1) >= cellSpan;
  };
  int32_t cursor = figList;
  // The points of the line in the cell at cursor, cursor moved on; false
  // for anything else.
  const auto line = [&](int32_t& start, int32_t& end) __attribute__((always_inline)) {
    if (static_cast<uint64_t>(static_cast<uint32_t>(cursor)) >= cellSpan) return false;
    const int32_t fig = words[cursor];
    cursor = words[cursor + 1];
    if (static_cast<uint64_t>(static_cast<uint32_t>(fig - 1)) >= figSpan) return false;
    if ((static_cast<uint32_t>(entries[fig].type) & 0xFFFF) != (1u | (uint32_t{AFigur::kLine} << 8))) return false;
    int32_t record = entries[fig].data;
    if (outsideRecords(record)) [[unlikely]] {
      // A marked record (or none resident).
      if (record >= 0) return false;
      record = IdxMemUnmarked(record);
      if (outsideRecords(record)) return false;
    }
    const int32_t* const w = words + record;
    if (w[0] != Ao::Line::kRecordSize) return false;
    int32_t linePoints[2];
    Ao::Line::PointsOfWords(w, linePoints);
    start = linePoints[0];
    end = linePoints[1];
    return true;
  };
  // A corner's position with its tag, from the record of the point store.
  const auto take = [](int32_t* tag, Punkt3D& position, const PktRecord& r, int32_t stamp)
      __attribute__((always_inline)) {
    *tag = r.stamp == stamp ? r.tag : 0;
    position.Set(r.x, r.y, r.z);
  };
  // The next corner from the line start..end that goes on from last.
  const auto onFrom = [](int32_t start, int32_t end, int32_t last) __attribute__((always_inline)) {
    return (end == last && start != last) ? start : end;
  };
  int32_t count = 0;
  if (cursor > 0) {
    // The steps of TakeCornerStep: the first line gives its start and end,
    // the second may turn the first round; every line goes on from the
    // point before. Quads, the most common faces, take their four lines
    // with their corners held in registers.
    int32_t start = 0, end = 0;
    if (!line(start, end)) return -1;
    int32_t p0 = start, p1 = end, last = end;
    if (cursor <= 0) {
      points[0] = p0;
      points[1] = p1;
      count = 2;
    } else {
      if (!line(start, end)) return -1;
      if (start != last && end != last && (start == p0 || end == p0)) {
        p1 = p0;
        p0 = last;
        last = p1;
      }
      const int32_t p2 = onFrom(start, end, last);
      points[0] = p0;
      points[1] = p1;
      points[2] = p2;
      count = 3;
      last = p2;
      if (cursor > 0) {
        if (!line(start, end)) return -1;
        const int32_t p3 = onFrom(start, end, p2);
        points[3] = p3;
        count = 4;
        last = p3;
        if (cursor > 0) {
          if (!line(start, end)) return -1;
          const int32_t p4 = onFrom(start, end, p3);
          points[4] = p4;
          count = 5;
          last = p4;
          if (cursor <= 0 && p4 == p0) {
            // A closed quad.
            const PktResidentTags resident = ::PktMemResidentTagsInLine();
            const auto span = static_cast<uint32_t>(std::max(resident.last, 0));
            if (maxTag < 1 && static_cast<uint32_t>(p0 - 1) < span && static_cast<uint32_t>(p1 - 1) < span &&
                static_cast<uint32_t>(p2 - 1) < span && static_cast<uint32_t>(p3 - 1) < span) [[likely]] {
              take(tags, positions[0], resident.records[p0], resident.stamp);
              take(tags + 1, positions[1], resident.records[p1], resident.stamp);
              take(tags + 2, positions[2], resident.records[p2], resident.stamp);
              take(tags + 3, positions[3], resident.records[p3], resident.stamp);
              return 4;
            }
            count = 4;
            goto corners;
          }
        }
      }
    }
    while (cursor > 0) {
      if (!line(start, end)) return -1;
      const int32_t next = onFrom(start, end, last);
      if (count < capacity) points[count++] = next;
      last = next;
    }
    // A closed chain comes back to its first point: that is no new corner.
    if (points[count - 1] == points[0]) --count;
  }
corners:
  const PktResidentTags resident = ::PktMemResidentTagsInLine();
  // A point p is resident for 1 <= p <= last: p - 1 below last.
  const auto span = static_cast<uint32_t>(std::max(resident.last, 0));
  const int32_t stamp = resident.stamp;
  const auto rest = [&](int32_t i) {
    ::PktMemGetTagsOrPoints(points + i, count - i, maxTag, tags + i, &positions[i].x, 3);
  };
  if (maxTag < 1) {
    // No tag is one of 1 .. maxTag: every corner's position comes with its tag.
    const auto take = [&](int32_t i, const PktRecord& r) __attribute__((always_inline)) {
      tags[i] = r.stamp == stamp ? r.tag : 0;
      positions[i].Set(r.x, r.y, r.z);
    };
    if (count == 4) {
      // (Quads, the most common faces, without the loop's steps.)
      const int32_t p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
      if (static_cast<uint32_t>(p0 - 1) < span && static_cast<uint32_t>(p1 - 1) < span &&
          static_cast<uint32_t>(p2 - 1) < span && static_cast<uint32_t>(p3 - 1) < span) [[likely]] {
        take(0, resident.records[p0]);
        take(1, resident.records[p1]);
        take(2, resident.records[p2]);
        take(3, resident.records[p3]);
        return 4;
      }
    }
    for (int32_t i = 0; i < count; ++i) {
      const int32_t p = points[i];
      if (static_cast<uint32_t>(p - 1) >= span) [[unlikely]] {
        rest(i);
        break;
      }
      const PktRecord& r = resident.records[p];
      tags[i] = r.stamp == stamp ? r.tag : 0;
      positions[i].Set(r.x, r.y, r.z);
    }
    return count;
  }
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = points[i];
    if (static_cast<uint32_t>(p - 1) >= span) [[unlikely]] {
      rest(i);
      break;
    }
    const PktRecord& r = resident.records[p];
    const int32_t tag = r.stamp == stamp ? r.tag : 0;
    tags[i] = tag;
    if (tag >= 1 && tag <= maxTag) continue;
    positions[i].Set(r.x, r.y, r.z);
  }
  return count;
}

// ReadFace by the loaded object: under a read trace, before the stores'
// first use, for an entry or a record not resident.
[[gnu::noinline]] int32_t ReadFaceLoaded(int32_t obj, bool activeOnly, FlaecheFields& face) {
  if (obj < 1 || obj > IdxMemCount()) return 0;
  ObjRef ref(obj, 0);
  if (ref.objClass != Ao::Flaeche::kObjClass || (activeOnly && ref.activity <= 0)) return 0;
  face = FlaecheFields{};
  ReadFaceFields(ref, face);
  return 1;
}

// The fields of face obj (class 5; active too when asked for), as
// GETFLCH2 reads them, in place as InPlaceReads reads it, the entry's and
// the record's views alone, in the caller's line: 1 with the fields, 0 for
// any other object (face as it was), or -1 where only the loaded object
// can answer.
[[gnu::always_inline]] inline int32_t ReadFaceInPlace(int32_t obj, bool activeOnly, FlaecheFields& face) {
  using namespace tirk::store;
  if (g_readTrace == nullptr && g_memWords.frame != nullptr) {
    if (const IdxRecord* const entry = g_idxEntries.Resident<IdxRecord>(obj)) {
      // The entry as ObjRef reads it: class in the lowest byte, activity in the third.
      const auto type = static_cast<uint32_t>(entry->type);
      if ((type & 0xFF) != Ao::Flaeche::kObjClass) return 0;
      if (activeOnly && static_cast<int8_t>((type >> 16) & 0xFF) <= 0) return 0;
      const int32_t* const w = MemResidentWords(IdxMemUnmarked(entry->data), Ao::Flaeche::kRecordWords);
      if (w != nullptr && w[0] == Ao::Flaeche::kRecordSize) {
        Ao::Flaeche::FieldsOfWords(w, face);
        return 1;
      }
    }
  }
  return -1;
}

}  // namespace

int32_t ModelGeomServices::GETFLCH2(int32_t obj, FlaecheFields& face) {
  // (Every field comes from the record in place; any other answer leaves
  // the fields as a new value has them.)
  const int32_t r = ReadFaceInPlace(obj, false, face);
  if (r == 1) return 1;
  face = FlaecheFields{};
  return r == 0 ? 0 : ReadFaceLoaded(obj, false, face);
}

void ModelGeomServices::GETFLCHPKTE(int32_t figList, int32_t mode, int32_t* points, int16_t* pens, int16_t* lineTypes,
                                    int32_t capacity, int32_t& count) {
  count = WalkFaceOutline(figList, mode, points, pens, lineTypes, capacity);
}

int32_t ModelGeomServices::ActiveFace(int32_t obj, FlaecheFields& face) {
  const int32_t r = ReadFaceInPlace(obj, true, face);
  return r >= 0 ? r : ReadFaceLoaded(obj, true, face);
}

int32_t ModelGeomServices::NextActiveFace(int32_t& cursor, int32_t& obj, FlaecheFields& face) {
  if (::MemListNext(cursor, obj) == 0) return -1;
  const int32_t r = ReadFaceInPlace(obj, true, face);
  return r >= 0 ? r : ReadFaceLoaded(obj, true, face);
}

namespace {

// OutlineCorners the general way: every step through the single reads where
// it must.
[[gnu::noinline]] int32_t WalkOutlineCorners(ModelGeomServices& k, int32_t figList, int32_t maxTag, int32_t* points,
                                             int32_t* tags, Punkt3D* positions, int32_t capacity) {
  const int32_t walked = WalkFaceOutline(figList, 0, points, nullptr, nullptr, capacity);
  const int32_t n = GeomOutlineCornerCount(points, walked, capacity);
  // The tags straight from the point store (the kernel's tag read is kept
  // by every class below it). In the plain top view GETPKTM gives the
  // stored coordinates, so they come with the tags from the same records.
  if (CALLG.view.kind == 0) {
    static_assert(sizeof(Punkt3D) == 3 * sizeof(double) && offsetof(Punkt3D, x) == 0);
    ::PktMemGetTagsOrPoints(points, n, maxTag, tags, &positions[0].x, 3);
    return n;
  }
  ::PktMemGetTags(points, n, tags);
  for (int32_t i = 0; i < n; ++i)
    if (tags[i] <= 0 || tags[i] > maxTag) k.GETPKTM(points[i], positions[i].x, positions[i].y, positions[i].z);
  return n;
}

}  // namespace

int32_t ModelGeomServices::OutlineCorners(int32_t figList, int32_t maxTag, int32_t* points, int32_t* tags,
                                          Punkt3D* positions, int32_t capacity) {
  if (CALLG.view.kind == 0) {
    const int32_t n = ResidentLineCorners(InPlaceReads(), figList, maxTag, points, tags, positions, capacity);
    if (n >= 0) return n;
  }
  return WalkOutlineCorners(*this, figList, maxTag, points, tags, positions, capacity);
}

int32_t ModelGeomServices::NextActiveFaceCorners(int32_t& cursor, int32_t& obj, FlaecheFields& face, int32_t* points,
                                                 int32_t* tags, Punkt3D* positions, int32_t capacity,
                                                 int32_t& corners) {
  corners = -1;
  if (cursor <= 0) return -1;  // (the list's end, as MemListNext gives it)
  const InPlaceReads inPlace;
  int32_t cell = cursor, value = 0;
  if (CALLG.view.kind != 0 || inPlace.words == nullptr || inPlace.entries == nullptr ||
      !inPlace.ListStep(cell, value)) {
    const int32_t r = NextActiveFace(cursor, obj, face);
    if (r == 1 && GeomFaceHasOutline(face))
      corners = OutlineCorners(face.ifglis, 0, points, tags, positions, capacity);
    return r;
  }
  cursor = cell;
  obj = value;
  // The face as ReadFaceInPlace reads it, on the same views; the loaded
  // object answers where its entry or its record is not resident.
  uint32_t type = 0;
  const int32_t* w = nullptr;
  if (inPlace.TypeWord(obj, type)) {
    if ((type & 0xFF) != Ao::Flaeche::kObjClass || static_cast<int8_t>((type >> 16) & 0xFF) <= 0) return 0;
    w = inPlace.RecordWords(obj, Ao::Flaeche::kRecordWords);
    if (w != nullptr && w[0] != Ao::Flaeche::kRecordSize) w = nullptr;
  }
  if (w == nullptr) {
    const int32_t r = ReadFaceLoaded(obj, true, face);
    if (r == 1 && GeomFaceHasOutline(face))
      corners = OutlineCorners(face.ifglis, 0, points, tags, positions, capacity);
    return r;
  }
  Ao::Flaeche::FieldsOfWords(w, face);
  if (!GeomFaceHasOutline(face)) return 1;
  corners = ResidentLineCorners(inPlace, face.ifglis, 0, points, tags, positions, capacity);
  if (corners < 0) corners = WalkOutlineCorners(*this, face.ifglis, 0, points, tags, positions, capacity);
  return 1;
}

void ModelGeomServices::PktMemSetTag(int32_t n, int32_t value) {
  if (!::PktMemSetResidentTagInLine(n, value)) KernelGeomServices::PktMemSetTag(n, value);
}

int32_t ModelGeomServices::AFigurSecondPoint(int32_t figure) {
  if (!IsObjectOfClass(figure, 1)) return 0;
  return AFigur(figure, 0).pointNr[1];
}

void InstallModelGeomServices() {
  static ModelGeomServices services;
  SetGeomKernel(&services);
}
