#pragma once

#include <cstdint>

#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// A marker (object class 2, type code 69, element code 69): a marker symbol
// of a kind and size at one stored point. It holds one reference and, while
// active, one use of its point.
class Marker : public KindRecord<ElementKind::Marker> {
 public:
  Marker() = default;
  explicit Marker(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  // Its drawing; to a point snap only its point, with its number.
  void Snap(VisitorSnap& visitor) override;
  // The point loses its reference and use; the record is freed.
  int32_t Delete() override;
  // After the element code: element number, colour, kind, layer, a 3D point
  // record, the size.
  void Skip(CadFile& file);

  // Stores the record and enters it in the object table; the object number.
  int32_t Create();
  // The record in the 3D drawing file being written (the kernel's file);
  // 0, or -1 on a write error.
  int32_t WriteToFile(int32_t obj);
  // Reads a marker record after its element code and makes the element; the
  // object number, or -1 on a read error or a bad point record.
  static int32_t ReadFromFile();

  int16_t layer = 0;       // offset 8
  int16_t attribute5 = 0;  // offset 10 (never drawn nor written)
  int16_t colour = 1;      // offset 12
  int16_t kind = 1;        // offset 14
  int32_t point = 0;       // offset 16
  double size = 1.0;       // offset 24

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of markers (every argument by reference).
void PUTMARKER(int32_t& obj, const int32_t& layer, const int32_t& attribute5, const int32_t& colour,
               const int32_t& kind, const int32_t& point, const double& size);
AttributeGet GETMARKERPAR;
AttributeSet SETMARKERPAR;
RecordDelete DELMARKER;

// The marker kind's routines for the kernel's generic element operations.
void RegisterMarkerKindRoutines();
