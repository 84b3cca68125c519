#pragma once

#include "kernel/element_kinds.h"

#include <cstdint>
#include <vector>

#include "model/AObj.h"

class CadFile;

namespace Ao {

// An element of a kind the program reads and writes but does not work with
// yet: camera paths (59) with their film sequences (62) and cameras (63).
// The record is read field by field, so that what
// depends on the file it came from is taken into the drawing: its layer
// goes through the reader's layer mapping, its points into the point store,
// the figures and attached elements it holds become objects of their own,
// its texts and font numbers are taken in the program's form. The rest is
// kept as the file held it. Writing puts the same fields back through the
// writer's layer, point, record and font numbering, so a drawing read and
// saved again keeps the element byte for byte.
//
// The element cannot be edited, copied or moved; it follows its layer (on,
// off, deleted with it), takes part in undo as a whole and is deleted with
// everything it holds.
//
// Record (20 bytes): offset 8 the layer, offset 10 the view code, offset 12
// the handle of the kept fields in the word store, offset 16 the record code.
class Kept : public OTyp {
 public:
  static constexpr int32_t kRecordSize = 20;

  Kept() = default;
  explicit Kept(ObjRef* r) { Load(r); }

  int32_t RecordSize() const override { return kRecordSize; }
  void Dump(VisitorDump& visitor) override;
  // The points lose their reference and use, the held objects are deleted,
  // the kept fields and the record are freed.
  int32_t Delete() override;

  // Layer (1) and view code (the attribute codes of the kinds).
  int32_t GetPar(int32_t code) const;
  bool SetPar(int32_t code, int32_t value);

  int16_t first = 0;   // offset 8
  int16_t second = 0;  // offset 10
  int32_t data = 0;    // offset 12
  int32_t code = 0;    // offset 16

  // Formatted texts hold the view code first.
  bool ViewFirst() const { return code == 64; }
  int16_t& LayerField() { return ViewFirst() ? second : first; }
  int16_t LayerField() const { return ViewFirst() ? second : first; }

 protected:
  void Fields(RecordIO& io) override;
};

// Whether elements of the record code are kept (59, 62, 63).
bool IsKeptCode(int32_t code);

// Reads the record after its code from the kernel's drawing file and makes
// the element; the object number, or -1 when the record is damaged (nothing
// is left behind then).
int32_t ReadKeptRecord(int32_t code);
// Writes the element's record, its code first; 0, or -1 on a write failure.
int32_t WriteKeptRecord(int32_t obj, int32_t record);
// Reads past a record of the code (after the code).
void SkipKeptRecord(CadFile& file, int32_t code);
template <int32_t Code>
void SkipKeptCode(CadFile& file) {
  SkipKeptRecord(file, Code);
}
// Reads past a foreground object's record (58, the kernel's module reads
// and writes it): record number, value, figure records.
void SkipForeground(CadFile& file);
// Marks the fonts the kept elements of the list use (formatted texts).
void MarkKeptFonts(int32_t list);

}  // namespace Ao

// The kept kinds' routines for the kernel's generic element operations.
void RegisterKeptKindRoutines();
