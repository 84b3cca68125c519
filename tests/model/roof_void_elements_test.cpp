// Roofs, single faces, voids, meshes and masonry joints: their records,
// accessors, deletion, drawing and skipping.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/AoDach.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoLeer.h"
#include "model/ElementSkip.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

namespace {

class RoofVoidTest : public ModelObjectTest {
 protected:
  static int32_t NewSharedArea() {
    int32_t obj = 0;
    PUTFLCH(1, 0, 0, obj);
    REFFLCH(obj);
    return obj;
  }
  static int32_t Entry(int32_t typeCode, int32_t record) {
    int32_t obj = 0;
    NEWOBJ(obj, 2, typeCode, 1, record);
    return obj;
  }
};

TEST_F(RoofVoidTest, AttributeCodesOfEachKind) {
  int32_t roof = 0, face = 0, hole = 0, mesh = 0;
  PUTDACH(roof, 4, 5, 11, 12, 6, 0);
  PUTEFL(face, 4, 5, 11, 12, 6, 0);
  PUTLEER(hole, 4, 11, 12, 8, 0);
  PUTNETZ(mesh, 4, 5, 11, 12, 6, 0);
  uint8_t bytes[64];
  EXPECT_EQ(MemGetBytes(roof, bytes, 64), 32);
  EXPECT_EQ(MemGetBytes(face, bytes, 64), 28);
  EXPECT_EQ(MemGetBytes(hole, bytes, 64), 32);
  EXPECT_EQ(MemGetBytes(mesh, bytes, 64), 28);
  SETDACHPAR(roof, 13, 77);
  EXPECT_EQ(GETDACHPAR(roof, 13), 77);
  EXPECT_EQ(GETEFLPAR(face, 13), -1);
  SETEFLPAR(face, 13, 77);
  EXPECT_EQ(GETEFLPAR(face, 13), -1);
  EXPECT_EQ(GETEFLPAR(face, 6), 6);
  EXPECT_EQ(GETLEERPAR(hole, 8), 8);
  EXPECT_EQ(GETLEERPAR(hole, 4), -1);
  EXPECT_EQ(GETLEERPAR(hole, 6), -1);
  EXPECT_EQ(GETNETZPAR(mesh, 6), 6);
  EXPECT_EQ(GETNETZPAR(mesh, 8), -1);
  EXPECT_EQ(GETNETZPAR(mesh, 13), -1);
  // An unknown code leaves the record byte for byte.
  uint8_t before[32], after[32];
  MemGetBytes(hole, before, 32);
  SETLEERPAR(hole, 4, 99);
  MemGetBytes(hole, after, 32);
  EXPECT_EQ(std::memcmp(before, after, 32), 0);
  // Through the kernel's generic attribute access.
  const int32_t obj = Entry(19, mesh);
  PUTATT(obj, 1, 9);
  EXPECT_EQ(GETATT(obj, 1), 9);
}

TEST_F(RoofVoidTest, RoofNumbersFollowTheCounter) {
  CALLG.runningElement = 10;
  int32_t r1 = 0, r2 = 0, r3 = 0;
  PUTDACH(r1, 0, 0, 0, 0, 0, 0);
  PUTDACH(r2, 0, 0, 0, 0, 0, 0);
  PUTDACH(r3, 0, 0, 0, 0, 0, 40);
  int32_t r4 = 0;
  PUTEFL(r4, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(GETDACHPAR(r1, 9), 11);
  EXPECT_EQ(GETDACHPAR(r2, 9), 12);
  EXPECT_EQ(GETDACHPAR(r3, 9), 40);
  EXPECT_EQ(GETEFLPAR(r4, 9), 41);
}

TEST_F(RoofVoidTest, DeletingARoofKeepsSharedFacesAndFreesDependents) {
  const int32_t shared = NewSharedArea();
  int32_t hole = 0;
  PUTLEER(hole, 1, 0, 0, 0, 0);
  const int32_t dependent = Entry(4, hole);
  int32_t roof = 0;
  PUTDACH(roof, 1, 1, List({7, 8}), List({shared}), List({dependent}), 0);
  SETLEERPAR(hole, 8, 99);
  DELDACH(roof);
  EXPECT_EQ(roof, 0);
  EXPECT_EQ(GETFLCHREF(shared), 1);
  EXPECT_EQ(GETLEERPAR(hole, 8), 0);
  EXPECT_EQ(GETTYP(dependent), 4);
}

TEST_F(RoofVoidTest, VoidsAndTheirHostStayConsistent) {
  int32_t mesh = 0;
  PUTNETZ(mesh, 1, 0, 0, 0, 0, 0);
  const int32_t host = Entry(19, mesh);
  int32_t h1 = 0, h2 = 0, h3 = 0;
  PUTLEER(h1, 1, 0, 0, host, 0);
  PUTLEER(h2, 1, 0, List({NewSharedArea()}), host, 0);
  PUTLEER(h3, 1, 0, 0, host, 0);
  const int32_t v1 = Entry(4, h1), v2 = Entry(4, h2), v3 = Entry(4, h3);
  SETNETZPAR(mesh, 6, List({v1, v2, v3}));
  // The void's own entry goes, the others stay; its shared face keeps its other holder.
  int32_t faces = GETLEERPAR(h2, 12);
  const int32_t face = LISVAL(faces);
  int32_t handle = h2;
  DELLEER(handle);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(ListValues(GETNETZPAR(mesh, 6)), (std::vector<int32_t>{v1, v3}));
  EXPECT_EQ(GETFLCHREF(face), 1);
  // Deleting the mesh leaves its voids in place without a host.
  DELNETZ(mesh);
  EXPECT_EQ(GETLEERPAR(h1, 8), 0);
  EXPECT_EQ(GETLEERPAR(h3, 8), 0);
  EXPECT_EQ(GETTYP(v1), 4);
}

TEST_F(RoofVoidTest, DrawingOfRoofsFacesAndVoids) {
  Ao::Dach roof;
  roof.labelPoint = 12;
  roof.number = 5;
  VisitorGraf g;
  roof.Draw(g);
  EXPECT_EQ(Log().labels, (std::vector<std::pair<int32_t, int32_t>>{{12, 5}}));
  Ao::EFl face;
  face.Draw(g);
  Ao::Leer hole;
  hole.refPoint = 0;
  hole.number = 3;
  hole.Draw(g);
  EXPECT_EQ(Log().bodyFaceCounts.size(), 3u);
  EXPECT_EQ(Log().labels.size(), 2u);
  // In the storey section view: the kernel's section only, no label.
  Log().viewId = 3;
  int32_t sections = 0;
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  static int32_t* counter = nullptr;
  counter = &sections;
  ops.roofSection = [](VisitorGraf&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { ++*counter; };
  ops.voidSection = [](VisitorGraf&, int32_t, int32_t) { ++*counter; };
  ops.areaListSection = [](VisitorGraf&, int32_t, int32_t, int32_t, int32_t, int32_t) { ++*counter; };
  Ao::SetModelVisitorOps(ops);
  roof.Draw(g);
  face.Draw(g);
  hole.Draw(g);
  Ao::Netz().Draw(g);
  EXPECT_EQ(sections, 4);
  EXPECT_EQ(Log().labels.size(), 2u);
  EXPECT_EQ(Log().bodyFaceCounts.size(), 3u);
}

struct SnapView {
  double low = 0, high = 10, cut = 1;
  std::vector<double> cuts;
};
SnapView& View() {
  static SnapView v;
  return v;
}

TEST_F(RoofVoidTest, AVoidBelowTheCutHeightIsSnappedAtItsMiddle) {
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.snapViewId = [](VisitorSnap&) { return 3; };
  ops.snapViewRange = [](VisitorSnap&, double& low, double& high, double& cut) {
    low = View().low;
    high = View().high;
    cut = View().cut;
  };
  ops.setSnapCutHeight = [](VisitorSnap&, double cut) {
    View().cut = cut;
    View().cuts.push_back(cut);
  };
  ops.figureHeights = [](int32_t, double& low, double& high) {
    low = 2;
    high = 4;
  };
  Ao::SetModelVisitorOps(ops);
  View() = SnapView{};
  Ao::Leer hole;
  VisitorSnap s;
  hole.Snap(s);
  EXPECT_EQ(View().cuts, (std::vector<double>{3, 1}));
  EXPECT_EQ(View().cut, 1);
  EXPECT_EQ(Log().areaSnaps.size(), 1u);
  // A cut height inside the void is kept.
  View() = SnapView{};
  View().cut = 2.5;
  hole.Snap(s);
  EXPECT_TRUE(View().cuts.empty());
}

TEST_F(RoofVoidTest, SkippingVoidsRoofsAndMeshes) {
  const TempFile tempFile("void_skip", ".bin");
  const auto& path = tempFile.Path();
  {
    CadFile out(path, "wb");
    // A void with a stray code 7 and an int list; a roof with a list.
    for (int32_t w : {1, 2, 3, 4, 7, 33, 5, 6, -1, 0, 11, 12, 13, 0, 33, 4, 0, 0, 999}) out.WriteInt(w);
  }
  CadFile in(path, "rb");
  in.SetFormat(1, 2203);
  Ao::SkipElement(in, Ao::Leer::kFileCode);
  Ao::SkipElement(in, Ao::Dach::kFileCode);
  EXPECT_EQ(in.ReadInt(), 999);
}

TEST_F(RoofVoidTest, MasonryJointGroups) {
  const int32_t lists[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  int32_t obj = 0;
  PUTEMAU(obj, 3, 4, lists, 12);
  const int32_t record = Record(obj);
  int32_t layer = 0, material = 0, out[12];
  std::fill(std::begin(out), std::end(out), -1);
  GETEMAU(record, layer, material, out, 12);
  EXPECT_EQ(std::vector<int32_t>(out, out + 12), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
  UPDEMAU(record, 5, 6, lists, 3);
  GETEMAU(record, layer, material, out, 9);
  EXPECT_EQ(layer, 5);
  EXPECT_EQ(std::vector<int32_t>(out, out + 9), (std::vector<int32_t>{1, 2, 3, 0, 0, 0, 0, 0, 0}));
  SETEMAUPAR(record, 4, 99);
  SETEMAUPAR(record, 1, 8);
  GETEMAU(record, layer, material, out, 9);
  EXPECT_EQ(layer, 8);
  EXPECT_EQ(material, 6);
}

}  // namespace
