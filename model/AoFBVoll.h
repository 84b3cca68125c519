#pragma once

#include "model/KindRecord.h"

#include <cstdint>
#include <vector>

class CadFile;
struct KindRoutines;

namespace Ao {

// A room area of the area calculation (object class 2, type code 16): the
// room's boundary figure list, its deduction areas, its attribute record,
// the text elements of its label and its hatch record.
class FBVoll : public KindRecord<ElementKind::FBVoll> {
 public:
  static constexpr int32_t kLabelSlots = 16;

  FBVoll() = default;
  explicit FBVoll(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  // Releases the figures, frees the deductions of their owner, deletes the
  // label texts, frees the attribute and hatch records and the record.
  int32_t Delete() override;
  // Reading past a room area of the 3D drawing file (after its code).
  void Skip(CadFile& file);

  int16_t layer = 0;          // offset 8
  int16_t viewCode = 0;       // offset 10: the view code the visitors test
  int32_t figureList = 0;     // offset 12
  int32_t deductionList = 0;  // offset 16
  int32_t attributes = 0;     // offset 20: counted int array, the packed attribute record
  int32_t labels = 0;         // offset 24: counted int array of 16 text objects
  int32_t hatch = 0;          // offset 28: hatch record

 protected:
  void Fields(RecordIO& io) override;
};

// A deduction area (object class 2, type code 17): a boundary figure list
// subtracted from the room area that owns it.
class FBLeer : public KindRecord<ElementKind::FBLeer> {
 public:
  FBLeer() = default;
  explicit FBLeer(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  // Releases the figures, leaves the owner's deduction list, frees the record.
  int32_t Delete() override;
  void Skip(CadFile& file);

  int32_t figureList = 0;  // offset 8
  int32_t owner = 0;       // offset 12

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel-callable routines (every argument by reference). The PUT routines
// store the record only; the caller makes the object-table entry.
int32_t PUTFBVOLL(int32_t& record, const int32_t& layer, const int32_t& second, const int32_t& figureList,
                  const int32_t& deductionList, const int32_t& attributes, const int32_t& labels,
                  const int32_t& hatch);
void GETFBVOLL(const int32_t& record, int32_t& layer, int32_t& second, int32_t& figureList, int32_t& deductionList,
               int32_t& attributes, int32_t& labels, int32_t& hatch);
// A room area's fields as GETFBVOLL reads them.
struct RoomAreaFields {
  int32_t layer = 0, second = 0, figures = 0, deductions = 0, attributes = 0, labels = 0, hatch = 0;
};
RoomAreaFields LoadRoomAreaFields(int32_t record);
// The label slots of the array labels (kLabelSlots objects, 0 for an empty
// or missing slot); stored, when given, receives how many the array holds.
std::vector<int32_t> RoomLabelSlots(int32_t labels, int32_t* stored = nullptr);
AttributeGet GETFBVOLLPAR;
AttributeSet SETFBVOLLPAR;
RecordDelete LOESFBVOLL;

int32_t PUTFBLEER(int32_t& record, const int32_t& figureList, const int32_t& owner);
void GETFBLEER(const int32_t& record, int32_t& figureList, int32_t& owner);
AttributeGet GETFBLEERPAR;
AttributeSet SETFBLEERPAR;
RecordDelete LOESFBLEER;

// Gross area and perimeter of a closed, oriented chain of figures (lines,
// arcs, full circles, four-point arcs as their chords).
void FLCHBRUTTO(const int32_t& figureList, double& area, double& perimeter);
// The room's gross values less the areas of its active deductions, their
// perimeters added.
void FLCHNETTO(const int32_t& figureList, const int32_t& deductionList, double& area, double& perimeter);

// A copy of a room's hatch record on the same points (0 for none).
int32_t DUPSCRPAR(const int32_t& hatch);

// Refreshes the area, perimeter and volume lines of a room's label.
void FBVOLLATTR(const int32_t& record);

// The element module's routines of both kinds (file records, copy,
// transform, replacement of points) added to their tables.
void AddFBVollModuleRoutines(KindRoutines& room, KindRoutines& deduction);

void RegisterFBVollKindRoutines();
