#pragma once
// What the DXF import made of a file: "element KIND LAYERNAME COUNT" for each
// element kind and layer (LAYERNAME the layer's description, which the import
// makes the DXF layer's name, or its name when it has none), "bbox XMIN YMIN ZMIN XMAX YMAX ZMAX" of the points
// of the elements' figures and of placed symbols' corners (six decimals),
// "symbol NAME COUNT" for each library symbol made from a block (COUNT its
// elements) and "placed NAME COUNT" for the placed symbols of each.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "commands/dxf/DxfInput.h"
#include "kernel/element_kinds.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "kernel/attributes.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoDach.h"
#include "model/AoVoll.h"
#include "model/Biblist.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "platform/codepage.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

struct DxfCensus {
  std::map<std::pair<std::string, std::string>, int> elements;
  std::map<std::string, int> symbols, placed;
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};

  void AddPoints(const int32_t* points, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      if (points[i] <= 0) continue;
      double p[3];
      PKTGET(points[i], p[0], p[1], p[2]);
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    }
  }
  // The library symbols made from blocks, with the number of their elements.
  void TakeSymbols() {
    for (int32_t cursor = GetBiblistHead(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      std::u16string library, name;
      GetBibSymNames(obj, library, name);
      if (library != u"DXF") continue;
      int32_t n = 0;
      for (int32_t m = GETATT(obj, 17), member = 0; LISNEXT(m, member) != 0;) ++n;
      symbols[tirk::platform::Utf16ToUtf8(name)] = n;
    }
  }
  void Take(int32_t list) {
    for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act <= 0) continue;
      const ElementKind kind = KindOf(cls, type);
      const std::string name = kind == ElementKind::None ? "?" : DescriptorOf(kind).name;
      const DxfInput::ConvertedParts parts = DxfInput::PartsOf(cls, type, rec);
      if (cls == 2 && type == 6) {
        AddPoints(parts.corners, 8);
        std::u16string library, name;
        GetBibSymNames(parts.symbol, library, name);
        ++placed[tirk::platform::Utf16ToUtf8(name)];
      }
      DxfInput::ForEachFigurePoint(parts.figures, [&](int32_t point) { AddPoints(&point, 1); });
      const ALayerTabelle& t = g_CurLayerTable ? *g_CurLayerTable : g_LayerTable;
      const ALayer* l = t.GetLayer(parts.layer < 0 ? ~parts.layer : parts.layer);
      // The import gives its layers the DXF names as descriptions.
      const std::string layerName =
          l ? tirk::platform::Utf16ToUtf8(l->description.empty() ? l->name : l->description) : std::string("?");
      ++elements[{name, layerName}];
    }
  }

  std::string Text() const {
    std::string s;
    char line[512];
    for (const auto& [key, n] : elements) {
      std::snprintf(line, sizeof line, "element %s %s %d\n", key.first.c_str(), key.second.c_str(), n);
      s += line;
    }
    for (const auto& [name, n] : symbols) {
      std::snprintf(line, sizeof line, "symbol %s %d\n", name.c_str(), n);
      s += line;
    }
    for (const auto& [name, n] : placed) {
      std::snprintf(line, sizeof line, "placed %s %d\n", name.c_str(), n);
      s += line;
    }
    if (lo[0] <= hi[0]) {
      std::snprintf(line, sizeof line, "bbox %.6f %.6f %.6f %.6f %.6f %.6f\n", lo[0], lo[1], lo[2], hi[0], hi[1],
                    hi[2]);
      s += line;
    }
    return s;
  }
};
