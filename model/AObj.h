#pragma once

#include <cstdint>

#include "model/ObjRef.h"
#include "model/RecordIO.h"

class VisitorDump;
class VisitorGraf;
class VisitorSnap;
class VisitorWrite;

// The base of every model object. A model object is a temporary value: built
// on the stack from its record in the word store (through an ObjRef), read
// and changed as a plain object, and written back with Update. Its stored
// record has a fixed size per kind (RecordSize, header words included) and
// the 32-bit layout the kind's record gives; each kind lists its fields in
// Fields, which both stores and loads them.
//
// A kind's load constructor calls Load in its own body (where the kind's
// Fields is the one that runs): `explicit Kind(ObjRef* r) { Load(r); }`.
namespace Ao {

class OTyp {
 public:
  OTyp() = default;
  virtual ~OTyp() = default;

  // Rewrites the object's record in place: only when the stored size equals
  // RecordSize; otherwise nothing is written and nothing is reported.
  virtual void Update();
  // Reports the layers, fonts, line types and points the record refers to.
  virtual void Dump(VisitorDump& visitor);
  // Emits the drawing primitives.
  virtual void Draw(VisitorGraf& visitor);
  // Snaps; the default draws the element for the snapping visitor.
  virtual void Snap(VisitorSnap& visitor);
  // Lists the fields through a writing visitor.
  virtual void Write(VisitorWrite& visitor);

  // The constant byte size of the kind's record (0: never stored).
  virtual int32_t RecordSize() const { return 0; }
  // A new record of the image; its handle (0 for a record size of 0).
  virtual int32_t Store();
  // Copies the record of the reference's handle over the object (at most
  // RecordSize bytes; nothing for a handle of 0 or below) and binds the
  // object to the reference. Returns the number of bytes copied.
  virtual int32_t Load(ObjRef* reference);
  // Frees what the record owns and the record itself; the reference's
  // record handle becomes 0. Returns 1 when the record was freed.
  virtual int32_t Delete();

  // The value of the field whose entry in Fields carries the attribute
  // code; -1 for a code the kind does not have.
  int32_t GetPar(int32_t code) const;
  // Writes value into the field of the code (a short field takes its low
  // 16 bits); false, nothing changed, for a code the kind does not have or
  // only reads. The caller writes the record back (Update).
  bool SetPar(int32_t code, int32_t value);

  // The reference the object was loaded through; null for one built from scratch.
  ObjRef* ref = nullptr;

  // True when the kind's Fields lists a field beyond RecordSize or two
  // fields on one byte (checked by the kinds' tests).
  bool HasLayoutFault();

 protected:
  OTyp(const OTyp&) = default;
  OTyp& operator=(const OTyp&) = default;

  // The kind's fields after the two header words, for both directions.
  virtual void Fields(RecordIO& io);

  // The image of RecordSize bytes into buffer (kMaxRecord bytes); false on a
  // layout fault (two fields on one byte only with checkOverlap).
  bool SaveImage(uint8_t* buffer, bool checkOverlap = false);
};

// The base of the figure kinds (line, point, arc, four-point arc).
class Geo : public OTyp {
 public:
  Geo() = default;

  void Dump(VisitorDump& visitor) override;
  int32_t RecordSize() const override { return 0; }
  // Frees the record when Release says the figure is no longer used.
  int32_t Delete() override;
  // Gives up one holder's hold on the figure; 1 when the record may be freed.
  virtual int32_t Release() { return 1; }

  int16_t pen = 1;          // offset 8
  int16_t lineType = 1;     // offset 10
  int16_t refCount = 1;     // offset 12: holders that refer to the figure
  int16_t activeCount = 1;  // offset 14: those of them that are active

 protected:
  void Fields(RecordIO& io) override;
};

// What the display visitors (which sit above the model) hand in at start-up
// so that the base operations can reach them: the snapping visitor seen as
// a drawing one, and the dump visitor's line-type and pen reference
// operations. Unset entries do nothing.
struct VisitorBridge {
  VisitorGraf* (*snapAsGraf)(VisitorSnap& visitor) = nullptr;
  void (*dumpLineType)(VisitorDump& visitor, int16_t& lineType) = nullptr;
  void (*dumpPen)(VisitorDump& visitor, int16_t& pen) = nullptr;
  void (*dumpFont)(VisitorDump& visitor, int16_t& font) = nullptr;
};
void SetVisitorBridge(const VisitorBridge& bridge);
const VisitorBridge& GetVisitorBridge();

}  // namespace Ao
