#include "commands/dxf/DxfExport.h"

#include "graphics/TextInput.h"
#include "io/DxfGroups.h"
#include "kernel/KernelServices.h"
#include "kernel/dimension_frame.h"
#include "kernel/dxf_exchange.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/ObjRef.h"
#include "params/KernelParamRoutines.h"
#include "params/ParamRegistry.h"
#include "platform/c_locale.h"
#include "platform/codepage.h"
#include "platform/fixed6.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "styles/LTypDxf.h"
#include "commands/dxf/DxfExportSettings.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kMaxValueChars = 511;
constexpr int32_t kLayerNaming = 5624;  // 1 by number, 2 by description
constexpr int32_t kMsgLayerNames = 10149;

struct DxfFileError {};

DxfExportState g_state;
std::vector<int32_t> g_layerMarks;
// The file's text is gathered here and written in large pieces.
std::string g_out;

void Flush() {
  if (g_out.empty()) return;
  if (!g_state.file || std::fwrite(g_out.data(), 1, g_out.size(), g_state.file) != g_out.size()) {
    g_out.clear();
    throw DxfFileError{};
  }
  g_out.clear();
}

void Put(std::string_view line) {
  g_out.append(line);
  g_out.append("\r\n");
  if (g_out.size() >= (1u << 20)) Flush();
}

// An integer right-aligned in width characters ("%*d").
// The number right-aligned in width characters, and the line end, in one
// append.
void PutInt(int32_t value, int width) {
  char line[32];
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const int n = static_cast<int>(end - digits);
  const int pad = n < width ? width - n : 0;
  std::memset(line, ' ', static_cast<std::size_t>(pad));
  std::memcpy(line + pad, digits, static_cast<std::size_t>(n));
  std::memcpy(line + pad + n, "\r\n", 2);
  g_out.append(line, static_cast<std::size_t>(pad + n + 2));
}

// The group code lines of the codes DXF defines, made once.
void Code(int32_t code) {
  constexpr int32_t kCodes = 1072;
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> all(kCodes);
    for (int32_t c = 0; c < kCodes; ++c) {
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, c).ptr;
      std::string text(digits, end);
      if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
      all[static_cast<std::size_t>(c)] = text + "\r\n";
    }
    return all;
  }();
  if (code >= 0 && code < kCodes)
    g_out.append(lines[static_cast<std::size_t>(code)]);
  else
    PutInt(code, 3);
}

// The layers' names as written, made once per export after the tables.
std::vector<std::string> g_layerNameBytes;

int32_t& Mark(int32_t layer) {
  static int32_t none = 0;
  if (layer < 0) layer = ~layer;
  if (layer >= static_cast<int32_t>(g_layerMarks.size())) return none = 0;
  return g_layerMarks[static_cast<std::size_t>(layer)];
}

// A character the code page lacks does not come back the same from its bytes.
void NoteReplacedCharacters(std::u16string_view text, const std::string& bytes) {
  if (!g_state.charactersReplaced &&
      tirk::platform::BytesToUtf16(bytes, tirk::platform::kAnsiCodePage) != text)
    g_state.charactersReplaced = true;
}

}  // namespace

DxfExportState& DxfState() { return g_state; }

// -- group writers ----------------------------------------------------------

void DxfGroupText(int32_t code, std::string_view ascii) {
  Code(code);
  Put(ascii.substr(0, std::min(ascii.size(), kMaxValueChars)));
}

void DxfGroupText(int32_t code, std::u16string_view text) {
  // Plain ASCII needs no conversion.
  bool ascii = text.size() <= kMaxValueChars;
  for (char16_t c : text) ascii = ascii && c >= 0x20 && c < 0x7F;
  if (ascii) {
    Code(code);
    for (char16_t c : text) g_out.push_back(static_cast<char>(c));
    g_out.append("\r\n");
    if (g_out.size() >= (1u << 20)) Flush();
    return;
  }
  std::string bytes;
  if (code == 1 || code == 3) {
    // The diameter sign of the ANSI code page as the DXF control code.
    std::u16string replaced;
    for (char16_t c : text) {
      if (c == u'\u00ED')
        replaced += u"%%c";
      else
        replaced += c;
    }
    bytes = tirk::platform::Utf16ToBytes(replaced, tirk::platform::kAnsiCodePage);
    NoteReplacedCharacters(replaced, bytes);
  } else {
    bytes = tirk::platform::Utf16ToBytes(text, tirk::platform::kAnsiCodePage);
    NoteReplacedCharacters(text, bytes);
  }
  // A line end inside a value would break the group pairs.
  for (char& c : bytes)
    if (c == '\r' || c == '\n') c = ' ';
  DxfGroupText(code, std::string_view(bytes));
}

