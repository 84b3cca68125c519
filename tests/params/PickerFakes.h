#pragma once

#include "params/ParamCanvas.h"
#include "params/ParamPicker.h"

#include <string>
#include <vector>

// A canvas that records what is drawn: texts with their rectangles and
// flags, lines, fills and focus rectangles. Text is 6 pixels a character
// and 16 high with a descent of 3.
class FakeCanvas : public ParamCanvas {
 public:
  struct Text {
    std::string text;
    int32_t x, y;
    ParamRect clip;
    uint32_t flags;
    ParamColour fg;
  };
  struct LineCall {
    int32_t x0, y0, x1, y1;
    ParamColour colour;
  };
  int32_t TextHeight() override { return 16; }
  int32_t TextDescent() override { return 3; }
  int32_t TextWidth(const std::string& t) override { return 6 * static_cast<int32_t>(t.size()); }
  int32_t AverageCharWidth() override { return 6; }
  void FillRect(const ParamRect& r, const ParamColour& c) override { fills.push_back({r, c}); }
  void DrawText(const std::string& t, const ParamRect& r, uint32_t flags, const ParamColour& fg,
                const ParamColour&) override {
    texts.push_back({t, r.left, r.top, r, flags, fg});
  }
  void DrawTextAt(const std::string& t, int32_t x, int32_t y, const ParamRect& clip, uint32_t flags,
                  const ParamColour& fg, const ParamColour&) override {
    texts.push_back({t, x, y, clip, flags, fg});
  }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ParamColour& c) override {
    lines.push_back({x0, y0, x1, y1, c});
  }
  void FocusRect(const ParamRect& r) override { focus.push_back(r); }

  std::vector<Text> texts;
  std::vector<LineCall> lines;
  std::vector<std::pair<ParamRect, ParamColour>> fills;
  std::vector<ParamRect> focus;
};

class FakeList : public PickerList {
 public:
  void Clear() override { data.clear(); }
  void AddItem(int32_t d) override { data.push_back(d); }
  int32_t Count() const override { return static_cast<int32_t>(data.size()); }
  int32_t ItemData(int32_t i) const override {
    return i >= 0 && i < Count() ? data[static_cast<size_t>(i)] : -1;
  }
  int32_t GetSelection() const override { return selection; }
  void SetSelection(int32_t i) override { selection = i; }
  std::vector<int32_t> data;
  int32_t selection = -1;
};

// The picker's window: commands it posts to itself are kept until the test
// delivers them.
class FakePickerWindow : public PickerWindow {
 public:
  explicit FakePickerWindow(DlgBtnParam& picker) : picker(picker) {}
  PickerList& List() override { return list; }
  void ShowTypedText(const std::u16string& t) override { typed = t; }
  void PostCommand(int32_t id) override { posted.push_back(id); }
  void DestroyPicker() override {
    destroyed = true;
    picker.WindowGone();
  }
  // Delivers the posted commands as the dialog would.
  void Deliver() {
    auto commands = std::move(posted);
    posted.clear();
    for (int32_t id : commands) {
      if (destroyed) return;
      if (id == kPickerOk) picker.OnOK();
      else if (id == kPickerCancel) picker.OnCancel();
      else if (id == kPickerTakeOver) picker.OnTakeOver();
    }
  }
  DlgBtnParam& picker;
  FakeList list;
  std::u16string typed = u"1234";
  std::vector<int32_t> posted;
  bool destroyed = false;
};

// Makes fake picker windows while it lives; windows outlive their pickers
// so that tests can look at them afterwards.
class FakePickerHost : public PickerHost {
 public:
  FakePickerHost() : previous(SetPickerHost(this)) {}
  ~FakePickerHost() override {
    CloseOpenPicker(nullptr);
    SetPickerHost(previous);
  }
  bool CreatePickerWindow(DlgBtnParam& picker, int32_t templateId, ParamControl*) override {
    templates.push_back(templateId);
    windows.push_back(std::make_unique<FakePickerWindow>(picker));
    picker.OnInitDialog(*windows.back());
    return true;
  }
  FakePickerWindow& Last() { return *windows.back(); }
  std::vector<std::unique_ptr<FakePickerWindow>> windows;
  std::vector<int32_t> templates;
  PickerHost* previous;
};
