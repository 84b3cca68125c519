#include "model/AoBemassung.h"
#include "model/DimensionArrays.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/DimensionStyle.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

// The record's limits.
constexpr int32_t kMaxOwnPoints = 5;
constexpr int32_t kMaxTexts = 500;


void FreeArray(int32_t& handle) {
  if (handle > 0) MEMLOESI(handle);
  handle = 0;
}

// Each positive text handle, then the array.
void FreeTexts(int32_t& handle) {
  for (int32_t t : StoredInts(handle, kMaxTexts))
    if (t > 0) MEMLOESI(t);
  FreeArray(handle);
}

// Own points lose their reference and use; a point still held elsewhere survives.
void ReleaseOwnPoints(int32_t& handle, int32_t held = kMaxOwnPoints) {
  const std::vector<int32_t> points = StoredInts(handle, kMaxOwnPoints);
  for (std::size_t i = 0; i < points.size() && static_cast<int32_t>(i) < held; ++i)
    if (points[i] > 0) PktMemRelease(points[i], 1, 1);
  FreeArray(handle);
}

}  // namespace

namespace Ao {

template <ElementKind K>
void ChainDimension<K>::Dump(VisitorDump& visitor) {
  DumpLayer(visitor, *this, this->layer);
  const int32_t style = this->fields[kStyle];
  if (style > 0) BemPar(style).Dump(visitor);
}

template <ElementKind K>
void ChainDimension<K>::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  const int32_t figures = this->fields[kFigures];
  if (figures <= 0 || this->fields[kStyle] <= 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, this->layer) == 0) return;
  if (ops.visitList) ops.visitList(visitor, figures, this->ref);
  if (ops.drawDimension) ops.drawDimension(visitor, *this);
}

template <ElementKind K>
void ChainDimension<K>::AskAhead(int32_t record, int32_t stage) {
  // The fields lie at byte 12 of the record, after the block's byte size.
  constexpr int32_t kFirst = 1 + 12 / 4;
  const int32_t* words = MemResidentWords(record, kFirst + ChainDimension::kFields);
  if (!words) return;
  const int32_t* f = words + kFirst;
  if (stage == 1) {
    const int32_t blocks[] = {f[kFigures], f[kStyle], f[kOwnPoints], f[kPositions], f[kPoints], f[kTexts]};
    MemPrefetch(blocks, static_cast<int32_t>(std::size(blocks)));
    return;
  }
  for (const int32_t handle : {f[kOwnPoints], f[kPoints]}) {
    int32_t count = 0;
    if (const int32_t* points = MemResidentInts(handle, 64, count)) PktMemPrefetch(points, count);
  }
}

template <ElementKind K>
int32_t ChainDimension<K>::Delete() {
  int32_t* f = this->fields;
  ReleaseFigurList(f[kFigures]);
  f[kFigures] = 0;
  FreeTexts(f[kTexts]);
  FreeArray(f[kPoints]);
  FreeArray(f[kPositions]);
  ReleaseOwnPoints(f[kOwnPoints], kHeldOwnPoints);
  FreeArray(f[kStyle]);
  FreeArray(f[kTextCache]);
  return this->OTyp::Delete();
}

void HK::Dump(VisitorDump& visitor) {
  DumpLayer(visitor, *this, layer);
  if (fields[kStyle] > 0) BemParHK(fields[kStyle]).Dump(visitor);
}

// Dimensions without figure lists: only their generator draws them.
static void DrawByGenerator(VisitorGraf& visitor, OTyp& object, int32_t style, int16_t& layer) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0 || style <= 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (ops.drawDimension) ops.drawDimension(visitor, object);
}

void HK::Draw(VisitorGraf& visitor) { DrawByGenerator(visitor, *this, fields[kStyle], layer); }

int32_t HK::Delete() {
  FreeTexts(fields[kTexts]);
  FreeArray(fields[kPoints]);
  FreeArray(fields[kHeights]);
  FreeArray(fields[kOffsets]);
  FreeArray(fields[kEntryCodes]);
  ReleaseOwnPoints(fields[kOwnPoints]);
  FreeArray(fields[kStyle]);
  FreeArray(fields[kTextCache]);
  return this->OTyp::Delete();
}

template <ElementKind K>
void SingleTextDimension<K>::Dump(VisitorDump& visitor) {
  DumpLayer(visitor, *this, this->layer);
  const int32_t style = this->fields[kStyle];
  if (style <= 0) return;
  if constexpr (K == ElementKind::WK)
    BemParWK(style).Dump(visitor);
  else
    BemPar(style).Dump(visitor);
}

template <ElementKind K>
void SingleTextDimension<K>::Draw(VisitorGraf& visitor) {
  DrawByGenerator(visitor, *this, this->fields[kStyle], this->layer);
}

template <ElementKind K>
int32_t SingleTextDimension<K>::Delete() {
  int32_t* f = this->fields;
  if (f[kText] > 0) MEMLOESI(f[kText]);
  f[kText] = 0;
  FreeArray(f[kPoints]);
  ReleaseOwnPoints(f[kOwnPoints]);
  FreeArray(f[kStyle]);
  FreeArray(f[kTextCache]);
  return this->OTyp::Delete();
}

