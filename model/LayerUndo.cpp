#include "model/LayerUndo.h"

#include <cstring>
#include <vector>

#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerSavedState.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace tirk::model {

namespace {

template <typename T>
void Put(unsigned char*& p, T value) {
  std::memcpy(p, &value, sizeof value);
  p += sizeof value;
}

template <typename T>
T Take(const unsigned char*& p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  p += sizeof value;
  return value;
}

}  // namespace

int32_t SaveLayerState(const ALayer& layer) {
  unsigned char image[kLayerImageBytes];
  unsigned char* p = image;
  Put<int32_t>(p, layer.flags);
  Put<int32_t>(p, layer.mapping);
  Put<double>(p, layer.factor);
  Put<int32_t>(p, layer.colour);
  Put<int32_t>(p, layer.lineType);
  Put<int32_t>(p, layer.defaultColour);
  Put<int32_t>(p, layer.defaultLineType);
  Put<double>(p, layer.zMin);
  Put<double>(p, layer.zMax);
  int32_t handles[3] = {MemPutBytes(image, kLayerImageBytes), 0, 0};
  MemPutWString(handles[1], layer.name);
  MemPutWString(handles[2], layer.description);
  unsigned char blob[12];
  unsigned char* q = blob;
  for (int32_t h : handles) Put<int32_t>(q, h);
  return MemPutBytes(blob, sizeof blob);
}

namespace {

void ReadHandles(int32_t state, int32_t handles[3]) {
  unsigned char blob[12] = {};
  MemGetBytes(state, blob, sizeof blob);
  const unsigned char* p = blob;
  for (int k = 0; k < 3; ++k) handles[k] = Take<int32_t>(p);
}

}  // namespace

void FreeLayerState(int32_t state) {
  if (state < 1) return;
  int32_t handles[3];
  ReadHandles(state, handles);
  MemFreeString(handles[2]);
  MemFreeString(handles[1]);
  if (handles[0] > 0) MemFreeBytes(handles[0]);
  MemFreeBytes(state);
}

}  // namespace tirk::model

void ALayer::Load(int32_t state) {
  if (state < 1) {
    *this = ALayer();
    return;
  }
  int32_t handles[3];
  tirk::model::ReadHandles(state, handles);
  unsigned char image[tirk::model::kLayerImageBytes] = {};
  MemGetBytes(handles[0], image, sizeof image);
  const unsigned char* p = image;
  using tirk::model::Take;
  flags = Take<int32_t>(p);
  mapping = Take<int32_t>(p);
  factor = Take<double>(p);
  colour = Take<int32_t>(p);
  lineType = Take<int32_t>(p);
  defaultColour = Take<int32_t>(p);
  defaultLineType = Take<int32_t>(p);
  zMin = Take<double>(p);
  zMax = Take<double>(p);
  MemGetCString(handles[1], name);
  MemGetCString(handles[2], description);
}

void ALayerTabelle::FreeSnapshot(int32_t handle) {
  if (handle < 1) return;
  int32_t header[2] = {};
  MemGetBytes(handle, header, sizeof header);
  const int32_t count = header[0];
  const int32_t array = header[1];
  if (array > 0 && count > 0) {
    std::vector<int32_t> entries(static_cast<std::size_t>(count), 0);
    MemGetBytes(array, entries.data(), count * static_cast<int32_t>(sizeof(int32_t)));
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (*it > 0) tirk::model::FreeLayerState(*it);
  }
  if (array > 0) MemFreeBytes(array);
  MemFreeBytes(handle);
}

void ALayerTabelle::SwapUndoList(int32_t* list) {
  int32_t old = *list;
  *list = 0;
  bool deleted = false;
  while (old > 0) {
    int32_t layer = 0;
    int32_t state = 0;
    old = LISPOP(old, layer);
    old = LISPOP(old, state);
    if (state < 1) {
      if (layer < 1) {
        RestoreLayer(-layer);
      } else {
        DeleteLayer(layer);
        deleted = true;
      }
      layer = -layer;
    } else if (InRange(layer)) {
      const ALayer before = Record(layer);
      ALayer loaded;
      loaded.Load(state);
      Record(layer) = loaded;
      tirk::model::FreeLayerState(state);
      state = tirk::model::SaveLayerState(before);
    }
    *list = LISPUSH(*list, state);
    *list = LISPUSH(*list, layer);
  }
  SortIndex();

  LayerHost& host = GetLayerHost();
  if (deleted) {
    // Layer parameters must not name a deleted layer.
    const ALayerTabelle& current = *g_CurLayerTable;
    for (int32_t id : host.LayerParameterIds()) {
      const int32_t v = host.GetLayerParameter(id);
      const int32_t n = v >= 0 ? v : ~v;
      if (n >= current.GetLayerCount() || current.IsDeleted(n)) {
        host.SetLayerParameter(id, v >= 0 ? 0 : -1);
        host.LayerParameterChanged(id);
      }
    }
  }
  host.RefreshLayerParameters();
}

void ALayerTabelle::FreeUndoList(int32_t* list) {
  REVLIS(*list);
  while (*list > 0) {
    int32_t state = 0;
    int32_t layer = 0;
    *list = LISPOP(*list, state);
    *list = LISPOP(*list, layer);
    if (state >= 1) {
      tirk::model::FreeLayerState(state);
    } else if (layer < 0 && -layer == m_layerCount - 1) {
      DropLastLayer();
    }
  }
  *list = 0;
}

void EBENUNDO(int32_t* list, const int32_t* /*unused*/) {
  if (list && *list > 0) g_CurLayerTable->SwapUndoList(list);
}

void EBENUNDOLOES(int32_t* list, const int32_t* /*unused*/) {
  if (list && *list > 0) g_CurLayerTable->FreeUndoList(list);
}

void EBENREFRESH() {
  LayerHost& host = GetLayerHost();
  host.ClearScene();
  host.RedrawActiveView();
}
