#pragma once
// What the DXF import made of a file: "element KIND LAYERNAME COUNT" for each
// element kind and layer (LAYERNAME the layer's description, which the import
// makes the DXF layer's name, or its name when it has none), "bbox XMIN YMIN ZMIN XMAX YMAX ZMAX" of the points
// of the elements' figures and of placed symbols' corners (six decimals),
// "symbol NAME COUNT" for each library symbol made from a block (COUNT its
// elements) and "placed NAME COUNT" for the placed symbols of each.
// LayerText: "layer LAYERNAME COUNT XMIN YMIN ZMIN XMAX YMAX ZMAX" for each
// layer, COUNT its elements, the box that of the points of its elements in
// world coordinates, a placed symbol's those of its symbol's elements
// where the placement puts them (nested ones too).

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>
#include <map>
#include <string>
#include <utility>

#include "commands/dxf/DxfInput.h"
#include "kernel/element_kinds.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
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
#include "store/kernel_lists.h"
#include "store/PktMem.h"

struct DxfCensus {
  std::map<std::pair<std::string, std::string>, int> elements;
  std::map<std::string, int> symbols, placed;
  struct LayerBox {
    int count = 0;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  };
  std::map<std::string, LayerBox> layers;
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
  // The points of the elements of the list, through the placements (the
  // innermost first) into the box.
  static void AddPlaced(int32_t list, std::vector<std::array<double, 16>>& placements, LayerBox& box) {
    auto add = [&](int32_t point) {
      if (point <= 0) return;
      double p[3];
      PKTGET(point, p[0], p[1], p[2]);
      for (auto m = placements.rbegin(); m != placements.rend(); ++m) {
        double q[3];
        TRAFPKT(m->data(), p[0], p[1], p[2], q[0], q[1], q[2]);
        p[0] = q[0], p[1] = q[1], p[2] = q[2];
      }
      for (int k = 0; k < 3; ++k) box.lo[k] = std::min(box.lo[k], p[k]), box.hi[k] = std::max(box.hi[k], p[k]);
    };
    for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act <= 0) continue;
      const DxfInput::ConvertedParts parts = DxfInput::PartsOf(cls, type, rec);
      DxfInput::ForEachFigurePoint(parts.figures, add);
      if (cls == 2 && type == 6 && parts.symbol > 0 && placements.size() < 16) {
        std::array<double, 16> m;
        BIBQMATRIX(rec, m.data());
        placements.push_back(m);
        AddPlaced(GETATT(parts.symbol, 17), placements, box);
        placements.pop_back();
      }
    }
  }
  static std::string LayerNameOf(int32_t layer) {
    const ALayerTabelle& t = LayerTableInUse();
    const ALayer* l = t.GetLayer(layer < 0 ? ~layer : layer);
    // The import gives its layers the DXF names as descriptions.
    return l ? tirk::platform::Utf16ToUtf8(l->description.empty() ? l->name : l->description) : std::string("?");
  }
  void TakeLayers(int32_t list) {
    for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act <= 0) continue;
      const DxfInput::ConvertedParts parts = DxfInput::PartsOf(cls, type, rec);
      LayerBox& box = layers[LayerNameOf(parts.layer)];
      ++box.count;
      std::vector<std::array<double, 16>> placements;
      int32_t one = LISPUSH(0, obj);
      AddPlaced(one, placements, box);
      DELLIS(one);
    }
  }
  std::string LayerText() const {
    std::string s;
    char line[512];
    for (const auto& [name, b] : layers) {
      std::snprintf(line, sizeof line, "layer %s %d %.6f %.6f %.6f %.6f %.6f %.6f\n", name.c_str(), b.count, b.lo[0],
                    b.lo[1], b.lo[2], b.hi[0], b.hi[1], b.hi[2]);
      s += line;
    }
    return s;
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
      const ALayerTabelle& t = LayerTableInUse();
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
