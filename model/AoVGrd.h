#pragma once

#include "model/KindRecord.h"

#include <cstdint>

class CadFile;

namespace Ao {

// A foreground object (class 6, type 58): a closed outline of figures in
// front of the view, in which the view's background picture is painted.
// It belongs to a numbered foreground set and holds a use of its figures.
class VGrd : public KindRecord<ElementKind::VGrd> {
 public:
  VGrd() = default;
  explicit VGrd(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;

  int32_t set = 0;      // offset 8: the foreground set number
  int32_t figures = 0;  // offset 12

 protected:
  void Fields(RecordIO& io) override;
};

// Reads past a foreground object's record (58, the kernel's module reads
// and writes it): record number, value, figure records.
void SkipForeground(CadFile& file);

}  // namespace Ao

// Kernel accessors (every argument by reference). The second value of
// PUTVGRD and GETVGRD is the object's set number.
int32_t PUTVGRD(int32_t& obj, const int32_t& figures, const int32_t& set);
void GETVGRD(const int32_t& record, int32_t& figures, int32_t& set);
AttributeGet GETVGRDATT;
AttributeSet PUTVGRDATT;
RecordDelete DELVGRD;

// The kind's record routines for the kernel's generic element operations
// (the file and list routines come from the kernel's foreground module).
void RegisterVGrdKindRoutines();
