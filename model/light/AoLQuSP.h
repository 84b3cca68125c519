#pragma once

#include <cstdint>

#include "model/light/LightRecord.h"

class CadFile;

namespace Ao {

// A spot or point light (object class 2, type code 18, element code 47): a
// position, a second point (the spot's aim point, or a point on the point
// light's sphere), a colour word (model/light/LightColour.h) and the spot's
// full opening angle. The absolute value of the kind is 1 for a spot and
// anything else for a point light; a negative kind is a light switched off.
// The light holds one reference of each of its two points.
class LQuSP : public LightRecord<ElementKind::LQuSP> {
 public:
  LQuSP() = default;
  explicit LQuSP(ObjRef* r) { Load(r); }

  // The two points lose their reference; the record is freed.
  int32_t Delete() override;
  // After the element code: record number, layer, light number, kind and
  // state, the two 3D point records, the colour, the opening angle.
  void Skip(CadFile& file);

  bool IsSpot() const { return kind == 1 || kind == -1; }
  bool IsOn() const { return kind > 0; }
  // 1 when the visitor's view has no depth range, else whether the test
  // point (the aim point of a spot, the position of a point light) lies
  // within it.
  int32_t InViewRange(VisitorGraf& visitor) const;

  // offset 8: the layer (LightRecord)
  int16_t kind = 0;      // offset 10
  int32_t position = 0;  // offset 12
  int32_t second = 0;    // offset 16
  int32_t colour = 0;    // offset 20
  double angle = 0.0;    // offset 24, radians
  int32_t number = 0;    // offset 32, the light number

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference). PUTLQUSP stores a record
// only (its handle, also through the first argument); the caller enters it
// in the object table. A light number of 0 takes the next free one.
int32_t PUTLQUSP(int32_t& record, const int32_t& layer, const int32_t& kind, const int32_t& position,
                 const int32_t& second, const int32_t& colour, const double& angle, const int32_t& number);
void GETLQUSP(const int32_t& record, int32_t& layer, int32_t& kind, int32_t& position, int32_t& second,
              int32_t& colour, double& angle, int32_t& number);
// Sets the fields but the light number and rewrites the record.
void SETLQUSP(const int32_t& record, const int32_t& layer, const int32_t& kind, const int32_t& position,
              const int32_t& second, const int32_t& colour, const double& angle);
// The record rewritten in place from the light's points and fields.
void CHGLQUSP(const int32_t& record, const int32_t& position, const int32_t& second);
RecordDelete DELLQUSP;
// Codes 1 (layer) and 22 (kind and state); -1 for any other code.
AttributeGet GETLQUSPPAR;
AttributeSet SETLQUSPPAR;

// The kind's record routines and its kernel module (drawing-file record and
// manipulations) for the kernel's generic element operations.
void RegisterLQuSPKindRoutines();
