#pragma once

#include <cstdint>

#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// A wall chain (object class 3, type code 3, element code 31): the walls
// entered or joined as one run, held as a kernel list of their object
// numbers in running order. It has no geometry of its own and owns its walls.
class MZug : public KindRecord<ElementKind::MZug> {
 public:
  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  // Deletes every wall of the list, the list and the record.
  int32_t Delete() override;
  // Reads past the record in a 3D drawing file: element number, wall records until 0.
  void Skip(CadFile& file);

  int32_t wallList = 0;  // offset 8

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors; every argument by reference.
void PUTMZUG(int32_t& obj, const int32_t& wallList);
int32_t GETMZUG(const int32_t& record, int32_t& wallList);
AttributeGet GETMZUGPAR;
AttributeSet SETMZUGPAR;
RecordDelete DELMZUG;
// Undo and redo: the chain's list handed out and the chain hidden, and back.
void MZUGAUS(const int32_t& obj, int32_t& wallList);
void MZUGEIN(const int32_t& obj, int32_t& wallList);
// Puts the first two walls of a chain read from a file into running order.
void MZUGRICHT(const int32_t& obj);

void RegisterMZugKindRoutines();
