#include "kernel/export2d_writers.h"

#include "app/SlotPaths.h"
#include "kernel/KernelServices.h"
#include "kernel/body_export.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/hidden_line_file.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/module_line.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/KernelTempFiles.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

KernelExport2DRun CZNG2D{};

namespace {

constexpr double kSame = 1e-6;
constexpr int32_t kMaxTextUnits = 1023;

int32_t File() { return CBEFEHL.export2DFile; }

void ShiftPoint(double& x, double& y) {
  x -= CKONST.window[0];
  y -= CKONST.window[1];
}

// A coordinate that is not a number replaces the stored value (min and max
// would keep the old one).
[[gnu::noinline]] void Widen(double x, double y) {
  CZNG2D.extXmin = std::isnan(x) ? x : std::min(CZNG2D.extXmin, x);
  CZNG2D.extYmin = std::isnan(y) ? y : std::min(CZNG2D.extYmin, y);
  CZNG2D.extXmax = std::isnan(x) ? x : std::max(CZNG2D.extXmax, x);
  CZNG2D.extYmax = std::isnan(y) ? y : std::max(CZNG2D.extYmax, y);
}

inline void Extend(double x, double y) {
  // Most points lie within the extents already: nothing changes.
  if (x >= CZNG2D.extXmin && x <= CZNG2D.extXmax && y >= CZNG2D.extYmin && y <= CZNG2D.extYmax) [[likely]]
    return;
  Widen(x, y);
}

// x, y and the number; err of the first failing write.
void WritePointRecord(double x, double y, int32_t number, int32_t& err) {
  const int32_t file = File();
  CADWRITED(file, x, err);
  if (err == 0) CADWRITED(file, y, err);
  if (err == 0) CADWRITEI(file, number, err);
}

// The point collector: every record kept while the mode is 1, in the order
// written, with an index by x for the lookups of the dimension pass.
struct CollectedPoint {
  int32_t number;
  double x, y;
};
struct PointCollector {
  int32_t mode = 0;
  int32_t last = 0;
  std::vector<CollectedPoint> points;
  std::vector<int32_t> byX;  // indexes into points, ascending x
  std::vector<std::pair<double, int32_t>> keyed;  // room for sorting them
  bool indexed = false;
};
PointCollector g_collector;

// Keeps a point written while the mode is 1, each number once.
inline void Collect(int32_t number, double x, double y) {
  PointCollector& c = g_collector;
  if (c.mode != 1 || number <= c.last) return;
  // Filled where it stands: a copy made on the stack first would be read
  // back in wider words than it was written in.
  CollectedPoint& p = c.points.emplace_back();
  p.number = number;
  p.x = x;
  p.y = y;
  c.last = number;
  c.indexed = false;
}

// The temporary line file owned here; LINDATEI is its handle.
// The temporary line file, owned through its kernel handle (CZNG2D.lineFile).
CadFile* g_lineFile = nullptr;

}  // namespace

int32_t ExportMode() { return Services().IGTPAR(66); }
bool ExportIsFloorPlan() { return GETANSKD() == 5; }

void EXT2DERW(const double& x, const double& y, const int32_t& shift) {
  double px = x, py = y;
  if (shift == 1) ShiftPoint(px, py);
  Extend(px, py);
}

void Export2DAttributeWords(int32_t kind, int32_t layer, int32_t pen, int32_t lineType, int32_t words[4]) {
  const auto mapped = Records().export2DElementLayer;
  words[0] = kind;
  words[1] = pen;
  words[2] = LTYPMAP(lineType);
  words[3] = mapped ? mapped(layer) : layer < 0 ? ~layer : layer;
}

void ZNGATTRIB(const int32_t& kind, const int32_t& layer, const int32_t& pen, const int32_t& lineType,
               int32_t& status) {
  int32_t words[4];
  Export2DAttributeWords(kind, layer, pen, lineType, words);
  int32_t err = 0;
  CADWRITEIA(File(), words, 4, err);
  status = err != 0 ? kExportWriteError : 0;
}

