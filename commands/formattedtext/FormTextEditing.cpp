#include "commands/formattedtext/FormTextEditing.h"

#include <cmath>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/NumberFormat.h"
#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "graphics/formattedtext/TextEngine.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/views.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

namespace {

constexpr int32_t kParScale = 5175;
constexpr int32_t kParAngle = 5176;
constexpr int32_t kParHorizontal = 5181;
constexpr int32_t kParVertical = 5782;
constexpr int32_t kParReference = 5783;
constexpr int32_t kParLayer = 5007;
constexpr int32_t kParElevation = 5185;
// The kernel's number of the view assignment (5186).
constexpr int32_t kKernelViewAssignment = 186;

TirkEditorHost* g_host = nullptr;

void SetDouble(int32_t id, double value) {
  if (Parameter* p = FindParameter(id)) p->SetDouble(value);
}

void SetInt(int32_t id, int32_t value) {
  if (Parameter* p = FindParameter(id)) p->SetInt(value);
}

// The text's x axis from the bar: (scale / 100) (cos angle, sin angle).
Vektor2 AxisFromParameters() {
  const double s = ParDouble(kParScale) / 100.0;
  const double a = ParDouble(kParAngle);
  return Vektor2(s * std::cos(a), s * std::sin(a));
}

bool LaidOut(FormText3D& t, TirkEditDocument& d) {
  const FormTextServices& s = GetFormTextServices();
  if (!s.textBounds || !s.textBounds(d, t.box)) return false;
  t.width = d.width;
  t.endY = s.layoutEndY ? s.layoutEndY() : 0;
  t.baseline = s.layoutFirstBaseline ? s.layoutFirstBaseline() : 0;
  return true;
}

// Whether the editor gave back the text as it was: the same characters with
// the same formats, paragraphs, colours and flags (the line starts the
// layout sets aside), and the same width.
bool SameText(const TirkEditDocument& a, const TirkEditDocument& b) {
  if (a.length != b.length || a.width != b.width) return false;
  constexpr uint8_t kFlags = static_cast<uint8_t>(~TirkEditCharInfo::kLineStart);
  for (int32_t i = 0; i < a.length; ++i) {
    if (a.text[i] != b.text[i]) return false;
    const TirkEditCharInfo &x = a.chars[i], &y = b.chars[i];
    if (x.colour != y.colour || (x.flags & kFlags) != (y.flags & kFlags)) return false;
    const TirkEditCharFormat &f = a.CharFormatOf(x.format), &g = b.CharFormatOf(y.format);
    if (f.font != g.font || f.height != g.height || f.style != g.style) return false;
    const TirkEditParaFormat &p = a.ParaFormatOf(x.paragraph), &q = b.ParaFormatOf(y.paragraph);
    if (p.flags != q.flags || p.startIndent != q.startIndent || p.rightIndent != q.rightIndent ||
        p.offset != q.offset || p.spaceBefore != q.spaceBefore || p.spaceAfter != q.spaceAfter ||
        p.lineSpacing != q.lineSpacing || p.tabCount != q.tabCount ||
        !std::equal(p.tabs, p.tabs + p.tabCount, q.tabs))
      return false;
  }
  return true;
}

void NewPoints(FormText3D& t, const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2) {
  NEWPKT(p0.x, p0.y, p0.z, t.points[0]);
  NEWPKT(p1.x, p1.y, p1.z, t.points[1]);
  NEWPKT(p2.x, p2.y, p2.z, t.points[2]);
}

}  // namespace

TirkEditorHost* SetTirkEditorHost(TirkEditorHost* host) { return std::exchange(g_host, host); }

TirkEditorHost* GetTirkEditorHost() { return g_host; }

uint8_t FormatFromParameters() {
  const int32_t h = ParInt(kParHorizontal), v = ParInt(kParVertical), r = ParInt(kParReference);
  return static_cast<uint8_t>(((h - 1) & 7) + (((v - 1) & 7) << 3) + ((r - 1) << 6));
}

void FormatToParameters(uint8_t format) {
  SetInt(kParHorizontal, (format & 7) + 1);
  SetInt(kParVertical, ((format >> 3) & 7) + 1);
  SetInt(kParReference, ((format >> 6) & 3) + 1);
}

void EditorParameterState::Save() {
  scale = ParDouble(kParScale);
  angle = ParDouble(kParAngle);
  format = FormatFromParameters();
}

void EditorParameterState::Restore() const {
  SetDouble(kParScale, scale);
  SetDouble(kParAngle, angle);
  FormatToParameters(format);
}

int32_t FormText3D::CreateWithEditor(void* view, double x, double y) {
  TirkEditorHost* host = GetTirkEditorHost();
  if (!host) return 0;
  EditorParameterState saved;
  saved.Save();
  int32_t blank = 0;
  if (host->Run(nullptr, view, blank) != TirkEditorHost::kOk) {
    saved.Restore();
    return 0;
  }
  if (blank != 0) return 0;
  TirkEditDocument& d = EditorDocument();
  StoreText(d);
  if (!LaidOut(*this, d)) {
    text.FreeBlobs();
    return 0;
  }
  viewCode = static_cast<int16_t>(ANSZUORD(kKernelViewAssignment));
  layer = static_cast<int16_t>(ParInt(kParLayer));
  format = FormatFromParameters();
  const double z = ParDouble(kParElevation);
  const Vektor2 v = AxisFromParameters();
  const Vektor2 w = Vektor2PerpLeft(v);
  NewPoints(*this, Punkt3D(x, y, z), Punkt3D(x + v.x, y + v.y, z), Punkt3D(x + w.x, y + w.y, z));
  const int32_t record = Store();
  int32_t obj = 0;
  NEWOBJ(obj, kObjClass, kTypeCode, 1, record);
  return obj;
}

