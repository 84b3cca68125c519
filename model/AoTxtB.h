#pragma once

#include "model/AoPoly.h"

#include <cstdint>

class CadFile;

namespace Ao {

// A text block (class 2, type code 10, element code 36): the text lines
// (Ao::Text) that one text input of several lines made, in line order, on a
// layer and for a view (view code 0: every view). It owns its lines.
class TxtB : public LayerAndList<ElementKind::TxtB> {
 public:
  TxtB() = default;
  explicit TxtB(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
  void Skip(CadFile& file);

  int16_t viewCode = 0;  // offset 10

 protected:
  void Fields(RecordIO& io) override;
};

// A 3D text (class 2, type code 9, element code 35): the text lines of one
// text input of a single line on a layer and storey (below 1: every
// storey). With an attribute name it is an attribute text, a named value,
// drawn only when attribute texts of its kind (visible or invisible) are
// shown.
class ETxt : public LayerAndList<ElementKind::ETxt> {
 public:
  // Flag bit of an attribute text that is not shown as visible.
  static constexpr int32_t kInvisible = 2;

  ETxt() = default;
  explicit ETxt(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
  void Skip(CadFile& file);

  int16_t storey = 0;  // offset 10
  int32_t name = 0;    // offset 16: counted text; 0 for a plain 3D text
  int32_t value = 0;   // offset 20: counted text
  int32_t flags = 0;   // offset 24

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference).
int32_t PUTTXTB(int32_t& obj, const int32_t& layer, const int32_t& objectList, const int32_t& viewCode);
void GETTXTB(const int32_t& record, int32_t& layer, int32_t& objectList, int32_t& viewCode);
AttributeGet GETTXTBPAR;
AttributeSet SETTXTBPAR;
RecordDelete DELTXTB;
int32_t PUTETXT(int32_t& obj, const int32_t& layer, const int32_t& elementList, const int32_t& storey);
int32_t PUTETXT2(int32_t& obj, const int32_t& layer, const int32_t& elementList, const int32_t& storey,
                 const int32_t& name, const int32_t& value, const int32_t& flags);
void GETETXT(const int32_t& record, int32_t& layer, int32_t& elementList, int32_t& storey, int32_t& name,
             int32_t& value, int32_t& flags);
// The library's copy of a 3D text: nothing (0) when the text of its first
// figure is only blanks; else a new 3D text on the same layer and storey
// with a copy of the figure list and no name, value or flags; the source is
// tagged with it.
int32_t ETXTBIBKOP(const int32_t& obj, const int32_t& record);
AttributeGet GETETXTPAR;
AttributeSet SETETXTPAR;
RecordDelete DELETXT;

// The kinds' routines for the kernel's generic element operations.
void RegisterTextGroupKindRoutines();