void DxfGroupInt(int32_t code, int32_t value) {
  Code(code);
  PutInt(value, 6);
  if (g_out.size() >= (1u << 20)) Flush();
}

void DxfGroupReal(int32_t code, double value) {
  Code(code);
  if (!std::isfinite(value)) value = 0.0;
  // Fixed notation with six decimals, as "%f" writes it in the C locale.
  char line[400];
  const char* end = tirk::platform::PutFixed6(line, value);
  Put(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void DxfStartEntity(std::string_view name) { DxfGroupText(0, name); }

void DxfStartTable(std::string_view name) {
  DxfGroupText(0, std::string_view("TABLE"));
  DxfGroupText(2, name);
}

void DxfStartTableRecord(std::string_view type, std::u16string_view name) {
  DxfGroupText(0, type);
  DxfGroupText(2, name);
}

void DxfStyleGroup(int32_t font) {
  if (font >= 1 && font <= 9) DxfGroupText(7, std::u16string_view(g_state.styleNames[font - 1]));
}

void DxfLayerGroups(int32_t layer, int32_t colour, int32_t lineType) {
  if (layer < 0) layer = ~layer;
  if (g_state.pass >= 1 && layer < static_cast<int32_t>(g_layerNameBytes.size())) {
    std::string& bytes = g_layerNameBytes[static_cast<std::size_t>(layer)];
    if (bytes.empty()) {
      // Made through the text writer once, then reused.
      std::string written;
      written.swap(g_out);
      DxfGroupText(8, std::u16string_view(DxfLayerName(layer)));
      bytes = g_out;
      written.append(g_out);
      g_out.swap(written);
    } else {
      g_out.append(bytes);
      if (g_out.size() >= (1u << 20)) Flush();
    }
  } else {
    DxfGroupText(8, std::u16string_view(DxfLayerName(layer)));
  }
  if (colour == 0) return;
  if (lineType >= 1 && (LTypIsUsed(lineType) & 1)) DxfGroupText(6, std::u16string_view(LTypDxfName(lineType)));
  if (colour >= 0 && colour <= 255) DxfGroupInt(62, g_state.colourMap[colour]);
}

std::u16string DxfLayerDescriptionName(int32_t layer, int32_t& verdict) {
  verdict = -1;
  const ALayer* l = LayerTableInUse().GetLayer(layer);
  if (!l || l->description.empty()) return {};
  std::u16string_view d = l->description;
  std::size_t start = 0;
  while (start < d.size() && (d[start] == u' ' || d[start] == u'\t')) ++start;
  std::u16string name = tirk::platform::Utf16ToUpper(d.substr(start));
  bool replaced = false;
  for (char16_t& c : name) {
    const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'-' || c == u'_';
    if (!ok) c = u'_', replaced = true;
  }
  if (replaced) {
    verdict = 0;
    return name;
  }
  if (name == u"0") {
    verdict = 1;
    return name;
  }
  bool digits = true;
  for (char16_t c : name) digits = digits && c >= u'0' && c <= u'9';
  if (digits) {
    long value = 0;
    for (char16_t c : name) {
      value = value * 10 + (c - u'0');
      if (value >= 1000) break;
    }
    if (value < 1000) {
      verdict = 0;
      const std::string s = "_" + std::to_string(value);
      return std::u16string(s.begin(), s.end());
    }
  }
  verdict = 1;
  return name;
}

std::u16string DxfLayerName(int32_t layer) {
  if (layer < 0) layer = ~layer;
  const int32_t mark = Mark(layer);
  if (mark == 3 || mark == -3) {
    int32_t verdict = 0;
    return DxfLayerDescriptionName(layer, verdict);
  }
  if (!LayerTableInUse().GetLayer(layer)) return {};
  return LayerTableInUse().GetName(layer);
}

bool CheckDxfLayerNames() {
  bool problem = false;
  const int32_t count = static_cast<int32_t>(g_layerMarks.size());
  for (int32_t j = 0; j < count; ++j) {
    int32_t verdict = 0;
    if (g_layerMarks[j] != 0 && (DxfLayerDescriptionName(j, verdict), verdict == -1)) g_layerMarks[j] *= 2;
  }
  for (int32_t j = 0; j < count; ++j) {
    if (g_layerMarks[j] != 1 && g_layerMarks[j] != -1) continue;
    int32_t verdict = 0;
    const std::u16string name = DxfLayerDescriptionName(j, verdict);
    if (verdict == 0) problem = true;
    for (int32_t i = j + 1; i < count; ++i) {
      if (g_layerMarks[i] != 1 && g_layerMarks[i] != -1) continue;
      int32_t v2 = 0;
      if (DxfLayerDescriptionName(i, v2) == name) {
        g_layerMarks[i] *= 2;
        problem = true;
      }
    }
    g_layerMarks[j] *= 3;
  }
  return problem;
}

// -- kernel-callable forms ----------------------------------------------------

void DXFREAL(const int32_t& code, const double& value) { DxfGroupReal(code, value); }
void DXFINT(const int32_t& code, const int32_t& value) { DxfGroupInt(code, value); }
void DXFENTITY(const char* characters, const int32_t& length) {
  std::string_view name(characters, static_cast<std::size_t>(std::max(length, 0)));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  DxfStartEntity(name);
}
void DXFEBENE(const int32_t& layer, const int32_t& colour, const int32_t& lineType) {
  DxfLayerGroups(layer, colour, lineType);
}
int32_t DXFPASS() { return g_state.pass; }

// -- export tests and marks ---------------------------------------------------

bool IsDxfExported(int32_t layer, int32_t colour, int32_t viewCode) {
  if (g_state.scope == 1) {
    viewCode = 0;
    if (layer < 0) layer = ~layer;
  }
  if (layer < 0 || layer >= g_state.layerCount) return false;
  if (viewCode != 0 && ANSVERGL(viewCode) <= 0) return false;
  if (Mark(layer) == 0) return false;
  return colour != 0;
}

int32_t DXFEBENETEST(const int32_t& layerIn, const int32_t& colour) {
  int32_t layer = layerIn;
  if (layer < 0) {
    if (g_state.scope != 1) return 0;
    layer = ~layer;
  }
  return layer < g_state.layerCount && Mark(layer) != 0 && colour != 0 ? 1 : 0;
}

void MarkDxfLayer(int32_t layer) {
  const bool off = layer < 0;
  if (off) layer = ~layer;
  if (layer >= g_state.layerCount) return;
  Mark(layer) = off && !g_state.symbolContent ? -1 : 1;
}

void MarkDxfLineType(int32_t lineType) {
  if (lineType >= 1) LTYPUSED(lineType);
}

void MarkDxfFont(int32_t font) {
  if (font >= 1 && font <= 9) g_state.styleUsed[font - 1] = true;
}

void DXFFONTUSED(const int32_t& font) { MarkDxfFont(font); }

// -- the walk -----------------------------------------------------------------

void DxfMarkList(int32_t list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) DxfMarkElement(obj);
}

void DxfWriteList(int32_t list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) DxfWriteElement(obj);
}

