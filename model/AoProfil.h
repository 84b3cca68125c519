#pragma once

#include "model/KindRecord.h"
#include "store/MemMem.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CadFile;

namespace Ao {

// A profile (object class 2, type code 20, element code 51): a cross-section
// swept along a path of 2D figures. It owns the path's figures, one ring of
// point numbers per path station (counted int arrays), the bodies generated
// between consecutive rings (solids 2/1 and face groups 2/7, one list per
// pair of rings), the section table it was swept with, its 24 shape
// parameters, and the texts of its profile type and name.
class Profil : public KindRecord<ElementKind::Profil> {
 public:
  // The record that starts each list of generated bodies in drawing files.
  static constexpr int32_t kBodyListCode = 52;
  // Entries of a ring and groups of the section table at most.
  static constexpr int32_t kMaxEntries = 401;
  static constexpr int32_t kShapeWords = 24;
  // Files of older versions keep the texts in fixed fields of 16 characters.
  static constexpr int32_t kCountedTextVersion = 2000;
  static constexpr int32_t kOldTextChars = 16;
  // Type and name are taken over with at most this many characters.
  static constexpr int32_t kMaxNameChars = 31;

  Profil() = default;
  explicit Profil(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  void Snap(VisitorSnap& visitor) override;
  int32_t Delete() override;
  void Skip(CadFile& file);

  // The element record (code 51) of the object obj in the open drawing
  // file; 0, or -1 on a write error. A body of another kind than a solid or
  // a face group raises the drawing-file error.
  int32_t WriteElement(int32_t obj);
  // Reads the record after its code: stores it and makes its object;
  // returns the object number. A damaged record raises the drawing-file
  // error, and what was read of it is freed.
  int32_t ReadElement();

  void GetNames(std::u16string& type, std::u16string& name) const;
  void GetConnectionStyle(int32_t& pen, int32_t& lineType) const;
  // The pen and line type the floor plan gives the bodies' diagonals: the
  // connection style, 1 and 1 for a profile without shape words.
  void GetPlanAttribs(int32_t& pen, int32_t& lineType) const;

  int16_t layer = 0;         // offset 8
  int16_t material = 0;      // offset 10
  int32_t figureList = 0;    // offset 12: the path's figures
  int32_t pointArrays = 0;   // offset 16: list of ring arrays, one per station
  int32_t bodyLists = 0;     // offset 20: list of body lists, one per ring pair
  int32_t sectionArray = 0;  // offset 24: [0, k, k groups of six words]
  int32_t shapeParams = 0;   // offset 28: the 24 shape words
  int32_t profileNumber = 0; // offset 32
  int32_t typeText = 0;      // offset 36
  int32_t nameText = 0;      // offset 40

 protected:
  void Fields(RecordIO& io) override;
};

// The values of a counted int array of a profile (a ring's points, the
// section table, the shape words): the first max of them, then zeros up to
// the stored count; none for a handle of 0.
std::vector<int32_t> IntArray(int32_t handle, int32_t max);
// The profile's shape words from their array (zeros where it has none).
std::array<int32_t, Profil::kShapeWords> ShapeWords(int32_t handle);
// Frees a list of ring arrays, each ring's points with it; rings is 0 after.
void FreeRings(int32_t& rings);

// Every object of a profile's body lists (a list of lists of objects).
template <class Visit>
void EachBody(int32_t bodyLists, Visit visit) {
  int32_t outer = bodyLists, list = 0;
  while (LISNEXT(outer, list) != 0) {
    int32_t inner = list, body = 0;
    while (LISNEXT(inner, body) != 0)
      if (body > 0) visit(body);
  }
}

}  // namespace Ao

// Kernel accessors (every argument by reference). PUTPROFIL stores the
// record (a profile number of 0 takes the next free one) and returns its
// handle, also through the first argument; the caller makes the object.
int32_t PUTPROFIL(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figureList,
                  const int32_t& pointArrays, const int32_t& bodyLists, const int32_t& sectionArray,
                  const int32_t& shapeParams, const int32_t& number, const int32_t& typeText,
                  const int32_t& nameText);
void GETPROFIL(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figureList, int32_t& pointArrays,
               int32_t& bodyLists, int32_t& sectionArray, int32_t& shapeParams, int32_t& number, int32_t& typeText,
               int32_t& nameText);
AttributeGet GETPROFILPAR;
// Codes 1 (layer) and 4 (material) go to every generated body as well.
AttributeSet SETPROFILPAR;
RecordDelete DELPROFIL;
// The current profile type (parameter 5574) and name (5567) as two new texts.
void PR3NAMES(int32_t& typeText, int32_t& nameText);

// The kind's routines for the kernel's generic element operations.
void RegisterProfilKindRoutines();
