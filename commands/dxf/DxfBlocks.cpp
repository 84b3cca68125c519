// Placed library symbols in the DXF export: each symbol's block definition
// once per export in the BLOCKS section (inner symbols first), and an
// INSERT for every placement in the ENTITIES section.
#include "commands/dxf/DxfExport.h"

#include "kernel/attributes.h"
#include "kernel/dxf_exchange.h"
#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoVBlock.h"
#include "kernel/KernelServices.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr char16_t kBlockNameTag[] = u"DXFBLOCKNAME";

// Tag, prompt and value of an attribute element (at most 254 characters,
// trailing blanks removed) and its flags.
struct Attribute {
  std::u16string tag, prompt, value;
  int32_t flags = 0;
};

std::u16string Cut(std::u16string s) {
  if (s.size() > 254) s.resize(254);
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return s;
}

bool ReadAttribute(int32_t obj, Attribute& a) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (cls != 1 || type != 12 || act <= 0) return false;
  int32_t first = 0, tag = 0, prompt = 0, value = 0, flags = 0;
  GETBAT(rec, first, tag, prompt, value, flags);
  a.tag = tag > 0 ? Cut(MemGetString(tag)) : std::u16string();
  a.prompt = prompt > 0 ? Cut(MemGetString(prompt)) : std::u16string();
  a.value = value > 0 ? Cut(MemGetString(value)) : std::u16string();
  a.flags = flags;
  return true;
}

bool Plain(const std::u16string& name) {
  bool plain = name.size() < 256;
  for (char16_t c : name)
    plain = plain && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      c == u'$' || c == u'_' || c == u'-');
  return plain;
}

bool Visited(int32_t symbol) { return DxfState().visitedSymbols.count(symbol) != 0; }
void Visit(int32_t symbol) { DxfState().visitedSymbols.insert(symbol); }

// The value of the list's attribute "DXFBLOCKNAME", cut to 31 characters.
bool FindDxfBlockNameIn(int32_t list, std::u16string& name) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    Attribute a;
    if (ReadAttribute(obj, a) && a.tag == kBlockNameTag) {
      name = a.value.substr(0, std::min<std::size_t>(a.value.size(), 31));
      return true;
    }
  }
  return false;
}

// The list's "DXFBLOCKNAME", else "LIBRARY-SYMBOL", each when it is short and
// plain, else "BLOCK_" and the symbol's number. A symbol the DXF import made
// of a block that an export had named already (library "DXF", its name
// beginning with "DXF-") keeps that name: a drawing exported and imported
// again and again keeps its block names.
std::u16string BlockName(int32_t symbol, int32_t attributes) {
  std::u16string name;
  if (!FindDxfBlockNameIn(attributes, name)) {
    std::u16string library, symbolName;
    GetBibSymNames(symbol, library, symbolName);
    const std::u16string joined = library + u"-";
    name = library == u"DXF" && symbolName.rfind(joined, 0) == 0 ? symbolName : joined + symbolName;
  }
  if (Plain(name)) return name;
  const std::string generated = "BLOCK_" + std::to_string(symbol);
  return std::u16string(generated.begin(), generated.end());
}

// The symbol's block name in this export, the same for its definition and
// its inserts. A name another symbol's block has already (a drawing that
// imported one DXF file twice holds two symbols "DXF" "TISCH") gives way to
// "BLOCK_" and the symbol's number: two definitions of one name would be
// read as one block of both contents.
std::u16string SymbolBlockName(int32_t symbol, int32_t attributes) {
  DxfExportState& s = DxfState();
  if (const auto it = s.symbolBlockNames.find(symbol); it != s.symbolBlockNames.end()) return it->second;
  std::u16string name = BlockName(symbol, attributes);
  if (s.blockNames.count(name) != 0) {
    const std::string generated = "BLOCK_" + std::to_string(symbol);
    name.assign(generated.begin(), generated.end());
    while (s.blockNames.count(name) != 0) name += u'_';
  }
  s.blockNames.insert(name);
  s.symbolBlockNames.emplace(symbol, name);
  return name;
}

