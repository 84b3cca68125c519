#pragma once

#include "params/ParamCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

class Parameter;
class ParamControl;

// An input binds one dialog control to one parameter: the parameter shows
// its value in the control, and the input turns what the user does in the
// control into a new value and reports the change. The GUI forwards the
// control's events (focus lost, click, selection, value menu) to it. The
// container that asked for the input owns it and unbinds it before the
// control goes.
class ParamInput {
 public:
  static constexpr int32_t kWorkingCopy = 0;
  static constexpr int32_t kLive = 1;

  ParamInput(Parameter& parameter, int32_t mode, ParamControl* control)
      : parameter(parameter), mode(mode), control(control) {}
  ParamInput(const ParamInput&) = delete;
  ParamInput& operator=(const ParamInput&) = delete;
  virtual ~ParamInput() = default;

  // One item of the input's value menu; a separator has the id 0. An item
  // whose command is not in the program is shown disabled.
  struct MenuItem {
    uint32_t id;
    std::string text;
    bool enabled = true;
  };
  // The value menu's items in menu order; none: the control's own menu.
  virtual std::vector<MenuItem> ValueMenuItems() const { return {}; }
  virtual void OnValueMenuCommand(uint32_t /*id*/) {}
  // Takes the control's text into the parameter (edit inputs).
  virtual void ApplyText() {}
  // The control lost the keyboard focus: a modified text is applied.
  virtual void OnKillFocus();
  // A button was clicked, a combo box selection changed.
  virtual void OnClicked() {}
  virtual void OnSelectionChanged() {}

  // Reports a change as the mode asks: live without a source control,
  // working copy with this input's control as source.
  void Notify();

 protected:
  // The number the control's text begins with (a decimal comma taken); when
  // there is none, the control shows the stored value again and false.
  bool ReadNumber(double& value);
  bool ReadNumber(int32_t& value);

 public:

  Parameter& parameter;
  const int32_t mode;
  ParamControl* const control;
};

// Edit inputs of the integer and floating-point kinds.
class IntParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void ApplyText() override;
};

class DoubleParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void ApplyText() override;
};

// A combo box bound to a parameter: a new selection is applied and
// reported at once; closing the list of a live combo returns the focus to
// the view. F7 in a live combo posts its take-over code to the view while
// the program has its command.
class CBInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  virtual void ApplySelection() {}
  void OnSelectionChanged() override;
  virtual void OnDropDown() {}
  virtual void OnCloseUp();
  void OnF7();
  int32_t f7Code = 0;
};

// The owner-drawn combo boxes (layers, line types, colours): the kind
// draws the rows; the list shows at most maxVisibleItems rows, and closing
// it after only browsing puts back the text shown before.
class ParInputCbOwnerDraw : public CBInput {
 public:
  using CBInput::CBInput;
  void OnDropDown() override;
  void OnCloseUp() override;
  virtual void DrawItem(DrawItemRecord& /*record*/) {}
  int32_t maxVisibleItems = 0;
};

// Where the drop-down list of an owner-drawn combo box goes: list is the
// list's rectangle as the system placed it, limit the area it must stay
// in, combo the combo box; the rows shown are at most maxVisible (0: the
// system's choice, list unchanged).
ParamRect ComboListRect(const ParamRect& list, const ParamRect& limit, const ParamRect& combo, int32_t maxVisible,
                        int32_t itemCount, int32_t itemHeight);

// The number at the start of a text, as the C library's scan reads it:
// leading white space skipped, as far as the number goes, the rest ignored.
// False when the text does not begin with a number. The decimal reader
// takes a comma as the decimal separator.
bool ScanLeadingInt(const std::string& text, int32_t& value);
bool ScanLeadingDouble(std::string text, double& value);
