#include "graphics/LayerSwitching.h"

#include "graphics/VisitorLayerAus.h"
#include "graphics/VisitorLayerEin.h"
#include "graphics/VisitorLayerNeu.h"
#include "kernel/element_list.h"
#include "kernel/undo_journal.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

template <class Switch>
void SwitchByNumber(int32_t from, int32_t to, int32_t& record, int32_t mode) {
  Switch visitor;
  ALayerTabelle& table = LayerTableInUse();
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
  visitor.MarkRange(0, LayerTableInUse().GetLayerCount() - 1);
  visitor.Run(objects, 0);
  int32_t changed = visitor.Changed();
  DELLIS(changed);
  int32_t layer = 0;
  while (MemListNext(layers, layer)) LayerTableInUse().SetOff(layer, on ? 0 : 1);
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
  ALayerTabelle& table = LayerTableInUse();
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

void SwitchTableLayers(ALayerTabelle& table, const std::vector<int32_t>& wentOff, const std::vector<int32_t>& cameOn) {
  CurrentLayerTableScope scope(&table);
  const int32_t offRecord = SwitchRecord<VisitorLayerAus>(wentOff);
  const int32_t onRecord = SwitchRecord<VisitorLayerEin>(cameOn);
  if (offRecord > 0 || onRecord > 0) UNDOPUSH(kUndoLayersSwitched, onRecord, offRecord);
}

void InstallLayerSwitchWalk() { SetLayerSwitchWalk(SwitchTableLayers); }
