#include "app/gui/COrvApp.h"
#include "app/gui/ToolkitLeaks.h"
#include "graphics/realtime/EngineBridge.h"

#include <csignal>

wxIMPLEMENT_APP_NO_MAIN(COrvApp);

int main(int argc, char** argv) {
  // What the OpenGL driver reads from the environment when it starts is set
  // here, while the process still has only this thread: a later change of
  // the environment could race with another thread reading it.
  EngineBridge::PrepareOpenGl();
  // A write beyond the file-size limit (ulimit -f, a quota seen the same
  // way) fails with EFBIG and is told like a full disk, instead of ending
  // the program with the drawing unsaved and a half-written file beside it.
  std::signal(SIGXFSZ, SIG_IGN);
  KeepProgramArguments(argc, argv);
  return wxEntry(argc, argv);
}

#ifdef TIRK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return ToolkitLeakSuppressions(); }
#endif
