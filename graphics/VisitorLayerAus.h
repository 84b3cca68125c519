#pragma once

#include <cstdint>
#include <vector>

#include "graphics/VisitorLayer.h"

class ALayerTabelle;

// Switches the elements of marked layers off: an element on a marked layer
// n is erased on screen and stores ~n from then on. Layers are marked
// before the run (one byte per layer of the current table, sized at
// construction); a mark of 2 after the run says an element was met. The
// object numbers of the rewritten elements are collected in a kernel list
// that the caller takes over (the destructor leaves it alone).
class VisitorLayerAus : public VisitorLayer {
 public:
  VisitorLayerAus();

  // Marks first .. min(last, count - 1); first is 0 or more.
  void MarkRange(int32_t first, int32_t last);
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
  // The marked layers on which no element was met, highest first: mode 0
  // all of them, mode 1 those it switched off, mode 2 those it switched on.
  int32_t ApplyUnmetLayers(int32_t mode);

  int32_t Changed() const { return m_changed; }
  int32_t Mark(int32_t n) const;

 protected:
  // The layer n when it is marked and not yet met; then it counts as met.
  bool Meet(int32_t n);
  void Rewritten(Ao::OTyp* object);
  ALayerTabelle& m_table;

 private:
  std::vector<uint8_t> m_marks;
  int32_t m_changed = 0;
};
