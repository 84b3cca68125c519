#include "kernel/dispatch.h"
#include "model/AoLine.h"

#include <cstring>

#include "model/FigurePoints.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ReaderMaps.h"
#include "store/StoreChanges.h"

#include <cstring>

namespace Ao {

static_assert(Line::kSecondOffset + 4 == Line::kRecordSize);

void Line::Fields(RecordIO& io) {
  Geo::Fields(io);
  io.Field<kFirstOffset>(points[0]);
  io.Field<kSecondOffset>(points[1]);
}

void Line::Dump(VisitorDump& visitor) {
  Geo::Dump(visitor);
  if (const auto dumpPoint = GetModelVisitorOps().dumpPoint) {
    dumpPoint(visitor, points[0]);
    dumpPoint(visitor, points[1]);
  }
}

void Line::Draw(VisitorGraf& visitor) { DrawFields(visitor, pen, lineType, points); }

void Line::DrawFields(VisitorGraf& visitor, int16_t pen, int16_t lineType, const int32_t (&points)[2]) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setColourLineType || ops.setColourLineType(visitor, pen, lineType) == 0) return;
  if (ops.line3D) ops.line3D(visitor, points[0], points[1]);
}

void Line::AskAhead(int32_t record) {
  // The byte size, then the record's bytes.
  const int32_t* words = MemResidentWords(record, 1 + kRecordSize / 4);
  if (words) PktMemPrefetch(words + 1 + kFirstOffset / 4, 2);
}

int32_t Line::Store() {
  uint8_t image[kRecordSize] = {};
  std::memcpy(image + 8, &pen, sizeof pen);
  std::memcpy(image + 10, &lineType, sizeof lineType);
  std::memcpy(image + 12, &refCount, sizeof refCount);
  std::memcpy(image + 14, &activeCount, sizeof activeCount);
  std::memcpy(image + kFirstOffset, &points[0], sizeof points[0]);
  std::memcpy(image + kSecondOffset, &points[1], sizeof points[1]);
  return MemPutBytes(image, kRecordSize);
}

int32_t Line::Release() { return figure::Release(*this, points, 2); }
int32_t Line::Insert() { return figure::Insert(*this, points, 2, kTypeCode); }
int32_t Line::Create() { return figure::Create(*this, kTypeCode); }
void Line::Skip(CadFile& file) { figure::Skip(file, 2); }

}  // namespace Ao

void PUTLIN(int32_t& obj, const int32_t& pen, const int32_t& lineType, const int32_t* points) {
  Ao::Line line;
  line.pen = static_cast<int16_t>(pen);
  line.lineType = static_cast<int16_t>(lineType);
  line.points[0] = points[0];
  line.points[1] = points[1];
  obj = line.Create();
}

void GETLIN(const int32_t& record, int32_t& pen, int32_t& lineType, int32_t* points) {
  // The whole record read at once gives its fields straight from their
  // offsets; a record shorter than a line's is read as the class reads it.
  // A resident record of the line's size gives them in place, uncopied.
  int16_t look[2];
  int32_t at[2];
  if (Ao::Line::ReadInPlace(record, look[0], look[1], at)) {
    pen = look[0];
    lineType = look[1];
    points[0] = at[0];
    points[1] = at[1];
    return;
  }
  uint8_t bytes[Ao::Line::kRecordSize];
  if (record > 0 && MemGetBytes(record, bytes, Ao::Line::kRecordSize) == Ao::Line::kRecordSize) {
    std::memcpy(look, bytes + 8, sizeof look);
    pen = look[0];
    lineType = look[1];
    std::memcpy(points, bytes + Ao::Line::kFirstOffset, 2 * sizeof(int32_t));
    return;
  }
  Ao::ByHandle<Ao::Line> k(record);
  pen = k.object.pen;
  lineType = k.object.lineType;
  points[0] = k.object.points[0];
  points[1] = k.object.points[1];
}

