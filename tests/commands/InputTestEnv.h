#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MessageService.h"
#include "app/shell/ViewServices.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/KernelSnapServices.h"
#include "graphics/ScreenStartup.h"
#include "io/NamedViews.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/marker_lists.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"
#include "model/ModelStartup.h"
#include "model/ModelState.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "platform/codepage.h"
#include "support/KeptBoxes.h"

// The program's kernel services (the current document's parameters, its
// warning boxes, the screen's drawing of elements); the tests see the
// elements drawn and the message numbers reported as well.
class DocumentParamServices : public ViewKernelServices {
 public:
  void MELDUNG(int32_t n) override {
    messages.push_back(n);
    ViewKernelServices::MELDUNG(n);
  }
  void ZEIGELEM(int32_t obj, int32_t mode) override {
    drawn.emplace_back(obj, mode);
    ViewKernelServices::ZEIGELEM(obj, mode);
  }

  std::vector<int32_t> messages;
  std::vector<std::pair<int32_t, int32_t>> drawn;
};

// Warning boxes kept instead of shown; a question is answered OK, which is
// neither yes nor no.
class BoxRecorder : public KeptBoxes {
 public:
  BoxRecorder() { answer = kBoxOk; }
};

// The view of the input tests: the main frame's mode word (its left group),
// the client size and the mouse position as a test sets them.
class TestInputView : public GraphikInput {
 public:
  int32_t MainFrameLeftGroup() override { return leftGroup; }
  void ShowStatus(const char16_t* text) override {
    GraphikInput::ShowStatus(text);
    if (text && *text) statusTexts.emplace_back(text);
  }
  int32_t leftGroup = 3;
  std::vector<std::u16string> statusTexts;
  int32_t width = 0, height = 0;
  bool mouseKnown = false;
  int32_t mouseX = 0, mouseY = 0;

 protected:
  void ClientSize(int32_t& w, int32_t& h) override {
    w = width;
    h = height;
  }
  bool QueryMousePosition(int32_t& x, int32_t& y) override {
    x = mouseX;
    y = mouseY;
    return mouseKnown;
  }
  void SetMousePosition(int32_t x, int32_t y) override {
    mouseX = x;
    mouseY = y;
  }
};