void ZNGLAYER(const int32_t& layer, int32_t& status) {
  int32_t err = 0;
  if (Records().export2DLayer)
    err = Records().export2DLayer(File(), layer);
  else
    CADWRITEI(File(), layer < 0 ? ~layer : layer, err);
  status = err != 0 ? kExportWriteError : 0;
}

namespace {

// The line writer's look-ups while a list of lines is written
// (Export2DLineRun): the file, whether points are shifted, and the header
// words of the look written last.
struct LineRun {
  bool active = false;
  // The file and the shift looked up (at the run's first line).
  bool ready = false;
  bool shift = false;
  CadFile* file = nullptr;
  bool looked = false;
  int32_t layer = 0, pen = 0, lineType = 0;
  int32_t words[4] = {};
};
LineRun g_lineRun;

bool LinesShifted() { return ExportMode() <= 2 || ExportIsFloorPlan(); }

}  // namespace

Export2DLineRun::Export2DLineRun() : m_outer(g_lineRun.active) {
  if (m_outer) return;
  g_lineRun.active = true;
  // Looked up at the run's first line: most lists of a body are empty.
  g_lineRun.ready = false;
}

Export2DLineRun::~Export2DLineRun() {
  if (!m_outer) g_lineRun.active = false;
}

void Export2DWriteLine(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen, int32_t lineType) {
  if (std::fabs(x1 - x2) <= kSame && std::fabs(y1 - y2) <= kSame) return;
  // The line's records in one block of 15 words: 1, the element header,
  // and each point's x, y and number. A failed write shows when the export
  // drains the file.
  int32_t block[15];
  block[0] = 1;
  bool shift = false;
  CadFile* file = nullptr;
  if (LineRun& run = g_lineRun; run.active) {
    if (!run.ready) {
      run.ready = true;
      run.shift = LinesShifted();
      run.file = CadFileFromHandle(File());
      run.looked = false;
    }
    if (!run.looked || run.layer != layer || run.pen != pen || run.lineType != lineType) {
      Export2DAttributeWords(1, layer, pen, lineType, run.words);
      run.looked = true;
      run.layer = layer;
      run.pen = pen;
      run.lineType = lineType;
    }
    std::memcpy(block + 1, run.words, sizeof run.words);
    shift = run.shift;
    file = run.file;
  } else {
    Export2DAttributeWords(1, layer, pen, lineType, block + 1);
    shift = LinesShifted();
    file = CadFileFromHandle(File());
  }
  double xs[2] = {x1, x2}, ys[2] = {y1, y2};
  int32_t numbers[2];
  for (int i = 0; i < 2; ++i) {
    if (shift) ShiftPoint(xs[i], ys[i]);
    numbers[i] = ++CEXP2D.pointCounter;
    int32_t* at = block + 5 + 5 * i;
    std::memcpy(at, &xs[i], sizeof(double));
    std::memcpy(at + 2, &ys[i], sizeof(double));
    at[4] = numbers[i];
  }
  if (file) {
    try {
      file->WriteIntBlock(block);
    } catch (const BinFile::Error&) {
    }
  }
  for (int i = 0; i < 2; ++i) {
    Collect(numbers[i], xs[i], ys[i]);
    Extend(xs[i], ys[i]);
  }
}

void ZNGLINIE(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& layer,
              const int32_t& pen, const int32_t& lineType) {
  Export2DWriteLine(x1, y1, x2, y2, layer, pen, lineType);
}

