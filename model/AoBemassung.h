#pragma once

#include <cstdint>

#include "model/KindRecord.h"

class CadFile;

namespace Ao {

// The dimension objects: every record is the layer, a second 16-bit
// attribute (attribute 5, the view code the dimension was made in) and a
// row of int32 handles into the word and point stores, 0 meaning absent;
// the last handle is the generator's text cache, which the accessors never
// pass. One class per kind, all of this shape:
//   MK, BK (40 bytes): figure list, style, own points, positions, measured
//                      points, texts, text cache
//   HK (44 bytes):     style, own points, heights, measured points, texts,
//                      offsets, entry codes, text cache
//   WK, FK (32 bytes): style, own points, measured points, one text, text cache
template <ElementKind K, int N>
class DimensionObject : public KindRecord<K> {
 public:
  static constexpr int32_t kFields = N;
  static_assert(KindRecord<K>::kRecordSize == 12 + 4 * N);

  int16_t layer = 0;       // offset 8
  int16_t attribute5 = 0;  // offset 10
  int32_t fields[N] = {};  // offset 12

 protected:
  void Fields(RecordIO& io) override {
    io.template Field<8>(layer, Att{1});
    io.template Field<10>(attribute5, Att{5});
    io.template Array<12>(fields);
  }
};

// Dimension chain and arc-length chain.
template <ElementKind K>
class ChainDimension : public DimensionObject<K, 7> {
 public:
  enum Field { kFigures, kStyle, kOwnPoints, kPositions, kPoints, kTexts, kTextCache };
  // Own points the dimension holds a reference on; the arc-length chain's
  // last two are points of its arc.
  static constexpr int32_t kHeldOwnPoints = K == ElementKind::BK ? 3 : 5;
  void Dump(VisitorDump& visitor) override;
  // The chain's lines in the dimension pass, then its generator's
  // extension lines, ticks and value texts.
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
  // Asks ahead for what a walk's drawing of the chain of this record reads
  // first: stage 1 the blocks its record names (figure list, style, point
  // and text arrays), stage 2 the points those arrays name (the first of a
  // long chain). Each stage reads only what the stage before brought to
  // hand, and nothing that lies in the swap file.
  static void AskAhead(int32_t record, int32_t stage);
};

class MK : public ChainDimension<ElementKind::MK> {
 public:
  MK() = default;
  explicit MK(ObjRef* r) { Load(r); }
};

class BK : public ChainDimension<ElementKind::BK> {
 public:
  BK() = default;
  explicit BK(ObjRef* r) { Load(r); }
};

// Height mark.
class HK : public DimensionObject<ElementKind::HK, 8> {
 public:
  enum Field { kStyle, kOwnPoints, kHeights, kPoints, kTexts, kOffsets, kEntryCodes, kTextCache };
  HK() = default;
  explicit HK(ObjRef* r) { Load(r); }
  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
};

// Angle dimension and window (opening) dimension.
template <ElementKind K>
class SingleTextDimension : public DimensionObject<K, 5> {
 public:
  enum Field { kStyle, kOwnPoints, kPoints, kText, kTextCache };
  void Dump(VisitorDump& visitor) override;
  void Draw(VisitorGraf& visitor) override;
  int32_t Delete() override;
};

class WK : public SingleTextDimension<ElementKind::WK> {
 public:
  WK() = default;
  explicit WK(ObjRef* r) { Load(r); }
};

class FK : public SingleTextDimension<ElementKind::FK> {
 public:
  FK() = default;
  explicit FK(ObjRef* r) { Load(r); }
};

// Reads past one record of the kind in a drawing file, after its code.
void SkipMK(CadFile& file);
void SkipBK(CadFile& file);
void SkipHK(CadFile& file);
void SkipWK(CadFile& file);
void SkipFK(CadFile& file);

}  // namespace Ao

// The kernel-callable accessor families (every argument by reference). The
// creators store a new record with the text cache 0 and return its handle
// (in handle too); the readers return layer and attribute 5 sign-extended
// and the handles in record order without the text cache; a handle of 0 or
// below reads as all zeros. The deleters free everything the record owns
// and set the handle to 0. Kinds of the same record layout share a signature.

// The creator and reader of a chain record (MK, and BK, the arc-length chain).
using ChainPut = int32_t(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& figures,
                         const int32_t& style, const int32_t& ownPoints, const int32_t& positions,
                         const int32_t& points, const int32_t& texts);
using ChainGet = void(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& figures, int32_t& style,
                      int32_t& ownPoints, int32_t& positions, int32_t& points, int32_t& texts);
// The creator and reader of a one-text record (WK and FK: angle and opening dimensions).
using OneTextPut = int32_t(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
                           const int32_t& ownPoints, const int32_t& points, const int32_t& text);
using OneTextGet = void(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& style, int32_t& ownPoints,
                        int32_t& points, int32_t& text);

ChainPut PUTMK, PUTBK;
ChainGet GETMK, GETBK;
int32_t PUTHK(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
              const int32_t& ownPoints, const int32_t& heights, const int32_t& points, const int32_t& texts,
              const int32_t& offsets, const int32_t& entryCodes);
void GETHK(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& style, int32_t& ownPoints,
           int32_t& heights, int32_t& points, int32_t& texts, int32_t& offsets, int32_t& entryCodes);
OneTextPut PUTWK, PUTFK;
OneTextGet GETWK, GETFK;
// Rewrites the six values of an existing record in place.
void CHGFK(const int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
           const int32_t& ownPoints, const int32_t& points, const int32_t& text);
// Every kind's attribute reader and writer and its deleter.
AttributeGet MKATTGET, BKATTGET, HKATTGET, WKATTGET, FKATTGET;
AttributeSet MKATTSET, BKATTSET, HKATTSET, WKATTSET, FKATTSET;
RecordDelete LOESMK, LOESBK, LOESHK, LOESWK, LOESFK;

// The drawing-file records 40 to 44 (the drawing file of the kernel's
// drawing-file context). A writer writes nothing (0) for an empty
// dimension or one that measures a point not written yet; -1 on a stream
// error. A reader reads after the record code and makes the element: the
// object number, 0 for a chain whose figure list came back empty, -1 for a
// failed read or a damaged record (counts beyond the record's limits,
// a parameter block of a size no layout has).
int32_t SICHMK(const int32_t& obj, const int32_t& record);
int32_t SICHBK(const int32_t& obj, const int32_t& record);
int32_t SICHHK(const int32_t& obj, const int32_t& record);
int32_t SICHWK(const int32_t& obj, const int32_t& record);
int32_t SICHFK(const int32_t& obj, const int32_t& record);
// Whether the writer of the element of that type code and record writes a
// record (true for a type that is not a dimension): the rule the writers
// above follow, for a block that writes a record of its dimensions only
// when one of them is written.
bool DimensionWritten(int32_t typeCode, int32_t record);
int32_t LESMK();
int32_t LESBK();
int32_t LESHK();
int32_t LESWK();
int32_t LESFK();

// The dimension kinds' routines for the kernel's generic element operations.
void RegisterDimensionKindRoutines();
// The kernel's dimension services on the model's text records and window
// dimensions (installed at start-up).
void InstallModelDimensionServices();
