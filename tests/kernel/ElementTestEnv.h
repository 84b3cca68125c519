#pragma once

#include "KernelTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/element_file.h"
#include "kernel/element_modules.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The recorder, with the 2D figure creator of the stand-in records.
class ElementServices : public RecordingServices {
 public:
  int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) override {
    if (typeCode != 1 || count < 2) return 0;
    return Records().putLine(pen, lineType, points);
  }
};

// Element modules over the stand-in records, with a drawing file in a
// temporary folder and builders of small bodies and walls.
class ElementTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    SetKernelServices(&services);
    SetElementRecords(nullptr);
    RegisterStandInRecordKinds();
    RegisterElementModules();
    MANPINIT();
  }
  void TearDown() override {
    if (file_) CloseFile();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    KernelTest::TearDown();
  }

  // Files.
  void OpenFile(int mode) {
    file_ = CadFileOpen(path_, mode);
    ASSERT_TRUE(file_);
    file_->SetFormat(1, kDrawingFileVersion);
    CDATEI.file = CadFileAttach(file_.get());
  }
  void CloseFile() {
    CadFileDetach(CDATEI.file);
    CDATEI.file = 0;
    file_.reset();
  }
  std::vector<char> Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void SetBytes(const std::vector<char>& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Writes the kernel data section of the list; its result.
  int32_t WriteSection(int32_t list) {
    OpenFile(1);
    BeginKernelDataWrite();
    const int32_t r = SICHKERNDATEN(list);
    CloseFile();
    return r;
  }
  // Reads the section back into empty stores (the drawing reader switches
  // the index checks off while it reads); its result.
  int32_t ReadSection(int32_t& list, int32_t version = kDrawingFileVersion) {
    OpenFile(0);
    IDXSETCHECK(0);
    PKTSETCHECK(0);
    BeginKernelDataRead(version);
    list = 0;
    const int32_t r = ReadKernelDataSection(list);
    IDXSETCHECK(1);
    PKTSETCHECK(1);
    CloseFile();
    return r;
  }
  void EmptyStores() {
    IdxMemInit();
    MemMemInit();
    PktMemInit();
    CALLG.runningElement = 0;
    CALLG.runningFace = 0;
  }

  // Builders.
  int32_t Pt(double x, double y, double z) {
    int32_t p = 0;
    PKTNEU(x, y, z, p);
    return p;
  }
  // A line on two points, taking one more reference on each.
  int32_t Line(int32_t a, int32_t b) {
    PKTREF(a);
    PKTREF(b);
    const int32_t pts[2] = {a, b};
    return Records().putLine(1, 1, pts);
  }
  int32_t Face(int32_t type, std::vector<int32_t> figures) {
    int32_t list = 0;
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
      REFOBJ(*it);
      list = LISPUSH(list, *it);
    }
    AreaFields f;
    f.type = type;
    f.outline = list;
    return Records().putArea(f);
  }
  struct Box {
    int32_t figures = 0;  // all 12 edges
    int32_t faces[6] = {};
    int32_t bottom[4] = {}, top[4] = {}, side[4] = {};
  };
  Box MakeBox(double x, double y, double z, double dx, double dy, double dz) {
    Box b;
    int32_t p[8];
    for (int i = 0; i < 8; ++i) {
      const double px = x + ((i & 1) ^ ((i >> 1) & 1) ? dx : 0.0);
      const double py = y + ((i & 2) ? dy : 0.0);
      p[i] = Pt(px, py, i < 4 ? z : z + dz);
    }
    for (int i = 0; i < 4; ++i) {
      b.bottom[i] = Line(p[i], p[(i + 1) % 4]);
      b.top[i] = Line(p[4 + i], p[4 + (i + 1) % 4]);
      b.side[i] = Line(p[i], p[4 + i]);
    }
    for (int i = 0; i < 8; ++i) PKTLOES(p[i]);
    // The faces hold the edges; the builder's own use goes.
    auto drop = [this](int32_t fig) { DELRECOBJ(fig); };
    b.faces[0] = Face(1, {b.bottom[0], b.bottom[1], b.bottom[2], b.bottom[3]});
    b.faces[1] = Face(1, {b.top[0], b.top[1], b.top[2], b.top[3]});
    for (int i = 0; i < 4; ++i) b.faces[2 + i] = Face(3, {b.bottom[i], b.side[(i + 1) % 4], b.top[i], b.side[i]});
    for (int i = 0; i < 4; ++i) {
      drop(b.bottom[i]);
      drop(b.top[i]);
      drop(b.side[i]);
    }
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
    WallFields f;
    f.layer = 2;
    f.material = material;
    for (int i = 0; i < 4; ++i) {
      f.edges[i] = LISPUSH(0, b.bottom[i]);
      f.edges[4 + i] = LISPUSH(0, b.top[i]);
    }
    f.edges[8] = ListOf(b.side, 4);
    for (int i = 0; i < 6; ++i) f.faces[i] = LISPUSH(0, b.faces[i]);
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
  static std::vector<int32_t> Values(int32_t list) {
    std::vector<int32_t> v;
    int32_t cursor = list, value = 0;
    while (LISNEXT(cursor, value) != 0) v.push_back(value);
    return v;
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
  std::filesystem::path path_ = storetest::SwapFolder() / "elements.3d";
  std::unique_ptr<CadFile> file_;
};
