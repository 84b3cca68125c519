#include "kernel/contour_faces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/body_export.h"
#include "kernel/geometry.h"
#include "kernel/export2d_writers.h"
#include "kernel/hidden_line_file.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "store/CadFile.h"

namespace {

constexpr int32_t kCutColourParam = 79;
constexpr int32_t kCutLineTypeParam = 80;
constexpr int32_t kFillPatternParam = 490;
constexpr int32_t kFillColourParam = 491;
constexpr int32_t kFillAngleParam = 492;
constexpr int32_t kFillSpacingParam = 493;
constexpr int32_t kLayerModeParam = 809;
constexpr int32_t kLayerValueParam = 810;
constexpr int32_t kCurrentLayerParam = 811;

struct Line {
  double x1, y1, x2, y2;
  int32_t pen, lineType;
};

std::vector<Line> ReadLines() {
  std::vector<Line> lines(static_cast<size_t>(std::max(CZNG2D.lineCount, 0)));
  LINDATANF();
  for (Line& l : lines) LINDATLES(l.x1, l.y1, l.x2, l.y2, l.pen, l.lineType);
  return lines;
}

void EmptyLineFile() {
  CDBUF.DBUFANZ = 1;
  LINDATANF();
  CZNG2D.lineCount = 0;
}

struct Pt {
  double x, y;
};

// One round of joining: the contour that starts at the first line with a
// positive line type, its lines marked used. Empty when there is none.
std::vector<Pt> JoinContour(const std::vector<Line>& lines, std::vector<char>& used) {
  std::vector<Pt> contour;
  size_t start = lines.size();
  for (size_t i = 0; i < lines.size() && start == lines.size(); ++i)
    if (lines[i].lineType > 0) start = i;
  if (start == lines.size()) return contour;
  used[start] = 1;
  contour.push_back({lines[start].x1, lines[start].y1});
  contour.push_back({lines[start].x2, lines[start].y2});
  Pt current = contour.back();
  for (;;) {
    // The nearest free end; the start line's first point closes the contour.
    double best = 1e20;
    size_t line = lines.size();
    int end = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].lineType < 0) continue;
      for (int e = 0; e < 2; ++e) {
        if (i == start ? e != 0 : used[i] != 0) continue;
        const double d = e == 0 ? ABST2D(current.x, current.y, lines[i].x1, lines[i].y1)
                                : ABST2D(current.x, current.y, lines[i].x2, lines[i].y2);
        if (d < best) best = d, line = i, end = e;
      }
    }
    if (line == lines.size() || line == start) break;
    used[line] = 1;
    const Line& l = lines[line];
    current = end == 0 ? Pt{l.x2, l.y2} : Pt{l.x1, l.y1};
    contour.push_back(current);
  }
  // The last far end returns to the start point.
  if (contour.size() > 2) contour.pop_back();
  return contour;
}

double AreaSum(const std::vector<Pt>& c) {
  if (c.size() < 3) return 0;
  double sum = 0;
  for (size_t k = 0; k < c.size(); ++k) {
    const Pt& a = c[k];
    const Pt& b = c[(k + 1) % c.size()];
    sum += (a.x - b.x) * (a.y + b.y);
  }
  return std::abs(sum) <= CALLG.tolerance ? 0 : sum;
}

void FillOnScreen() {
  const int32_t colour = Services().IGTPAR(kFillColourParam);
  if (CDBUF.DBUFANZ <= 3 || colour == 0) return;
  std::vector<double> xs, ys;
  for (int32_t e = 1; e < CDBUF.DBUFANZ; ++e) {
    xs.push_back(CDBUF.DBUF[e][0]);
    ys.push_back(CDBUF.DBUF[e][1]);
  }
  xs.push_back(xs.front());
  ys.push_back(ys.front());
  KernelFill(static_cast<int32_t>(xs.size()), xs.data(), ys.data(), colour);
}

}  // namespace

void SCHNLINHDL(const int32_t& mode, const int32_t& n) {
  if (n < 2 || GETTIEFAKT() <= 0 || GETPROJ() == 1) return;
  if (mode == 3 && CZNG2D.lineFile == 0) return;
  const double depth = CALLG.view.upperLimit;
  const int32_t colour = Services().IGTPAR(kCutColourParam);
  // The joining starts only at lines of a positive line type: an unset
  // section line type draws solid.
  const int32_t lineType = std::max(Services().IGTPAR(kCutLineTypeParam), 1);
  const int32_t before = CZNG2D.lineCount;
  SCHNHOEHE(depth, colour, lineType, CDBUF.DBUF, DBUFTOP(n), DBUFTOP(1), mode, 0);
  if (CZNG2D.lineCount != before) CZNG2D.lineDepth = depth;
}