void ZNGBOGEN(const double& cx, const double& cy, const double& x1, const double& y1, const double& x2,
              const double& y2, const int32_t& clockwise, const int32_t& layer, const int32_t& pen,
              const int32_t& lineType) {
  const bool circle = std::fabs(x1 - x2) <= kSame && std::fabs(y1 - y2) <= kSame;
  const int32_t kind = circle ? 5 : (clockwise == 1 ? 4 : 3);
  int32_t err = 0;
  CADWRITEI(File(), 1, err);
  if (err != 0) return;
  ZNGATTRIB(kind, layer, pen, lineType, err);
  if (err != 0) return;
  double s[2] = {x1, y1}, m[2] = {cx, cy}, e[2] = {x2, y2};
  if (ExportIsFloorPlan()) {
    ShiftPoint(s[0], s[1]);
    ShiftPoint(m[0], m[1]);
    ShiftPoint(e[0], e[1]);
  }
  const int32_t start = ++CEXP2D.pointCounter;
  WritePointRecord(s[0], s[1], start, err);
  if (err != 0) return;
  PKTSAMMERK(start, s[0], s[1]);
  Extend(s[0], s[1]);
  const int32_t centre = ++CEXP2D.pointCounter;
  WritePointRecord(m[0], m[1], centre, err);
  if (err != 0) return;
  PKTSAMMERK(centre, m[0], m[1]);
  if (circle) {
    WritePointRecord(s[0], s[1], start, err);
    if (err != 0) return;
    PKTSAMMERK(start, s[0], s[1]);
  } else {
    const int32_t end = ++CEXP2D.pointCounter;
    WritePointRecord(e[0], e[1], end, err);
    if (err != 0) return;
    PKTSAMMERK(end, e[0], e[1]);
  }
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  BOGENBOX(kind, s, circle ? s : e, m, xmin, ymin, xmax, ymax);
  Extend(xmin, ymin);
  Extend(xmax, ymax);
}

void EXPPOSSCHREIB(const double& x, const double& y, const int32_t& value, const int32_t& relative, int32_t& error) {
  error = kExportWriteError;
  double px = x, py = y;
  if (relative == 1) ShiftPoint(px, py);
  int32_t err = 0;
  WritePointRecord(px, py, value, err);
  if (err == 0) error = 0;
}

void ZNGPKT(const double& x, const double& y, const int32_t& number, const int32_t& shift, int32_t& status) {
  double px = x, py = y;
  if (shift == 1) ShiftPoint(px, py);
  int32_t err = 0;
  WritePointRecord(px, py, number, err);
  status = err != 0 ? kExportWriteError : 0;
  if (status == 0) PKTSAMMERK(number, px, py);
}

void ZNGPKTEXT(const double& x, const double& y, const int32_t& number, const int32_t& shift, int32_t& status) {
  ZNGPKT(x, y, number, shift, status);
  EXT2DERW(x, y, shift);
}

void ZNGMARKPKT(const double& x, const double& y) {
  const int32_t shift = ExportIsFloorPlan() ? 1 : 0;
  int32_t status = 0;
  ZNGPKTEXT(x, y, ++CEXP2D.pointCounter, shift, status);
}

void ZNGTEXTPKT(const double& x, const double& y) {
  const int32_t previous = PKTSAMSETZ(0);
  const int32_t shift = ExportIsFloorPlan() ? 1 : 0;
  int32_t status = 0;
  ZNGPKTEXT(x, y, ++CEXP2D.pointCounter, shift, status);
  PKTSAMSETZ(previous);
}

void ZNGMARKGR(const double& x, const double& y) {
  const int32_t previous = PKTSAMSETZ(0);
  int32_t status = 0;
  ZNGPKT(x, y, ++CEXP2D.pointCounter, 0, status);
  PKTSAMSETZ(previous);
}

void SICHPKT2D(const int32_t& point, const int32_t& flag, int32_t& status) {
  int32_t number = PKTGETTAG(point);
  if (number <= 0) {
    number = ++CEXP2D.pointCounter;
    PKTSETTAG(point, number);
  }
  double x = 0, y = 0, z = 0;
  GETPKTM(point, x, y, z);
  if (flag == 1)
    ZNGPKTEXT(x, y, number, 1, status);
  else
    ZNGPKT(x, y, number, 1, status);
}

void ZNGWTEXT(const char16_t* text, const int32_t& length, int32_t& status) {
  int32_t n = text ? std::clamp(length, 0, kMaxTextUnits) : 0;
  while (n > 0 && text[n - 1] == u' ') --n;
  int32_t err = 0;
  CADWRITEI(File(), n, err);
  for (int32_t i = 0; i < n && err == 0; ++i) CADWRITES(File(), static_cast<int16_t>(text[i]), err);
  status = err != 0 ? kExportWriteError : 0;
}

