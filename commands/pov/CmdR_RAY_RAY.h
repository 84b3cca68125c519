#pragma once

#include "commands/Cmd_SelFile.h"
#include "commands/F1Command.h"
#include "platform/dib.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class GraphikOutput;
class MPic32;
class RealtimeProgress;

// What the ray-tracing commands need of the program's windows: the POV-Ray
// parameter dialog, and the drawing view showing what was drawn into its
// canvas at once (over the real-time view's window until the next redraw).
// The GUI installs it; tests install a recorder.
class PovHost {
 public:
  virtual ~PovHost() = default;
  virtual void RunParameterDialog() = 0;
  virtual void ShowDrawnPicture(GraphikInput& view) = 0;
};
PovHost* SetPovHost(PovHost* host);
PovHost* GetPovHost();

// The ray-tracing command of the render menu: F1 writes the view as a
// POV-Ray scene (action 1 or 2 of parameter 5686), renders it with POV-Ray
// (action 2 or 3) and shows the picture as it grows, composed over the
// view's background with the foreground masks kept; the finished picture
// is saved as "<name>.bmp" beside the scene. The command stays current.
class CmdR_RAY_RAY : public F1Command {
 public:
  // The Targa picture of the run read while it grows, its finished rows
  // composed over the picture.
  class RrImage {
   public:
    explicit RrImage(std::string path);
    virtual ~RrImage();
    RrImage(const RrImage&) = delete;
    RrImage& operator=(const RrImage&) = delete;

    // bit 0: the rightmost pixels of wider rows; bit 1: the top rows of a
    // taller picture left out.
    void SetCropFlags(int32_t flags) { cropFlags = flags; }
    // The rows up to percent of the Targa's height composed: 0 (also when
    // the rows stopped early), the C library's error number when the file
    // does not open, 1 for a header of another form, 10092 when the header
    // cannot be read.
    int32_t Update(MPic32& picture, int32_t percent);
    // 0, -1 no file, -2 no row buffer, 10092 a row not readable; n the
    // index after the last row composed.
    int32_t ComposeRows(MPic32& picture, int32_t first, int32_t last, int32_t& n);

    std::string path;
    std::FILE* file = nullptr;
    int32_t rowsDone = 0;
    int32_t cropFlags = 0;
    int32_t width = 0, height = 0;
    uint16_t yOrigin = 0;
    int32_t pixelOffset = 0;
    std::vector<uint8_t> rowBuffer;
  };

  CmdR_RAY_RAY();
  ~CmdR_RAY_RAY() override;
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  // One job; always 1.
  int32_t Execute(GraphikInput& view) override;
};

// The command of the bar's "Datei:" button: the scene's name (parameter
// 5709) and folder (path slot 13) chosen in a file dialog.
class Cmd_DLG_POV_DATEI : public Cmd_SelFile {
 public:
  Cmd_DLG_POV_DATEI();
};

// The POV-Ray parameter dialog through the program's windows.
class Cmd_DLG_POV_PARAM : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override { return GetPovHost() != nullptr; }
};

// The state the ray-tracing command, its progress poll and its picture
// share, once in the program, used on the user-interface thread.
struct RayTraceState {
  std::string resultPath;
  double window[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the view at the job's start
  std::unique_ptr<MPic32> picture;
  int32_t lastStatus = 0;
  int32_t lastPercent = 0;
  int32_t running = 0;
  BITMAPINFOHEADER partialHeader{};
  std::unique_ptr<CmdR_RAY_RAY::RrImage> reader;
  RealtimeProgress* waitDialog = nullptr;
  GraphikInput* view = nullptr;
};
RayTraceState& CurrentRayTrace();

// The picture of a job of w x h pixels: the view's background (a colour or
// the background picture; black otherwise), the foreground masks cut into
// its alpha, the reader of "<folder>/<name>.tga" with its crop flags.
void PrepareRayTracePicture(RayTraceState& state, GraphikOutput& output, const std::string& folder,
                            const std::string& name, int32_t w, int32_t h);
// The finished top part of the picture drawn into the view.
void DrawRenderedPart(RayTraceState& state, GraphikOutput& output);
// The visible foreground objects' outline: alpha 0 inside it.
void CutForegroundMasks(MPic32& picture, const double window[4]);
// The run's poll: the wait dialog's message and bar, the rows finished so
// far composed and drawn; 1 once the user cancelled.
int32_t PollPovProgress(int32_t state, float progress);
// Starts POV-Ray on the scene and waits for its end while following it; 0
// when it rendered (also when cancelled), 1 when it could not be started,
// 2 when it failed, 3 when its picture could not be written (the errno in
// pictureError).
int32_t RunPovRay(const std::string& folder, const std::string& name, int32_t width, int32_t height,
                  int* pictureError = nullptr);