namespace {

// The edge, face and area lists of a body, and its layer.
struct BodyLists {
  int32_t layer = 0;
  int32_t edges[9] = {};
  int32_t faces[9] = {};
  int32_t lists = 1;
  int32_t areas = 0;
};

bool ReadBody(int32_t cls, int32_t type, int32_t record, BodyLists& b) {
  if (cls != 2) return false;
  int32_t material = 0, number = 0, label = 0, connections = 0;
  switch (type) {
    case 1:
      GETVOLL(record, b.layer, material, b.edges[0], b.faces[0], b.areas, number, label);
      return true;
    case 2:
      GETDACH(record, b.layer, material, b.edges[0], b.faces[0], b.areas, number, label);
      return true;
    case 3:
      GETWAND3(record, b.layer, material, b.edges[0], b.faces[0], b.areas, number, label);
      return true;
    case 7:
      GETEFL(record, b.layer, material, b.edges[0], b.faces[0], b.areas, number);
      return true;
    case 19:
      GETNETZ(record, b.layer, material, b.edges[0], b.faces[0], b.areas, number);
      return true;
    case 61:
      GETWAND(record, b.layer, material, b.edges, 9, b.faces, 9, b.areas, connections, number, label);
      b.lists = 9;
      return true;
    default:
      return false;
  }
}

}  // namespace

