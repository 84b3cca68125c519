#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "commands/BemaInputCommands.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "kernel/dimension_block.h"
#include "kernel/object_table.h"
#include "model/AoBemassung.h"
#include "model/AoLine.h"
#include "model/DimensionArrays.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// Dimensions entered and edited through the commands as a user does, on
// lines whose end points they measure.
// A top view with a window of 100 by 100 (picks reach 10 around the cursor).
class DimensionInputTest : public InputTest {
 protected:
  struct XY {
    double x, y;
  };
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(100);
    RegisterTableCommands(view.Manager(), {1241});
    SetParI(5321, 1);
    SetParI(5322, 1);
    SetParI(5326, 1);
    SetPar(5325, 0.0);
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    InputTest::TearDown();
  }
  // Lines of a wall outline through the corners; their end points are what
  // a chain measures. An inner corner is one point of both its lines, with
  // a reference of each, as the line input leaves it.
  void Outline(const std::vector<XY>& corners) {
    std::vector<int32_t> pts;
    for (const XY& c : corners) pts.push_back(PktMemNew(c.x, c.y, 0));
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const int32_t ends[2] = {pts[i], pts[i + 1]};
      int32_t obj = 0;
      PUTLIN(obj, 1, 1, ends);
      ADDOBJ(obj);
      if (i > 0) PKTREF(pts[i]);
    }
  }
  // Two lines crossing at right angles in (20, 80) and an angle dimension of
  // the angle between them, its arc at radius 8.5.
  void RightAngleDimension() {
    Outline({{5, 80}, {35, 80}});
    Outline({{20, 65}, {20, 95}});
    SetParI(5321, 6);
    Run(1241);
    Pick(30, 80);
    Pick(20, 90);
    Pick(26, 86);  // the dimension arc at radius 8.5 about (20, 80)
    Pick(5, 95);
    view.Manager().EndBelowKind(view, 9, 1);
  }
  std::vector<int32_t> Chains() { return Objects(11); }
  std::vector<int32_t> Objects(int32_t type) {
    std::vector<int32_t> found;
    int32_t cursor = GETOBJLIS(), obj = 0;
    while (LISNEXT(cursor, obj) != 0) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == 2 && e.type == type && e.act > 0) found.push_back(obj);
    }
    return found;
  }
  struct Chain {
    std::vector<double> positions;
    std::vector<XY> measured;
    XY lineStart{}, lineEnd{};
    std::vector<uint8_t> style;
  };
  static XY At(int32_t p) {
    double x = 0, y = 0, z = 0;
    PktMemGet(p, x, y, z);
    return {x, y};
  }
  static Chain Read(int32_t obj) {
    const ObjEntry e = ReadObj(obj);
    int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
    GETMK(e.rec, layer, view, figures, style, own, dist, points, texts);
    Chain c;
    std::vector<double> d(kDimMaxPoints + 1);
    const int32_t n = LoadRealsTo1(dist, d.data(), kDimMaxPoints);
    c.positions.assign(d.begin() + 1, d.begin() + 1 + n);
    std::vector<int32_t> p(kDimMaxPoints + 1);
    const int32_t m = LoadIntsTo1(points, p.data(), kDimMaxPoints);
    for (int32_t i = 1; i <= m; ++i) c.measured.push_back(At(p[static_cast<size_t>(i)]));
    int32_t pen = 0, type = 0, ends[2] = {};
    GETLIN(ReadObj(LISVAL(figures)).rec, pen, type, ends);
    c.lineStart = At(ends[0]);
    c.lineEnd = At(ends[1]);
    std::vector<int32_t> s(kChainParamWords + 1);
    LoadIntsTo1(style, s.data(), kChainParamWords);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&s[1]);
    c.style.assign(bytes, bytes + kChainParamWords * 4);
    return c;
  }
  Cmd_BEMA_EING_MK* Input() {
    auto* multi = dynamic_cast<Cmd_BEMA_EING*>(view.Manager().Current().command);
    return multi ? dynamic_cast<Cmd_BEMA_EING_MK*>(multi->ActiveSub()) : nullptr;
  }
};
