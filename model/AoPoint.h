#pragma once

#include <cstdint>

#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// A 2D point figure (object class 1, type code 2, element code 27). It draws
// nothing.
class Point : public KindRecord<ElementKind::Point, Geo> {
 public:
  Point() = default;
  explicit Point(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  int32_t Release() override;
  int32_t Insert();
  int32_t Create();
  void Skip(CadFile& file);

  int32_t point = 0;  // offset 16

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of point figures (every argument by reference).
void PUTPUNKT(int32_t& obj, const int32_t& pen, const int32_t& lineType, const int32_t& point);
void GETPUNKT(const int32_t& record, int32_t& pen, int32_t& lineType, int32_t& point);
void SETPUNKT(const int32_t& record, const int32_t& pen, const int32_t& lineType, const int32_t& point);
int32_t DELPUNKT(const int32_t& record, int32_t& kept);
void REFPUNKT(const int32_t& record);
void EINAUSPUNKT(const int32_t& record, const int32_t& step);
int32_t SICHPUNKT(const int32_t& ignored1, const int32_t& obj, const int32_t& ignored2);
// The point element's generic operations under a manipulation: the copy
// (its point's transformed copy, the copy's object number kept as the
// original's tag; the copy's object number), the transform in place, the
// re-link to replaced points, and the test for a replaced point (1 or 0).
int32_t KOPPUNKT(const int32_t& obj, const int32_t& record);
void TRAFPUNKT(const int32_t& record);
void ERSPUNKT(const int32_t& record);
int32_t TESTERSPUNKT(const int32_t& record);

// The point kind's routines for the kernel's generic element operations.
void RegisterPointKindRoutines();
