#include "model/AoText.h"

#include "store/FontNumbers.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "geom/Punkt3D.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
// Files from this version keep the text scale as a double.
constexpr int32_t kScaleAsDoubleFrom = 2000;
// Files before this version keep no justification of their own: it follows
// from where the anchor lies.
constexpr int32_t kJustificationFrom = 2001;
}  // namespace

namespace Ao {

void Text::Fields(RecordIO& io) {
  io.Field<8>(pen, Att{2});
  io.Field<10>(justification);
  io.Field<12>(font);
  io.Field<16>(textScale);
  io.Field<24>(spacing);
  io.Field<32>(textFlags);
  io.Field<34>(length);
  io.Field<36>(chars);
  io.Field<40>(wordCount);
  io.Array<44>(points);
}

void Text::Dump(VisitorDump& visitor) {
  const VisitorBridge& bridge = GetVisitorBridge();
  if (bridge.dumpFont) bridge.dumpFont(visitor, font);
  if (bridge.dumpPen) bridge.dumpPen(visitor, pen);
}

void Text::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setTextStyle || ops.setTextStyle(visitor, pen, font, justification, textFlags, spacing) == 0) return;
  if (ops.text3D) ops.text3D(visitor, points, String().c_str());
}

std::u16string Text::String() const {
  if (chars <= 0 || wordCount <= 0 || length <= 0) return {};
  std::vector<int32_t> words(static_cast<std::size_t>(wordCount));
  MEMGETW(chars, words.data(), wordCount);
  std::u16string text;
  text.reserve(static_cast<std::size_t>(length));
  for (int32_t i = 0; i < length && i / 2 < wordCount; ++i) {
    const uint32_t w = static_cast<uint32_t>(words[static_cast<std::size_t>(i / 2)]);
    text.push_back(static_cast<char16_t>(i % 2 == 0 ? (w & 0xFFFFu) : (w >> 16)));
  }
  return text;
}

void Text::StoreChars(std::u16string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kMaxChars);
  length = static_cast<int16_t>(n);
  wordCount = static_cast<int32_t>((n + 1) / 2);
  chars = 0;
  if (wordCount == 0) return;
  std::vector<int32_t> words(static_cast<std::size_t>(wordCount), 0);
  for (std::size_t i = 0; i < n; ++i) {
    uint32_t& w = reinterpret_cast<uint32_t&>(words[i / 2]);
    w |= i % 2 == 0 ? static_cast<uint32_t>(text[i]) : static_cast<uint32_t>(text[i]) << 16;
  }
  MEMPUTW(chars, words.data(), wordCount);
}

void Text::FreeChars() {
  if (chars > 0 && wordCount > 0) MEMLOESW(chars, wordCount);
  chars = 0;
}

int32_t Text::Delete() {
  for (int32_t p : points)
    if (p > 0) PktMemRelease(p, 1, 1);
  FreeChars();
  return OTyp::Delete();
}

int32_t Text::CreateObject() {
  int32_t obj = 0;
  return PutObject(*this, kObjClass, kTypeCode, obj);
}

void Text::Skip(CadFile& file) {
  int32_t isNew = 0;
  CadReadElementNumber(file, isNew);
  if (!isNew) return;
  file.ReadInt();  // pen
  file.ReadInt();  // font
  if (file.Version() >= kScaleAsDoubleFrom)
    file.ReadDouble();
  else
    file.ReadInt();
  file.ReadInt();     // justification
  file.ReadDouble();  // spacing
  SkipPoints3D(file, 6);
  file.ReadInt();  // flags
  const int32_t n = file.ReadInt();
  if (n > 0) file.SkipFixString(n);
}

}  // namespace Ao

// ------------------------------------------------------------ accessors

