#pragma once

#include "params/ParamInput.h"
#include "params/gui/WxParamControl.h"

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <vector>

// The parameter bar of a command: its controls whose ids are parameter or
// option ids are bound live to the current document's parameters (at most
// 40), Enter and Escape in them return the focus to the frame, Enter on a
// button clicks it. The controls are made by the bar's template; here a
// function that adds them to the bar stands in for it.
class ParamDialogBar : public wxPanel {
 public:
  static constexpr int kMaxInputs = 40;
  using Template = std::function<void(ParamDialogBar& bar)>;

  ParamDialogBar();
  ~ParamDialogBar() override;
  // Creates the bar window with the id, lets the template add its controls
  // (ParamBarCreating is 1 meanwhile) and binds them.
  bool Create(wxWindow* parent, int barId, const Template& make);
  // Binds the direct children; nothing without a document.
  virtual int BindControls();
  // Detaches and deletes every input.
  void ReleaseInputs();
  int InputCount() const { return static_cast<int>(m_bound.size()); }

 protected:
  // Binds one child; false when no parameter answers its id.
  bool BindChild(wxWindow* child);

 private:
  void OnCharHook(wxKeyEvent& e);
  // A help request finishes the running input instead of opening help.
  void OnHelp(wxHelpEvent& e);
  // Quick click: a press on a control released off it within the click
  // time still posts the control's command to the frame.
  void OnChildLeftDown(wxMouseEvent& e);
  void OnChildLeftUp(wxMouseEvent& e);
  void WatchClicks(wxWindow* child);
  // The id of the child at a screen point; 0 for none.
  int ChildIdAt(const wxPoint& screen) const;
  struct Bound {
    int32_t id;
    std::unique_ptr<WxParamControl> control;
    std::unique_ptr<ParamInput> input;
  };
  std::vector<Bound> m_bound;
};

// A tool bar with embedded controls bound to parameters; BindControls may
// run again (it releases the inputs bound before). Enter returns the focus
// to the frame whatever control has it.
class ParamToolBar : public ParamDialogBar {
 public:
  int BindControls() override;
};

// The quick-click time in milliseconds ("nMilliMClick", 0 to 2000, default 500).
long QuickClickTime();

// 1 while a parameter bar's controls are created: parameter commands are
// ignored meanwhile.
int ParamBarCreating();
// Clicks a button as Enter on it does: the check box or radio button
// changes and reports it like a mouse click.
void ClickButton(wxWindow* button);
