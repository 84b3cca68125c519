#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "kernel/export2d_file.h"

// The program's side of the 2D drawing export: the marks of what the
// drawing uses, the layer section from the current layer table, and the
// element passes over the model. Installed for one export by
// Export2DProgramScope.
//
// The element pass reaches what the kernel can write today: the figures of
// polygons (lines and four-point arcs), single lines and arcs, the plan cuts and views of bodies,
// the floor plan of walls and room areas with their hatch, profiles, text
// sets, formatted texts, markers and block attribute elements; the dimension pass writes dimension chains,
// arc-length chains, height marks and angle dimensions, and
// the hidden-line export runs the hidden-line computation installed with
// SetHiddenLineExport (ExportHiddenLine from start-up on).
class ProgramExport2DHost : public Export2DHost {
 public:
  void MarkInUse(int32_t objects) override;
  void WriteLayerSection(int32_t file, int32_t objects, bool floorPlan, int32_t tableMode) override;
  void RunPass(Export2DPass pass, int32_t objects) override;
  int32_t RunHiddenLine() override;
  // The picture is redrawn before the hidden-line run draws into it.
  void RedrawActiveView() override;
  // The status texts go to the status sink (a string id), when one is set.
  void StatusText(int32_t id) override;

  std::function<void(int32_t)> statusSink;
  // The kinds of elements the passes met and could not write, by their
  // names for the user.
  std::set<std::string> leftOut;

 private:
  // MarkInUse marked the layers for the next layer section.
  bool m_layersMarked = false;
};

// The hidden-line export of the current view (writes the visible edges as
// lines): 0 written, 6 nothing visible, other positive values a failure.
using HiddenLineExport = int32_t (*)();
HiddenLineExport SetHiddenLineExport(HiddenLineExport run);
bool HiddenLineExportInstalled();

// The hidden-line export of the current view: the hidden-line source file
// of the model's faces (HDLSCHREIBEN), handed to the hidden-line computation
// in mode 2, which draws the visible pieces and writes them as lines into
// the running export. 6 when no face was written, 90 when the source file
// failed or the computation was cancelled or failed.
int32_t ExportHiddenLine();
// Makes ExportHiddenLine the export's hidden-line run (done at start-up).
void InstallHiddenLineExport();

// Installs the program's host for one export; at its end a warning
// (10333, pending) names the kinds of elements that the drawing does not
// hold because the export cannot write them yet.
class Export2DProgramScope {
 public:
  explicit Export2DProgramScope(std::function<void(int32_t)> statusSink = {})
      : m_previous(SetExport2DHost(&m_host)) {
    m_host.statusSink = std::move(statusSink);
  }
  ~Export2DProgramScope();
  Export2DProgramScope(const Export2DProgramScope&) = delete;
  Export2DProgramScope& operator=(const Export2DProgramScope&) = delete;

 private:
  ProgramExport2DHost m_host;
  Export2DHost* m_previous;
};
