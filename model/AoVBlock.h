#pragma once

#include "model/KindRecord.h"

#include <cstdint>

class CadFile;

namespace Ao {

// A block ("Verbund", class 6): elements grouped into one unit that is
// picked, copied, moved, saved and deleted as one. Type code 22 for a free
// block, 23 for one that hangs on an owner (it holds the owner's opening as
// its first member). It owns its members and its attribute elements.
class VBlock : public KindRecord<ElementKind::VBlock> {
 public:
  static constexpr int32_t kTypeOwned = DescriptorOf(ElementKind::VBlock).typeLast;
  static constexpr int32_t kFileCodeDimensions = DescriptorOf(ElementKind::VBlock).fileCodeLast;

  VBlock() = default;
  explicit VBlock(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
  // The block record (53) and the block's dimension record (54) after their codes.
  void Skip(CadFile& file);
  void SkipShort(CadFile& file);

  // Entering (on 1) and leaving (on 0) the block in a visit: with a macro
  // record, entering raises the counter (a counter of 0 starts a new point
  // stamp first) and tags the macro's points 1, leaving tags them 0 and
  // lowers it; either way the kernel's block depth follows the counter.
  // Nothing without a macro record.
  void TagMacroPoints(int32_t& counter, int32_t on) const;

  int32_t members = 0;     // offset 8
  int32_t attributes = 0;  // offset 12
  int32_t macro = 0;       // offset 16: the macro record, 0 none
  int32_t owner = 0;       // offset 20
  int32_t value = 0;       // offset 24

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference).
int32_t PUTVBLK(int32_t& obj, const int32_t& members, const int32_t& attributes, const int32_t& macro,
                const int32_t& owner, const int32_t& value);
void GETVBLK(const int32_t& record, int32_t& members, int32_t& attributes, int32_t& macro, int32_t& owner,
             int32_t& value);
AttributeGet GETVBLKPAR;
AttributeSet PUTVBLKPAR;
RecordDelete DELVBLK;

// The block's body records in the point file: those of its members in
// turn; a block with an attribute list gives none (its texts go into the
// text part). Error 0, or that of the first member that failed.
void VBLKPKT(int32_t& record, int32_t& file, int32_t& error);

// 1 when an element of the kind is stored with its owner, not on its own:
// voids, owned blocks, wall openings and niches.
int32_t VBLKABH(const int32_t& objClass, const int32_t& typeCode);
// A new free block of the members (no owner, element number 0), and one
// around a dependent member at the head of the list, which takes that
// member's place among its owner's dependents. Each takes its attribute
// list and macro record from the block sources (kernel/block_sources.h).
void VBLKNEU(const int32_t& members, int32_t& obj);
void VBLKNEUABH(const int32_t& members, int32_t& obj);
// The block's extent in view coordinates, members and attribute elements
// together: xmin, ymin, zmin, xmax, ymax, zmax.
void VBLKBOX(const int32_t& record, double box[6]);
// The layer of the first active 3D element of the list; 0 when none.
int32_t VBLKEBENE(const int32_t& list);

// The kind's routines for the kernel's generic element operations.
void RegisterVBlockKindRoutines();
