#pragma once

#include <cstdint>

#include "model/AoSolidBody.h"
#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// A void (object class 2, type code 4, element code 28): a body cut out of
// another element, its host. Its host names it in its own void list.
class Leer : public KindRecord<ElementKind::Leer> {
 public:
  Leer() = default;
  explicit Leer(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  void Snap(VisitorSnap& visitor) override;
  // Frees the figure list's cells, gives up the void's hold on each face,
  // takes the void out of its host's void list, frees the record.
  int32_t Delete() override;
  // After the element code: element number, layer, identification number,
  // the host's number, then codes up to 0 (24 an area, 33 an int32 list
  // ended by a value of 0 or less; any other code is passed over).
  void Skip(CadFile& file);

  int16_t layer = 0;        // offset 8
  int16_t unused = 0;       // offset 10, nothing reads it
  int32_t figureList = 0;   // offset 12
  int32_t areaList = 0;     // offset 16
  int32_t host = 0;         // offset 20
  int32_t number = 0;       // offset 24
  int32_t refPoint = 0;     // offset 28

 protected:
  void Fields(RecordIO& io) override;
};

// A terrain mesh (object class 2, type code 19, element code 48): a body of
// faces that hosts voids (its attached objects).
class Netz : public KindRecord<ElementKind::Netz, FaceBody> {
 public:
  Netz() = default;
  explicit Netz(ObjRef* r) { Load(r); }
};

}  // namespace Ao

// Kernel accessors of voids and meshes (every argument by reference). The
// creators pass the identification number through the element numbering
// and make no object-table entry.
int32_t PUTLEER(int32_t& record, const int32_t& layer, const int32_t& figures, const int32_t& areas,
                const int32_t& host, const int32_t& number);
void GETLEER(const int32_t& record, int32_t& layer, int32_t& figures, int32_t& areas, int32_t& host, int32_t& number,
             int32_t& refPoint);
BodyPut PUTNETZ;
FaceBodyGet GETNETZ;
RecordDelete DELLEER, DELNETZ;
AttributeGet GETLEERPAR, GETNETZPAR;
AttributeSet SETLEERPAR, SETNETZPAR;