namespace {

void Fill(Ao::Text& t, int32_t pen, int32_t font, int32_t justification, int32_t textScale, double spacing,
          const int32_t* points, int32_t count, int32_t textFlags, int32_t length, int32_t chars, int32_t wordCount) {
  t.pen = static_cast<int16_t>(pen);
  t.font = static_cast<int16_t>(font);
  t.justification = static_cast<int8_t>(justification);
  t.textScale = textScale;
  t.spacing = spacing;
  for (int32_t i = 0; i < std::min(count, 6); ++i) t.points[i] = points[i];
  t.textFlags = static_cast<int16_t>(textFlags);
  t.length = static_cast<int16_t>(length);
  t.chars = chars;
  t.wordCount = wordCount;
}

}  // namespace

int32_t PUTTEXT(int32_t& record, const int32_t& pen, const int32_t& font, const int32_t& justification,
                const int32_t& textScale, const double& spacing, const int32_t* points, const int32_t& count,
                const int32_t& textFlags, const int32_t& length, const int32_t& chars, const int32_t& wordCount) {
  Ao::Text t;
  Fill(t, pen, font, justification, textScale, spacing, points, count, textFlags, length, chars, wordCount);
  record = t.Store();
  return record;
}

int32_t PUTTEXTOBJ(int32_t& obj, const int32_t& pen, const int32_t& font, const int32_t& justification,
                   const int32_t& textScale, const double& spacing, const int32_t* points, const int32_t& count,
                   const int32_t& textFlags, const int32_t& length, const int32_t& chars, const int32_t& wordCount) {
  Ao::Text t;
  Fill(t, pen, font, justification, textScale, spacing, points, count, textFlags, length, chars, wordCount);
  obj = t.CreateObject();
  return obj;
}

void GETTEXT(const int32_t& record, int32_t& pen, int32_t& font, int32_t& justification, int32_t& textScale,
             double& spacing, int32_t* points, const int32_t& count, int32_t& textFlags, int32_t& length, int32_t& chars,
             int32_t& wordCount) {
  Ao::ByHandle<Ao::Text> t(record);
  pen = t.object.pen;
  font = t.object.font;
  justification = t.object.justification;
  textScale = t.object.textScale;
  spacing = t.object.spacing;
  for (int32_t i = 0; i < std::min(count, 6); ++i) points[i] = t.object.points[i];
  textFlags = t.object.textFlags;
  length = t.object.length;
  chars = t.object.chars;
  wordCount = t.object.wordCount;
}

void SETTEXT(const int32_t& record, const int32_t& pen, const int32_t& font, const int32_t& justification,
             const int32_t& textScale, const double& spacing, const int32_t* points, const int32_t& count,
             const int32_t& textFlags, const int32_t& length, const int32_t& chars, const int32_t& wordCount) {
  Ao::ByHandle<Ao::Text> t(record);
  Fill(t.object, pen, font, justification, textScale, spacing, points, count, textFlags, length, chars, wordCount);
  t.object.Update();
}

void GETTEXTPKT(const int32_t& record, int32_t* points, const int32_t& count) {
  Ao::ByHandle<Ao::Text> t(record);
  for (int32_t i = 0; i < std::min(count, 6); ++i) points[i] = t.object.points[i];
}

int32_t GETTEXTPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Text>(record, code); }

void SETTEXTPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Text>(record, code, value);
}

void DELTEXT(int32_t& record) { Ao::DelRecord<Ao::Text>(record); }

void TEXTGETSTR(const int32_t&, const int32_t& obj, char16_t* text, const int32_t& capacity) {
  if (capacity <= 0) return;
  text[0] = 0;
  const ObjEntry e = ReadObj(obj);
  if (e.cls != Ao::Text::kObjClass || e.type != Ao::Text::kTypeCode) return;
  Ao::ByObject<Ao::Text> t(obj);
  const std::u16string s = t.object.String();
  const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(capacity - 1));
  std::copy_n(s.data(), n, text);
  text[n] = 0;
}

// ------------------------------------------------------ drawing files

