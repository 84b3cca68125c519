#pragma once

#include <cstdint>

// What the body exports use of the kernel's 2D drawing export: the cut
// outlines, the polygon writers and the hidden-line registration. The cut
// outlines, their classification, the storey clip and the wall-shaped cuts
// are the kernel's plan cuts (kernel/section_outlines.h,
// kernel/section_cut_lines.h, kernel/cut_wall.h); the parts of bodies off
// the cut, the plan outlines, the cut outlines in a display kind and the
// hidden-line registration are kernel/plan_figures.h. The default
// Export2DPolygons routes each call to them and writes into the open 2D
// drawing file (or the hidden-line source file), nothing without one; the
// screen's plan installs an implementation of its own
// (SetExport2DPolygons). Rows are those of the section buffer (CDBUF);
// every argument by reference.

// The part of the export state the body exports share with the 2D export:
// the view id (0 top view, 1 and 2 other views, 3 floor-plan cut), the
// reference height, and the export polygon descriptor. The depth limits are
// the view's (CALLG.view.lowerLimit, upperLimit).
struct KernelExportPolygonState {
  int32_t viewId;
  double referenceHeight;
  int32_t first;   // descriptor: first row index counted from the top (1 = row 10000)
  int32_t last;    // descriptor: last entry in use
  int32_t result;  // descriptor: result word
};
extern KernelExportPolygonState CEXPPOLY;

class Export2DPolygons {
 public:
  virtual ~Export2DPolygons() = default;

  // Figure lists through the current 2D export visitor (mode 0: each
  // unmarked active figure once, marking it), a face's plan outline, a
  // figure list in a display kind (6 below, 7 above the cut).
  virtual void FIGLISEXP2D(int32_t figures, int32_t mode, int32_t layer);
  virtual void FLUMRISS2D(int32_t face, int32_t layer, int32_t cut);
  virtual void FIGANSICHT(int32_t figures, int32_t kind, int32_t write, int32_t layer);
  // The storey's section range around the reference height.
  virtual void GESCHSCHNITT(double& lower, double& upper);
  // Rows 10001 - n to 10000: clipped at the storey's height limits (n may
  // change), cut at a height, their plane normal.
  virtual void ZCLIPPOLY(int32_t& n);
  virtual void ZSCHNPOLY(double height, int32_t pen, int32_t lineType, int32_t firstRow, int32_t lastRow, int32_t mode,
                         int32_t layer);
  virtual void POLYEBENE(int32_t n, double& nx, double& ny, double& nz);
  // Classification of a face list against the reference height; all 0
  // when the faces miss the drawing window.
  virtual void FLSCHNKLASS(int32_t faces, int32_t& cut, int32_t& below, int32_t& above, int32_t& sloped);
  // Cut outlines at the reference height into the rows below the polygon
  // counter (which moves down): a closed body's, an owner's rebuilt from
  // several face lists, open section lines of single faces.
  virtual void KOERPERSCHNITT(int32_t faces, int32_t& cut, int32_t& result);
  virtual void KOERPERSCHNITTN(const int32_t* faceLists, int32_t count, int32_t& cut, int32_t& result);
  virtual void FLSCHNITTLIN(int32_t faces);
  // The closing test of the cut outline and the void's cut spliced into
  // it (kernel/cut_wall.h).
  virtual void POLYABZUG(int32_t voidObj, int32_t& flag);
  virtual void SCHNPOLYTEST();
  virtual void SCHNPOLYFL(int32_t kind, int32_t& record);
  // Rows firstRow..lastRow as a polyline; status 0, above 0 on an error.
  virtual void ZNGPOLYLINIE(int32_t firstRow, int32_t lastRow, int32_t layer, int32_t& status);
  virtual void ZNGLINIE(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen, int32_t lineType);
  // Hidden-line registration of rows 10001 - n to 10000.
  virtual void HDLEBENE(int32_t n, int32_t flag, int32_t first, int32_t& result, double& nx, double& ny, double& nz);
  virtual void HDLPOLYSICH(int32_t first, int32_t last, double nx, double ny, double nz);
  virtual void HDLLINIE(int32_t n);
};

// The installed implementation; never null.
Export2DPolygons& Export2D();
// Installs one; null reinstalls the default, which writes into the open
// 2D drawing file. Returns the previous one (null for the default).
Export2DPolygons* SetExport2DPolygons(Export2DPolygons* polygons);

// The outline of a face as kernel polygon (one vertex per figure, view
// coordinates through the element placement) loaded into the export rows
// from row 10000 down, pen and line type of each edge in the attribute
// words; the count (at most 400).
int32_t FaceOutlineToRows(int32_t face);
