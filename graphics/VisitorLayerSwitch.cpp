#include "graphics/VisitorLayerSwitch.h"

#include <algorithm>

#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/undo_journal.h"
#include "model/LayerHost.h"
#include "model/LayerServices.h"
#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr uint8_t kMarked = 1;
constexpr uint8_t kMet = 2;
constexpr int32_t kEraseMode = 0;
constexpr int32_t kDrawMode = 1;

ALayerTabelle& CurrentTable() { return g_CurLayerTable ? *g_CurLayerTable : g_LayerTable; }

int32_t Positive(int32_t v) { return v < 0 ? ~v : v; }

void Store(Ao::OTyp& object, int16_t& layer, int32_t value) {
  layer = static_cast<int16_t>(value);
  object.Update();
}

}  // namespace

VisitorLayerAus::VisitorLayerAus()
    : m_table(CurrentTable()), m_marks(static_cast<std::size_t>(std::max(m_table.GetLayerCount(), 0)), 0) {
  openingVisits = 0;
}

void VisitorLayerAus::MarkRange(int32_t first, int32_t last) {
  const int32_t end = std::min(last, static_cast<int32_t>(m_marks.size()) - 1);
  for (int32_t i = std::max(first, 0); i <= end; ++i) m_marks[static_cast<std::size_t>(i)] = kMarked;
}

int32_t VisitorLayerAus::Mark(int32_t n) const {
  return n >= 0 && n < static_cast<int32_t>(m_marks.size()) ? m_marks[static_cast<std::size_t>(n)] : 0;
}

bool VisitorLayerAus::Meet(int32_t n) {
  if (Mark(n) == 0) return false;
  m_marks[static_cast<std::size_t>(n)] = kMet;
  return true;
}

void VisitorLayerAus::Rewritten(Ao::OTyp& object) {
  if (object.ref) m_changed = LISPUSH(m_changed, object.ref->objectNumber);
}

void VisitorLayerAus::VisitLayerRef(Ao::OTyp& object, int16_t& layer) {
  const int32_t v = layer;
  if (v < 0 || !Meet(v)) return;
  m_table.SetOff(v, 0);
  if (object.ref) Services().ZEIGELEM(object.ref->objectNumber, kEraseMode);
  m_table.SetOff(v, 1);
  Store(object, layer, ~v);
  Rewritten(object);
}

int32_t VisitorLayerAus::ApplyUnmetLayers(int32_t mode) {
  int32_t list = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(m_marks.size()); ++i) {
    if (m_marks[static_cast<std::size_t>(i)] != kMarked) continue;
    if (mode == 1 && m_table.SetOff(i, 1) == 0) continue;
    if (mode == 2 && m_table.SetOff(i, 0) == 0) continue;
    list = LISPUSH(list, i);
  }
  return list;
}

void VisitorLayerEin::VisitLayerRef(Ao::OTyp& object, int16_t& layer) {
  const int32_t v = layer;
  if (v >= 0 || !Meet(~v)) return;
  Store(object, layer, ~v);
  m_table.SetOff(~v, 0);
  if (object.ref) Services().ZEIGELEM(object.ref->objectNumber, kDrawMode);
  Rewritten(object);
}

void VisitorLayerMapping::VisitLayerRef(Ao::OTyp& object, int16_t& layer) {
  const int32_t v = layer;
  if (!m_table) return;
  const int32_t m = m_table->GetMapping(Positive(v));
  // A layer without a mapping keeps its element where it is.
  if (m < 0) return;
  const int32_t value = v >= 0 ? m : ~m;
  if (value != v) Store(object, layer, value);
}

void VisitorLayerMapping::VisitListUntil(int32_t cursor, int32_t stop) {
  int32_t cell = cursor;
  int32_t obj = 0;
  while (cell > 0 && cell != stop && MemListNext(cell, obj)) VisitObject(obj, 0);
}

void VisitorLayerObjektOnOff::VisitLayerRef(Ao::OTyp& object, int16_t& layer) {
  const int32_t v = layer;
  const int32_t n = Positive(v);
  if (!m_table || n >= m_table->GetLayerCount()) return;
  const int32_t value = m_table->IsOff(n) ? ~n : n;
  if (value != v) Store(object, layer, value);
}

