#pragma once

#include "app/gui/CTirkToolBar.h"
#include "params/gui/ParamDialogBar.h"

#include <wx/panel.h>

#include <functional>

class wxStaticText;

// The layout of the bars around the drawing area: the left column (left
// tool bar over the angle bar) and the bottom strip (feedback area over the
// bottom tool bar, the parameter bar right of both). Each bar takes its
// rectangle from the remaining one; the view gets what is left.
struct BarLayout {
  wxRect remaining;  // in the frame's client coordinates
  bool position = true;
  // Written and read within one pass.
  int bottomWidth = 0;
  int bottomHeight = 0;
  int paramHeight = 0;
  // The parameter bar's vertical borders, for the feedback area's minimum.
  int paramBorders = -1;
  // The height the parameter bar needs at a width (its controls in as many
  // rows as that width asks for); none: the bar's fixed minimum holds.
  std::function<int(int width)> paramHeightFor;
};

// A tool bar that places itself by its bar id: 104 left, 106 angle, 105 bottom.
class FixToolBar : public CTirkToolBar {
 public:
  // The angle bar, whose height the left bar leaves free.
  void SetAngleBar(const CTirkToolBar* angle) { angle_ = angle; }
  virtual void SizeParent(BarLayout& layout);

 private:
  const CTirkToolBar* angle_ = nullptr;
};

// The angle bar: its one button (1060) shows the coordinate-system angle.
class WinkelToolBar : public FixToolBar {
 public:
  void DrawCustomButton(uint32_t id, uint32_t style, wxDC& dc, int ox, int oy, int icx, int icy) override;
};

// The coordinate-system angle in radians that the angle bar shows
// (parameter 5005 of the current document; 0 without one).
double CoordinateAngle();

// The feedback area: the running command's prompt (111) and the typed
// number (112).
class FeedbackDialogBar : public wxPanel {
 public:
  bool Create(wxWindow* parent, int id);
  void SizeParent(BarLayout& layout);
  wxStaticText* Text(int id) const;
  int VerticalBorders() const { return 0; }
  // The typed number at the right edge as wide as its digits, the prompt
  // in the rest.
  void ArrangeTexts();
};

// The parameter bar of the running command, in the program's colours.
class StatusDialogBar : public ParamDialogBar {
 public:
  bool Create(wxWindow* parent, int barId, const Template& make);
  void SizeParent(BarLayout& layout);
  int VerticalBorders() const { return 0; }
  // The height the bar's controls need at the width: their rows with the
  // bar's borders; 0 for a bar without a layout.
  int NeededHeight(int width);
  // Gives the bar's buttons and texts the parameter-bar colours.
  void ApplyColours();
  // Each choice as wide as its longest entry needs (its parameter filled
  // it while the bar was bound), at least as wide as laid out.
  void FitChoices();
};

// The parameter bars' colours; the frame sets them on true-colour displays.
void SetParamBarColours(const wxColour& background, const wxColour& text);
bool ParamBarDefaultColours();
wxColour ParamBarBackground();

// The parameter bars' contents by dialog id; an id without one gives an
// empty bar.
void RegisterParamBarTemplate(int id, ParamDialogBar::Template make);
ParamDialogBar::Template FindParamBarTemplate(int id);