void SETLIN(const int32_t& record, const int32_t& pen, const int32_t& lineType, const int32_t* points) {
  Ao::ByHandle<Ao::Line> k(record);
  k.object.pen = static_cast<int16_t>(pen);
  k.object.lineType = static_cast<int16_t>(lineType);
  k.object.points[0] = points[0];
  k.object.points[1] = points[1];
  k.object.Update();
}

int32_t DELLIN(const int32_t& record, int32_t& kept) { return Ao::DelFigure<Ao::Line>(record, kept); }

namespace {

constexpr int32_t kLineWords = 1 + Ao::Line::kRecordSize / 4;

// The counts of a line met again in another holder, in its record's words:
// one holder more, and its points one holder more when it had none active.
[[gnu::always_inline]] inline void CountLineHolder(int32_t* words) {
  auto* bytes = reinterpret_cast<uint8_t*>(words + 1);
  int16_t counts[2];
  std::memcpy(counts, bytes + 12, sizeof counts);
  if (counts[1] == 0) {
    int32_t points[2];
    std::memcpy(points, bytes + 16, sizeof points);
    for (int32_t p : points) PktMemAddRef(p, 0, 1);
  }
  ++counts[0];
  ++counts[1];
  std::memcpy(bytes + 12, counts, sizeof counts);
}

// REFLIN for a record not resident, not of a line's size or read under a
// trace: out of the line of the resident one.
[[gnu::noinline]] void RefLineStepwise(int32_t record) {
  if (record > 0 && MemLockWords(record, 1, 1)[0] == Ao::Line::kRecordSize) {
    CountLineHolder(MemLockWords(record, kLineWords, 1));
    MemUnlockWords(record, kLineWords, 1);
    return;
  }
  Ao::ByHandle<Ao::Line> k(record);
  Ao::figure::AddHolder(k.object, k.object.points, 2);
}

}  // namespace

void REFLIN(const int32_t& record) {
  // A line a reader meets again in another holder: its counts change in
  // the stored record itself (as loading, counting and writing it back
  // would leave the bytes), without the record's load and image. Resident
  // words are counted where they lie.
  if (int32_t* words = record > 0 ? MemResidentBlock(record, kLineWords) : nullptr;
      words && words[0] == Ao::Line::kRecordSize) [[likely]] {
    CountLineHolder(words);
    MemResidentBlockChanged(record, kLineWords);
    return;
  }
  RefLineStepwise(record);
}

void EINAUSLIN(const int32_t& record, const int32_t& step) {
  Ao::ByHandle<Ao::Line> k(record);
  Ao::figure::ChangeActivity(k.object, k.object.points, 2, step);
}

int32_t SICHLIN(const int32_t&, const int32_t& obj, const int32_t&) {
  Ao::ByObject<Ao::Line> k(obj);
  return Ao::figure::WriteElement(k.object, obj, k.object.points, 2, Ao::Line::kFileCode);
}

void RegisterLineKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Line);
  r.delRec = [](int32_t& record, int32_t& kept) { DELLIN(record, kept); };
  r.refFig = [](int32_t& record) { REFLIN(record); };
  r.einAus = [](int32_t& record, int32_t& step) { EINAUSLIN(record, step); };
  r.sich = [](int32_t& obj, int32_t& record, int32_t& file) { return SICHLIN(record, obj, file); };
  // Attributes 2 (pen) and 3 (line type).
  r.getAtt = [](int32_t& record, int32_t& code) {
    int32_t pen = 0, lineType = 0, points[2];
    GETLIN(record, pen, lineType, points);
    return code == 2 ? pen : code == 3 ? lineType : -1;
  };
  r.putAtt = [](int32_t& record, int32_t& code, int32_t& value) {
    if (code != 2 && code != 3) return;
    int32_t pen = 0, lineType = 0, points[2];
    GETLIN(record, pen, lineType, points);
    (code == 2 ? pen : lineType) = value;
    SETLIN(record, pen, lineType, points);
  };
  RegisterKindRoutines(ElementKind::Line, r);
}
