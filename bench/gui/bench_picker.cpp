// The drop-down pickers of the parameter bars: opening one fills its list
// with every value the parameter offers (the colour picker 257, the
// line-type picker 34 with the built-in line types) and lays it out under
// its button. Measures opening and closing the picker of the current colour
// and of the current line type; the time should grow with the rows shown,
// not with the square of the entries.
#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <memory>

#include "app/gui/WxIds.h"
#include "bench/common/BenchWxApp.h"
#include "params/ParamPicker.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamControl.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxPicker.h"

namespace {

void BM_OpenPicker(benchmark::State& state) {
  if (!StartBenchWx()) {
    state.SkipWithError("no display");
    return;
  }
  static ParamTable table;
  static WxParamShell shell;
  static bool registered = [] {
    RegisterParameters();
    CreateDocParameters(table);
    SetCurrentParamTable(&table);
    SetParamShell(&shell);
    return true;
  }();
  (void)registered;
  EnsureWxPickerHost();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(50, 50));
  auto* panel = new wxPanel(frame);
  const int id = static_cast<int>(state.range(0));
  auto* button = new WxPickerButton(panel, ToWxId(id), "1", wxPoint(8, 8), wxSize(120, 24));
  shell.SetMainFrame(frame);
  shell.SetActiveView(panel);
  frame->SetClientSize(300, 60);
  frame->Show();
  wxYield();
  auto control = std::make_unique<WxParamControl>(button);
  std::unique_ptr<ParamInput> input = CreateParInput(control.get(), id, 1);
  control->Attach(input.get());
  auto* picker = dynamic_cast<ParamBtnInput*>(input.get());
  if (!picker) {
    state.SkipWithError("no picker button");
    return;
  }
  for (auto _ : state) {
    picker->OnLButtonDown();
    wxYield();
    CloseOpenPicker(nullptr);
    wxYield();
  }
  control.reset();
  input.reset();
  // The shell lets go of the windows before they go.
  shell.SetActiveView(nullptr);
  shell.SetMainFrame(nullptr);
  frame->Destroy();
  wxYield();
}

}  // namespace

// 5008 the current colour, 5009 the current line type.
BENCHMARK(BM_OpenPicker)->Arg(5008)->Arg(5009)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
