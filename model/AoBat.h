#pragma once

#include "model/KindRecord.h"

#include <cstdint>

class CadFile;

namespace Ao {

// A 2D element without geometry (class 1, type code 12, element code 55)
// that carries a value, three kernel texts and a second value. It is not
// drawn; its texts go into point files.
class Bat : public KindRecord<ElementKind::Bat> {
 public:
  Bat() = default;
  explicit Bat(ObjRef* r) { Load(r); }

  int32_t Delete() override;
  void Skip(CadFile& file);

  int32_t first = 0;                // offset 8
  int32_t texts[3] = {0, 0, 0};     // offsets 12, 16, 20: kernel text handles
  int32_t last = 0;                 // offset 24

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference). PUTBAT makes the record
// and its object and returns the object number.
int32_t PUTBAT(const int32_t& first, const int32_t& text1, const int32_t& text2, const int32_t& text3,
               const int32_t& last);
void GETBAT(const int32_t& record, int32_t& first, int32_t& text1, int32_t& text2, int32_t& text3, int32_t& last);

// The element as a record of the running 2D drawing export
// (CBEFEHL.export2DFile): 6, 4, the first value, the three texts, the last
// value. 0, or 90 at the first failed write.
int32_t BATEXP2D(const int32_t& record);
// The kind's routines for the kernel's generic element operations.
void RegisterBatKindRoutines();
