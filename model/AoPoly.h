#pragma once

#include <cstdint>

#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// The Dump shared by the kinds whose record begins with a 16-bit layer, a
// second 16-bit field and a list head: the layer, then the list's elements
// as sub-objects of the object.
void DumpLayerAndList(OTyp& object, VisitorDump& visitor, int16_t& layer, int32_t list);

// The kinds whose record is such a head and whose list is their figure list
// (polygon, text block, 3D text): the layer at offset 8, the kind's own
// 16-bit field at offset 10 and the figure list at offset 12. They enter
// themselves in the object table alike.
template <ElementKind K>
class LayerAndList : public KindRecord<K> {
 public:
  // Stores the record and enters it in the object table with activity 1;
  // the object number. The uses of the figure list are the caller's.
  int32_t Insert();

  int16_t layer = 0;       // offset 8
  int32_t figureList = 0;  // offset 12

 protected:
  // The layer (attribute 1) and the figure list (attribute 11, read-only
  // where the figures are the element's own).
  void HeadFields(RecordIO& io, bool listReadOnly);
};

// A polygon (object class 2, type code 5, element code 20): a chain of 2D
// figures on one layer, held as a kernel list of their object numbers.
class Poly : public LayerAndList<ElementKind::Poly> {
 public:
  Poly() = default;
  explicit Poly(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
  void Skip(CadFile& file);

  int16_t viewCode = 0;  // offset 10
  int32_t extra = 0;     // offset 16: opaque, stored and written as given

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors of polygons (every argument by reference).
void PUTPOLY(int32_t& obj, const int32_t& layer, const int32_t& figureList, const int32_t& viewCode,
             const int32_t& extra);
int32_t GETPOLY(const int32_t& record, int32_t& layer, int32_t& figureList, int32_t& viewCode, int32_t& extra);
AttributeGet GETPOLYPAR;
AttributeSet SETPOLYPAR;
RecordDelete DELPOLY;

// The polygon kind's routines for the kernel's generic element operations.
void RegisterPolyKindRoutines();
