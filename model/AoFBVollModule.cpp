// The element module of room and deduction areas: their drawing-file
// records (45 with the nested 46 records of the deductions), copy,
// transform and the replacement of points.

#include "model/AoFBVoll.h"
#include "model/FbAttrib.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kMaxAttributeWords = 512;
constexpr int32_t kLabelSlots = Ao::FBVoll::kLabelSlots;
constexpr int32_t kCountedLabelsVersion = 1200;
// The hatch sub-record's form with the colour only (the full form, any
// other, adds the type and three points).
constexpr int32_t kHatchColourOnly = 1;
constexpr int32_t kTextClass = 1;
constexpr int32_t kTextType = 11;

void WriteInt(int32_t value, bool& failed) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, value, err);
  failed = failed || err != 0;
}

bool ReadInt(int32_t& value) {
  int32_t err = 0;
  CADREADI(CDATEI.file, value, err);
  return err == 0;
}

// The object's record when the object is present (activity 1 or above), else 0.
int32_t ActiveRecord(int32_t obj, int32_t expectedClass, int32_t expectedType) {
  if (obj <= 0) return 0;
  int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
  GETOBJ(obj, objClass, typeCode, activity, record);
  if (activity < 1 || objClass != expectedClass || typeCode != expectedType) return 0;
  return record;
}

// The present deductions of a room: object numbers and records.
std::vector<std::pair<int32_t, int32_t>> PresentDeductions(int32_t list) {
  std::vector<std::pair<int32_t, int32_t>> out;
  int32_t cursor = list, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    const int32_t record = ActiveRecord(obj, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode);
    if (record > 0) out.emplace_back(obj, record);
  }
  return out;
}

// ------------------------------------------------------------ deductions

int32_t SICHFBLEER(int32_t ownerNumber, int32_t record) {
  int32_t figures = 0, owner = 0;
  GETFBLEER(record, figures, owner);
  bool failed = false;
  WriteInt(Ao::FBLeer::kFileCode, failed);
  failed = WriteRecordNumber() < 0 || failed;
  WriteInt(ownerNumber, failed);
  failed = SICHFIGREC(figures) != 0 || failed;
  return failed ? -1 : 0;
}

// After the code 46; obj -1 on failure.
void LESFBLEER(int32_t owner, int32_t& obj) {
  obj = -1;
  int32_t number = 0, ownerNumber = 0;
  if (ReadRecordNumber(number) != 0) return;
  if (!ReadInt(ownerNumber)) return;
  int32_t figures = 0;
  if (LESFIGREC(figures) < 0) return;
  int32_t record = 0;
  PUTFBLEER(record, figures, owner);
  if (record <= 0) return;
  int32_t deduction = 0;
  NEWOBJ(deduction, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, record);
  MapRecordNumber(number, deduction);
  obj = deduction;
}

