#pragma once

#include "params/ParamControl.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/RegisterParameters.h"
#include "support/RegisteredDocument.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// A dialog control that records what the parameter shows in it.
class FakeControl : public ParamControl {
 public:
  explicit FakeControl(int32_t id, int32_t kind = kEdit) : id(id), kind(kind) {}
  int32_t ControlId() const override { return id; }
  int32_t ControlKind() const override { return kind; }
  void Enable(bool on) override { enabled = on; }
  std::string GetText() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    modified = false;
    ++shown;
  }
  bool IsModified() const override { return modified; }
  bool GetCheck() const override { return checked; }
  void SetCheck(bool on) override {
    checked = on;
    ++shown;
  }
  int32_t ItemCount() const override { return static_cast<int32_t>(items.size()); }
  void ClearItems() override {
    items.clear();
    itemData.clear();
  }
  void AddItem(const std::string& t) override { items.push_back(t); }
  int32_t GetSelection() const override { return selection; }
  void SetSelection(int32_t i) override {
    selection = i;
    ++shown;
  }
  void AddItemData(const std::string& t, int32_t data) override {
    items.push_back(t);
    itemData.resize(items.size(), -1);
    itemData.back() = data;
  }
  int32_t GetItemData(int32_t i) const override {
    return i >= 0 && i < static_cast<int32_t>(itemData.size()) ? itemData[static_cast<size_t>(i)] : -1;
  }
  void TakeFocus() override { ++focusTaken; }
  ParamRect ScreenRect() const override { return screenRect; }
  bool PostToParent(uint32_t message, intptr_t w, intptr_t l) override {
    parentPosts.push_back({message, w, l});
    return true;
  }
  // The user types a text.
  void Type(const std::string& t) {
    text = t;
    modified = true;
  }

  struct Post {
    uint32_t message;
    intptr_t w, l;
  };
  int32_t id;
  int32_t kind;
  bool enabled = true;
  std::string text;
  bool modified = false;
  bool checked = false;
  std::vector<std::string> items;
  std::vector<int32_t> itemData;
  int32_t selection = -1;
  int focusTaken = 0;
  ParamRect screenRect;
  int shown = 0;
  std::vector<Post> parentPosts;
};

// A window that records the messages posted to it.
class FakeWindow : public ParamWindow {
 public:
  bool Post(uint32_t message, intptr_t w, intptr_t l) override {
    posts.push_back({message, w, l});
    return true;
  }
  void Focus() override { ++focused; }
  std::vector<FakeControl::Post> posts;
  int focused = 0;
};

// The application shell with a main frame and an active view; installed
// while it lives. Parameter changes reach it as the view's command manager.
class FakeShell : public ParamShell {
 public:
  FakeShell() { previous = SetParamShell(this); }
  ~FakeShell() override { SetParamShell(previous); }
  ParamWindow* MainFrame() override { return &frame; }
  ParamWindow* ActiveView() override { return &view; }
  void InputParameter(int32_t id) override { commandCalls.push_back(id); }
  int32_t FindActiveOfKind(int32_t kind) override { return kind == 3 ? activeTakeOver : 0; }
  void EndBelowKind(int32_t kind, int32_t flag) override { endedBelow.push_back({kind, flag}); }
  bool MacroIsRunning() override { return macro; }
  // Every command is in the program but the missing ones.
  bool CommandAvailable(int32_t code) override { return missing.count(code) == 0; }
  FakeWindow frame;
  FakeWindow view;
  std::vector<int32_t> commandCalls;
  int32_t activeTakeOver = 0;
  std::vector<std::pair<int32_t, int32_t>> endedBelow;
  bool macro = false;
  std::set<int32_t> missing;
  ParamShell* previous;
};

