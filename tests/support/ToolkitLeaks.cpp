// Linked into every test program of the sanitizer build: the toolkit's
// libraries keep what they keep until the end (see app/gui/ToolkitLeaks.h).
#include "app/gui/ToolkitLeaks.h"

#ifdef TIRK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return ToolkitLeakSuppressions(); }
#endif
