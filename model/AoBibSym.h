#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/KindRecord.h"

namespace Ao {

// A library symbol definition (object class 4, type code 1): a named group
// of elements inside the drawing with its extent and base point. It exists
// once per drawing however often it is placed; every placed symbol
// (Ao::BibQuad) is one use of it. The drawing's library list (Biblist)
// finds it by its two names: the name (the library's) and the description
// (the symbol's own name).
//
// The symbol owns its texts, its lists with the objects in them and the
// stored blocks; its three points are ordinary points of the point store.
class BibSym : public KindRecord<ElementKind::BibSym> {
 public:
  BibSym() = default;
  explicit BibSym(ObjRef* r) { Load(r); }

  // The member list, then the second member list.
  void Dump(VisitorDump& visitor) override;
  // The member list.
  void Draw(VisitorGraf& visitor) override;
  // Frees the lists with their objects, the texts, the stored blocks and
  // the record; the library list and the use count are left alone.
  int32_t Delete() override;

  // Stores the object as a new record, makes its object-table entry (class
  // 4, type 1, activity 1) and enters it in the library list; the number.
  int32_t Insert();
  int32_t IsInUse() const { return inUse != 0 ? 1 : 0; }
  void SetInUse(int32_t flag);

  int32_t useCount = 0;     // offset 8
  int32_t inUse = 0;        // offset 12
  int32_t name = 0;         // offset 16: text handle (the library name)
  int32_t description = 0;  // offset 20: text handle (the symbol name)
  int32_t lower = 0;        // offset 24: point, smallest x, y, z of the extent
  int32_t upper = 0;        // offset 28: point, largest x, y, z
  int32_t base = 0;         // offset 32: point, the reference point
  int32_t members = 0;      // offset 36: list of the elements drawn
  int32_t second = 0;       // offset 40: list every placement copies (attribute definitions)
  int32_t reserved = 0;     // offset 44: the value the drawing file carries after the names
  int32_t layerTable = 0;   // offset 48
  int32_t layerState = 0;   // offset 52
  int32_t bundleTable = 0;  // offset 56
  int32_t third = 0;        // offset 60

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// The two names of a library symbol by object number (empty for a handle
// below 1 or a number that is no symbol).
void GetBibSymNames(int32_t obj, std::u16string& name, std::u16string& description);
// One more use of the symbol; a number below 1 does nothing.
void BibSymAddRef(int32_t obj);
// The use count of a symbol (0 for a number that is no symbol).
int32_t BibSymUseCount(int32_t obj);
// Whether the number is an object of class 4, type 1 with a record.
bool IsBibSym(int32_t obj);

// Kernel accessors (every argument by reference).
void GETBIBSYM(const int32_t& obj, int32_t& name, int32_t& description, int32_t& lower, int32_t& upper, int32_t& base,
               int32_t& members, int32_t& second);
AttributeGet GETBIBSYMPAR;
// Releases one use; the last one removes the symbol from the library list
// and frees what it owns (its object-table entry stays).
void FREEBIBSYM(const int32_t& obj, const int32_t& unused);
// Named fields: name and description handles with the member lists; the
// extent corners and base point with the member list; the second list.
void GETBSYMA(const int32_t& obj, int32_t& name, int32_t& description, int32_t& members, int32_t& second);
void GETBSYMB(const int32_t& obj, int32_t& lower, int32_t& upper, int32_t& base, int32_t& members);
// For a DXF block reference: the coordinates of the symbol's lower and upper
// reference points (points[0..2], points[3..5]) and the attribute 1 (the
// layer) of its first element of object class 2 with a record, 0 without one.
// A point the symbol lacks leaves its coordinates as they were.
void BSYMBDXF(const int32_t& obj, double* points, int32_t& attribute);
void GETBSYMC(const int32_t& obj, int32_t& second);

// The numbers of anonymous symbols ("*" names, their description a
// decimal number): the highest one seen in the drawing, and the offset
// that shifts the numbers read while symbols of another drawing or library
// are merged in.
void ResetSymbolNumbers();
void BeginSymbolMerge();
void EndSymbolMerge();
// BeginSymbolMerge for the life of the object, EndSymbolMerge on every way
// out.
class SymbolMergeScope {
 public:
  SymbolMergeScope() { BeginSymbolMerge(); }
  ~SymbolMergeScope() { EndSymbolMerge(); }
  SymbolMergeScope(const SymbolMergeScope&) = delete;
  SymbolMergeScope& operator=(const SymbolMergeScope&) = delete;
};
// For a name beginning with "*": the description read as a number, shifted
// by the merge offset (written back as "%d"), raises the highest number.
void RenumberSymbolName(const std::u16string& name, std::u16string& description);
int32_t HighestSymbolNumber();
// 1 when the symbol's name begins with "*" or is "DXF" or "XREF" (any case).
int32_t IsImportedSymbol(int32_t obj);

// The definitions the library list gained since it had the head (a
// reader's new ones): dropped from the list and freed, or their member
// and second lists (two a definition).
void DropBibSymsSince(int32_t head);
std::vector<int32_t> BibSymListsSince(int32_t head);

// The kind's routines for the kernel's generic element operations.
void RegisterBibSymKindRoutines();
