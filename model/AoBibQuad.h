#pragma once

#include <cstdint>

#include "geom/Trafo3D.h"
#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// A placed library symbol (object class 2, type code 6, element code 22):
// one occurrence of a symbol definition (Ao::BibSym) in the model. It holds
// the definition's number and the eight corners of a cuboid, the
// definition's extent box carried into the model by the placement: corners
// 1 to 4 the bottom face, corner k + 4 above corner k; corner 1 the image
// of the extent's lower corner, corners 2, 4 and 5 along the symbol's x, y
// and z. The placement transform follows from the cuboid whenever it is
// needed. It also carries a layer, a colour and a line type that members
// of colour or line type -3 take over, the objects that belong to the
// placement (its attribute texts), a running number and the point where
// that number is labelled.
//
// It holds one reference and one use of each corner, owns its attached
// objects, and is one use of its definition.
class BibQuad : public KindRecord<ElementKind::BibQuad> {
 public:
  BibQuad() = default;
  explicit BibQuad(ObjRef* r) { Load(r); }

  // Line type, colour and layer; the definition and the attached objects.
  void Dump(VisitorDump& visitor) override;
  // The cuboid or the whole symbol, the attached objects, the name and
  // number labels (the drawing visitors do it, graphics/PlacedSymbolDraw).
  void Draw(VisitorGraf& visitor) override;
  // A running number of 0 takes the drawing's next one; another is kept
  // (and raises the counter).
  int32_t Store() override;
  // Releases the corners, deletes the attached objects, frees the record.
  int32_t Delete() override;
  // Reads past the record after its code.
  void Skip(CadFile& file);

  // Store, one use of the definition, the object-table entry (2, 6, 1).
  int32_t Insert();
  // The map of the definition's coordinates onto the placement.
  void GetPlacement(Trafo3D& placement) const;
  // The record in the 3D drawing file being written: for a placement
  // without definition with the names it was read with (kept), nothing for
  // one without them; 0, or -1 on a write failure.
  int32_t WriteRecord(int32_t obj) const;
  // Reads the record after its code and makes the element; its number, or
  // -1 for a damaged record (nothing is left behind then).
  static int32_t ReadRecord();

  int16_t layer = 0;        // offset 8
  int16_t colour = 5;       // offset 10
  int16_t lineType = 6;     // offset 12
  int16_t reserved = 0;     // offset 14: names kept without definition (Biblist::KeepPlacedNames)
  int32_t symbol = 0;       // offset 16
  int32_t attached = 0;     // offset 20
  int32_t number = 0;       // offset 24
  int32_t refPoint = 0;     // offset 28
  int32_t corners[8] = {};  // offset 32

 protected:
  void Fields(RecordIO& io) override;
};

}  // namespace Ao

// Kernel accessors (every argument by reference).
int32_t PUTBIBQUAD(int32_t& obj, const int32_t& layer, const int32_t& colour, const int32_t& lineType,
                   const int32_t& symbol, const int32_t corners[8], const int32_t& attached);
void GETBIBQUAD(const int32_t& record, int32_t& layer, int32_t& symbol, int32_t corners[8], int32_t& attached,
                int32_t& number, int32_t& refPoint);
// The kernel's short reader: layer, symbol, corners, attached objects.
void GETBIBQ(const int32_t& record, int32_t& layer, int32_t& symbol, int32_t corners[8], int32_t& attached);
void UPDBIBQUAD(const int32_t& record, const int32_t& layer, const int32_t& symbol, const int32_t corners[8],
                const int32_t& attached, const int32_t& number, const int32_t& refPoint);
RecordDelete DELBIBQUAD;
AttributeGet GETBIBQUADPAR;
AttributeSet SETBIBQUADPAR;
// The placement matrix (kernel layout) of a placed symbol by record handle.
void BIBQMATRIX(const int32_t& record, double matrix[16]);
// 4 when the tetrahedron of the four points has a negative signed volume, else 0.
int32_t BIBQORIENT(const int32_t& p1, const int32_t& p2, const int32_t& p3, const int32_t& p4);

// The cuboid's faces and edges (corner numbers 1 to 8).
inline constexpr int32_t kBibQuadFaces[6][4] = {{4, 3, 2, 1}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                                {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
inline constexpr int32_t kBibQuadEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                                 {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

// The kind's routines for the kernel's generic element operations.
void RegisterBibQuadKindRoutines();
