#pragma once

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

// One run of the ray tracer POV-Ray for the ray-tracing command: the scene
// "<folder>/<name>.pov" rendered into "<folder>/<name>.tga", a 32-bit Targa
// picture (top row first, with alpha) of the crop that the scene's
// "/* off-axis" line names.
//
// POV-Ray writes its picture only when it ends, so the picture is rendered
// in strips of rows, one POV-Ray process after the other, each into a file
// of its own in the folder; the rows of each finished strip are appended
// to "<name>.tga" and the strip's file goes. The picture thus grows strip by
// strip while the run goes on. POV-Ray is started with an argument vector
// in the folder; its progress comes from what it writes on its standard
// error ("Rendered N of M pixels"); a cancel ends it by a signal and leaves
// no strip file behind.

// The progress of a run, written by the run's worker thread and read by the
// user-interface thread: state 1 started, 2 POV-Ray parses the scene, 3
// POV-Ray renders; progress 0 to 1 over the whole picture.
struct PovProgress {
  std::atomic<int32_t> state{1};
  std::atomic<float> progress{0.0f};
};

// The progress a line of POV-Ray's standard error gives, given the state
// and progress so far; rowsBefore and rows place the strip in the picture
// of total rows.
void ParsePovProgressLine(const std::string& line, int32_t& state, float& progress, int32_t rowsBefore, int32_t rows,
                          int32_t total);

// The size switches of a scene: the line after "/* off-axis" (blanks
// around the marker allowed), else "+W<width> +H<height>".
std::string PovSizeText(const std::string& scene, int32_t width, int32_t height);

// The crop of a POV-Ray picture that the size switches name: its full size
// and the rows and columns rendered ([first, last), from the top left).
struct PovCrop {
  int32_t width = 0, height = 0;
  int32_t row0 = 0, row1 = 0, column0 = 0, column1 = 0;
};
PovCrop ParsePovCrop(const std::string& sizeText);

// The rows [row0, row1) and columns [column0, column1) of a strip's picture
// (POV-Ray's 32-bit Targa picture of the crop's whole size, top row first,
// only the strip rendered) appended to out. False, with nothing appended,
// for a picture of another kind or size, or one shorter than the rows.
bool AppendPovStrip(const std::string& strip, const PovCrop& crop, int32_t row0, int32_t row1, std::FILE* out);

// Whether POV-Ray reads the file name as one name between its double
// quotes: its option reader takes printable ASCII only and knows no escape
// for a double quote or a backslash.
bool PovReadsName(const std::string& name);

// The argument vector of a POV-Ray run of the scene, which works in the
// folder: the program, the two library folders (the folder itself and its
// "_tmpdib", by names relative to it), the size switches, no display, Targa
// output with alpha, anti-aliasing 0.3, the scene and the picture (by their
// names in POV-Ray's double quotes, so that blanks and semicolons stay in).
// Empty when no POV-Ray program is known.
std::vector<std::string> BuildPovCommandLine(const std::string& folder, const std::string& name, int32_t width,
                                             int32_t height);

// Starts POV-Ray and waits for its end, calling poll(state, progress)
// every 400 ms on the calling thread and once more at its end (1 from poll
// ends POV-Ray). The run works in a folder of its own beside the scene
// (only the user's, removed at the end): POV-Ray renders a second name of
// the scene there, under a name it reads, and the picture is made there
// (its path in workingPicture before the first poll) and replaces
// "<name>.tga" once POV-Ray rendered into it, so that two runs of one scene
// name in one folder keep each its own picture. 0 when POV-Ray rendered the
// picture (also when a cancel ended it), 1 when it could not be started, 2
// when it failed (the picture holds the strips rendered before), 3 when the
// picture could not be written (a full disk, a folder the user may not
// write in: its errno in pictureError; the run ends there, and an earlier
// "<name>.tga" stays).
using PovPollFn = int32_t (*)(int32_t state, float progress, void* context);
int32_t RunPovRayStrips(const std::string& folder, const std::string& name, int32_t width, int32_t height,
                        PovPollFn poll, void* context, int32_t pollMilliseconds = 400, int* pictureError = nullptr,
                        std::string* workingPicture = nullptr);