// The block name of a compound element in this export, the same for its
// definition and its insert: its "DXFBLOCKNAME", else "*U" and its number.
// A name another block has already gives way, as a symbol's does, to
// "BLOCK_" and the compound's record (an anonymous one to the first free
// "*U" number): compounds named alike, or formed with the same number, are
// blocks of their own contents each.
std::u16string CompoundBlockName(int32_t record, int32_t attributes, int32_t value) {
  DxfExportState& s = DxfState();
  if (const auto it = s.compoundBlockNames.find(record); it != s.compoundBlockNames.end()) return it->second;
  std::u16string name;
  const bool named = FindDxfBlockNameIn(attributes, name);
  const auto ascii = [](const std::string& text) { return std::u16string(text.begin(), text.end()); };
  if (!named) name = ascii("*U" + std::to_string(value));
  if (s.blockNames.count(name) != 0) {
    if (named) {
      name = ascii("BLOCK_" + std::to_string(record));
      while (s.blockNames.count(name) != 0) name += u'_';
    } else {
      for (int64_t n = 1; s.blockNames.count(name) != 0; ++n) name = ascii("*U" + std::to_string(n));
    }
  }
  s.blockNames.insert(name);
  s.compoundBlockNames.emplace(record, name);
  return name;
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

bool HasDxfAttributes(int32_t list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    Attribute a;
    if (!ReadAttribute(obj, a) || a.tag != kBlockNameTag) return true;
  }
  return false;
}

bool FindDxfBlockName(int32_t list, std::u16string& name) { return FindDxfBlockNameIn(list, name); }

void DxfWriteAttribute(int32_t obj) {
  DxfExportState& s = DxfState();
  Attribute a;
  if (!ReadAttribute(obj, a) || a.tag == kBlockNameTag || s.pass != 2 || s.textMode == 0) return;
  const bool constant = (a.flags & 1) != 0;
  if (s.textMode == 2 && constant) return;
  DxfStartEntity(s.textMode == 1 ? "ATTDEF" : "ATTRIB");
  DxfLayerGroups(s.attributeLayer, s.attributeColour, 0);
  DxfStyleGroup(s.attributeStyle);
  DxfGroupInt(70, constant ? 11 : 9);
  DxfGroupReal(10, s.attributePosition[0]);
  DxfGroupReal(20, s.attributePosition[1]);
  DxfGroupReal(30, s.attributePosition[2]);
  DxfGroupReal(40, 0.5);
  DxfGroupText(1, std::u16string_view(a.value));
  DxfGroupText(2, std::u16string_view(a.tag));
  if (s.textMode == 1) DxfGroupText(3, std::u16string_view(a.prompt));
}