namespace {

// Writes the record through the file, the points through the writer's
// point records or the kernel's.
void WriteBody(CadFile& file, const Ao::Text& t, VisitorWrite* writer) {
  file.WriteInt(t.pen);
  file.WriteInt(MapFontNr(t.font));
  file.WriteDouble(t.textScale);
  file.WriteInt(t.justification);
  file.WriteDouble(t.spacing);
  const Ao::ModelVisitorOps& ops = Ao::GetModelVisitorOps();
  for (int32_t p : t.points) {
    if (writer && ops.writePoint)
      ops.writePoint(*writer, p);
    else if (SICHPKT(p) != 0)
      throw BinFile::Error{1, 0, 0};
  }
  file.WriteInt(t.textFlags);
  const std::u16string s = t.String();
  file.WriteInt(static_cast<int32_t>(s.size()));
  if (!s.empty()) file.WriteWChars(s.data(), static_cast<int>(s.size()));
}

}  // namespace

int32_t SICHTEXT(const int32_t& obj, const int32_t& record) {
  const Ao::ModelVisitorOps& ops = Ao::GetModelVisitorOps();
  VisitorWrite* writer = ops.currentWriter ? ops.currentWriter() : nullptr;
  CadFile* file = writer && ops.writerFile ? ops.writerFile(*writer) : nullptr;
  if (!file) {
    writer = nullptr;
    file = CadFileFromHandle(CDATEI.file);
  }
  if (!file) return -1;
  try {
    Ao::ByHandle<Ao::Text> t(record);
    file->WriteInt(Ao::Text::kFileCode);
    const int32_t tag = IdxMemGetTag(obj, 1);
    if (tag > 0) {
      file->WriteInt(tag);
      return 0;
    }
    if (writer) {
      CadWriteElementNumber(*file, obj);
    } else if (SICHRECNR(CDATEI.file, obj) != 0) {
      return -1;
    }
    WriteBody(*file, t.object, writer);
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

namespace {

bool SamePoint(const Punkt3D& a, const Punkt3D& b) {
  constexpr double kTol = 1e-6;
  return std::fabs(a.x - b.x) <= kTol && std::fabs(a.y - b.y) <= kTol && std::fabs(a.z - b.z) <= kTol;
}

// Before texts kept their justification, it followed from the anchor: on
// P0 left, on P1 right, midway centred; elsewhere the value read stays.
int32_t JustificationFromAnchor(const int32_t points[6], int32_t read) {
  Punkt3D p0, p1, p4;
  PktMemGetPunkt(points[0], p0);
  PktMemGetPunkt(points[1], p1);
  PktMemGetPunkt(points[4], p4);
  if (SamePoint(p4, p0)) return 1;
  if (SamePoint(p4, p1)) return 3;
  if (SamePoint(p4, (p0 + p1) * 0.5)) return 2;
  return read;
}

void ReadBody(CadFile& file, int32_t number, int32_t& obj) {
  Ao::Text t;
  t.pen = static_cast<int16_t>(file.ReadInt());
  t.font = static_cast<int16_t>(MapFontNrCp(file.ReadInt()));
  const double scale = file.Version() >= kScaleAsDoubleFrom ? file.ReadDouble() : file.ReadInt();
  t.textScale = std::isfinite(scale) && std::fabs(scale) < 2147483647.0 ? static_cast<int32_t>(scale) : 0;
  int32_t justification = file.ReadInt();
  t.spacing = file.ReadDouble();
  int32_t read = 0;
  for (; read < 6; ++read)
    if (PKTLESEN(t.points[read]) < 1) break;
  if (read < 6) {
    for (int32_t k = 0; k < read; ++k) PKTLOES(t.points[k]);
    return;
  }
  t.textFlags = static_cast<int16_t>(file.ReadInt());
  const int32_t n = file.ReadInt();
  if (n < 0 || !std::isfinite(t.spacing)) {
    for (int32_t p : t.points) PKTLOES(p);
    return;
  }
  std::u16string text;
  if (n > 0) {
    std::vector<char16_t> buffer(static_cast<std::size_t>(std::min(n, Ao::Text::kMaxChars)) + 1);
    file.ReadFixStringConv(buffer.data(), static_cast<int>(buffer.size()), n);
    text = buffer.data();
  }
  if (file.Version() < kJustificationFrom) justification = JustificationFromAnchor(t.points, justification);
  t.justification = static_cast<int8_t>(justification);
  t.StoreChars(text);
  obj = t.CreateObject();
  MapRecordNumber(number, obj);
}

}  // namespace

void LESTEXT(const int32_t& file, int32_t& obj) {
  obj = -1;
  CadFile* f = CadFileFromHandle(file);
  if (!f) return;
  try {
    const int32_t number = f->ReadInt();
    if (number <= CELEM.recordCounter) {
      // Read once, referred to by its number later.
      const int32_t known = MappedObject(number);
      if (known < 1) return;
      const ObjEntry e = ReadObj(known);
      if (e.cls != Ao::Text::kObjClass || e.type != Ao::Text::kTypeCode) return;
      REFOBJ(known);
      obj = known;
      return;
    }
    if (!IdxMemTagNumberOk(number)) return;
    CELEM.recordCounter = number;
    ReadBody(*f, number, obj);
  } catch (const BinFile::Error&) {
    obj = -1;
  }
}

// ---------------------------------------------------- element operations

namespace {
TextLineMeasure g_textLineMeasure = nullptr;
}  // namespace

TextLineMeasure SetTextLineMeasure(TextLineMeasure measure) { return std::exchange(g_textLineMeasure, measure); }

void TEXTBOX(const int32_t& font, const int32_t& justification, const int32_t& flags, const double& spacing,
             const std::u16string& text, const double& x, const double& y, const double& ux, const double& uy,
             const double& vx, const double& vy, double caps[4][2]) {
  if (g_textLineMeasure) {
    g_textLineMeasure(font, justification, flags, spacing, text, x, y, ux, uy, vx, vy, caps);
    return;
  }
  const double n = static_cast<double>(text.size());
  const int32_t j = ((justification - 1) % 3 + 3) % 3;
  const double shift = j == 0 ? 0.0 : j == 1 ? 0.5 * n : n;
  const double x0 = x - shift * ux, y0 = y - shift * uy;
  const double corners[4][2] = {
      {x0, y0}, {x0 + n * ux, y0 + n * uy}, {x0 + n * ux + vx, y0 + n * uy + vy}, {x0 + vx, y0 + vy}};
  std::copy(&corners[0][0], &corners[0][0] + 8, &caps[0][0]);
}

int32_t TEXTERZEUG(const int32_t& pen, const int32_t& font, const int32_t& justification, const int32_t& flags,
                   const double& spacing, const int32_t* points, const int32_t& chars, const int32_t& length) {
  Ao::Text t;
  t.pen = static_cast<int16_t>(pen);
  t.font = static_cast<int16_t>(font);
  t.justification = static_cast<int8_t>(justification);
  t.textFlags = static_cast<int16_t>(flags);
  t.spacing = spacing;
  for (int i = 0; i < 6; ++i) t.points[i] = points[i];
  t.length = static_cast<int16_t>(std::clamp<int32_t>(length, 0, Ao::Text::kMaxChars));
  t.wordCount = (t.length + 1) / 2;
  t.chars = t.wordCount > 0 ? chars : 0;
  return t.CreateObject();
}

int32_t MakeTextLine(int32_t pen, int32_t font, int32_t justification, int32_t flags, const std::u16string& text,
                     double x, double y, double z, double ux, double uy, double vx, double vy, double spacing) {
  if (text.empty()) return 0;
  const std::u16string line = text.substr(0, Ao::Text::kMaxChars);
  double caps[4][2];
  TEXTBOX(font, justification, flags, spacing, line, x, y, ux, uy, vx, vy, caps);
  const double corners[6][2] = {{caps[0][0], caps[0][1]},
                                {caps[1][0], caps[1][1]},
                                {caps[2][0], caps[2][1]},
                                {caps[3][0], caps[3][1]},
                                {x, y},
                                {caps[0][0] + ux, caps[0][1] + uy}};
  // Through the element placement while one is active (labels in a tilted
  // plane).
  int32_t points[6] = {};
  for (int i = 0; i < 6; ++i) NEWPKTM(corners[i][0], corners[i][1], z, points[i]);
  Ao::Text words;
  words.StoreChars(line);
  const int32_t length = static_cast<int32_t>(line.size());
  return TEXTERZEUG(pen, font, justification, flags, spacing, points, words.chars, length);
}

int32_t PUTTEXTPAR(double x, double y, double z, double xAxisX, double xAxisY, double yAxisX, double yAxisY,
                   int32_t pen, int32_t font, int32_t justification, double height, const std::u16string& text,
                   int32_t style) {
  const double lx = std::hypot(xAxisX, xAxisY), ly = std::hypot(yAxisX, yAxisY);
  const double h = std::isfinite(height) && height > 0.0 ? height : 1.0;
  double ux = 1.0, uy = 0.0, vx = 0.0, vy = 1.0;
  double width = h;
  if (lx > 0.0 && std::isfinite(lx)) {
    ux = xAxisX / lx;
    uy = xAxisY / lx;
    vx = -uy;
    vy = ux;
  }
  if (ly > 0.0 && std::isfinite(ly)) {
    vx = yAxisX / ly;
    vy = yAxisY / ly;
    if (lx > 0.0 && std::isfinite(lx)) width = h * lx / ly;
    if (!(lx > 0.0)) {
      ux = vy;
      uy = -vx;
    }
  }
  return MakeTextLine(pen, font, justification, style, text, x, y, z, ux * width, uy * width, vx * h, vy * h, 0.0);
}

void TEXTGEOM(const int32_t& record, int32_t& colour, int32_t& font, int32_t& style, int32_t& justification,
              int32_t& scale, double& height, double& width, double& slant, double& spacing) {
  Ao::ByHandle<Ao::Text> t(record);
  colour = t.object.pen;
  font = t.object.font;
  style = t.object.textFlags;
  justification = t.object.justification;
  spacing = t.object.spacing;
  if (t.object.textScale >= 1) scale = t.object.textScale;
  double o[3], x[3], y[3];
  GETPKTM(t.object.points[0], o[0], o[1], o[2]);
  GETPKTM(t.object.points[5], x[0], x[1], x[2]);
  GETPKTM(t.object.points[3], y[0], y[1], y[2]);
  const double u[3] = {x[0] - o[0], x[1] - o[1], x[2] - o[2]}, v[3] = {y[0] - o[0], y[1] - o[1], y[2] - o[2]};
  const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The text's own frame: its base line the x axis, its height axis in the
  // x-y plane. A text without a base line or height has no frame: upright.
  double vx = 0.0, vy = lv;
  if (lu > 0.0 && lv > 0.0) {
    const double ex[3] = {u[0] / lu, u[1] / lu, u[2] / lu};
    double ez[3] = {ex[1] * v[2] - ex[2] * v[1], ex[2] * v[0] - ex[0] * v[2], ex[0] * v[1] - ex[1] * v[0]};
    const double lz = std::sqrt(ez[0] * ez[0] + ez[1] * ez[1] + ez[2] * ez[2]);
    if (lz > 0.0) {
      for (double& c : ez) c /= lz;
      const double ey[3] = {ez[1] * ex[2] - ez[2] * ex[1], ez[2] * ex[0] - ez[0] * ex[2],
                            ez[0] * ex[1] - ez[1] * ex[0]};
      vx = v[0] * ex[0] + v[1] * ex[1] + v[2] * ex[2];
      vy = v[0] * ey[0] + v[1] * ey[1] + v[2] * ey[2];
    }
  }
  const double s = scale != 0 ? static_cast<double>(scale) : 1.0;
  const double angle = lv > 0.0 ? std::numbers::pi / 2 - std::atan2(vy, vx) : 0.0;
  width = lu * 10000.0 / s;
  height = std::cos(angle) * lv * 10000.0 / s;
  slant = std::round(angle * 180.0 / std::numbers::pi);
}

void TEXTMAT(const int32_t& origin, const int32_t& xPoint, const int32_t& yPoint, const int32_t& mode,
             double* matrix) {
  double o[3], x[3], y[3];
  PKTGET(origin, o[0], o[1], o[2]);
  PKTGET(xPoint, x[0], x[1], x[2]);
  PKTGET(yPoint, y[0], y[1], y[2]);
  for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 1.0 : 0.0;
  double ex[3] = {x[0] - o[0], x[1] - o[1], x[2] - o[2]}, ey[3] = {y[0] - o[0], y[1] - o[1], y[2] - o[2]};
  auto unit = [](double* v) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(l > 0.0)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= l;
    return true;
  };
  double ez[3] = {ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2], ex[0] * ey[1] - ex[1] * ey[0]};
  // A text without a base line or height has no frame: the identity.
  if (!unit(ex) || !unit(ey) || !unit(ez)) return;
  ey[0] = ez[1] * ex[2] - ez[2] * ex[1];
  ey[1] = ez[2] * ex[0] - ez[0] * ex[2];
  ey[2] = ez[0] * ex[1] - ez[1] * ex[0];
  const double* axes[3] = {ex, ey, ez};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) matrix[4 * c + r] = mode == 1 ? axes[c][r] : axes[r][c];
  for (int r = 0; r < 3; ++r)
    matrix[12 + r] = o[r] - (matrix[r] * o[0] + matrix[4 + r] * o[1] + matrix[8 + r] * o[2]);
}

