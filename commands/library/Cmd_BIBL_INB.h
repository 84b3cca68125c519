#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_Select.h"

// "Erstellen" (1281): the user marks the elements of a new symbol (single,
// window or crossing by 5056), with "Attribute" (5605) on then the texts
// that become its attributes, confirms or moves the proposed reference
// point and presses F1: the symbol goes under the names of the bar into
// the library file. The marked elements stay in the drawing.
//
// States: 0 marking, 1 first window corner, 2 frame and reference point
// shown (a point moves the reference point, F1 writes), 3 marking the
// attribute texts, 4 first corner of an attribute window.
class Cmd_BIBL_INB : public Cmd_Select {
 public:
  Cmd_BIBL_INB();

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) override;
  void GetPrompt(std::u16string& text) override;
  void ShowCursor(GraphikInput& view) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void OnBackspaceState() override;
  void Finish() override;

  int32_t State() const { return windowState; }
  int32_t AttributeTexts() const { return m_attributeTexts; }
  int32_t AttributeDefinitions() const { return m_attributeDefinitions; }
  int32_t FrameElement() const { return m_frame; }
  int32_t ReferenceMarker() const { return m_marker; }

 private:
  // Frame, marker, marking and attribute lists dropped; state 0.
  void Reset();

  int32_t m_attributeFilter = 41;
  int32_t m_attributeTexts = 0;
  int32_t m_attributeDefinitions = 0;
  int32_t m_frame = 0;
  int32_t m_marker = 0;
  int32_t m_attributeMode = 1;
  double m_attributeCorner[2] = {0, 0};
  std::u16string m_statePrompts[4];
};