void DxfMarkElement(int32_t obj) {
  if (obj <= 0) return;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (act <= 0) return;
  BodyLists body;
  if (ReadBody(cls, type, rec, body)) {
    MarkDxfLayer(body.layer);
    if (!IsDxfExported(body.layer, 1, 0)) return;
    for (int32_t i = 0; i < body.lists; ++i) DxfMarkList(body.edges[i]);
    DxfMarkList(body.areas);
    return;
  }
  if (cls == 1) {
    int32_t pen = 0, lineType = 0, points[4] = {};
    if (type == 1) {
      GETLIN(rec, pen, lineType, points);
      MarkDxfLineType(lineType);
    } else if (type == 10) {
      GETBOGEN4P(rec, pen, lineType, points);
      MarkDxfLineType(lineType);
    } else if (type == 11) {
      DXFTEXTMARK(obj);
    }
    return;
  }
  if (cls == 2 && (type == 5 || type == 9 || type == 10)) {
    int32_t layer = 0, list = 0, view = 0, extra = 0, storey = 0, name = 0, value = 0, flags = 0;
    if (type == 5) GETPOLY(rec, layer, list, view, extra);
    if (type == 9) GETETXT(rec, layer, list, storey, name, value, flags), view = 0;
    if (type == 10) GETTXTB(rec, layer, list, view);
    MarkDxfLayer(layer);
    if (IsDxfExported(layer, 1, view)) DxfMarkList(list);
    return;
  }
  if (cls == 2 && type == 6) {
    DxfMarkPlacedSymbol(rec);
    return;
  }
  if (cls == 2 && type == 20) {
    int32_t layer = 0, material = 0, path = 0, rings = 0, bodies = 0, section = 0, shape = 0, number = 0,
            kind = 0, name = 0;
    GETPROFIL(rec, layer, material, path, rings, bodies, section, shape, number, kind, name);
    MarkDxfLayer(layer);
    if (IsDxfExported(layer, 1, 0)) DxfMarkList(path);
    return;
  }
  if (cls == 6 && (type == 22 || type == 23)) {
    DxfMarkCompound(rec);
    return;
  }
  if (cls == 3 && type == 3) {
    int32_t walls = 0;
    GETMZUG(rec, walls);
    DxfMarkList(walls);
  }
}

void DxfWriteElement(int32_t obj) {
  if (obj <= 0) return;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (act <= 0) return;
  if (cls == 2 && type == 6) {
    DXFBIBQ(rec);
    return;
  }
  if (cls == 6 && (type == 22 || type == 23)) {
    DxfWriteCompound(rec);
    return;
  }
  if (g_state.pass != 2) return;  // the other kinds have no block definitions
  BodyLists body;
  if (ReadBody(cls, type, rec, body)) {
    if (IsDxfExported(body.layer, 1, 0))
      DXFPFACE(body.layer, body.edges, body.lists, body.faces, body.lists, body.areas);
    return;
  }
  if (cls == 1 && type == 11) {
    DXFTEXT(obj);
    return;
  }
  if (cls == 1 && type == 12) {
    DxfWriteAttribute(obj);
    return;
  }
  if (cls == 2 && type == 5) {
    DXFPOLY(rec);
    return;
  }
  if (cls == 2 && type == 9) {
    DxfWriteAttributeText(rec);
    return;
  }
  if (cls == 2 && type == 10) {
    int32_t layer = 0, list = 0, view = 0;
    GETTXTB(rec, layer, list, view);
    if (IsDxfExported(layer, 1, view)) {
      SETEBENE(layer);
      DxfWriteList(list);
    }
    return;
  }
  if (cls == 2 && type == 20) {
    DXFPROFIL(rec);
    return;
  }
  if (cls == 3 && type == 3) {
    int32_t walls = 0;
    GETMZUG(rec, walls);
    DxfWriteList(walls);
  }
}

