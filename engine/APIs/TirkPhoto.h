#pragma once

#include <cstdint>

// Photo rendering by the ray tracer POV-Ray of a scene file the host has
// written: "<folder><sceneName>.pov" rendered into "<folder><sceneName>.tga".

// The progress handed to the host's callback every 400 ms: state 2 from the
// start, 3 once POV-Ray reports rendered pixels; progress 0 to 1, never
// decreasing.
struct tirkphoto_info {
  int32_t state = 2;
  float progress = 0.0f;
};

// The job. The 32-bit layout's reserved words are kept in their places; the
// texts are the caller's (null include path: "."; null POV-Ray path: the
// first "povray" on the search path).
struct tirkphoto_param {
  int32_t width = 800;
  int32_t height = 600;
  const char* folder = "";
  const char* sceneName = "default";
  const char* includePath = "";
  int32_t reserved0 = 0;
  float reserved1[3] = {1.0f, 1.0f, 1.0f};
  int32_t reserved2 = 0;
  // Clamped: below 0 gives 0, 1 or more 0.999999.
  float antialiasThreshold = 0.0f;
  int32_t reserved3[4] = {0, 0, 0, 0};
  int32_t reserved4 = 0;
  // 1 from the callback ends the rendering.
  int (*callback)(const tirkphoto_info*) = nullptr;
  const char* povrayPath = nullptr;
};

// Results of tirkphoto_render_scenefile.
constexpr int TIRKPHOTO_OK = 0;              // POV-Ray was started and has ended
constexpr int TIRKPHOTO_NOT_STARTED = 1;     // no target folder, or the process did not start
constexpr int TIRKPHOTO_NO_SCENE = 4;        // the scene file does not exist
constexpr int TIRKPHOTO_NO_POVRAY = 7;       // no POV-Ray program is known
constexpr int TIRKPHOTO_POVRAY_MISSING = 8;  // the POV-Ray program does not exist
