#pragma once

#include "geom/Punkt3D.h"

#include <cstdint>

class VisitorView;

// The kernel services that the geometry engine calls: point store, object
// table, word-store lists, face records, attributes, views and the view
// visitor's tests. The geometry library sits below the kernel and cannot call
// its routines directly, so the kernel installs an implementation of this
// interface at start-up (SetGeomKernel). Until it does, the base class answers
// as an empty kernel: no points, no objects, empty lists, everything visible.
// Each operation keeps the name and contract of the kernel routine it stands
// for.

// An object-table entry as IdxMemGet reads it (class, type code, activity of
// the packed type word, and the record handle).
struct GeomObjEntry {
  int32_t recordHandle = 0;
  int8_t objClass = 0;
  int8_t typeCode = 0;
  int8_t activity = 0;
};

// The fields of an area element (Ao::Flaeche, class 5) that the triangulation
// reads; the kernel fills them from the face record (GETFLCH2).
struct FlaecheFields {
  int8_t ifltyp = 1;   // type; negative = marked, 2 sharp-vertex mark, 7 opening
  int8_t iflnor = 0;   // 1 = curved boundary, shaded smoothly
  int32_t ifglis = 0;  // figure list head
  int32_t iflpm = 0;   // surface-material record handle, 0 = none
  int32_t lfdnr = 0;   // running number
};

class GeomKernel {
 public:
  virtual ~GeomKernel() = default;

  // Point store.
  virtual void PktMemGet(int32_t n, double& x, double& y, double& z);
  // The same into three coordinates that lie together (x, y, z of a point
  // value), written as one block: a caller reading two of them in one wide
  // load right after gets them from the store at once.
  virtual void PktMemGetXyz(int32_t n, double* xyz);
  virtual void PktMemNewStamp(int32_t reset);
  virtual void PktMemSetTag(int32_t n, int32_t value);
  // The tag set under the current stamp, else 0.
  virtual int32_t PktMemGetTag(int32_t n);
  // The point through the active element placement in the current view.
  virtual void GETPKTM(int32_t n, double& x, double& y, double& z);

  // Views: switch to the plain top view and back.
  virtual void ANSAUFDRAUF(int32_t& viewKind, int32_t& projection);
  virtual void SETANS(int32_t viewKind, int32_t projection);

  // Word-store lists.
  virtual int32_t MemListNext(int32_t& cursor, int32_t& value);
  virtual int32_t LISVAL(int32_t cell);

  // Object table: 1 and the entry for a valid object number, else 0.
  virtual int32_t IdxMemGet(int32_t obj, GeomObjEntry& entry);
  virtual int32_t GETATT(int32_t obj, int32_t code);

  // Faces and figures.
  virtual int32_t GETFLCH2(int32_t obj, FlaecheFields& face);
  // Transparency in percent of a surface-material record.
  virtual int32_t FlMatTransparency(int32_t materialHandle);
  virtual void GETFLCHPKTE(int32_t figList, int32_t mode, int32_t* points, int16_t* pens,
                           int16_t* lineTypes, int32_t capacity, int32_t& count);
  // The point number of the figure carrier's second slot (a point figure's
  // point, a line's end); 0 when there is none.
  virtual int32_t AFigurSecondPoint(int32_t figure);

  // The normals pass's reads of a face, batched (the engine calls them once
  // per face instead of once per step and corner). The defaults make the
  // single calls; a kernel that reads its records in place does it in one go.
  // 1 and GETFLCH2's fields for an active face (class 5), else 0.
  virtual int32_t ActiveFace(int32_t obj, FlaecheFields& face);
  // A step of a face list with the face it names: -1 at the list's end
  // (MemListNext gives 0), else the cursor moved on, obj the cell's value
  // and ActiveFace's answer for it.
  virtual int32_t NextActiveFace(int32_t& cursor, int32_t& obj, FlaecheFields& face);
  // The corners of a face outline as GETFLCHPKTE mode 0 gives them, at most
  // capacity and a closing return to the first point left off, with each
  // corner's tag under the current stamp (PktMemGetTag) and, for a corner
  // whose tag is not one of 1 .. maxTag, its position (GETPKTM; the others'
  // positions are left as they are); their count.
  virtual int32_t OutlineCorners(int32_t figList, int32_t maxTag, int32_t* points, int32_t* tags,
                                 Punkt3D* positions, int32_t capacity);
  // NextActiveFace and, for an active face with an outline (ifltyp not
  // negative, not 2 or 7), the outline's corners as OutlineCorners with
  // maxTag 0 gives them, their count in corners; corners is -1 for any
  // other answer (the buffers as they were).
  virtual int32_t NextActiveFaceCorners(int32_t& cursor, int32_t& obj, FlaecheFields& face, int32_t* points,
                                        int32_t* tags, Punkt3D* positions, int32_t capacity, int32_t& corners);

  // Tests of the run's view visitor.
  virtual int32_t LayerVisible(VisitorView* visitor, int32_t layer);
  virtual int32_t BlockInView(VisitorView* visitor, int32_t& placementRef);

  virtual void DebugLog(const char* text);
};

// Whether a face of the normals pass has an outline to read: not a marked
// one (negative type), a sharp-vertex mark (2) nor a face left out (7).
inline bool GeomFaceHasOutline(const FlaecheFields& face) {
  return face.ifltyp >= 0 && face.ifltyp != 2 && face.ifltyp != 7;
}

// The corners among the count points of a face outline's walk into a buffer
// of capacity: the count within the buffer, a closing return to the first
// point left off.
int32_t GeomOutlineCornerCount(const int32_t* points, int32_t count, int32_t capacity);

// The installed kernel services; never null.
GeomKernel& GetGeomKernel();
// Installs the kernel's implementation; null reinstalls the empty one.
void SetGeomKernel(GeomKernel* kernel);
// How many installs there were: a caller that learnt something of the
// installed services knows by an unchanged count that they are the same.
uint64_t GeomKernelInstalls();
