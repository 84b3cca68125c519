#pragma once

#include <cstdint>

#include "geom/Trafo3D.h"
#include "model/KindRecord.h"

struct WallFields;

class CadFile;

namespace Ao {

// A wall (object class 2, type code 61, element code 61): its edges sorted
// into nine edge lists by position and its faces into nine face lists by
// side, the objects attached to it and its connections to other walls.
class Wand : public KindRecord<ElementKind::Wand> {
 public:
  static constexpr int32_t kLists = 9;

  // Edge lists by index.
  enum Edge : int32_t {
    BottomLeft,
    BottomRight,
    BottomFront,
    BottomBack,
    TopLeft,
    TopRight,
    TopFront,
    TopBack,
    Remaining
  };
  // Face lists by index (6 to 8 stay empty in walls built from masonry).
  enum Face : int32_t { Base, Top, LeftFaces, RightFaces, FrontFaces, BackFaces };

  Wand() = default;
  explicit Wand(ObjRef* r) { Load(r); }

  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  void Snap(VisitorSnap& visitor) override;
  // Frees the edge lists' cells, lets every face lose one use, sets the
  // owner of every attached object to 0, frees the record and clears the
  // reference's handle. The connection list is not touched.
  int32_t Delete() override;
  void Skip(CadFile& file);

  // The wall's thickness (see the wall's drawing of it); 0 when unknown.
  double GetThickness() const;
  // The frame of a side (below 1 the left side, else the right one) and its
  // inverse; both stay the identity for a side upright in z.
  void GetSideTrafo(int32_t side, Trafo3D& toSide, Trafo3D& fromSide) const;

  int16_t layer = 0;           // offset 8
  int16_t material = 0;        // offset 10
  int32_t number = 0;          // offset 12: identification number
  int32_t labelPoint = 0;      // offset 16
  int32_t edges[kLists] = {};  // offsets 20 to 52
  int32_t faces[kLists] = {};  // offsets 56 to 88
  int32_t attachedList = 0;    // offset 92
  int32_t connections = 0;     // offset 96: (code, partner) pairs

 protected:
  void Fields(RecordIO& io) override;
};

// Marks (switch on) the coinciding end faces of a circular wall closed on
// itself, or unmarks them (switch 0); 1 when it marked both.
int32_t MarkAreaPair(Wand& wall, int32_t on);

// The code of the mirrored pair in the partner's connection list.
constexpr int32_t MirroredConnection(int32_t code) { return code > 16 ? code - 16 : code + 16; }

}  // namespace Ao

// Kernel accessors of walls (every argument by reference). Arrays of list
// heads pass with their counts: at most nine entries are taken.
int32_t PUTWAND(int32_t& obj, const int32_t& layer, const int32_t& material, const int32_t* edges,
                const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount, const int32_t& attachedList,
                const int32_t& connections, const int32_t& number, const int32_t& labelPoint);
void SETWAND(const int32_t& record, const int32_t& layer, const int32_t& material, const int32_t* edges,
             const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount, const int32_t& attachedList,
             const int32_t& connections, const int32_t& number, const int32_t& labelPoint);
void GETWAND(const int32_t& record, int32_t& layer, int32_t& material, int32_t* edges, const int32_t& edgeCount,
             int32_t* faces, const int32_t& faceCount, int32_t& attachedList, int32_t& connections, int32_t& number,
             int32_t& labelPoint);
// The fields the kernel's wall routines take, from a wall already read.
void GetWallFields(const Ao::Wand& wall, WallFields& fields);
RecordDelete DELWAND;
AttributeGet GETWANDATT;
AttributeSet PUTWANDATT;

// Converts the older wall body of the object into a wall in place.
void WAND3WAND(const int32_t& obj);
// Separates the edges that the first front and back faces share after reading.
void WANDFVTRENN(int32_t* faces, const int32_t& faceCount, int32_t& remaining);
// Gives the front and back faces their own copies of much-shared edges.
void WANDKANTTRENN(int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount);

// The wall's routines for the kernel's generic element operations.
void RegisterWandKindRoutines();

// Finishes the input of one wall from its masonry element (bottom and top
// exchanged first when the bottom height entered lies above the top one).
void MAUWAND(const int32_t& mode, const int32_t& masonry, int32_t& wallObj);
// The work behind MAUWAND; also called by the trim commands.
void BuildWallFromMasonry(int32_t mode, int32_t masonry, int32_t& wallObj);
