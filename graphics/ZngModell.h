#pragma once

#include <cstdint>

struct Box;
class CadFile;
class GraphikOutput;

// The document's drawing model object: a facade without state through which
// the document creates, empties, loads, saves and redraws the kernel's model.
class ZngModell {
 public:
  // The kernel's model starts empty (Reset with 0).
  ZngModell();

  // Empties the undo and redo journals and the model data; with keep 0 (a
  // wholly new drawing) also the layer table, the layer bundles and the CAD
  // font table.
  void Reset(int32_t keep);
  // Reads a drawing, or, when insert is set, takes the settings of a
  // prototype drawing into the new one (returning the insert's result, else
  // 0). Reader errors pass on.
  int32_t LoadDrawing3d(CadFile& file, int32_t insert);
  void SaveDrawing3d(CadFile& file);
  // The full redraw of the drawing window: vector drawing (parameter 5157 at
  // 1, fills before lines) or the real-time picture (4); other modes draw
  // nothing. The third argument is not used.
  void Draw(GraphikOutput* output, const Box& box, int32_t unused);
};
