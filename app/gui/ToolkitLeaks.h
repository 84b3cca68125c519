#pragma once

// The leak check of the sanitizer build passes over what the toolkit's own
// libraries keep until the process ends (font caches, the session bus
// connection, type registrations): none of it is ours to free. The program,
// the test programs that open windows and the fuzz targets that read with
// the program's font table hand this list to the checker.

#if defined(__SANITIZE_ADDRESS__)
#define TIRK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIRK_LEAK_CHECKED 1
#endif
#endif

inline const char* ToolkitLeakSuppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n";
}