void TEXTSPIEG(const int32_t& kind, int32_t points[6], int32_t& justification) {
  Punkt3D q[6];
  for (int i = 0; i < 6; ++i) PktMemGetPunkt(points[i], q[i]);
  double a[3], b[3], c[3];
  GETPKTM(points[0], a[0], a[1], a[2]);
  GETPKTM(points[1], b[0], b[1], b[2]);
  GETPKTM(points[3], c[0], c[1], c[2]);
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double cosine = len > 0.0 ? n[2] / len : 1.0;
  const bool vertical = std::fabs(cosine) < 1e-6;
  Punkt3D d = q[5] - q[0];
  const auto swapJustification = [&justification] {
    if (justification == 1)
      justification = 3;
    else if (justification == 3)
      justification = 1;
  };
  if (kind == 1 && !vertical) {
    std::swap(q[0], q[3]);
    std::swap(q[1], q[2]);
  } else if (kind == 3 && !vertical) {
    std::swap(q[0], q[2]);
    std::swap(q[1], q[3]);
    d = Punkt3D{} - d;
    swapJustification();
  } else if (kind == 1 || kind == 2 || kind == 4) {
    std::swap(q[0], q[1]);
    std::swap(q[2], q[3]);
    d = Punkt3D{} - d;
    swapJustification();
  }
  q[4] = justification == 1 ? q[0] : justification == 3 ? q[1] : (q[0] + q[1]) * 0.5;
  q[5] = q[4] + d;
  for (int i = 0; i < 6; ++i) PKTPUT(points[i], q[i].x, q[i].y, q[i].z);
}

