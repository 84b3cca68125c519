#pragma once

#include <cstdint>

#include "graphics/VisitorLayer.h"

// Moves elements to other layers. Assign mode (0): every element goes to
// the target layer, switched on. Offset mode (1): the number in the name
// of an element's layer is shifted by the target (ShiftLayerNumber) and
// the element goes to the layer of that name, created when missing with
// the off flag of its source layer; the switched-off state is kept.
class VisitorLayerNeu : public VisitorLayer {
 public:
  VisitorLayerNeu(int16_t target, int32_t mode) : m_target(target), m_mode(mode) {}
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;

 private:
  int16_t m_target;
  int32_t m_mode;
};
