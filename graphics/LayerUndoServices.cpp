#include "graphics/LayerUndoServices.h"

#include "graphics/KernelDrawing.h"
#include "graphics/LayerSwitching.h"
#include "graphics/VisitorLayer.h"
#include "graphics/render/SurfaceUndo.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/attributes/AttributeUndo.h"
#include "model/AoFBVoll.h"
#include "model/LayerUndo.h"
#include "model/SectionStore.h"
#include "model/StoreyUndo.h"
#include "model/figure_geometry.h"

namespace {

// The table the layer undo lists apply to: the current one, else the drawing's.
ALayerTabelle* UndoTable() { return &LayerTableInUse(); }

}  // namespace

void LayerUndoServices::LayerAssign(int32_t offset, int32_t list) { OffsetObjectLayers(list, offset); }
void LayerUndoServices::LayerOffList(int32_t record) { ReplayLayersOff(record); }
void LayerUndoServices::LayerOnList(int32_t record) { ReplayLayersOn(record); }
void LayerUndoServices::LayerSwitchRefresh() { EBENREFRESH(); }

void LayerUndoServices::SwapLayerUndoList(int32_t& list) {
  CurrentLayerTableScope scope(UndoTable());
  EBENUNDO(&list, nullptr);
}

void LayerUndoServices::FreeLayerUndoList(int32_t& list) {
  CurrentLayerTableScope scope(UndoTable());
  EBENUNDOLOES(&list, nullptr);
}

void LayerUndoServices::SwapStoreyTables(int32_t saved) { SwapSavedStoreyTables(saved); }
void LayerUndoServices::FreeStoreyTables(int32_t saved) { FreeSavedStoreyTables(saved); }

void LayerUndoServices::FLATTLIS(int32_t dependent) { ::FLATTLIS(dependent, GETATT(dependent, 8)); }

void LayerUndoServices::FBVOLLATTR(int32_t room) {
  if (room > 0) ::FBVOLLATTR(ReadObj(room).rec);
}

void InstallLayerUndoServices() {
  static LayerUndoServices services;
  UndoServices* previous = SetUndoServices(&services);
  // Services installed before keep their place.
  if (previous) SetUndoServices(previous);
}

void LayerUndoServices::ViewDefRemove(int32_t section) { SCHNITTAUS(section); }
void LayerUndoServices::ViewDefRestore(int32_t section) { SCHNITTEIN(section); }
void LayerUndoServices::ViewDefFree(int32_t section) { SCHNITTLOES(section); }
void LayerUndoServices::ActiveViewNotify() { ANSICHTNOTIFY(); }
void LayerUndoServices::SurfaceColourSwap(int32_t& list) { FlMatUndoSwap(list); }
void LayerUndoServices::ColourLineTypeUndo(int32_t& list) { FLTTAUSCH(list); }
void LayerUndoServices::ColourLineTypeRedo(int32_t& list) { FLTTAUSCH(list); }
void LayerUndoServices::ColourLineTypeFree(int32_t& list) { FLTFREI(list); }
void LayerUndoServices::SurfaceColourFree(int32_t& list) { FlMatUndoFree(list); }