int32_t KOPFBLEER(int32_t& obj, int32_t& record, int32_t&) {
  int32_t figures = 0, owner = 0;
  GETFBLEER(record, figures, owner);
  const int32_t copiedFigures = KOPOBJLIS(figures);
  const int32_t copiedOwner = owner > 0 ? IDXGETTAG(owner) : 0;
  int32_t copyRecord = 0;
  PUTFBLEER(copyRecord, copiedFigures, copiedOwner > 0 ? copiedOwner : 0);
  int32_t copy = 0;
  NEWOBJ(copy, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, copyRecord);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

void DUPFBLEER(int32_t& record) {
  int32_t copy = 0;
  PUTFBLEER(copy, 0, 0);
  record = copy;
}

// ------------------------------------------------------------ the hatch

// The hatch sub-record: its form (5), the colour, the type and three point
// records. The colour-only form (1) of older files reads as type 0 with the
// default axes.
constexpr int32_t kHatchFull = 5;

int32_t SICHSCRPAR(int32_t hatch) {
  bool failed = false;
  if (hatch <= 0) {
    WriteInt(kHatchColourOnly, failed);
    WriteInt(0, failed);
    return failed ? -1 : 0;
  }
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(hatch, origin, axisX, axisY, type, colour);
  WriteInt(kHatchFull, failed);
  WriteInt(colour, failed);
  WriteInt(type, failed);
  for (int32_t p : {origin, axisX, axisY}) failed = SICHPKT(p) != 0 || failed;
  return failed ? -1 : 0;
}

// A point the hatch record holds: one reference and one use.
void HoldPoint(int32_t point) {
  PKTREF(point);
  PKTUSE(point, 1);
}

// handle -1 on a read error, else the new record.
void LESSCRPAR(int32_t& handle) {
  handle = -1;
  int32_t form = 0, colour = 0, type = 0;
  if (!ReadInt(form) || !ReadInt(colour)) return;
  int32_t points[3] = {};
  if (form == kHatchColourOnly) {
    PKTNEU(0, 0, 0, points[0]);
    PKTNEU(1, 0, 0, points[1]);
    PKTNEU(0, 1, 0, points[2]);
  } else {
    if (!ReadInt(type)) return;
    for (int32_t& point : points)
      if (PKTLESEN(point) < 0 || point <= 0) return;
  }
  for (int32_t point : points) HoldPoint(point);
  PUTSCRPAR(handle, points[0], points[1], points[2], type, colour);
}

void ERSSCRPAR(int32_t hatch) {
  if (hatch <= 0) return;
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(hatch, origin, axisX, axisY, type, colour);
  ERSPKT(origin);
  ERSPKT(axisX);
  ERSPKT(axisY);
  SETSCRPAR(hatch, origin, axisX, axisY, type, colour);
}

// ------------------------------------------------------------ room areas

int32_t SICHFBVOLL(int32_t& obj, int32_t& record, int32_t&) {
  const RoomAreaFields r = LoadRoomAreaFields(record);
  const std::vector<int32_t> slots = RoomLabelSlots(r.labels);
  bool failed = false;
  WriteInt(Ao::FBVoll::kFileCode, failed);
  const int32_t number = WriteRecordNumber();
  failed = number < 0 || failed;
  if (obj > 0 && number > 0) IDXSETTAG(obj, number);
  failed = Records().writeLayer(r.layer) != 0 || failed;
  WriteInt(r.second, failed);
  std::vector<int32_t> words(kMaxAttributeWords, 0);
  int32_t n = 0;
  if (r.attributes > 0) MEMGETI(r.attributes, words.data(), kMaxAttributeWords, n);
  WriteInt(n, failed);
  for (int32_t i = 0; i < n; ++i) WriteInt(words[static_cast<std::size_t>(i)], failed);
  failed = SICHSCRPAR(r.hatch) != 0 || failed;
  WriteInt(kLabelSlots, failed);
  for (int32_t text : slots) {
    const int32_t textRecord = ActiveRecord(text, kTextClass, kTextType);
    if (textRecord > 0) {
      failed = SICHTEXT(text, textRecord) != 0 || failed;
    } else {
      WriteInt(0, failed);
    }
  }
  failed = SICHFIGREC(r.figures) != 0 || failed;
  for (const auto& [deduction, deductionRecord] : PresentDeductions(r.deductions))
    failed = SICHFBLEER(number, deductionRecord) != 0 || failed;
  WriteInt(kEndTag, failed);
  return failed ? -1 : 0;
}

void DeleteTexts(const std::vector<int32_t>& slots) {
  for (int32_t text : slots)
    if (text > 0) DELOBJ(text);
}

void LESFBVOLL(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, layer = 0, second = 0, n = 0;
  if (ReadRecordNumber(number) != 0) return;
  if (Records().readLayer(layer) != 0) return;
  if (!ReadInt(second) || !ReadInt(n)) return;
  if (n < 0 || n > kMaxAttributeWords) return;
  std::vector<int32_t> words(static_cast<std::size_t>(n));
  for (int32_t& w : words)
    if (!ReadInt(w)) return;
  int32_t hatch = 0;
  LESSCRPAR(hatch);
  if (hatch < 0) return;
  int32_t count = 5;
  if (CALLG.readVersion >= kCountedLabelsVersion && !ReadInt(count)) return;
  if (count > kLabelSlots) return;
  std::vector<int32_t> slots(kLabelSlots, 0);
  for (int32_t i = 0; i < count; ++i) {
    int32_t code = 0;
    if (!ReadInt(code)) return DeleteTexts(slots);
    if (code == 0) continue;
    if (code != kCodeText) return DeleteTexts(slots);
    int32_t text = 0;
    LESTEXT(CDATEI.file, text);
    if (text < 0) return DeleteTexts(slots);
    slots[static_cast<std::size_t>(i)] = text;
  }
  int32_t figures = 0;
  if (LESFIGREC(figures) < 0) return DeleteTexts(slots);
  int32_t attributes = 0;
  if (n > 0) {
    // Older forms of the record are brought to today's.
    words.resize(std::max(words.size(), static_cast<std::size_t>(FbAttrib::kMaxWords)), 0);
    FBATTRKONV(CALLG.readVersion, words.data(), static_cast<int32_t>(words.size()), n);
    MEMPUTI(attributes, words.data(), n);
  }
  int32_t labels = 0;
  MEMPUTI(labels, slots.data(), kLabelSlots);
  int32_t record = 0;
  PUTFBVOLL(record, layer, second, figures, 0, attributes, labels, hatch);
  int32_t room = 0;
  NEWOBJ(room, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, record);
  MapRecordNumber(number, room);
  obj = room;
  // The deductions, kept in the order of the file, each behind the last.
  int32_t deductions = 0, last = 0;
  for (;;) {
    int32_t code = 0;
    if (!ReadInt(code) || (code != kEndTag && code != Ao::FBLeer::kFileCode)) break;
    if (code == kEndTag) {
      SETFBVOLLPAR(record, 6, deductions);
      return;
    }
    int32_t deduction = 0;
    LESFBLEER(room, deduction);
    if (deduction > 0) {
      int32_t from = last;
      last = LISAPPEND(from, deduction);
      if (deductions <= 0) deductions = last;
    }
    if (deduction < 0) break;
  }
  // A damaged deduction ends the reading with the room and without them.
  while (deductions > 0) {
    int32_t deduction = 0;
    deductions = LISPOP(deductions, deduction);
    DELOBJ(deduction);
  }
  obj = -1;
  DELOBJ(room);
}

int32_t KOPFBVOLL(int32_t& obj, int32_t& record, int32_t&) {
  const RoomAreaFields r = LoadRoomAreaFields(record);
  const int32_t figures = KOPOBJLIS(r.figures);
  const int32_t attributes = r.attributes > 0 ? MEMCOPYI(r.attributes) : 0;
  int32_t labels = 0;
  if (r.labels > 0) {
    std::vector<int32_t> slots = RoomLabelSlots(r.labels);
    for (int32_t& text : slots) {
      int32_t textRecord = ActiveRecord(text, kTextClass, kTextType);
      text = textRecord > 0 ? KOPELE(text, kTextClass, kTextType, textRecord) : 0;
    }
    MEMPUTI(labels, slots.data(), kLabelSlots);
  }
  int32_t copyRecord = 0;
  PUTFBVOLL(copyRecord, r.layer, r.second, figures, 0, attributes, labels, KOPSCRPARTRAF(r.hatch));
  int32_t copy = 0;
  NEWOBJ(copy, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, copyRecord);
  if (obj >= 1) IDXSETTAG(obj, copy);
  const int32_t deductions = KOPOBJLIS(r.deductions);
  if (deductions > 0) SETFBVOLLPAR(copyRecord, 6, deductions);
  return copy;
}

// One operation on the outline, the present label texts and the present
// deductions' outlines.
template <class ListOp, class TextOp>
void EachPart(int32_t record, ListOp onList, TextOp onText) {
  const RoomAreaFields r = LoadRoomAreaFields(record);
  onList(r.figures);
  for (int32_t text : RoomLabelSlots(r.labels)) {
    const int32_t textRecord = ActiveRecord(text, kTextClass, kTextType);
    if (textRecord > 0) onText(text, textRecord);
  }
  for (const auto& [deduction, deductionRecord] : PresentDeductions(r.deductions))
    onList(GETFBLEERPAR(deductionRecord, 11));
}

void TRAFFBVOLL(int32_t& record) {
  EachPart(
      record, [](int32_t list) { TRAFOBJLIS(list); },
      [](int32_t, int32_t textRecord) { TRAFELE(kTextClass, kTextType, textRecord); });
  MANPSCRPARTRAF(LoadRoomAreaFields(record).hatch);
}

void ERSFBVOLL(int32_t&, int32_t& record) {
  EachPart(
      record, [](int32_t list) { ERSOBJLIS(list); },
      [](int32_t text, int32_t textRecord) { ERSELE(text, kTextClass, kTextType, textRecord); });
  ERSSCRPAR(LoadRoomAreaFields(record).hatch);
  FBVOLLATTR(record);
}

void ERS2FBVOLL(int32_t&, int32_t& record) {
  EachPart(
      record, [](int32_t list) { ERSOBJLIS2(list); },
      [](int32_t text, int32_t textRecord) { ERSELE2(text, kTextClass, kTextType, textRecord); });
  ERSSCRPAR(LoadRoomAreaFields(record).hatch);
  FBVOLLATTR(record);
}

int32_t TESTERSFBVOLL(int32_t& record) {
  int32_t found = 0;
  EachPart(
      record, [&found](int32_t list) { found = found != 0 || TESTERSLIS(list) != 0 ? 1 : 0; },
      [&found](int32_t, int32_t textRecord) {
        found = found != 0 || TESTERSELE(kTextClass, kTextType, textRecord) != 0 ? 1 : 0;
      });
  return found;
}

}  // namespace

void AddFBVollModuleRoutines(KindRoutines& room, KindRoutines& deduction) {
  room.sich = SICHFBVOLL;
  room.les = LESFBVOLL;
  room.kop = KOPFBVOLL;
  room.traf = TRAFFBVOLL;
  room.ers = ERSFBVOLL;
  room.testErs = TESTERSFBVOLL;
  room.ers2 = ERS2FBVOLL;
  room.fbOp = [](int32_t& record) { FBVOLLATTR(record); };
  deduction.kop = KOPFBLEER;
  deduction.dupRec = DUPFBLEER;
}

int32_t DUPSCRPAR(const int32_t& hatch) {
  if (hatch <= 0) return 0;
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(hatch, origin, axisX, axisY, type, colour);
  for (int32_t point : {origin, axisX, axisY}) HoldPoint(point);
  int32_t copy = 0;
  PUTSCRPAR(copy, origin, axisX, axisY, type, colour);
  return copy;
}