// A drawing with a registered document, the model's element kinds, a layer
// table of four layers (1 to 4) and a view without a window.
class InputTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ResetModelState();
    // The drawing's named views lay in the stores of the test before.
    EMNAMENINIT();
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    SetKernelServices(&params);
    previousRecords = SetElementRecords(nullptr);
    InitModelKinds();
    for (const char16_t* name : {u"Eins", u"Zwei", u"Drei", u"Vier"}) {
      ALayer layer;
      layer.SetName(name);
      layers.Add(layer);
    }
    previousLayers = g_CurLayerTable;
    g_CurLayerTable = &layers;
  }
  void TearDown() override {
    // The commands still running in the view end, as a switch of the main
    // menu ends them in the program, so that nothing they hold while they
    // run (the light input's snaps to the grid) reaches the next test.
    view.Manager().EndBelowKind(view, kKindMenu, 1);
    if (snapping) {
      SetSelectionRuns({});
      SETOBJLIS(0);
    }
    g_CurLayerTable = previousLayers;
    SetElementRecords(previousRecords);
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
    ResetModelState();
    KernelTest::TearDown();
  }
  // Picks through the snap: the screen kinds drawn and a window of size by
  // size, so that a pick reaches a tenth of it around the cursor; the
  // selection runs and the drawing go at the end.
  // The kernel's window from (0, 0) to (200, 200), a tenth of it 20.
  static void Window200() {
    CKONST.window[0] = CKONST.window[1] = 0;
    CKONST.window[2] = CKONST.window[3] = 200;
    CALLG.view.windowTenth = 20;
  }
  // The screen kinds and the kernel's window from (-5, -5) to (15, 15),
  // picks reaching as far as in a window 5 wide (a tenth of it, 0.5).
  static void PickWindow() {
    InitScreenKinds();
    SETFENSTER(-5.0, -5.0, 15.0, 15.0);
    CALLG.view.windowTenth = 0.5;
  }
  void SnapWindow(double size) {
    InitScreenKinds();
    SETFENSTER(0, 0, size, size);
    snapping = true;
  }
  // Selections through the kernel's selection runs over the window (0, 0)
  // to (200, 200), what is picked added to them (5166 "++"); the runs and
  // the drawing go at the end.
  void KernelSelection200() {
    InitScreenKinds();
    InstallKernelSelectionRuns();
    CKONST.window[0] = CKONST.window[1] = 0;
    CKONST.window[2] = CKONST.window[3] = 200;
    SetParI(5166, 1);
    snapping = true;
  }
  static void SetPar(int32_t id, double value) { FindParameter(id)->SetDouble(value); }
  static void SetParI(int32_t id, int32_t value) { FindParameter(id)->SetInt(value); }
  static int32_t ParI(int32_t id) { return FindParameter(id)->GetInt(); }
  // The bar the wall tests draw with: walls 0.3 thick (field 5063 on) from
  // height 0 to 3.
  static void WallBar() {
    SetPar(5062, 0.3);
    SetParI(5063, 1);
    SetPar(5012, 0.0);
    SetPar(5013, 3.0);
  }
  static std::string Text(const std::u16string& s) { return tirk::platform::Utf16ToUtf8(s); }
  std::string ViewPrompt() { return Text(view.Manager().GetCurrentPrompt()); }
  // The table's commands of the ids, and 1388, which ends a running input,
  // as a command that does nothing.
  void RegisterTableCommandsAndEnd(std::initializer_list<int32_t> ids) {
    RegisterTableCommands(view.Manager(), ids);
    view.Manager().Register(1388, kKindInput, std::make_unique<EmptyCommand>());
  }
  // The user's steps in the input view: a command started, a point picked, a key.
  void Run(int32_t id) { input->Manager().Execute(*input, id, 0); }
  void Pick(double x, double y) { input->Manager().InputPoint(*input, x, y, 0); }
  void Key(int32_t code) { input->Manager().InputKey(*input, code); }
  // Points picked one after the other.
  void Picks(std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [x, y] : points) Pick(x, y);
  }
  // A whole-number field of the bar changed while the command runs.
  void SetBarInt(int32_t id, int32_t value) {
    SetParI(id, value);
    input->Manager().InputParameter(*input, id);
  }
  // One press of a command that steps a whole-number parameter: the value
  // before and the value after.
  struct ParamStep {
    int32_t from, to;
  };
  // Each step's value set into the parameter, the command run once in the
  // view: the parameter then holds the step's value after.
  void ExpectSteps(int32_t command, int32_t param, std::initializer_list<ParamStep> steps) {
    for (const ParamStep& step : steps) {
      ASSERT_EQ(FindParameter(param)->SetInt(step.from), 1) << step.from;
      view.Manager().Execute(view, command, 0);
      EXPECT_EQ(ParI(param), step.to) << step.from;
    }
  }
  // A management command whose sheet needs the windows: not available
  // before a sheet host is installed, then its id runs the sheet once
  // through host (which counts its runs).
  template <class Command, class Host, class HostBase>
  void ExpectSheetOnceAHostIsInstalled(int32_t id, Host& host, HostBase* (*install)(HostBase*)) {
    Command command;
    EXPECT_FALSE(command.Available());
    install(&host);
    EXPECT_TRUE(command.Available());
    view.Manager().Execute(view, id, 0);
    EXPECT_EQ(host.runs, 1);
  }
  // A rectangle's four corners, ended by F1.
  void Rectangle(double x0, double y0, double x1, double y1) {
    Pick(x0, y0);
    Pick(x1, y0);
    Pick(x1, y1);
    Pick(x0, y1);
    Key(kCodeF1);
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
  DocumentParamServices params;
  const ElementRecords* previousRecords = nullptr;
  ALayerTabelle layers;
  ALayerTabelle* previousLayers = nullptr;
  BoxRecorder boxes;
  TestInputView view;
  // The view the user's steps go to.
  GraphikInput* input = &view;
  bool snapping = false;
};