void DXFFIGLIS(const int32_t& list) {
  if (g_state.pass != 2) return;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (act <= 0 || cls != 1 || (type != 1 && type != 10)) continue;
    int32_t pen = 0, lineType = 0, points[4] = {};
    if (type == 1)
      GETLIN(rec, pen, lineType, points);
    else
      GETBOGEN4P(rec, pen, lineType, points);
    const int32_t second = type == 1 ? points[1] : points[3];
    int32_t layer = 0;
    GETEBENE(layer);
    if (!DXFEBENETEST(layer, pen)) continue;
    double a[3], b[3];
    PKTGET(points[0], a[0], a[1], a[2]);
    PKTGET(second, b[0], b[1], b[2]);
    DxfStartEntity("LINE");
    DxfLayerGroups(layer, pen, lineType);
    DxfGroupReal(10, a[0]);
    DxfGroupReal(20, a[1]);
    DxfGroupReal(30, a[2]);
    DxfGroupReal(11, b[0]);
    DxfGroupReal(21, b[1]);
    DxfGroupReal(31, b[2]);
  }
}

void DXFPOLY(const int32_t& record) {
  int32_t layer = 0, list = 0, view = 0, extra = 0;
  GETPOLY(record, layer, list, view, extra);
  if (!DXFEBENETEST(layer, 1)) return;
  if (view != 0 && ANSVERGL(view) <= 0) return;
  SETEBENE(layer);
  DXFFIGLIS(list);
}

void DXFTEXTMARK(const int32_t& obj) {
  ObjRef r(obj, 0);
  const Ao::Text t(&r);
  DXFFONTUSED(t.font);
}

namespace {

double Angle(const double w[2]) { return std::atan2(w[1], w[0]); }

}  // namespace

void DXFTEXT(const int32_t& obj) {
  if (g_state.pass != 2) return;
  ObjRef r(obj, 0);
  const Ao::Text t(&r);
  double p[6][3];
  for (int i = 0; i < 6; ++i) PKTGET(t.points[i], p[i][0], p[i][1], p[i][2]);
  double n[3] = {0, 0, 1};
  NORMAL3P(p[0], p[1], p[3], n);
  if (!(std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]) > 0.5)) n[0] = 0, n[1] = 0, n[2] = 1;
  double m[16];
  OCSMAT(n[0], n[1], n[2], m);
  // The rows are the OCS axes: a world point's OCS coordinates are its dot
  // products with them.
  double o[6][3];
  for (int i = 0; i < 6; ++i)
    for (int a = 0; a < 3; ++a) o[i][a] = m[a * 4] * p[i][0] + m[a * 4 + 1] * p[i][1] + m[a * 4 + 2] * p[i][2];
  double ascent = 1, descent = 0, leading = 0;
  FONTMETRIK(t.font, ascent, descent, leading);
  if (!(ascent > 0)) ascent = 1;
  const double v[2] = {o[3][0] - o[0][0], o[3][1] - o[0][1]};
  const double u[2] = {o[5][0] - o[0][0], o[5][1] - o[0][1]};
  const double d = descent / ascent, l = leading / ascent;
  double pts[6][2] = {
      {o[0][0] - v[0] * d, o[0][1] - v[1] * d}, {o[1][0] - v[0] * d, o[1][1] - v[1] * d},
      {o[2][0] + v[0] * l, o[2][1] + v[1] * l}, {o[3][0] + v[0] * l, o[3][1] + v[1] * l},
      {o[0][0], o[0][1]},                       {o[1][0], o[1][1]},
  };
  int32_t layer = 0;
  GETEBENE(layer);
  DxfWriteText(g_state.textMode, u, v, pts, t.justification, t.textFlags, t.String(), layer, t.pen, t.font, o[4][2], n);
}