void LINDATAUF() {
  LINDATZU();
  CZNG2D.lineCount = 0;
  CHDL.HDLANZ = 0;
  // A work file of the kernel's kind 3 ("L02"), deleted when it is closed.
  int32_t handle = 0;
  TMPCADOPEN(3, handle);
  CadFile* file = CadFileFromHandle(handle);
  if (!file) return;
  CADKILL(handle);
  file->SetThrowOnError(0);
  g_lineFile = file;
  CZNG2D.lineFile = handle;
}

void LINDATSCHR(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& pen,
                const int32_t& lineType) {
  if (!g_lineFile) return;
  const double xy[4] = {x1, y1, x2, y2};
  g_lineFile->WriteDoubles(xy, 4);
  g_lineFile->WriteInt(pen);
  g_lineFile->WriteInt(lineType);
  ++CZNG2D.lineCount;
}

void LINDATANF() {
  if (g_lineFile) g_lineFile->Rewind();
}

void LINDATLES(double& x1, double& y1, double& x2, double& y2, int32_t& pen, int32_t& lineType) {
  if (!g_lineFile || g_lineFile->BytesLeft() < 40) return;
  double xy[4] = {};
  g_lineFile->ReadDoubles(xy, 4);
  x1 = xy[0];
  y1 = xy[1];
  x2 = xy[2];
  y2 = xy[3];
  pen = g_lineFile->ReadInt();
  lineType = g_lineFile->ReadInt();
}

void LINDATZU() {
  if (CZNG2D.lineFile != 0) CADCLOSE(CZNG2D.lineFile);
  CZNG2D.lineFile = 0;
  g_lineFile = nullptr;
}

namespace {

// An empty collector that keeps its room: the next export collects as many
// points again without growing it step by step.
void ResetCollector() {
  PointCollector& c = g_collector;
  c.mode = 0;
  c.last = 0;
  c.points.clear();
  c.byX.clear();
  c.indexed = false;
}

}  // namespace

void PKTSAMANF() { ResetCollector(); }
void PKTNRINIT() { ResetCollector(); }

void PKTSAMENDE() { ResetCollector(); }

void PKTSAMMERK(const int32_t& number, const double& x, const double& y) { Collect(number, x, y); }

void PKTSAMMOD(const int32_t& mode) { g_collector.mode = mode == -1 ? (g_collector.mode == 1 ? 0 : 1) : mode; }

int32_t PKTSAMSETZ(const int32_t& mode) {
  const int32_t previous = g_collector.mode;
  g_collector.mode = mode;
  return previous;
}

namespace {

// The points by ascending x (points of one x by their order): sorted as
// pairs of x and order, which lie side by side.
void IndexCollected() {
  PointCollector& c = g_collector;
  std::vector<std::pair<double, int32_t>>& keyed = c.keyed;
  keyed.resize(c.points.size());
  for (size_t i = 0; i < c.points.size(); ++i) keyed[i] = {c.points[i].x, static_cast<int32_t>(i)};
  std::sort(keyed.begin(), keyed.end());
  c.byX.resize(keyed.size());
  for (size_t i = 0; i < keyed.size(); ++i) c.byX[i] = keyed[i].second;
  c.indexed = true;
}

}  // namespace

// The index is made by the first lookup: an export without dimensions
// makes none.
void PKTSAMLADEN() { g_collector.mode = 0; }

int32_t PKTSAMANZ() { return static_cast<int32_t>(g_collector.points.size()); }

int32_t EXPPKTNR(const double& x, const double& y) {
  PointCollector& c = g_collector;
  if (!c.indexed) IndexCollected();
  double px = x, py = y;
  if (ExportIsFloorPlan() || ExportMode() <= 2) ShiftPoint(px, py);
  auto it =
      std::lower_bound(c.byX.begin(), c.byX.end(), px - kSame, [&](int32_t i, double v) { return c.points[i].x < v; });
  int32_t best = -1;
  for (; it != c.byX.end() && c.points[*it].x <= px + kSame; ++it)
    if (std::fabs(c.points[*it].y - py) <= kSame && (best < 0 || *it < best)) best = *it;
  return best < 0 ? 0 : c.points[best].number;
}
