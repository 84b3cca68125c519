#pragma once
// What the kernel's element tests and the model's kernel data section test
// share: the recorder with a 2D figure creator, a drawing file of the test's
// own with the section written and read through it, and a box builder.

#include "KernelTestEnv.h"
#include "kernel/element_file.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

// The recorder, with the 2D figure creator of the records in use.
class ElementServices : public RecordingServices {
 public:
  int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) override {
    if (typeCode != 1 || count < 2) return 0;
    return Records().putLine(pen, lineType, points);
  }
};

// The drawing file at path_ opened as the kernel's drawing file.
class SectionFileEnv {
 protected:
  explicit SectionFileEnv(std::filesystem::path path) : path_(std::move(path)) {}

  // Closes a file left open and removes it.
  void RemoveSectionFile() {
    if (file_) CloseFile();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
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
  // Reads the section into the stores as they are (the drawing reader
  // switches the index checks off while it reads); its result.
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

  std::filesystem::path path_;
  std::unique_ptr<CadFile> file_;
};

namespace sectiontest {

inline int32_t Pt(double x, double y, double z) {
  int32_t p = 0;
  PKTNEU(x, y, z, p);
  return p;
}
// A line on two points, taking one more reference on each.
inline int32_t Line(int32_t a, int32_t b, int32_t pen) { return NewLineOn(pen, 1, a, b); }
// A face of the type on the figures, each taking one more use.
inline int32_t Face(int32_t type, const std::vector<int32_t>& figures) {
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

// The six faces of a box (bottom, top, four sides) on shared edges of the
// pen, and the edges by place.
struct BoxFaces {
  int32_t faces[6] = {};
  int32_t bottom[4] = {}, top[4] = {}, side[4] = {};
};
inline BoxFaces BuildBox(double x, double y, double z, double dx, double dy, double dz, int32_t pen) {
  BoxFaces b;
  int32_t p[8];
  for (int i = 0; i < 8; ++i) {
    const double px = x + (((i & 1) ^ ((i >> 1) & 1)) ? dx : 0.0);
    const double py = y + ((i & 2) ? dy : 0.0);
    p[i] = Pt(px, py, i < 4 ? z : z + dz);
  }
  for (int i = 0; i < 4; ++i) {
    b.bottom[i] = Line(p[i], p[(i + 1) % 4], pen);
    b.top[i] = Line(p[4 + i], p[4 + (i + 1) % 4], pen);
    b.side[i] = Line(p[i], p[4 + i], pen);
  }
  for (int i = 0; i < 8; ++i) PKTLOES(p[i]);
  b.faces[0] = Face(1, {b.bottom[0], b.bottom[1], b.bottom[2], b.bottom[3]});
  b.faces[1] = Face(1, {b.top[0], b.top[1], b.top[2], b.top[3]});
  for (int i = 0; i < 4; ++i) b.faces[2 + i] = Face(3, {b.bottom[i], b.side[(i + 1) % 4], b.top[i], b.side[i]});
  // The faces hold the edges now; the builder's own use goes.
  for (int i = 0; i < 4; ++i) {
    DELRECOBJ(b.bottom[i]);
    DELRECOBJ(b.top[i]);
    DELRECOBJ(b.side[i]);
  }
  return b;
}

// The fields of a body of the material on layer 0 whose faces are the
// box's, bottom first, with their outline figures.
inline BodyFields BodyOnBox(const BoxFaces& b, int32_t material) {
  BodyFields f;
  f.material = material;
  for (int i = 5; i >= 0; --i) f.faces = LISPUSH(f.faces, b.faces[i]);
  f.figures = FLCHFIGLIS(f.faces);
  return f;
}

// A solid of the material on a box of 2 by 2 by 2 at (x, 0, 0), in the
// drawing.
inline int32_t AddBoxSolid(double x, int32_t material) {
  int32_t solid = 0;
  NEWOBJ(solid, 2, 1, 1, Records().putBody(ElementKind::Voll, BodyOnBox(BuildBox(x, 0, 0, 2, 2, 2, 1), material)));
  ADDOBJ(solid);
  return solid;
}

// The fields of a wall (layer 2) on a box: its bottom and top edges each on
// a list (list i holding the box's edge edgeOrder[i]), the side edges
// together, and on face list i the box's face faceOrder[i].
inline WallFields WallOnBox(const BoxFaces& b, int32_t material, const int (&faceOrder)[6],
                            const int (&edgeOrder)[4] = {0, 1, 2, 3}) {
  WallFields f;
  f.layer = 2;
  f.material = material;
  for (int i = 0; i < 4; ++i) {
    f.edges[i] = LISPUSH(0, b.bottom[edgeOrder[i]]);
    f.edges[4 + i] = LISPUSH(0, b.top[edgeOrder[i]]);
  }
  for (int i = 3; i >= 0; --i) f.edges[8] = LISPUSH(f.edges[8], b.side[i]);
  for (int i = 0; i < 6; ++i) f.faces[i] = LISPUSH(0, b.faces[faceOrder[i]]);
  return f;
}

}  // namespace sectiontest
