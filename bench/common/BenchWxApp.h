#pragma once

// The toolkit started once for the benchmarks of windows; false without a
// display (the benchmark then reports an error and ends).
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

inline bool StartBenchWx() {
  static bool started = [] {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return false;
    wxTheApp->OnInit();
    return true;
  }();
  return started;
}