void FormText3D::ApplyParameters(const double* x, const double* y) {
  double x0 = 0, y0 = 0, z0 = 0;
  GETPKT(points[0], x0, y0, z0);
  if (x && y) {
    double nx = *x, ny = *y;
    RPROJSCHR(nx, ny, z0);
    x0 = nx;
    y0 = ny;
  }
  format = FormatFromParameters();
  const Vektor2 v = AxisFromParameters();
  const Vektor2 w = Vektor2PerpLeft(v);
  PUTPKT(points[0], x0, y0, z0);
  PUTPKT(points[1], x0 + v.x, y0 + v.y, z0);
  PUTPKT(points[2], x0 + w.x, y0 + w.y, z0);
  Update();
}

int32_t FormText3D::EditWithEditor(void* parent) {
  TirkEditorHost* host = GetTirkEditorHost();
  if (!host) return 0;
  EditorParameterState saved;
  saved.Save();

  Punkt3D p0, p1, p2;
  GetPoints(1, p0, p1, p2);
  const bool flat = NearlyEqual(p0.z, p1.z) && NearlyEqual(p0.z, p2.z);
  const Vektor2 v(p1.x - p0.x, p1.y - p0.y), w(p2.x - p0.x, p2.y - p0.y);
  const double angle = flat ? std::atan2(v.y, v.x) : 0.0;
  const double distance =
      std::sqrt((p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y) + (p1.z - p0.z) * (p1.z - p0.z)) * 100.0;
  const double scale = RoundToDecimals(&distance, 7);

  SetColourLayerOverride(layer);
  SetDouble(kParScale, scale);
  SetDouble(kParAngle, angle);
  FormatToParameters(format);

  int32_t result = 0;
  int32_t blank = 0;
  if (host->Run(this, parent, blank) == TirkEditorHost::kOk) {
    FormText3D edited;
    const double s2 = ParDouble(kParScale), a2 = ParDouble(kParAngle);
    const uint8_t format2 = FormatFromParameters();
    const bool changed = !(format2 == format && NearlyEqual(scale, s2) && NearlyEqual(angle, a2));
    bool keep = true;
    if (blank != 0) {
      if (changed) {
        edited.text.CopyBlobs(text);
        for (int i = 0; i < 4; ++i) edited.box[i] = box[i];
        edited.width = width;
        edited.endY = endY;
        edited.baseline = baseline;
      } else {
        keep = false;
      }
    } else if (!changed && [&] {
                 auto stored = std::make_unique<TirkEditDocument>();
                 LoadText(*stored);
                 return SameText(*stored, EditorDocument());
               }()) {
      // Nothing was changed: no new record.
      keep = false;
    } else {
      TirkEditDocument& d = EditorDocument();
      edited.StoreText(d);
      if (!LaidOut(edited, d)) {
        edited.text.FreeBlobs();
        keep = false;
      }
    }
    if (keep) {
      edited.viewCode = viewCode;
      edited.layer = layer;
      edited.format = format2;
      Punkt3D q1 = p1, q2 = p2;
      if (flat) {
        // The frame's shape in the old axis (v sent to (1, 0)) is kept
        // under the new scale and angle, so a mirrored or sheared text
        // stays so.
        const double n = v.x * v.x + v.y * v.y;
        const double lx = n > 0 ? (v.x * w.x + v.y * w.y) / n : 0.0;
        const double ly = n > 0 ? (-v.y * w.x + v.x * w.y) / n : 1.0;
        const Vektor2 v2((s2 / 100.0) * std::cos(a2), (s2 / 100.0) * std::sin(a2));
        const Vektor2 w2 = Vektor2PerpLeft(v2);
        q1 = Punkt3D(p0.x + v2.x, p0.y + v2.y, p0.z);
        q2 = Punkt3D(p0.x + lx * v2.x + ly * w2.x, p0.y + lx * v2.y + ly * w2.y, p0.z);
      } else {
        const double f = scale != 0.0 ? s2 / scale : 1.0;
        if (!NearlyEqual(f, 1.0)) {
          q1 = Punkt3D(p0.x + f * (p1.x - p0.x), p0.y + f * (p1.y - p0.y), p0.z + f * (p1.z - p0.z));
          q2 = Punkt3D(p0.x + f * (p2.x - p0.x), p0.y + f * (p2.y - p0.y), p0.z + f * (p2.z - p0.z));
        }
      }
      NewPoints(edited, p0, q1, q2);
      result = edited.Store();
    }
  }
  SetColourLayerOverride(-1);
  saved.Restore();
  return result;
}
