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
  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;
  // The marked layers on which no element was met, highest first: mode 0
  // all of them, mode 1 those it switched off, mode 2 those it switched on.
  int32_t ApplyUnmetLayers(int32_t mode);

  int32_t Changed() const { return m_changed; }
  int32_t Mark(int32_t n) const;

 protected:
  // The layer n when it is marked and not yet met; then it counts as met.
  bool Meet(int32_t n);
  void Rewritten(Ao::OTyp& object);
  ALayerTabelle& m_table;

 private:
  std::vector<uint8_t> m_marks;
  int32_t m_changed = 0;
};

// The same switching elements on: an element stored as ~n on a marked
// layer is drawn and stores n again.
class VisitorLayerEin : public VisitorLayerAus {
 public:
  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;
};

// Brings the layer of every element to its layer's mapping in the table
// (inserting a drawing); the switched-off state is kept. Elements on a
// layer without a mapping are left as they are.
class VisitorLayerMapping : public VisitorLayer {
 public:
  explicit VisitorLayerMapping(ALayerTabelle* table) : m_table(table) {}
  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;
  // Visits the objects of the list cells from cursor on, up to (not
  // including) the cell stop.
  void VisitListUntil(int32_t cursor, int32_t stop);

 private:
  ALayerTabelle* m_table;
};

// Brings the switched-off state of every element in line with its layer's
// off flag in the table (loading and inserting a drawing). Wall openings
// and niches are not visited.
class VisitorLayerObjektOnOff : public VisitorLayer {
 public:
  explicit VisitorLayerObjektOnOff(ALayerTabelle* table) : m_table(table) { openingVisits = 0; }
  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;

 private:
  ALayerTabelle* m_table;
};

// Moves elements to other layers. Assign mode (0): every element goes to
// the target layer, switched on. Offset mode (1): the number in the name
// of an element's layer is shifted by the target (ShiftLayerNumber) and
// the element goes to the layer of that name, created when missing with
// the off flag of its source layer; the switched-off state is kept.
class VisitorLayerNeu : public VisitorLayer {
 public:
  VisitorLayerNeu(int16_t target, int32_t mode) : m_target(target), m_mode(mode) {}
  void VisitLayerRef(Ao::OTyp& object, int16_t& layer) override;

 private:
  int16_t m_target;
  int32_t m_mode;
};

// Kernel-callable. Switch the layers named from..to (decimal names, frozen
// layers skipped) off or on over the model; record: a two-cell list (the
// rewritten objects, the layers met by no element) for the undo journal.
void SwitchLayersOffByNumber(const int32_t& from, const int32_t& to, int32_t& record);
void SwitchLayersOnByNumber(const int32_t& from, const int32_t& to, int32_t& record);
// Undo and redo of a switch: the record's objects and layers off or on.
void ReplayLayersOff(const int32_t& record);
void ReplayLayersOn(const int32_t& record);
// Switches the current layer on with its elements when it is off.
void SwitchLayerOnForCurrent(const int32_t& layer);
void AssignObjectLayer(const int32_t& list, const int32_t& layer);
// Shifts the layers of the listed objects by the offset (move and copy, and
// the undo and redo of their layer step).
int32_t OffsetObjectLayers(const int32_t& list, const int32_t& offset);

// The layer table's visibility update: the elements of the layers that went
// off are switched off, then those of the layers that came on are switched
// on; both runs are recorded as one undo step (2000). Installed as the
// layer host's switch walk by InstallLayerSwitchWalk.
void SwitchTableLayers(ALayerTabelle& table, const std::vector<int32_t>& wentOff,
                       const std::vector<int32_t>& cameOn);
void InstallLayerSwitchWalk();