void DxfWriteText(int32_t textMode, const double u[2], const double v[2], const double pts[6][2], int32_t kind,
                  int32_t flags, std::u16string_view text, int32_t layer, int32_t colour, int32_t font,
                  double elevation, const double normal[3]) {
  DxfStartEntity(textMode == 1 ? "ATTDEF" : textMode == 2 ? "ATTRIB" : "TEXT");
  DxfLayerGroups(layer, colour, 1);
  DxfGroupReal(10, pts[4][0]);
  DxfGroupReal(20, pts[4][1]);
  DxfGroupReal(30, elevation);
  DxfGroupText(1, text);
  const double beta = kPi / 2 - Angle(v) + Angle(u);
  const double h = std::fabs(std::cos(beta) * std::hypot(v[0], v[1]));
  DxfGroupReal(40, h);
  if ((flags & 1) && h > 0) {
    const double f = std::hypot(u[0], u[1]) / h;
    if (std::fabs(f - 1) > 1e-6) DxfGroupReal(41, f);
  }
  const double rotation = Angle(u) * 180 / kPi;
  if (rotation != 0) DxfGroupReal(50, rotation);
  const double oblique = beta * 180 / kPi;
  if (std::fabs(oblique) > 1e-9) DxfGroupReal(51, oblique);
  DxfStyleGroup(font);
  int32_t hor = 0, ver = 0;
  double at[2] = {0, 0};
  auto mid = [&](int a, int b) {
    at[0] = (pts[a][0] + pts[b][0]) / 2;
    at[1] = (pts[a][1] + pts[b][1]) / 2;
  };
  auto take = [&](int a) {
    at[0] = pts[a][0];
    at[1] = pts[a][1];
  };
  // Cells C1..C4 are pts[0..3], base-line points B1, B2 pts[4], pts[5].
  if (flags & 1) {
    switch (kind) {
      case 2: hor = 1, ver = 0, mid(4, 5); break;
      case 3: hor = 2, ver = 0, take(5); break;
      case 4: hor = 0, ver = 2, mid(4, 3); break;
      case 5: hor = 1, ver = 2, mid(4, 2); break;
      case 6: hor = 2, ver = 2, mid(5, 2); break;
      case 7: hor = 0, ver = 3, take(3); break;
      case 8: hor = 1, ver = 3, mid(3, 2); break;
      case 9: hor = 2, ver = 3, take(2); break;
      case 10: hor = 0, ver = 1, take(0); break;
      case 11: hor = 1, ver = 1, mid(0, 1); break;
      case 12: hor = 2, ver = 1, take(1); break;
      default: break;
    }
  } else {
    hor = 5, ver = 0, take(5);
  }
  if (hor != 0) DxfGroupInt(72, hor);
  if (ver != 0) DxfGroupInt(textMode == 0 ? 73 : 74, ver);
  if (hor != 0 || ver != 0) {
    DxfGroupReal(11, at[0]);
    DxfGroupReal(21, at[1]);
    DxfGroupReal(31, elevation);
  }
  DxfGroupReal(210, normal[0]);
  DxfGroupReal(220, normal[1]);
  DxfGroupReal(230, normal[2]);
}

void DxfWriteAttributeText(int32_t record) {
  if (g_state.pass != 2) return;
  int32_t layer = 0, list = 0, storey = 0, tag = 0, prompt = 0, flags = 0;
  GETETXT(record, layer, list, storey, tag, prompt, flags);
  if (!IsDxfExported(layer, 1, 0)) return;
  SETEBENE(layer);
  if (prompt <= 0) {
    DxfWriteList(list);
    return;
  }
  auto cut = [](std::u16string s) {
    if (s.size() > 254) s.resize(254);
    while (!s.empty() && s.back() == u' ') s.pop_back();
    return s;
  };
  const std::u16string tagText = tag > 0 ? cut(MemGetString(tag)) : std::u16string();
  const std::u16string promptText = cut(MemGetString(prompt));
  if (list <= 0) return;
  if ((flags & 1) && g_state.textMode != 1) return;
  DxfWriteElement(LISVAL(list));
  if (g_state.textMode == 1) {
    DxfGroupText(2, std::u16string_view(tagText));
    DxfGroupText(3, std::u16string_view(promptText));
  } else {
    DxfGroupText(2, tagText == u"_" ? std::u16string_view() : std::u16string_view(tagText));
  }
  DxfGroupInt(70, ((flags & 1) ? 2 : 0) + ((flags & 2) ? 1 : 0));
}

