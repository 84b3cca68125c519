// Placed library symbols in the DXF export: each symbol's block definition
// once per export in the BLOCKS section (inner symbols first), and an
// INSERT for every placement in the ENTITIES section.
#include "commands/dxf/DxfExport.h"

#include "kernel/attributes.h"
#include "kernel/dxf_exchange.h"
#include "kernel/object_table.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <string>

namespace {

bool Visited(int32_t symbol) { return MemListContains(DxfState().visitedSymbols, symbol) != 0; }
void Visit(int32_t symbol) { DxfState().visitedSymbols = LISPUSH(DxfState().visitedSymbols, symbol); }

// "LIBRARY-SYMBOL" when it is short and plain, else "BLOCK_" and the number.
std::u16string BlockName(int32_t symbol) {
  std::u16string library, name;
  GetBibSymNames(symbol, library, name);
  std::u16string joined = library + u"-" + name;
  bool plain = joined.size() < 256;
  for (char16_t c : joined)
    plain = plain && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      c == u'$' || c == u'_' || c == u'-');
  if (plain) return joined;
  const std::string generated = "BLOCK_" + std::to_string(symbol);
  return std::u16string(generated.begin(), generated.end());
}

// The layer of the first active 3D element of the list; 0 without one.
int32_t ContentsLayer(int32_t list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls == 2 && act > 0) {
      const int32_t layer = GETATT(obj, 1);
      return layer < 0 ? ~layer : layer;
    }
  }
  return 0;
}

void Point(int32_t n, double p[3]) { PKTGET(n, p[0], p[1], p[2]); }

}  // namespace

void DxfMarkPlacedSymbol(int32_t record) {
  int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
  GETBIBQ(record, layer, symbol, corners, attached);
  MarkDxfLayer(layer);
  if (!IsDxfExported(layer, 1, 0)) return;
  DxfMarkList(attached);
  if (symbol <= 0 || Visited(symbol)) return;
  int32_t name = 0, description = 0, members = 0, second = 0;
  GETBSYMA(symbol, name, description, members, second);
  DxfExportState& s = DxfState();
  const bool content = s.symbolContent;
  s.symbolContent = true;
  DxfMarkList(members);
  DxfMarkList(second);
  s.symbolContent = content;
  Visit(symbol);
}

void DxfWriteSymbolBlock(int32_t symbol) {
  DxfExportState& s = DxfState();
  if (s.pass != 1 || symbol <= 0 || Visited(symbol)) return;
  int32_t lower = 0, upper = 0, base = 0, members = 0, name = 0, description = 0, second = 0;
  GETBSYMB(symbol, lower, upper, base, members);
  GETBSYMA(symbol, name, description, members, second);
  double at[3] = {0, 0, 0};
  if (lower > 0) Point(lower, at);
  const int32_t layer = ContentsLayer(members);
  const bool content = s.symbolContent;
  s.symbolContent = true;
  DxfWriteList(members);  // the blocks of symbols inside it first
  s.pass = 2;
  if (!s.blocksOpen) {
    DxfStartEntity("SECTION");
    DxfGroupText(2, std::string_view("BLOCKS"));
    s.blocksOpen = true;
  }
  DxfStartEntity("BLOCK");
  DxfLayerGroups(layer, -1, -1);
  DxfGroupText(2, std::u16string_view(BlockName(symbol)));
  DxfGroupInt(70, 0);
  DxfGroupReal(10, at[0]);
  DxfGroupReal(20, at[1]);
  DxfGroupReal(30, at[2]);
  DxfWriteList(members);
  DxfStartEntity("ENDBLK");
  s.pass = 1;
  s.symbolContent = content;
  Visit(symbol);
}

void DXFBIBQ(const int32_t& record) {
  int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
  GETBIBQ(record, layer, symbol, corners, attached);
  if (!DXFEBENETEST(layer, 1) || symbol <= 0) return;
  DxfExportState& s = DxfState();
  if (s.pass == 1) {
    DxfWriteSymbolBlock(symbol);
    return;
  }
  if (s.pass != 2) return;
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(symbol, lower, upper, base, members);
  double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1}, q[5][3];
  if (lower > 0) Point(lower, lo);
  if (upper > 0) Point(upper, hi);
  for (int i = 0; i < 5; ++i) Point(corners[i], q[i]);
  auto distance = [&](int a) {
    return std::sqrt((q[a][0] - q[0][0]) * (q[a][0] - q[0][0]) + (q[a][1] - q[0][1]) * (q[a][1] - q[0][1]) +
                     (q[a][2] - q[0][2]) * (q[a][2] - q[0][2]));
  };
  double scale[3];
  const int axis[3] = {1, 3, 4};
  for (int k = 0; k < 3; ++k) {
    const double size = std::fabs(hi[k] - lo[k]), length = distance(axis[k]);
    scale[k] = std::fabs(length - size) <= 1e-6 || !(size > 0) ? 1.0 : length / size;
  }
  double n[3] = {q[4][0] - q[0][0], q[4][1] - q[0][1], q[4][2] - q[0][2]};
  const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (nl > 0) {
    for (double& v : n) v /= nl;
  } else {
    n[0] = 0, n[1] = 0, n[2] = 1;
  }
  double p0[3] = {q[0][0], q[0][1], q[0][2]}, p1[3] = {q[1][0], q[1][1], q[1][2]};
  if (!(std::fabs(n[0]) <= 1e-6 && std::fabs(n[1]) <= 1e-6 && std::fabs(n[2] - 1) <= 1e-6)) {
    double m[16];
    OCSMAT(n[0], n[1], n[2], m);
    for (double* p : {p0, p1}) {
      const double w[3] = {p[0], p[1], p[2]};
      for (int a = 0; a < 3; ++a) p[a] = m[a * 4] * w[0] + m[a * 4 + 1] * w[1] + m[a * 4 + 2] * w[2];
    }
  }
  const double rotation = std::atan2(p1[1] - p0[1], p1[0] - p0[0]) * 180.0 / 3.14159265358979323846;
  DxfStartEntity("INSERT");
  DxfLayerGroups(layer, -1, -1);
  DxfGroupText(2, std::u16string_view(BlockName(symbol)));
  DxfGroupReal(10, p0[0]);
  DxfGroupReal(20, p0[1]);
  DxfGroupReal(30, p0[2]);
  for (int k = 0; k < 3; ++k)
    if (scale[k] != 1.0) DxfGroupReal(41 + k, scale[k]);
  if (std::fabs(rotation) > 1e-12) DxfGroupReal(50, rotation);
  DxfGroupReal(210, n[0]);
  DxfGroupReal(220, n[1]);
  DxfGroupReal(230, n[2]);
}
