#pragma once

#include <cstdint>

// The 2D drawing file as one export writes it: the magic "2d  ", version 21
// and a reserved 0, then the sections extents (1), windows (3), tables (8),
// layers (4) with layer bundles (65), parameters (2), elements (6, closed by
// 0) and the end tag -1. The extents are written as zeros first and
// rewritten in place once the elements are out. Every argument by
// reference; status 0, or 90 when a write failed.

// What the export needs of the layers above the kernel: the marks of what is
// in use, the layer section, the element passes and the hidden-line output.
// The program installs its implementation (SetExport2DHost); the base class
// stands in for tests: it marks the line types of the line-type table only,
// writes an empty layer section, runs no pass and has no hidden-line output.
enum class Export2DPass {
  FloorPlan,   // the floor plan's element pass
  View,        // a view or section drawn as its wire-frame image
  Dimensions,  // the dimension pass after either
};

class Export2DHost {
 public:
  virtual ~Export2DHost() = default;
  // The line types of the objects and of the line-type parameters marked as
  // used, and the styles in use.
  virtual void MarkInUse(int32_t objects);
  // The layer section with its layer bundles: the floor plan marks the
  // layers its elements use, other views every used layer; the table mode
  // (2 floor plan, 0 full export, 3 reduced export) is passed on.
  virtual void WriteLayerSection(int32_t file, int32_t objects, bool floorPlan, int32_t tableMode);
  // One element pass over the objects.
  virtual void RunPass(Export2DPass pass, int32_t objects);
  // The hidden-line export of the current view: 0 written, 6 nothing
  // visible, other positive values a failure.
  virtual int32_t RunHiddenLine();
  // Redraws the active view (before the hidden-line export).
  virtual void RedrawActiveView();
  // The drawing's 2D descriptor refreshed from the current parameters and
  // the saved windows.
  virtual void RefreshDescriptor();
  // The status-bar text of a string id (11114 "Abstellen auf 2D ...").
  virtual void StatusText(int32_t id);
};
Export2DHost& Export2DHostInstalled();
Export2DHost* SetExport2DHost(Export2DHost* host);

// The kernel entry: the current picture as a 2D drawing into the open file;
// quiet 1 (regenerating a stored drawing) shows nothing and leaves the
// saved windows and the descriptor alone. status 0 written, 6 the model has
// no objects, 90 a write failed.
void SICH2DZNG(const int32_t& file, const int32_t& quiet, int32_t& status);
// Only the header part (magic to parameters) with the point counter reset.
void SICH2DKOPF(const int32_t& file, int32_t& status);
// The element passes of the run, each on its own.
void SICH2DGRUND(int32_t& status);
void SICH2DNORM(int32_t& status);
void SICH2DHDL(int32_t& status);

// The header sections.
void SICH2DKENN(const int32_t& file, int32_t& status);
void SICH2DEXT(const int32_t& file, int32_t& status);
void SICH2DEXTKORR(const int32_t& file, int32_t& status);
void SICH2DFENST(const int32_t& file, int32_t& status);
void SICH2DTAB(const int32_t& file, int32_t& status);
void SICH2DEBEN(const int32_t& file, int32_t& status);
void SICH2DPAR(const int32_t& file, int32_t& status);
