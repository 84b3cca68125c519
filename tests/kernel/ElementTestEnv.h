#pragma once

#include "KernelTestEnv.h"
#include "SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_file.h"
#include "kernel/element_modules.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/MatTable.h"
#include "model/ModelStartup.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "tests/support/WordElementRecords.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Element modules over the program's element records and kind routines,
// installed as its start-up installs them, with a drawing file in a
// temporary folder and builders of small bodies and walls.
class ElementTest : public KernelTest, public SectionFileEnv {
 protected:
  ElementTest() : SectionFileEnv(storetest::SwapFolder() / "elements.3d") {}
  const LayersUnderTheirNumbers layers_;
  void SetUp() override {
    KernelTest::SetUp();
    SetKernelServices(&services);
    InitModelKinds();
    MATINIT();
    MANPINIT();
  }
  void TearDown() override {
    RemoveSectionFile();
    KernelTest::TearDown();
  }
  void EmptyStores() {
    IdxMemInit();
    MemMemInit();
    PktMemInit();
    CALLG.runningElement = 0;
    CALLG.runningFace = 0;
  }

  // Builders.
  int32_t Pt(double x, double y, double z) { return sectiontest::Pt(x, y, z); }
  // A line on two points, taking one more reference on each.
  int32_t Line(int32_t a, int32_t b) { return sectiontest::Line(a, b, 1); }
  int32_t Face(int32_t type, const std::vector<int32_t>& figures) { return sectiontest::Face(type, figures); }
  struct Box : sectiontest::BoxFaces {
    int32_t figures = 0;  // all 12 edges
  };
  Box MakeBox(double x, double y, double z, double dx, double dy, double dz) {
    Box b;
    static_cast<sectiontest::BoxFaces&>(b) = sectiontest::BuildBox(x, y, z, dx, dy, dz, 1);
    for (int i = 3; i >= 0; --i) {
      b.figures = LISPUSH(b.figures, b.side[i]);
      b.figures = LISPUSH(b.figures, b.top[i]);
      b.figures = LISPUSH(b.figures, b.bottom[i]);
    }
    return b;
  }
  static int32_t ListOf(const int32_t* v, int n) {
    int32_t list = 0;
    for (int i = n - 1; i >= 0; --i) list = LISPUSH(list, v[i]);
    return list;
  }
  // A body of the kind on a box; a void needs its owner.
  int32_t MakeBody(ElementKind kind, int32_t type, int32_t material, double x = 0, int32_t owner = 0) {
    Box b = MakeBox(x, 0, 0, 2, 1, 3);
    BodyFields f;
    f.layer = 3;
    f.material = kind == ElementKind::Leer ? 0 : material;
    f.figures = b.figures;
    f.faces = ListOf(b.faces, 6);
    f.sub = owner;
    const int32_t rec = Records().putBody(kind, f);
    int32_t obj = 0;
    NEWOBJ(obj, 2, type, 1, rec);
    if (owner > 0) {
      int32_t subs = GETATT(owner, 6);
      PUTATT(owner, 6, LISPUSH(subs > 0 ? subs : 0, obj));
    }
    return obj;
  }
  int32_t MakeWall(int32_t material, double x = 0) {
    Box b = MakeBox(x, 0, 0, 4, 0.3, 2.5);
    const WallFields f = sectiontest::WallOnBox(b, material, {0, 1, 2, 3, 4, 5});
    DELLIS(b.figures);
    return Records().putWall(f);
  }

  // The element's face lists and figure lists.
  void Lists(int32_t obj, std::vector<int32_t>& faceLists, std::vector<int32_t>& figureLists) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    faceLists.clear();
    figureLists.clear();
    if (cls == 2 && type == 61) {
      WallFields f;
      Records().getWall(rec, f);
      faceLists.assign(f.faces, f.faces + kWallLists);
      figureLists.assign(f.edges, f.edges + kWallLists);
    } else if (cls == 2) {
      BodyFields f;
      Records().getBody(KindOf(cls, type), rec, f);
      faceLists = {f.faces};
      figureLists = {f.figures};
    }
  }
  void AddFigure(std::vector<double>& out, int32_t fig) {
    int32_t sub = 0, pen = 0, lt = 0, pts[5] = {};
    const int32_t n = Records().getFig(fig, sub, pen, lt, pts, 5);
    out.push_back(kFigureMark - n);
    for (int32_t i = 0; i < n; ++i) {
      double x, y, z;
      PKTGET(pts[i], x, y, z);
      out.insert(out.end(), {x, y, z});
    }
  }
  // Every face (type and outline coordinates) and every figure list, in order.
  std::vector<double> Geometry(int32_t obj) {
    std::vector<double> out;
    std::vector<int32_t> faceLists, figureLists;
    Lists(obj, faceLists, figureLists);
    for (int32_t faces : faceLists) {
      out.push_back(-1);
      int32_t cursor = faces, face = 0;
      while (LISNEXT(cursor, face) != 0) {
        AreaFields a;
        Records().getArea(face, a);
        out.push_back(a.type);
        int32_t c2 = a.outline, fig = 0;
        while (LISNEXT(c2, fig) != 0) AddFigure(out, fig);
      }
    }
    for (int32_t figs : figureLists) {
      out.push_back(-2);
      int32_t cursor = figs, fig = 0;
      while (LISNEXT(cursor, fig) != 0) AddFigure(out, fig);
    }
    return out;
  }
  static void Translation(double m[16], double dx, double dy, double dz) {
    KernelIdentity(m);
    m[12] = dx;
    m[13] = dy;
    m[14] = dz;
  }

  // A figure of n points appears as kFigureMark - n, then its coordinates.
  static constexpr double kFigureMark = -100;
  static constexpr double kLineMark = kFigureMark - 2;

  ElementServices services;
};

// For a test whose expectations still hang on the kernel tests' own
// word-store records (tests/support/WordElementRecords.h), in place of the
// program's: the program reads a Wand3 of the file back as a wall segment
// and builds a 2D wall of a Wand3's plan cut, where the word-store records
// keep the Wand3 and build no 2D wall.
inline void UseWordElementRecords() {
  ClearKindRoutines();
  InstallWordElementRecords();
  RegisterElementModules();
}
