#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

// The base of the commands that first let the user mark a set of elements
// (one at a time or by a window) and then act on it. The selection is a
// kernel list kept highlighted in marker-list slot 4; the mode (1 single
// pick, 2 window, 3 crossing window) comes from the command's radio
// parameter, and with key modes Ctrl and Shift choose the window or the
// crossing window for one click. F1 hands the selection to Finish.
class Cmd_Select : public Command {
 public:
  Cmd_Select(int32_t paramBarId, int32_t modeParam, int32_t keyModes);
  ~Cmd_Select() override = default;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  virtual void ShowState(GraphikInput& view);
  virtual void GetPrompt(std::u16string& text);
  virtual void ShowCursor(GraphikInput& view);
  // After every point; the derived command handles its own states here.
  virtual void AfterPoint(GraphikInput& view, double x, double y);
  // Backspace in a state of the derived command (2 and above).
  virtual void OnBackspaceState();
  // The action on the selection (F1).
  virtual void Finish() = 0;
  virtual int32_t IsEmpty();
  virtual void PickAt(GraphikInput& view, double x, double y);
  virtual void SelectWindow(double x1, double y1, double x2, double y2);
  virtual int32_t AddToSelection(int32_t found);
  virtual void ClearSelection();
  // After the view painted itself anew from the drawing: what the command
  // shows besides the highlighted selection (which the view draws itself)
  // drawn again; nothing by default.
  virtual void RedrawKept() {}

  int32_t Selection() const { return selection; }
  int32_t WindowState() const { return windowState; }
  int32_t ClickMode() const { return clickMode; }

 protected:
  // Loads the three selection prompts from the string table.
  void SetSelectionPrompts(int32_t pickId, int32_t windowId, int32_t cornerId);
  int32_t ModeValue() const;

  int32_t modeParam = 0;
  int32_t modeIndex = 0;
  int32_t paramBarId = 0;
  int32_t refreshPending = 0;
  std::u16string prompt;
  int32_t keyModes = 0;
  std::u16string pickPrompt, windowPrompt, cornerPrompt;
  int32_t windowState = 0;
  int32_t mode = 1;
  int32_t clickMode = 1;
  int32_t filterCode = 0;
  int32_t selection = 0;
  double corner[2] = {0.0, 0.0};
  // The view the command last worked in, for the parameter changes.
  GraphikInput* currentView = nullptr;
};

// A selection command whose work is one back-end routine: its bar, mode
// parameter, three prompts and the filter of what can be marked, and the
// routine F1 hands the selection to. The routine takes the list (0
// afterwards) and reports an empty one itself.
struct SelectionRoutine {
  int32_t paramBarId;
  int32_t modeParam;
  int32_t pickPrompt, windowPrompt, cornerPrompt;
  int32_t filter;
  void (*apply)(int32_t& list);
};

// The commands of one such routine; each waits for the next selection
// after F1.
class SelectionRoutineCommand : public Cmd_Select {
 public:
  explicit SelectionRoutineCommand(const SelectionRoutine& routine);
  void Finish() override;

 private:
  void (*apply_)(int32_t& list);
};

// What the kernel's copy calls for a block selected as a whole: the marked
// members of the block (also inside groups and wall containers) lose their
// mark and leave the selection list.
void DeselectBlockMembers(int32_t object, int32_t& list);
