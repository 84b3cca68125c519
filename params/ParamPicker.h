#pragma once

#include "commands/VirtualKeys.h"
#include "params/ParamCanvas.h"
#include "params/ParamInput.h"

#include <cstdint>
#include <memory>
#include <string>

class DlgBtnParam;

// Control ids of a picker dialog and the commands it posts to itself.
inline constexpr int32_t kPickerList = 20000;
inline constexpr int32_t kPickerTypedText = 20001;
inline constexpr int32_t kPickerTakeOver = 20002;
inline constexpr int32_t kPickerOk = 1;
inline constexpr int32_t kPickerCancel = 2;

// The owner-drawn list of a picker: entries without text, each carrying a
// value as item data.
class PickerList {
 public:
  virtual ~PickerList() = default;
  virtual void Clear() = 0;
  virtual void AddItem(int32_t data) = 0;
  virtual int32_t Count() const = 0;
  // The item data of an entry; -1 outside the list.
  virtual int32_t ItemData(int32_t index) const = 0;
  virtual int32_t GetSelection() const = 0;
  virtual void SetSelection(int32_t index) = 0;
};

// A button that shows its parameter's value on an owner-drawn face; a
// click, F4 or Space opens the kind's drop-down picker under it, a second
// click closes it again.
class ParamBtnInput : public ParamInput {
 public:
  ParamBtnInput(Parameter& parameter, int32_t pickerTemplateId, int32_t mode, ParamControl* control)
      : ParamInput(parameter, mode, control), pickerTemplateId(pickerTemplateId) {}

  // Adds one entry per offered value; the number of entries.
  virtual int32_t FillList(PickerList& list) = 0;
  virtual int32_t IsValidNumber(int32_t number) = 0;
  // 1 and the value for a letter that stands for a special value.
  virtual int32_t LetterToValue(char16_t ch, int32_t& value) = 0;
  virtual int32_t ValueToIndex(int32_t value) = 0;
  virtual int32_t IndexToValue(int32_t index) = 0;
  // Type-ahead of the picker: extends or shortens the typed text and sets
  // the count of characters that count and the value chosen.
  virtual void OnTypedChar(std::u16string& text, char16_t ch, int32_t& count, int32_t& value);
  virtual void DrawListItem(DrawItemRecord& /*record*/) {}
  virtual int32_t MeasureListItem() { return 0; }
  // Applies the picker's choice and reports it.
  virtual void SetValue(int32_t value, const std::u16string& text);
  virtual void OpenPicker() = 0;
  virtual void DrawFocus(ParamCanvas& canvas, ParamRect r);
  // Draws the value on the face (the record's rectangle); non-zero allows
  // the focus rectangle.
  virtual int32_t DrawFace(DrawItemRecord& record, int32_t textY);

  // Paints the whole button: face, the "..." square and the sunken frame.
  void DrawItem(DrawItemRecord& record);
  // A press of the left mouse button on the button.
  void OnLButtonDown();
  // A key on the focused button; true: the key is taken (every key is).
  bool OnKeyDown(int32_t key);
  // In live mode: ends the running command of the kind when it is the
  // take-over command (a picker opened again ends the one F7 started).
  void EndTakeOverCommand(int32_t kind, int32_t commandId);

  const int32_t pickerTemplateId;

 protected:
  void ClickRule();
  // Opens a constructed picker: stores it as the open picker and has the
  // GUI create its window under the button. False when nothing opened.
  bool OpenPickerWindow(std::unique_ptr<DlgBtnParam> picker);
};

// The GUI's side of an open picker.
class PickerWindow {
 public:
  virtual ~PickerWindow() = default;
  virtual PickerList& List() = 0;
  // Field 20001.
  virtual void ShowTypedText(const std::u16string& text) = 0;
  // Posts a command (OK, Cancel, the take-over button) to the picker itself.
  virtual void PostCommand(int32_t id) = 0;
  // Destroys the window; the GUI then calls DlgBtnParam::WindowGone.
  virtual void DestroyPicker() = 0;
};

// Creates picker windows; installed by the GUI.
class PickerHost {
 public:
  virtual ~PickerHost() = default;
  // Creates and shows the window of the picker from the template, under
  // the button's control; false when it cannot.
  virtual bool CreatePickerWindow(DlgBtnParam& picker, int32_t templateId, ParamControl* button) = 0;
};
PickerHost* SetPickerHost(PickerHost* host);

// The drop-down picker of a picker button: a small list of the values its
// kind offers, with type-ahead and a take-over button. At most one is open.
class DlgBtnParam {
 public:
  DlgBtnParam(ParamBtnInput& button, int32_t maxRows, int32_t takeOverCommand, const ParamRect& buttonRect,
              int32_t resizable);
  DlgBtnParam(const DlgBtnParam&) = delete;
  DlgBtnParam& operator=(const DlgBtnParam&) = delete;
  virtual ~DlgBtnParam() = default;

  // The window is created: values from the parameter, the list filled, the
  // current value selected; the number of rows.
  virtual int32_t OnInitDialog(PickerWindow& window);
  virtual void LayoutControls() {}
  virtual void OnOK();
  void OnCancel();
  // Another window became active.
  void OnDeactivate();
  // The take-over button 20002: starts the take-over command in the view.
  void OnTakeOver();
  // Whether the take-over command is in the program; while it is not, the
  // take-over button is disabled and F7 does nothing.
  bool TakeOverAvailable() const;
  // A key-down before the dialog's own handling; true when handled.
  bool PreTranslateKey(int32_t key);
  // Whether the take-over button is shown: a live button in a bar of the
  // main window (a chain of at most one owner window).
  bool ShowsTakeOver(int32_t ownerChainLength) const;

  // The list's events.
  // Mouse move: true when the list is to start tracking as if pressed
  // (the press that opened the picker is still held).
  bool OnListMouseMove(bool leftDown);
  // Left button up while the list tracks; inside its client area or not.
  void OnListButtonUp(bool inside);
  void OnListSelectionChange();
  void OnListChar(char16_t ch);
  // A left button up on the picker or one of its other controls.
  void ClearPressed() { pressed = 0; }

  // The window is gone: the open picker is deleted (this included).
  void WindowGone();

  ParamBtnInput& button;
  const ParamRect buttonRect;
  const int32_t takeOverCommand;
  const int32_t maxRows;
  const int32_t placementKey;
  const int32_t resizable;
  int32_t layoutState = 0;
  int32_t minWidth = 0;
  int32_t minHeight = 0;

  // The list's state.
  int32_t pressed = 0;
  std::u16string typedText;
  int32_t typedCount = 0;
  int32_t value = 0;
  int32_t initialValue = 0;

  PickerWindow* window = nullptr;

 protected:
  void ClearTyped();
  void SelectValue();
};

// Where the picker goes: under the button, or above it when it would leave
// the work area at the bottom and fits above; shifted into the work area
// at the left and right.
ParamRect PlacePicker(const ParamRect& button, int32_t width, int32_t height, const ParamRect& workArea);

// The open picker; null when none.
DlgBtnParam* OpenPicker();
// Closes the open picker; 1 when it belonged to the button.
int32_t CloseOpenPicker(const ParamBtnInput* button);
int32_t IsPickerOpen();
void SetPickerEscapeAccepts(int32_t flag);
int32_t PickerEscapeAccepts();
// The integer a text begins with, as the C library reads it; 0 when none.
int32_t TextToInt(const std::u16string& text);