namespace {

int32_t Replacement(int32_t n) { return n > 0 ? PKTGETTAG(n) : 0; }

// A copy of the record with its own characters and the given points.
int32_t StoreCopy(const Ao::Text& source, const int32_t points[6]) {
  Ao::Text copy = source;
  copy.ref = nullptr;
  for (int i = 0; i < 6; ++i) copy.points[i] = points[i];
  copy.StoreChars(source.String());
  return copy.Store();
}

int32_t KOPTEXT(int32_t& obj, int32_t& record, int32_t&) {
  Ao::ByHandle<Ao::Text> t(record);
  int32_t points[6];
  for (int i = 0; i < 6; ++i) points[i] = KOPPKTTRAF(t.object.points[i]);
  Ao::Text copy = t.object;
  copy.ref = nullptr;
  for (int i = 0; i < 6; ++i) copy.points[i] = points[i];
  if (const int32_t kind = GETSPIEGMOD(); kind > 0) {
    int32_t justification = copy.justification;
    TEXTSPIEG(kind, copy.points, justification);
    copy.justification = static_cast<int8_t>(justification);
  }
  copy.StoreChars(t.object.String());
  const int32_t newObj = copy.CreateObject();
  if (obj >= 1) IDXSETTAG(obj, newObj);
  return newObj;
}

void TRAFTEXT(int32_t& record) {
  Ao::ByHandle<Ao::Text> t(record);
  for (int32_t p : t.object.points)
    if (p > 0) MANPPKTTRAF(p);
}

// A text follows its anchor as a whole: points without a replacement of
// their own move by the anchor's move. Without a replacement of the anchor
// either, the text stays as it is.
void ERSTEXT(int32_t&, int32_t& record) {
  Ao::ByHandle<Ao::Text> t(record);
  int32_t* p = t.object.points;
  bool allReplaced = true;
  for (int i = 0; i < 6; ++i) allReplaced = allReplaced && Replacement(p[i]) >= 1;
  if (!allReplaced) {
    const int32_t anchor = Replacement(p[4]);
    if (anchor < 1) return;
    Punkt3D from, to;
    PktMemGetPunkt(p[4], from);
    PktMemGetPunkt(anchor, to);
    const Punkt3D d = to - from;
    for (int i = 0; i < 6; ++i) {
      if (p[i] <= 0 || Replacement(p[i]) >= 1) continue;
      PktMemAddRef(p[i], 1, 1);
      Punkt3D q;
      PktMemGetPunkt(p[i], q);
      q += d;
      SETERSPKT(p[i], PktMemNew(q.x, q.y, q.z));
    }
  }
  for (int i = 0; i < 6; ++i) ERSPKT(p[i]);
  if (const int32_t kind = GETSPIEGMOD(); kind > 0) {
    int32_t justification = t.object.justification;
    TEXTSPIEG(kind, p, justification);
    t.object.justification = static_cast<int8_t>(justification);
  }
  t.object.Update();
}

void ERS2TEXT(int32_t&, int32_t& record) {
  Ao::ByHandle<Ao::Text> t(record);
  int32_t* p = t.object.points;
  for (int i = 0; i < 6; ++i) ERSPKT(p[i]);
  // A mirrored text keeps reading from its anchor's side.
  if (GETSPIEGMOD() > 0) {
    if (PKTGLEICH(p[4], p[0]) != 0)
      t.object.justification = 1;
    else if (PKTGLEICH(p[4], p[1]) != 0)
      t.object.justification = 3;
  }
  t.object.Update();
}

int32_t TESTERSTEXT(int32_t& record) {
  Ao::ByHandle<Ao::Text> t(record);
  for (int32_t p : t.object.points)
    if (Replacement(p) > 0) return 1;
  return 0;
}

void DUPTEXT(int32_t& record) {
  Ao::ByHandle<Ao::Text> t(record);
  int32_t points[6];
  for (int i = 0; i < 6; ++i) {
    Punkt3D q;
    PktMemGetPunkt(t.object.points[i], q);
    points[i] = PktMemNew(q.x, q.y, q.z);
  }
  record = StoreCopy(t.object, points);
}

}  // namespace

void RegisterTextKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Text);
  r.delRec = [](int32_t& record, int32_t&) {
    int32_t handle = record;
    DELTEXT(handle);
  };
  r.getAtt = Ao::GetAttRoutine<Ao::Text>;
  r.putAtt = Ao::PutAttRoutine<Ao::Text>;
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return SICHTEXT(obj, record); };
  r.kop = KOPTEXT;
  r.traf = TRAFTEXT;
  r.ers = ERSTEXT;
  r.testErs = TESTERSTEXT;
  r.ers2 = ERS2TEXT;
  r.dupRec = DUPTEXT;
  RegisterKindRoutines(ElementKind::Text, r);
}
