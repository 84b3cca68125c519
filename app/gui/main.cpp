#include "app/gui/COrvApp.h"
#include "app/gui/ToolkitLeaks.h"
#include "graphics/realtime/EngineBridge.h"

wxIMPLEMENT_APP_NO_MAIN(COrvApp);

int main(int argc, char** argv) {
  // What the OpenGL driver reads from the environment when it starts is set
  // here, while the process still has only this thread: a later change of
  // the environment could race with another thread reading it.
  EngineBridge::PrepareOpenGl();
  return wxEntry(argc, argv);
}

#ifdef TIRK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return ToolkitLeakSuppressions(); }
#endif
