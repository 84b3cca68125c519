#include "app/gui/COrvApp.h"
#include "app/gui/ToolkitLeaks.h"

wxIMPLEMENT_APP(COrvApp);

#ifdef TIRK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return ToolkitLeakSuppressions(); }
#endif
