#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/Cmd_DLG_UEBERNAHME.h"
#include "commands/Cmd_Select.h"

namespace AoPar {
class FlMat;
}

// The surface commands of the render menu: areas (the faces of 3D elements)
// get a new colour (2221) or texture (2222) with transparency, reflection,
// structure and edge smoothing from the surface parameters, each value only
// when its "Neu" switch is on; the dialogs "Farbwahl" (1675) and "Auswahl
// Textur" (1676) edit those parameters and take them over from a picked
// area. A stored material record is never changed: the area gets a changed
// copy, and the old one serves the undo step (9000).

// 2221: areas marked (single, by window, by crossing line, or every area of
// the picked one's material), F1 gives them the colour and the surface
// values. Two areas under a pick wait as candidates for the next point.
class CmdR_ATTR_FCOL : public Cmd_Select {
 public:
  CmdR_ATTR_FCOL();
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void OnBackspaceState() override;
  void Finish() override;
  int32_t IsEmpty() override;
  void PickAt(GraphikInput& view, double x, double y) override;
  void SelectWindow(double x1, double y1, double x2, double y2) override;
  void ClearSelection() override;
  void CancelPending();

 protected:
  CmdR_ATTR_FCOL(int32_t id, int32_t first, int32_t second, int32_t third);
  // The new material of one area (a copy of its own, changed).
  virtual void Change(AoPar::FlMat& material) const;
  // After the area was rewritten: the texture fitted to it.
  virtual void Fitted(const AoPar::FlMat& material, int32_t outline) const;

 private:
  int32_t m_element = 0, m_face = 0, m_second = 0;
};

// 2222: the same with the texture of the texture parameters (5226, 5231 to
// 5236) in place of the colour; an empty name removes the texture.
class CmdR_ATTR_MAP : public CmdR_ATTR_FCOL {
 public:
  CmdR_ATTR_MAP();

 protected:
  void Change(AoPar::FlMat& material) const override;
  void Fitted(const AoPar::FlMat& material, int32_t outline) const override;
};

// The smoothing flag an area gets: the request, unless whole elements are
// marked, where some kinds keep the first areas' or their wall sides' flags.
int32_t FlSmoothFlag(int32_t element, int32_t area, int32_t request, int32_t old);

// 1675: the colour dialog with its take-over from an area.
class Cmd_DLG_ATTR_FCOL : public Cmd_DLG_UEBERNAHME {
 public:
  Cmd_DLG_ATTR_FCOL();
  // After the view was drawn (-2) the candidates are shown again.
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t RunDialog() override;
  int32_t TakeOver(int32_t element) override;
  bool Available() const override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t OnBackspace(GraphikInput& view) override;
  void EndPick(GraphikInput& view) override;

 protected:
  int32_t m_face = 0, m_second = 0;
};

// 1676: the texture dialog; its take-over needs an area with a texture.
class Cmd_DLG_ATTR_MAP : public Cmd_DLG_ATTR_FCOL {
 public:
  int32_t RunDialog() override;
  int32_t TakeOver(int32_t element) override;
};

// 1660 and 1661: the material name of 5016 or 5050 chosen in "Materialauswahl"
// or taken over from an element.
class Cmd_DLG_MATERIAL : public Cmd_DLG_UEBERNAHME {
 public:
  explicit Cmd_DLG_MATERIAL(int32_t id);
  int32_t RunDialog() override;
  int32_t TakeOver(int32_t element) override;
  bool Available() const override;
  int32_t Target() const { return m_param; }

 private:
  int32_t m_param;
};

// The entries of the element catalogue "ELEMENTE" (lines "LB" and the name
// in the next 12 bytes, OEM); none for a missing file.
std::vector<std::u16string> ElementCatalogue(const std::string& path);
// The catalogue of the element folder.
std::string ElementCataloguePath();