// -- the file -------------------------------------------------------------------

namespace {

void WriteHeader() {
  DxfGroupText(999, std::string_view("Erstellt von DAZIZODU V20"));
  DxfGroupText(0, std::string_view("SECTION"));
  DxfGroupText(2, std::string_view("HEADER"));
  DxfGroupText(9, std::string_view("$DWGCODEPAGE"));
  DxfGroupText(3, std::string_view("ANSI_" + std::to_string(tirk::platform::kAnsiCodePage)));
  double limits[4], extent[6];
  if (DXFGRENZEN(limits, extent) == 0) {
    // A drawing without an extent has the empty box that DXF readers know
    // as "no extents", not the limits, which would tell them of something
    // to zoom to.
    constexpr double kNone = 1e20;
    extent[0] = extent[1] = extent[4] = kNone;
    extent[2] = extent[3] = extent[5] = -kNone;
  }
  DxfGroupText(9, std::string_view("$EXTMIN"));
  DxfGroupReal(10, extent[0]);
  DxfGroupReal(20, extent[1]);
  DxfGroupReal(30, extent[4]);
  DxfGroupText(9, std::string_view("$EXTMAX"));
  DxfGroupReal(10, extent[2]);
  DxfGroupReal(20, extent[3]);
  DxfGroupReal(30, extent[5]);
  DxfGroupText(9, std::string_view("$LIMMIN"));
  DxfGroupReal(10, limits[0]);
  DxfGroupReal(20, limits[1]);
  DxfGroupText(9, std::string_view("$LIMMAX"));
  DxfGroupReal(10, limits[2]);
  DxfGroupReal(20, limits[3]);
  DxfGroupText(9, std::string_view("$LTSCALE"));
  DxfGroupReal(40, LTMASSSTAB() / 10.0);
  DxfGroupText(0, std::string_view("ENDSEC"));
}

// An LTYPE entry written by the line-type table into lines of ours.
void PutLineTypeEntry(int32_t number) {
  DxfGroups groups(1);
  LTypWriteDxfEntry(groups, number);
  std::string_view text = groups.Text();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Put(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void WriteTables() {
  DxfGroupText(0, std::string_view("SECTION"));
  DxfGroupText(2, std::string_view("TABLES"));
  for (int32_t n = 0; n < g_state.layerCount; ++n) {
    const int32_t mark = g_layerMarks[static_cast<std::size_t>(n)];
    if (mark > 0 || (g_state.scope == 1 && mark < 0)) LTYPUSED(LayerTableInUse().GetLType(n));
  }
  const int32_t lineTypes = GetLinienMusterCount();
  int32_t used = 0;
  for (int32_t n = 2; n <= lineTypes; ++n) used += (LTypIsUsed(n) & 1) != 0;
  DxfStartTable("LTYPE");
  DxfGroupInt(70, 1 + used);
  DxfStartTableRecord("LTYPE", LTypDxfName(1));
  DxfGroupInt(70, 64);
  DxfGroupText(3, std::string_view("_______________________"));
  DxfGroupInt(72, 65);
  DxfGroupInt(73, 0);
  DxfGroupReal(40, 0.0);
  for (int32_t n = 2; n <= lineTypes; ++n)
    if (LTypIsUsed(n) & 1) PutLineTypeEntry(n);
  DxfGroupText(0, std::string_view("ENDTAB"));

  // Layers.
  if (g_state.scope == 2)
    for (int32_t& m : g_layerMarks)
      if (m < 0) m = 0;
  int32_t count = 0;
  for (int32_t m : g_layerMarks) count += m != 0;
  if (count > 0) {
    if (ParInt(kLayerNaming, 1) == 2 && CheckDxfLayerNames()) ShowDxfExportWarning(kMsgLayerNames);
    DxfStartTable("LAYER");
    DxfGroupInt(70, count);
    for (int32_t n = 0; n < g_state.layerCount; ++n) {
      if (g_layerMarks[static_cast<std::size_t>(n)] == 0) continue;
      DxfStartTableRecord("LAYER", DxfLayerName(n));
      DxfGroupInt(70, 0);
      const int32_t colour = LayerTableInUse().GetColour(n);
      DxfGroupInt(62, colour >= 0 && colour <= 255 ? g_state.colourMap[colour] : 7);
      DxfGroupText(6, std::u16string_view(LTypDxfName(LayerTableInUse().GetLType(n))));
    }
    DxfGroupText(0, std::string_view("ENDTAB"));
  }

  // Text styles.
  int32_t styles = 0;
  for (bool u : g_state.styleUsed) styles += u;
  if (styles > 0) {
    DxfStartTable("STYLE");
    DxfGroupInt(70, styles);
    for (int32_t n = 0; n < 9; ++n) {
      if (!g_state.styleUsed[n] || g_state.styleNames[n] == u"STANDARD") continue;
      DxfStartTableRecord("STYLE", g_state.styleNames[n]);
      DxfGroupInt(70, 0);
      DxfGroupReal(40, 0.0);
      DxfGroupReal(41, 1.0);
      DxfGroupReal(50, 0.0);
      DxfGroupInt(71, 0);
      DxfGroupReal(42, 0.0);
      DxfGroupText(3, std::string_view("txt"));
      DxfGroupText(4, std::string_view());
    }
    DxfGroupText(0, std::string_view("ENDTAB"));
  }
  DxfGroupText(0, std::string_view("ENDSEC"));
}

void EmptyVisited() { g_state.visitedSymbols.clear(); }

void SetUpColours() {
  static const int16_t kFirst[8] = {0, 7, 1, 3, 2, 5, 4, 6};
  for (int32_t i = 0; i < 256; ++i) g_state.colourMap[i] = static_cast<int16_t>(i < 8 ? kFirst[i] : i);
}

}  // namespace

int32_t WriteDxf(std::FILE* file, int32_t elementList, int32_t scope, int32_t option, int32_t format) {
  tirk::platform::CLocaleScope cLocale;
  const int32_t oldLayer = [] {
    int32_t l = 0;
    GETEBENE(l);
    return l;
  }();
  EmptyVisited();
  DxfMeshStart();
  g_state = DxfExportState{};
  g_out.clear();
  if (!file) return kDxfOpenFailed;
  g_state.file = file;
  g_state.scope = scope == 2 ? 2 : 1;
  g_state.option = option;
  g_state.format = format;
  int32_t result = kDxfWriteFailed;
  try {
    SetUpColours();
    for (auto& name : g_state.styleNames) name = u"STANDARD";
    LTypDxfNamesInit();
    ReadDxfExportSettings(g_state);
    LTypTableReset();
    g_state.layerCount = LayerTableInUse().GetLayerCount();
    g_layerMarks.assign(static_cast<std::size_t>(std::max(g_state.layerCount, 0)), 0);
    g_state.pass = 0;
    DxfMarkList(elementList);
    EmptyVisited();
    WriteHeader();
    WriteTables();
    g_layerNameBytes.assign(static_cast<std::size_t>(std::max(g_state.layerCount, 0)), std::string());
    g_state.pass = 1;
    DxfWriteList(elementList);
    EmptyVisited();
    if (g_state.blocksOpen) DxfGroupText(0, std::string_view("ENDSEC"));
    DxfGroupText(0, std::string_view("SECTION"));
    DxfGroupText(2, std::string_view("ENTITIES"));
    g_state.pass = 2;
    DxfWriteList(elementList);
    EmptyVisited();
    DxfGroupText(0, std::string_view("ENDSEC"));
    DxfGroupText(0, std::string_view("EOF"));
    Flush();
    result = kDxfWriteOk;
  } catch (const DxfFileError&) {
    g_out.clear();
    EmptyVisited();
  }
  if (std::fclose(file) != 0 && result == kDxfWriteOk) result = kDxfWriteFailed;
  g_state.file = nullptr;
  SETEBENE(oldLayer);
  return result;
}