void VisitorLayerNeu::VisitLayerRef(Ao::OTyp& object, int16_t& layer) {
  if (m_mode == 0) {
    Store(object, layer, m_target);
    return;
  }
  const int32_t v = layer;
  const int32_t n = Positive(v);
  ALayerTabelle& table = CurrentTable();
  if (m_target == 0 || n >= table.GetLayerCount()) {
    if (m_target == 0) object.Update();
    return;
  }
  const int32_t shifted = ShiftLayerNumber(table.GetNumber(n), m_target);
  int32_t t = table.FindNumber(shifted);
  if (t < 0) {
    // A full table answers 0: the element goes to layer 0.
    t = table.AddNumbered(shifted);
    if (t > 0) table.SetOff(t, table.IsOff(n));
  }
  Store(object, layer, v >= 0 ? t : ~t);
}

namespace {

template <class Switch>
void SwitchByNumber(int32_t from, int32_t to, int32_t& record, int32_t mode) {
  Switch visitor;
  ALayerTabelle& table = CurrentTable();
  for (int64_t k = from; k <= to; ++k) {
    const int32_t i = table.FindNumber(static_cast<int32_t>(k));
    if (i >= 0 && !table.IsFrozen(i)) visitor.MarkRange(i, i);
  }
  visitor.Run(GETOBJLIS(), 0);
  const int32_t layers = visitor.ApplyUnmetLayers(mode);
  record = LISPUSH(LISPUSH(0, layers), visitor.Changed());
}

template <class Switch>
void Replay(int32_t record, int on) {
  if (record <= 0) return;
  int32_t cursor = record;
  int32_t objects = 0, layers = 0;
  MemListNext(cursor, objects);
  MemListNext(cursor, layers);
  Switch visitor;
  visitor.MarkRange(0, CurrentTable().GetLayerCount() - 1);
  visitor.Run(objects, 0);
  int32_t changed = visitor.Changed();
  DELLIS(changed);
  int32_t layer = 0;
  while (MemListNext(layers, layer)) CurrentTable().SetOff(layer, on ? 0 : 1);
}

}  // namespace

void SwitchLayersOffByNumber(const int32_t& from, const int32_t& to, int32_t& record) {
  SwitchByNumber<VisitorLayerAus>(from, to, record, 1);
}

void SwitchLayersOnByNumber(const int32_t& from, const int32_t& to, int32_t& record) {
  SwitchByNumber<VisitorLayerEin>(from, to, record, 2);
}

void ReplayLayersOff(const int32_t& record) { Replay<VisitorLayerAus>(record, 0); }
void ReplayLayersOn(const int32_t& record) { Replay<VisitorLayerEin>(record, 1); }

void SwitchLayerOnForCurrent(const int32_t& layer) {
  ALayerTabelle& table = CurrentTable();
  if (!table.IsOff(layer)) return;
  VisitorLayerEin visitor;
  visitor.MarkRange(layer, layer);
  visitor.Run(GETOBJLIS(), 0);
  int32_t changed = visitor.Changed();
  DELLIS(changed);
  table.SetOff(layer, 0);
}

void AssignObjectLayer(const int32_t& list, const int32_t& layer) {
  VisitorLayerNeu visitor(static_cast<int16_t>(layer), 0);
  visitor.Run(list, 0);
}

int32_t OffsetObjectLayers(const int32_t& list, const int32_t& offset) {
  VisitorLayerNeu visitor(static_cast<int16_t>(offset), 1);
  return visitor.Run(list, 0);
}

namespace {

// The switch record of one run over the model with the given layers marked;
// 0 when no layer is given.
template <class Switch>
int32_t SwitchRecord(const std::vector<int32_t>& layers) {
  if (layers.empty()) return 0;
  Switch visitor;
  for (int32_t layer : layers) visitor.MarkRange(layer, layer);
  visitor.Run(GETOBJLIS(), 0);
  const int32_t unmet = visitor.ApplyUnmetLayers(0);
  return LISPUSH(LISPUSH(0, unmet), visitor.Changed());
}

}  // namespace

void SwitchTableLayers(ALayerTabelle& table, const std::vector<int32_t>& wentOff,
                       const std::vector<int32_t>& cameOn) {
  CurrentLayerTableScope scope(&table);
  const int32_t offRecord = SwitchRecord<VisitorLayerAus>(wentOff);
  const int32_t onRecord = SwitchRecord<VisitorLayerEin>(cameOn);
  if (offRecord > 0 || onRecord > 0) UNDOPUSH(kUndoLayersSwitched, onRecord, offRecord);
}

void InstallLayerSwitchWalk() { SetLayerSwitchWalk(SwitchTableLayers); }