namespace {

// The attributes of the list written in the text mode at the position.
void WriteAttributes(int32_t list, int32_t mode, int32_t layer, const double at[3]) {
  DxfExportState& s = DxfState();
  const int32_t textMode = s.textMode;
  s.textMode = mode;
  s.attributeLayer = layer;
  s.attributeColour = -1;
  s.attributeStyle = 1;
  for (int k = 0; k < 3; ++k) s.attributePosition[k] = at[k];
  DxfWriteList(list);
  s.textMode = textMode;
}

// The definition of a block in the BLOCKS section, which the first one
// opens: its name, flags and base point, the members and then the
// attributes at the base point (second pass).
void WriteBlockDefinition(int32_t layer, std::u16string_view name, int32_t flags, const double at[3], int32_t members,
                          int32_t attributes) {
  DxfExportState& s = DxfState();
  s.pass = 2;
  if (!s.blocksOpen) {
    DxfStartEntity("SECTION");
    DxfGroupText(2, std::string_view("BLOCKS"));
    s.blocksOpen = true;
  }
  DxfStartEntity("BLOCK");
  DxfLayerGroups(layer, -1, -1);
  DxfGroupText(2, name);
  DxfGroupInt(70, flags);
  DxfGroupReal(10, at[0]);
  DxfGroupReal(20, at[1]);
  DxfGroupReal(30, at[2]);
  DxfWriteList(members);
  WriteAttributes(attributes, 1, layer, at);
  DxfStartEntity("ENDBLK");
  s.pass = 1;
}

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
  int32_t name = 0, description = 0, members = 0, second = 0, attribute = 0;
  GETBSYMA(symbol, name, description, members, second);
  double points[6] = {0, 0, 0, 1, 1, 1};
  BSYMBDXF(symbol, points, attribute);
  const double* at = points;
  const int32_t layer = attribute < 0 ? ~attribute : attribute;
  const bool content = s.symbolContent;
  s.symbolContent = true;
  DxfWriteList(members);  // the blocks of symbols inside it first
  WriteBlockDefinition(layer, SymbolBlockName(symbol, second), HasDxfAttributes(second) ? 2 : 0, at, members, second);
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
  double points[6] = {0, 0, 0, 1, 1, 1}, q[5][3];
  int32_t attribute = 0;
  BSYMBDXF(symbol, points, attribute);
  const double* lo = points;
  const double* hi = points + 3;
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
  double p0[3] = {q[0][0], q[0][1], q[0][2]}, p1[3] = {q[1][0], q[1][1], q[1][2]},
         p3[3] = {q[3][0], q[3][1], q[3][2]};
  if (!(std::fabs(n[0]) <= 1e-6 && std::fabs(n[1]) <= 1e-6 && std::fabs(n[2] - 1) <= 1e-6)) {
    double m[16];
    OCSMAT(n[0], n[1], n[2], m);
    for (double* p : {p0, p1, p3}) {
      const double w[3] = {p[0], p[1], p[2]};
      for (int a = 0; a < 3; ++a) p[a] = m[a * 4] * w[0] + m[a * 4 + 1] * w[1] + m[a * 4 + 2] * w[2];
    }
  }
  // A mirrored placement: its y axis turns clockwise from its x axis in
  // the plane of its z axis, which a negative y scale says.
  if ((p1[0] - p0[0]) * (p3[1] - p0[1]) - (p1[1] - p0[1]) * (p3[0] - p0[0]) < 0) scale[1] = -scale[1];
  const double rotation = std::atan2(p1[1] - p0[1], p1[0] - p0[0]) * 180.0 / 3.14159265358979323846;
  DxfStartEntity("INSERT");
  DxfLayerGroups(layer, -1, -1);
  const bool attributes = HasDxfAttributes(attached);
  if (attributes) DxfGroupInt(66, 1);
  // Named as its block is, from the symbol's own attributes: a name from the
  // placement's copies could name a block that the file does not define.
  int32_t symbolName = 0, symbolDescription = 0, symbolMembers = 0, symbolAttributes = 0;
  GETBSYMA(symbol, symbolName, symbolDescription, symbolMembers, symbolAttributes);
  DxfGroupText(2, std::u16string_view(SymbolBlockName(symbol, symbolAttributes)));
  DxfGroupReal(10, p0[0]);
  DxfGroupReal(20, p0[1]);
  DxfGroupReal(30, p0[2]);
  for (int k = 0; k < 3; ++k)
    if (scale[k] != 1.0) DxfGroupReal(41 + k, scale[k]);
  if (std::fabs(rotation) > 1e-12) DxfGroupReal(50, rotation);
  DxfGroupReal(210, n[0]);
  DxfGroupReal(220, n[1]);
  DxfGroupReal(230, n[2]);
  if (attributes) {
    WriteAttributes(attached, 2, layer, p0);
    DxfStartEntity("SEQEND");
  }
}

namespace {

// The box corner of the points of the lists' figures, faces and corners.
void ListMinimum(int32_t members, int32_t attributes, double at[3]) {
  double box[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
  at[0] = at[1] = at[2] = 0;
  bool any = false;
  for (int32_t list : {members, attributes}) {
    if (list <= 0) continue;
    double b[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
    Services().ObjListExtentInView(0, list, b);
    if (b[0] >= 1e10) continue;
    for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], b[k]);
    any = true;
  }
  if (any)
    for (int k = 0; k < 3; ++k) at[k] = box[k];
}

}  // namespace

void DxfMarkCompound(int32_t record) {
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
  GETVBLK(record, members, attributes, macro, owner, value);
  DxfMarkList(members);
  DxfMarkList(attributes);
}

void DxfWriteCompound(int32_t record) {
  DxfExportState& s = DxfState();
  if (s.pass != 1 && s.pass != 2) return;
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
  GETVBLK(record, members, attributes, macro, owner, value);
  const int32_t layer = ContentsLayer(members);
  const std::u16string name = CompoundBlockName(record, attributes, value);
  double at[3];
  ListMinimum(members, attributes, at);
  const bool hasAttributes = HasDxfAttributes(attributes);
  if (s.pass == 1) {
    DxfWriteList(members);
    WriteBlockDefinition(layer, name, hasAttributes ? 3 : 1, at, members, attributes);
    return;
  }
  DxfStartEntity("INSERT");
  DxfLayerGroups(layer, -1, -1);
  if (hasAttributes) DxfGroupInt(66, 1);
  DxfGroupText(2, std::u16string_view(name));
  DxfGroupReal(10, at[0]);
  DxfGroupReal(20, at[1]);
  DxfGroupReal(30, at[2]);
  DxfGroupReal(210, 0.0);
  DxfGroupReal(220, 0.0);
  DxfGroupReal(230, 1.0);
  if (hasAttributes) {
    WriteAttributes(attributes, 2, layer, at);
    DxfStartEntity("SEQEND");
  }
}
