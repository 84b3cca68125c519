#pragma once

#include "model/KindRecord.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"

#include <cstdint>
#include <cstring>

class Umriss;

namespace Ao {

// An area element (object class 5, any type code): one planar face of a 3D
// element. It owns no geometry: its boundary is a figure list shared with
// other faces. The type byte is also the table's type code: 1 ordinary face,
// 2 sharp-corner mark (no outline), 7 opening; a negative type marks the face.
class Flaeche : public KindRecord<ElementKind::Flaeche> {
 public:
  Flaeche() = default;
  explicit Flaeche(ObjRef* reference) { Load(reference); }

  // Visits the figure list.
  void Draw(VisitorGraf& visitor) override;
  // The image Fields gives, laid out directly: a reader stores millions.
  int32_t Store() override;
  // Releases the figures and the material record, then the record.
  int32_t Delete() override;

  int8_t ifltyp = 1;       // offset 8: type, negative = marked
  int8_t iflnor = 0;       // offset 9: 1 = curved boundary
  int8_t useCount = 1;     // offset 10: holders
  int8_t activeCount = 1;  // offset 11: active holders
  int32_t ifglis = 0;      // offset 12: figure list (attribute 11)
  int32_t iflpm = 0;       // offset 16: surface-material record (attribute 20)
  int32_t lfdnr = 0;       // offset 20: running number (attribute 9)

  // The fields a load of the record gives, read in place where the record
  // is resident at its full size and no read trace is installed; false
  // otherwise (nothing set: a load reads it then). In line: the geometry
  // engine reads every face of a body so.
  static bool ReadInPlace(int32_t record, Flaeche& face) {
    if (tirk::store::g_readTrace != nullptr) return false;
    const int32_t* words = MemResidentWords(record, kRecordWords);
    if (!words || words[0] != kRecordSize) return false;
    FieldsOfWords(words, face);
    const auto* bytes = reinterpret_cast<const uint8_t*>(words + 1);
    face.useCount = static_cast<int8_t>(bytes[10]);
    face.activeCount = static_cast<int8_t>(bytes[11]);
    return true;
  }
  // The words of a record as the word store holds it: word 0 is the byte
  // size; the bytes follow, as MemGetBytes copies them.
  static constexpr int32_t kRecordWords = 1 + kRecordSize / 4;
  // The fields ifltyp, iflnor, ifglis, iflpm and lfdnr of a record of the
  // face's size in these words, into any value with fields of those names.
  template <class Fields>
  static void FieldsOfWords(const int32_t* words, Fields& face) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(words + 1);
    face.ifltyp = static_cast<int8_t>(bytes[8]);
    face.iflnor = static_cast<int8_t>(bytes[9]);
    std::memcpy(&face.ifglis, bytes + 12, sizeof face.ifglis);
    std::memcpy(&face.iflpm, bytes + 16, sizeof face.iflpm);
    std::memcpy(&face.lfdnr, bytes + 20, sizeof face.lfdnr);
  }

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel-callable routines (every argument by reference; object numbers of
// the object table).
int32_t PUTFLCH(const int32_t& type, const int32_t& figList, const int32_t& material, int32_t& obj);
// Running number 0 takes a new one; another is kept and raises the counter.
int32_t PUTFLCH2(const int32_t& type, const int32_t& curved, const int32_t& figList, const int32_t& material,
                 const int32_t& number, int32_t& obj);
void GETFLCH(int32_t& type, int32_t& figList, int32_t& material, const int32_t& obj);
void GETFLCH2(int32_t& type, int32_t& curved, int32_t& figList, int32_t& material, int32_t& number, const int32_t& obj);
void UPDFLCH(const int32_t& obj, const int32_t& type, const int32_t& figList, const int32_t& material);
AttributeGet GETFLCHPAR;
AttributeSet SETFLCHPAR;
void REFFLCH(const int32_t& obj);
void EINAUSFLCH(const int32_t& obj, const int32_t& step);
// Drops one holder; the last one deletes the face (obj becomes 0).
void DELFLCH(int32_t& obj, const int32_t& bothCounts);
int32_t GETFLCHREF(const int32_t& obj);
void SETFLCHNOR(const int32_t& areaList);

// Object-oriented side.
// Releases every line, arc and four-point arc of the list (a figure no
// longer held is freed with its table entry); the list ends 0.
void ReleaseFigurList(int32_t& list);
// flag != 0 marks the face; 0 unmarks a marked one (an unmarked face is not
// rewritten). Returns the type.
int32_t SetAreaMark(Ao::Flaeche& face, int32_t flag);
int32_t IsAreaMarked(const Ao::Flaeche& face);
// Sets the curved flag of faces whose figures hold an arc; wholeList 0 skips
// the first two entries of the list.
void MarkCurvedAreas(int32_t areaList, int32_t wholeList);
// The figures as one connected path (a figure run from end to start is
// negated): the head of a new kernel list.
int32_t ChainFigures(int32_t figList);
// Adds one contour per present area of the list whose type is not 2 (the
// sharp-corner marks): its figures chained, the first point of kind 15, the
// end of every figure of kind 1 (arcs as their chords). The type of the last
// area added, 0 when none was.
int32_t AddAreaOutlines(Umriss& outline, int32_t areaList);

void RegisterFlaecheKindRoutines();
