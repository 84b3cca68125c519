#pragma once

#include "kernel/export2d_polygons.h"
#include "kernel/body_export.h"
#include "kernel/section_buffer.h"
#include "kernel/kernel_state.h"
#include "kernel/wall_plan.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The kernel's 2D export polygon outputs with every call written down, for the
// tests of the body plans: each routine does what the kernel's own
// does, and its name and whole-number arguments (after the call, with its
// results) and, for the polygon writers, the rows' points (x, y, z) are kept.

struct Export2DCall {
  std::string name;
  std::vector<int32_t> args;
  std::vector<double> points;
};

class RecordingExport2DPolygons : public Export2DPolygons {
 public:
  std::vector<Export2DCall> calls;
  // The storey band around the reference height (none by default).
  double bandBelow = 0.0, bandAbove = 0.0;

  void GESCHSCHNITT(double& lower, double& upper) override {
    lower = CEXPPOLY.referenceHeight - bandBelow;
    upper = CEXPPOLY.referenceHeight + bandAbove;
  }
  void FIGLISEXP2D(int32_t figures, int32_t mode, int32_t layer) override {
    Export2DPolygons::FIGLISEXP2D(figures, mode, layer);
    Record("FIGLISEXP2D", {figures, mode, layer});
  }
  void FLUMRISS2D(int32_t face, int32_t layer, int32_t cut) override {
    Export2DPolygons::FLUMRISS2D(face, layer, cut);
    Record("FLUMRISS2D", {face, layer, cut});
  }
  void FIGANSICHT(int32_t figures, int32_t kind, int32_t write, int32_t layer) override {
    Export2DPolygons::FIGANSICHT(figures, kind, write, layer);
    Record("FIGANSICHT", {figures, kind, write, layer});
  }
  void ZCLIPPOLY(int32_t& n) override {
    Export2DPolygons::ZCLIPPOLY(n);
    Record("ZCLIPPOLY", {n});
  }
  void ZSCHNPOLY(double height, int32_t pen, int32_t lineType, int32_t firstRow, int32_t lastRow, int32_t mode,
                 int32_t layer) override {
    Export2DPolygons::ZSCHNPOLY(height, pen, lineType, firstRow, lastRow, mode, layer);
    Record("ZSCHNPOLY", {pen, lineType, firstRow, lastRow, mode, layer}, firstRow, lastRow);
  }
  void FLSCHNKLASS(int32_t faces, int32_t& cut, int32_t& below, int32_t& above, int32_t& sloped) override {
    Export2DPolygons::FLSCHNKLASS(faces, cut, below, above, sloped);
    Record("FLSCHNKLASS", {faces, cut, below, above, sloped});
  }
  void KOERPERSCHNITT(int32_t faces, int32_t& cut, int32_t& result) override {
    const int32_t first = CDBUF.DBUFUNT;
    Export2DPolygons::KOERPERSCHNITT(faces, cut, result);
    Record("KOERPERSCHNITT", {faces, cut, result}, first, CDBUF.DBUFUNT - 1);
  }
  void KOERPERSCHNITTN(const int32_t* faceLists, int32_t count, int32_t& cut, int32_t& result) override {
    const int32_t first = CDBUF.DBUFUNT;
    Export2DPolygons::KOERPERSCHNITTN(faceLists, count, cut, result);
    Record("KOERPERSCHNITTN", {count, cut, result}, first, CDBUF.DBUFUNT - 1);
  }
  void FLSCHNITTLIN(int32_t faces) override {
    const int32_t first = CDBUF.DBUFUNT;
    Export2DPolygons::FLSCHNITTLIN(faces);
    Record("FLSCHNITTLIN", {faces}, first, CDBUF.DBUFUNT - 1);
  }
  void POLYABZUG(int32_t voidObj, int32_t& flag) override {
    Export2DPolygons::POLYABZUG(voidObj, flag);
    Record("POLYABZUG", {voidObj});
  }
  void SCHNPOLYTEST() override {
    Export2DPolygons::SCHNPOLYTEST();
    Record("SCHNPOLYTEST", {CEXPPOLY.result});
  }
  void SCHNPOLYFL(int32_t kind, int32_t& record) override {
    Export2DPolygons::SCHNPOLYFL(kind, record);
    Record("SCHNPOLYFL", {kind}, CEXPPOLY.first, CEXPPOLY.last);
  }
  void ZNGPOLYLINIE(int32_t firstRow, int32_t lastRow, int32_t layer, int32_t& status) override {
    Export2DPolygons::ZNGPOLYLINIE(firstRow, lastRow, layer, status);
    Record("ZNGPOLYLINIE", {firstRow, lastRow, layer}, firstRow, lastRow);
  }
  void ZNGLINIE(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen, int32_t lineType) override {
    Export2DPolygons::ZNGLINIE(x1, y1, x2, y2, layer, pen, lineType);
    calls.push_back({"ZNGLINIE", {layer, pen, lineType}, {x1, y1, x2, y2}});
  }
  void HDLEBENE(int32_t n, int32_t flag, int32_t first, int32_t& result, double& nx, double& ny, double& nz) override {
    Export2DPolygons::HDLEBENE(n, flag, first, result, nx, ny, nz);
    Record("HDLEBENE", {n, flag, first, result}, kExportRows + 1 - n, kExportRows);
  }
  void HDLPOLYSICH(int32_t first, int32_t last, double nx, double ny, double nz) override {
    Export2DPolygons::HDLPOLYSICH(first, last, nx, ny, nz);
    Record("HDLPOLYSICH", {first, last});
  }
  void HDLLINIE(int32_t n) override {
    Export2DPolygons::HDLLINIE(n);
    Record("HDLLINIE", {n}, kExportRows + 1 - n, kExportRows);
  }

 protected:
  void Record(const char* name, std::vector<int32_t> args, int32_t firstRow = 0, int32_t lastRow = -1) {
    Export2DCall call{name, std::move(args), {}};
    for (int32_t r = std::max(firstRow, 1); r <= std::min(lastRow, kExportRows); ++r)
      call.points.insert(call.points.end(), {CDBUF.DBUF[r][0], CDBUF.DBUF[r][1], CDBUF.DBUF[r][2]});
    calls.push_back(std::move(call));
  }
};
