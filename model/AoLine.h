#pragma once

#include <cstdint>
#include <cstring>

#include "model/KindRecord.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"

class CadFile;

namespace Ao {

// A 2D line (object class 1, type code 1, element code 21): a figure on two
// points of the point store, shared by its holders through its counts.
class Line : public KindRecord<ElementKind::Line, Geo> {
 public:
  // Where the two point numbers lie in the record.
  static constexpr int32_t kFirstOffset = 16;
  static constexpr int32_t kSecondOffset = 20;

  Line() = default;
  explicit Line(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  // The image Fields gives, laid out directly: readers store millions.
  int32_t Store() override;
  int32_t Release() override;
  int32_t Insert();
  int32_t Create();
  void Skip(CadFile& file);

  int32_t points[2] = {0, 0};  // offsets 16 and 20

  // The drawing of a line of these fields (Draw): a kept walk draws lines
  // from the fields it kept.
  static void DrawFields(VisitorGraf& visitor, int16_t pen, int16_t lineType, const int32_t (&points)[2]);

  // Asks ahead for the two points of the line of this record, for a walk
  // that draws it soon; nothing that lies in the swap file.
  static void AskAhead(int32_t record);

  // The fields a load of the record gives (pen, line type, points), read in
  // place where the record is resident at its full size and no read trace
  // is installed; false otherwise (nothing set: a load reads it then).
  // In line: the screen's member walks read each line so.
  static bool ReadInPlace(int32_t record, int16_t& pen, int16_t& lineType, int32_t (&points)[2]) {
    if (tirk::store::g_readTrace != nullptr) return false;
    const int32_t* words = MemResidentWords(record, kRecordWords);
    if (!words || words[0] != kRecordSize) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(words + 1);
    std::memcpy(&pen, bytes + 8, sizeof pen);
    std::memcpy(&lineType, bytes + 10, sizeof lineType);
    PointsOfWords(words, points);
    return true;
  }
  // The words of a record as the word store holds it: word 0 is the byte
  // size; the bytes follow, as MemGetBytes copies them.
  static constexpr int32_t kRecordWords = 1 + kRecordSize / 4;
  // The point numbers of a record of the line's size in these words.
  static void PointsOfWords(const int32_t* words, int32_t (&points)[2]) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(words + 1);
    std::memcpy(&points[0], bytes + kFirstOffset, sizeof points[0]);
    std::memcpy(&points[1], bytes + kSecondOffset, sizeof points[1]);
  }

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of lines (every argument by reference).
void PUTLIN(int32_t& obj, const int32_t& pen, const int32_t& lineType, const int32_t* points);
void GETLIN(const int32_t& record, int32_t& pen, int32_t& lineType, int32_t* points);
void SETLIN(const int32_t& record, const int32_t& pen, const int32_t& lineType, const int32_t* points);
int32_t DELLIN(const int32_t& record, int32_t& kept);
void REFLIN(const int32_t& record);
void EINAUSLIN(const int32_t& record, const int32_t& step);
int32_t SICHLIN(const int32_t& ignored1, const int32_t& obj, const int32_t& ignored2);

// The line kind's routines for the kernel's generic element operations.
void RegisterLineKindRoutines();
