#pragma once

#include <cstdint>

#include "model/light/LightRecord.h"

class CadFile;

namespace Ao {

// A rectangular area light (object class 2, type code 60, element code 60):
// four corners in order along the rectangle's edges, a colour word
// (model/light/LightColour.h), a state (negative: switched off) and a light
// number. The light holds one reference of each corner.
class LquFlach : public LightRecord<ElementKind::LquFlach> {
 public:
  LquFlach() = default;
  explicit LquFlach(ObjRef* r) { Load(r); }

  // The corners lose their reference; the record is freed.
  int32_t Delete() override;
  // After the element code: record number, layer, light number, state,
  // colour, four 3D point records.
  void Skip(CadFile& file);

  bool IsOn() const { return state > 0; }
  // 1 when the visitor's view has no depth range, else whether all four
  // corners lie within it.
  int32_t InViewRange(VisitorGraf& visitor) const;

  // offset 8: the layer (LightRecord)
  int16_t state = 0;          // offset 10
  int32_t colour = 0;         // offset 12
  int32_t corners[4] = {};    // offset 16
  int32_t number = 0;         // offset 32, the light number

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference). PUTLQUFLACH stores the
// record and enters it in the object table (activity 1); the object number,
// also through the first argument. A light number of 0 takes the next free one.
int32_t PUTLQUFLACH(int32_t& obj, const int32_t& layer, const int32_t& state, const int32_t& colour,
                    const int32_t corners[4], const int32_t& number);
void GETLQUFLACH(const int32_t& record, int32_t& layer, int32_t& state, int32_t& colour, int32_t corners[4],
                 int32_t& number);
RecordDelete DELLQUFLACH;
// Codes 1 (layer) and 22 (state); -1 for any other code.
AttributeGet GETLQUFLACHPAR;
AttributeSet SETLQUFLACHPAR;

// The kind's record routines and its kernel module (drawing-file record and
// manipulations) for the kernel's generic element operations.
void RegisterLquFlachKindRoutines();