template class ChainDimension<ElementKind::MK>;
template class ChainDimension<ElementKind::BK>;
template class SingleTextDimension<ElementKind::WK>;
template class SingleTextDimension<ElementKind::FK>;

}  // namespace Ao

// ------------------------------------------------------------ accessors

namespace {

template <class Kind>
int32_t Put(int32_t& handle, int32_t layer, int32_t att5, std::initializer_list<int32_t> values) {
  Kind k;
  k.layer = static_cast<int16_t>(layer);
  k.attribute5 = static_cast<int16_t>(att5);
  int i = 0;
  for (int32_t v : values) k.fields[i++] = v;
  handle = k.Store();
  return handle;
}

template <class Kind, class... Out>
void Get(int32_t handle, int32_t& layer, int32_t& att5, Out&... out) {
  Ao::ByHandle<Kind> k(handle);
  layer = k.object.layer;
  att5 = k.object.attribute5;
  int i = 0;
  ((out = k.object.fields[i++]), ...);
}

}  // namespace

int32_t PUTMK(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& figures,
              const int32_t& style, const int32_t& ownPoints, const int32_t& positions, const int32_t& points,
              const int32_t& texts) {
  return Put<Ao::MK>(handle, layer, att5, {figures, style, ownPoints, positions, points, texts, 0});
}
void GETMK(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& figures, int32_t& style,
           int32_t& ownPoints, int32_t& positions, int32_t& points, int32_t& texts) {
  Get<Ao::MK>(handle, layer, att5, figures, style, ownPoints, positions, points, texts);
}
int32_t MKATTGET(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::MK>(handle, code); }
void MKATTSET(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::MK>(handle, code, value);
}
void LOESMK(int32_t& handle) { Ao::DelRecord<Ao::MK>(handle); }

int32_t PUTBK(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& figures,
              const int32_t& style, const int32_t& ownPoints, const int32_t& positions, const int32_t& points,
              const int32_t& texts) {
  return Put<Ao::BK>(handle, layer, att5, {figures, style, ownPoints, positions, points, texts, 0});
}
void GETBK(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& figures, int32_t& style,
           int32_t& ownPoints, int32_t& positions, int32_t& points, int32_t& texts) {
  Get<Ao::BK>(handle, layer, att5, figures, style, ownPoints, positions, points, texts);
}
int32_t BKATTGET(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::BK>(handle, code); }
void BKATTSET(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::BK>(handle, code, value);
}
void LOESBK(int32_t& handle) { Ao::DelRecord<Ao::BK>(handle); }

int32_t PUTHK(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
              const int32_t& ownPoints, const int32_t& heights, const int32_t& points, const int32_t& texts,
              const int32_t& offsets, const int32_t& entryCodes) {
  return Put<Ao::HK>(handle, layer, att5, {style, ownPoints, heights, points, texts, offsets, entryCodes, 0});
}
void GETHK(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& style, int32_t& ownPoints,
           int32_t& heights, int32_t& points, int32_t& texts, int32_t& offsets, int32_t& entryCodes) {
  Get<Ao::HK>(handle, layer, att5, style, ownPoints, heights, points, texts, offsets, entryCodes);
}
int32_t HKATTGET(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::HK>(handle, code); }
void HKATTSET(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::HK>(handle, code, value);
}
void LOESHK(int32_t& handle) { Ao::DelRecord<Ao::HK>(handle); }

int32_t PUTWK(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
              const int32_t& ownPoints, const int32_t& points, const int32_t& text) {
  return Put<Ao::WK>(handle, layer, att5, {style, ownPoints, points, text, 0});
}
void GETWK(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& style, int32_t& ownPoints,
           int32_t& points, int32_t& text) {
  Get<Ao::WK>(handle, layer, att5, style, ownPoints, points, text);
}
int32_t WKATTGET(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::WK>(handle, code); }
void WKATTSET(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::WK>(handle, code, value);
}
void LOESWK(int32_t& handle) { Ao::DelRecord<Ao::WK>(handle); }

int32_t PUTFK(int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
              const int32_t& ownPoints, const int32_t& points, const int32_t& text) {
  return Put<Ao::FK>(handle, layer, att5, {style, ownPoints, points, text, 0});
}
void GETFK(const int32_t& handle, int32_t& layer, int32_t& att5, int32_t& style, int32_t& ownPoints,
           int32_t& points, int32_t& text) {
  Get<Ao::FK>(handle, layer, att5, style, ownPoints, points, text);
}
void CHGFK(const int32_t& handle, const int32_t& layer, const int32_t& att5, const int32_t& style,
           const int32_t& ownPoints, const int32_t& points, const int32_t& text) {
  Ao::ByHandle<Ao::FK> k(handle);
  Ao::FK& f = k.object;
  f.layer = static_cast<int16_t>(layer);
  f.attribute5 = static_cast<int16_t>(att5);
  f.fields[Ao::FK::kStyle] = style;
  f.fields[Ao::FK::kOwnPoints] = ownPoints;
  f.fields[Ao::FK::kPoints] = points;
  f.fields[Ao::FK::kText] = text;
  f.Update();
}
int32_t FKATTGET(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::FK>(handle, code); }
void FKATTSET(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::FK>(handle, code, value);
}
void LOESFK(int32_t& handle) { Ao::DelRecord<Ao::FK>(handle); }
