#pragma once

#include <cstdint>

#include "kernel/undo_journal.h"

// The undo journal's layer steps: the layer offset of moved and copied
// elements (1610), switched layers (2000) and the layer table's own undo
// lists (2100); and a dependent's faces re-typed against its owner
// (FLATTLIS with its attribute 8); and the named sections' definitions and
// deletions (800, 810); and the surface colours and textures of areas
// (9000); and the colours and line types of elements (2500). Installed at start-up when no other journal services are
// installed; a fuller set of services takes these over by deriving from it.
class LayerUndoServices : public UndoServices {
 public:
  void LayerAssign(int32_t offset, int32_t list) override;
  void LayerOffList(int32_t record) override;
  void LayerOnList(int32_t record) override;
  void LayerSwitchRefresh() override;
  void SwapLayerUndoList(int32_t& list) override;
  void FreeLayerUndoList(int32_t& list) override;
  void SwapStoreyTables(int32_t saved) override;
  void FreeStoreyTables(int32_t saved) override;
  void FLATTLIS(int32_t dependent) override;
  // A room's label values after one of its deductions was hidden or shown.
  void FBVOLLATTR(int32_t room) override;
  // Named sections defined (800) and deleted (810).
  void ViewDefRemove(int32_t section) override;
  void ViewDefRestore(int32_t section) override;
  void ViewDefFree(int32_t section) override;
  // Each recorded step changes the active view's document (ANSICHTNOTIFY).
  void ActiveViewNotify() override;
  // Surface colours and textures (9000) exchanged or freed.
  void SurfaceColourSwap(int32_t& list) override;
  void SurfaceColourFree(int32_t& list) override;
  // Colours and line types of the attribute command (2500).
  void ColourLineTypeUndo(int32_t& list) override;
  void ColourLineTypeRedo(int32_t& list) override;
  void ColourLineTypeFree(int32_t& list) override;
};

void InstallLayerUndoServices();