void KONTURSCHR(const int32_t& mode) {
  if (CZNG2D.lineCount <= 0) {
    EmptyLineFile();
    return;
  }
  const int32_t first = CDBUF.DBUFOFS + 1;
  CDBUF.DBUFANZ = 1;
  const double depth = CZNG2D.lineDepth;
  int32_t firstKept = 0, secondStart = 0;
  for (;;) {
    const std::vector<Line> lines = ReadLines();
    if (lines.empty()) break;
    const int32_t colour = lines.back().pen;
    const int32_t lineType = std::abs(lines.back().lineType);
    std::vector<char> used(lines.size(), 0);
    std::vector<Pt> contour = JoinContour(lines, used);
    if (contour.empty()) break;
    double sum = AreaSum(contour);
    if (sum < 0) {
      std::reverse(contour.begin(), contour.end());
      sum = -sum;
    }
    bool rest = false;
    LINDATANF();
    CZNG2D.lineCount = 0;
    for (size_t i = 0; i < lines.size(); ++i)
      if (used[i] == 0) {
        LINDATSCHR(lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2, colour, lineType);
        rest = true;
      }
    if (sum > 0 && contour.size() <= static_cast<size_t>(kSectionBufferEntries / 2)) {
      int32_t m = static_cast<int32_t>(contour.size());
      for (int32_t k = 1; k <= m; ++k) {
        double* d = CDBUF.DBUF[DBUFTOP(k)];
        d[0] = contour[k - 1].x, d[1] = contour[k - 1].y, d[2] = depth;
        d[3] = d[4] = d[5] = 0;
        CDBUF.DBUFATT[DBUFTOP(k)][0] = static_cast<int16_t>(colour);
        CDBUF.DBUFATT[DBUFTOP(k)][1] = static_cast<int16_t>(lineType);
      }
      ZCLIPPOLY(m);
      const int32_t start = CDBUF.DBUFANZ;
      if (m >= 3) {
        DBUFFENSTER(start, m);
        DBUFBEREIN(start);
      }
      if (CDBUF.DBUFANZ - start < 3) {
        CDBUF.DBUFANZ = start;
      } else if (firstKept == 0) {
        firstKept = start;
      } else {
        if (secondStart == 0) secondStart = start;
        int32_t status = 0;
        const double* p = CDBUF.DBUF[firstKept];
        DBUFANH(-1, 1, p[0], p[1], p[2], status);
      }
    }
    if (!rest) break;
  }
  int32_t last = CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1;
  if (secondStart != 0) DBUFUEBERL(secondStart, last);
  last = CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1;
  if (mode == 0 && last - first > 2) {
    HDLKOPF(first, last - first + 1, 0.0, 0.0, 1.0);
    for (int32_t e = 1; e < CDBUF.DBUFANZ; ++e) {
      const double* p = CDBUF.DBUF[e];
      HDLPUNKT(p[0], p[1], p[2], CDBUF.DBUFATT[e][0], CDBUF.DBUFATT[e][1]);
    }
    FillOnScreen();
    KONTURFUELL2D();
    CDBUF.DBUFOFS = last;
  }
  EmptyLineFile();
}

void KONTURFUELL2D() {
  const int32_t file = CBEFEHL.export2DFile;
  const int32_t fillColour = Services().IGTPAR(kFillColourParam);
  if (file == 0 || CDBUF.DBUFANZ <= 3 || fillColour == 0) return;
  PKTSAMMOD(-1);
  int32_t layer = 0;
  if (Services().IGTPAR(kCurrentLayerParam) == 2) GETEBENE(layer);
  if (Services().IGTPAR(kLayerModeParam) == 2) layer = Services().IGTPAR(kLayerValueParam);
  int32_t err = 0;
  const auto writeInt = [&](int32_t v) {
    if (err == 0) CADWRITEI(file, v, err);
  };
  const auto point = [&](double x, double y, int32_t number, int32_t shift) {
    if (err != 0) return;
    if (shift != 0)
      ZNGPKTEXT(x, y, number, 1, err);
    else
      ZNGPKT(x, y, number, 0, err);
  };
  writeInt(6);
  writeInt(7);
  if (err == 0) ZNGLAYER(layer, err);
  for (int32_t e = 1; e < CDBUF.DBUFANZ && err == 0; ++e) {
    if (CDBUF.DBUFATT[e][0] < 0) continue;
    writeInt(2);
    writeInt(6);
    if (err == 0) ZNGLAYER(layer, err);
    const int32_t firstNumber = ++CEXP2D.pointCounter;
    int32_t previous = firstNumber;
    for (++e; e < CDBUF.DBUFANZ && err == 0; ++e) {
      const bool closing = CDBUF.DBUFATT[e][0] == -1;
      const int32_t number = closing ? firstNumber : ++CEXP2D.pointCounter;
      const double* a = CDBUF.DBUF[e - 1];
      const double* b = CDBUF.DBUF[e];
      ZNGATTRIB(1, layer, 0, 1, err);
      point(a[0], a[1], previous, 1);
      point(b[0], b[1], number, 1);
      previous = number;
      if (closing) break;
    }
    writeInt(0);
  }
  writeInt(0);
  writeInt(fillColour);
  writeInt(Services().IGTPAR(kFillPatternParam));
  writeInt(0);
  const double angle = Services().GETPAR(kFillAngleParam);
  const double spacing = Services().GETPAR(kFillSpacingParam);
  point(CDBUF.DBUF[1][0], CDBUF.DBUF[1][1], ++CEXP2D.pointCounter, 1);
  point(spacing * std::cos(angle), spacing * std::sin(angle), ++CEXP2D.pointCounter, 0);
  point(-spacing * std::sin(angle), spacing * std::cos(angle), ++CEXP2D.pointCounter, 0);
  writeInt(0);
  writeInt(0);
  PKTSAMMOD(-1);
}

void LINFLAECHE() {
  if (CZNG2D.lineCount > 0) {
    const std::vector<Line> lines = ReadLines();
    CDBUF.DBUFANZ = 1;
    const int32_t first = CDBUF.DBUFOFS + 1;
    const int32_t count = 2 * static_cast<int32_t>(lines.size());
    HDLKOPF(first, count, 0.0, 0.0, 0.0);
    const double z = CZNG2D.lineDepth;
    for (const Line& l : lines) {
      HDLPUNKT(l.x1, l.y1, z, l.pen, l.lineType);
      HDLPUNKT(l.x2, l.y2, z, 0, 1);
    }
    CDBUF.DBUFOFS = first + count - 1;
  }
  EmptyLineFile();
}

void LineFileDiscard() { EmptyLineFile(); }
