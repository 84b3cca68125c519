#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/VisitorLayer.h"

// Tests the target layers of elements about to be moved, copied or
// inserted: the element's own layer (offset 0) or the layer named by its
// layer's number shifted by the offset. Each source layer is tested once
// per run (the layers' test marks). Findings: 1 a target layer is unknown
// (only when layers are not created on demand, LayerCreateAuto 1), 2 a
// target layer is locked; the names are collected for the warning.
class VisitorLayerNeuTest : public VisitorLayer {
 public:
  // Clears the test marks of every layer of the current table.
  explicit VisitorLayerNeuTest(int16_t offset);

  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
  // The warning with the collected names; 10428 becomes 10440 when layers
  // are created on demand.
  void ShowMessage(int32_t id) const;

  int32_t Findings() const { return m_findings; }
  const std::vector<std::u16string>& LockedNames() const { return m_locked; }
  const std::vector<std::u16string>& UnknownNames() const { return m_unknown; }

 private:
  int16_t m_offset;
  int32_t m_findings = 0;
  std::vector<std::u16string> m_locked;
  std::vector<std::u16string> m_unknown;
};

// Nothing when both lists are empty; otherwise a warning box (that never
// beeps) with the message, then the unknown and the locked layer names, each
// list after a line break under its heading with at most three names and
// "..." for more.
void ShowLayerListWarning(int32_t id, const std::vector<std::u16string>& unknown,
                          const std::vector<std::u16string>& locked);
// The text of that warning ("" when both lists are empty).
std::string LayerListWarningText(int32_t id, const std::vector<std::u16string>& unknown,
                                 const std::vector<std::u16string>& locked);

// Kernel-callable, before elements are moved or copied with a layer offset:
// result 0 when every target layer may take them; otherwise the warning is
// shown and result is 1.
void TestTargetLayers(const int32_t& list, const int32_t& offset, int32_t& result);
// Makes TestTargetLayers the kernel's target-layer test of copy and move.
void InstallTargetLayerTest();
