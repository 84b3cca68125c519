#include "model/AoWand.h"
#include "kernel/element_file.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

#include <cmath>
#include <filesystem>

namespace {

std::vector<std::pair<int32_t, int32_t>>& OwnerWrites() {
  static std::vector<std::pair<int32_t, int32_t>> writes;
  return writes;
}

class WallTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    RegisterWandKindRoutines();
    OwnerWrites().clear();
    KindRoutines leer;
    leer.putAtt = [](int32_t& record, int32_t& code, int32_t& value) {
      if (code == 8) OwnerWrites().emplace_back(record, value);
    };
    RegisterKindRoutines(ElementKind::Leer, leer);
  }

  static int32_t Put(const std::vector<int32_t>& edges, const std::vector<int32_t>& faces, int32_t number = 0) {
    int32_t obj = 0;
    const int32_t ec = static_cast<int32_t>(edges.size()), fc = static_cast<int32_t>(faces.size());
    PUTWAND(obj, 1, 2, edges.data(), ec, faces.data(), fc, 0, 0, number, 0);
    return obj;
  }
  // A four-point arc record as the arc element stores it: the figure
  // fields, then its four points.
  static int32_t NewBogen4P(const int32_t (&p)[4]) {
    uint8_t bytes[48] = {};
    const int16_t one = 1;
    for (int off : {8, 10, 12, 14}) std::memcpy(bytes + off, &one, 2);
    std::memcpy(bytes + 16, p, 16);
    const int32_t record = MemPutBytes(bytes, 48);
    int32_t obj = 0;
    NEWOBJ(obj, 1, 10, 1, record);
    return obj;
  }
};

TEST_F(WallTest, RecordLayoutAndListCounts) {
  const std::vector<int32_t> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const int32_t obj = Put(twelve, {21, 22});
  const int32_t record = Record(obj);
  EXPECT_EQ(GETTYP(obj), 61);
  uint8_t bytes[128];
  ASSERT_EQ(MemGetBytes(record, bytes, 128), Ao::Wand::kRecordSize);
  int32_t word = 0;
  std::memcpy(&word, bytes + 52, 4);
  EXPECT_EQ(word, 9);  // the ninth edge list; 10 to 12 are not taken
  std::memcpy(&word, bytes + 56, 4);
  EXPECT_EQ(word, 21);
  std::memcpy(&word, bytes + 60, 4);
  EXPECT_EQ(word, 22);

  int32_t layer, material, attached, connections, number, label;
  int32_t edges[12], faces[12];
  std::fill(std::begin(edges), std::end(edges), -7);
  std::fill(std::begin(faces), std::end(faces), -7);
  GETWAND(record, layer, material, edges, 12, faces, 12, attached, connections, number, label);
  EXPECT_EQ(edges[8], 9);
  EXPECT_EQ(edges[9], 0);
  EXPECT_EQ(edges[11], 0);
  EXPECT_EQ(faces[1], 22);
  EXPECT_EQ(faces[2], 0);
  EXPECT_EQ(faces[11], 0);

  for (int32_t count : {0, -3}) {
    int32_t o = 0;
    PUTWAND(o, 1, 1, twelve.data(), count, twelve.data(), count, 0, 0, 0, 0);
    GETWAND(Record(o), layer, material, edges, 9, faces, 9, attached, connections, number, label);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(edges[i] + faces[i], 0) << count;
  }
  EXPECT_FALSE(Ao::Wand().HasLayoutFault());
}

TEST_F(WallTest, NumberingOfPutAndSet) {
  CALLG.runningElement = 40;
  const int32_t a = Put({}, {}), b = Put({}, {});
  EXPECT_EQ(GETWANDATT(Record(a), 9), 41);
  EXPECT_EQ(GETWANDATT(Record(b), 9), 42);
  const int32_t c = Put({}, {}, 57);
  EXPECT_EQ(GETWANDATT(Record(c), 9), 57);
  EXPECT_EQ(GETWANDATT(Record(Put({}, {})), 9), 58);
  SETWAND(Record(c), 1, 1, nullptr, 0, nullptr, 0, 0, 0, 3, 0);
  EXPECT_EQ(GETWANDATT(Record(c), 9), 3);
  EXPECT_EQ(CALLG.runningElement, 58);
}

TEST_F(WallTest, AttributeCodes) {
  const int32_t record = Record(Put({}, {}));
  EXPECT_EQ(GETWANDATT(record, 11), 0);
  EXPECT_EQ(GETWANDATT(record, 12), 0);
  EXPECT_EQ(GETWANDATT(record, 2), -1);
  EXPECT_EQ(GETWANDATT(record, 8), -1);
  uint8_t before[100], after[100];
  MemGetBytes(record, before, 100);
  for (int32_t code : {2, 3, 8, 11, 12, 22}) {
    PUTWANDATT(record, code, 5);
    MemGetBytes(record, after, 100);
    EXPECT_EQ(std::memcmp(before, after, 100), 0) << code;
  }
  const struct {
    int32_t code, value, back;
  } cases[] = {{1, 0x18001, -32767}, {4, 7, 7}, {6, 33, 33}, {9, 12, 12}, {13, 44, 44}, {23, 55, 55}};
  for (const auto& c : cases) {
    PUTWANDATT(record, c.code, c.value);
    EXPECT_EQ(GETWANDATT(record, c.code), c.back) << c.code;
  }
}

TEST_F(WallTest, DeletingAWallLeavesItsVoidsWithOwnerZero) {
  int32_t v1 = 0;
  NEWOBJ(v1, 2, 4, 1, 901);
  int32_t obj = 0;
  const int32_t edges[2] = {List({5, 6}), List({7})};
  const int32_t connections = List({17, 99});
  PUTWAND(obj, 1, 1, edges, 2, nullptr, 0, List({v1}), connections, 0, 0);
  int32_t record = Record(obj);
  DELWAND(record);
  EXPECT_EQ(record, 0);
  EXPECT_EQ(OwnerWrites(), (std::vector<std::pair<int32_t, int32_t>>{{901, 0}}));
  EXPECT_EQ(GETTYP(v1), 4);
  // The connection list is not the wall's to free.
  EXPECT_EQ(LISVAL(connections), 17);
}

TEST_F(WallTest, WallOnASwitchedOffLayerDrawsAndSnapsNothing) {
  ObjRef r(Put({}, {}), 0);
  Ao::Wand wall(&r);
  VisitorGraf g;
  VisitorSnap s;
  wall.Draw(g);
  wall.Snap(s);
  EXPECT_EQ(Log().bodyFaceCounts, std::vector<int32_t>{9});
  EXPECT_EQ(Log().areaSnaps, std::vector<int32_t>{9});
  Log().layersDrawn = 0;
  wall.Draw(g);
  wall.Snap(s);
  EXPECT_EQ(Log().bodyFaceCounts.size(), 1u);
  EXPECT_EQ(Log().areaSnaps.size(), 1u);
  Log().layersDrawn = 1;
  Log().viewId = 3;
  wall.Draw(g);
  EXPECT_EQ(Log().sections, std::vector<int32_t>{1});
}

TEST_F(WallTest, ThicknessOfLineAndArcWalls) {
  // Bottom left along x at y = 0, top left above it, bottom right at y = d.
  for (double d : {0.24, -0.3}) {
    const int32_t bl = NewLine(NewPoint(0, 0, 0), NewPoint(5, 0, 0));
    const int32_t tl = NewLine(NewPoint(0, 0, 3), NewPoint(5, 0, 3));
    const int32_t br = NewLine(NewPoint(0, d, 0), NewPoint(5, d, 0));
    Ao::Wand wall;
    wall.edges[Ao::Wand::BottomLeft] = List({bl});
    wall.edges[Ao::Wand::TopLeft] = List({tl});
    wall.edges[Ao::Wand::BottomRight] = List({br});
    EXPECT_NEAR(std::abs(wall.GetThickness()), std::abs(d), 1e-9);
    if (d < 0) {
      const double other = wall.GetThickness();
      wall.edges[Ao::Wand::BottomRight] = List({NewLine(NewPoint(0, 0.3, 0), NewPoint(5, 0.3, 0))});
      EXPECT_LT(other * wall.GetThickness(), 0);  // the other side has the other sign
    }
    wall.edges[Ao::Wand::TopLeft] = 0;
    EXPECT_EQ(wall.GetThickness(), 0);
  }
  auto arc = [](double r) {
    int32_t p[4];
    for (int i = 0; i < 4; ++i) {
      const double a = i * 0.3;
      p[i] = NewPoint(r * std::cos(a), r * std::sin(a), 0);
    }
    return NewBogen4P(p);
  };
  Ao::Wand round;
  round.edges[Ao::Wand::BottomLeft] = List({arc(5)});
  round.edges[Ao::Wand::TopLeft] = List({arc(5)});
  round.edges[Ao::Wand::BottomRight] = List({arc(5.365)});
  EXPECT_NEAR(round.GetThickness(), 0.365, 1e-9);
  round.edges[Ao::Wand::BottomRight] = List({NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))});
  EXPECT_EQ(round.GetThickness(), 0);
}

TEST_F(WallTest, SideFrameOfAnUprightWallIsTheIdentity) {
  Ao::Wand wall;
  wall.edges[Ao::Wand::BottomLeft] = List({NewLine(NewPoint(0, 0, 0), NewPoint(4, 0, 0))});
  wall.edges[Ao::Wand::TopLeft] = List({NewLine(NewPoint(0, 0, 3), NewPoint(4, 0, 3))});
  Trafo3D to, from;
  to.m[3] = 9;
  wall.GetSideTrafo(0, to, from);
  EXPECT_TRUE(to.IsIdentity());
  EXPECT_TRUE(from.IsIdentity());
  // A side lying in the plane has a frame of its own, and its inverse.
  wall.edges[Ao::Wand::TopLeft] = List({NewLine(NewPoint(0, 2, 0), NewPoint(4, 2, 0))});
  wall.GetSideTrafo(0, to, from);
  EXPECT_FALSE(to.IsIdentity());
  Trafo3D product;
  MultTrafo3D(to, from, product);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], (i % 5 == 0) ? 1.0 : 0.0, 1e-12) << i;
  // The right side without edges keeps the identity.
  wall.GetSideTrafo(1, to, from);
  EXPECT_TRUE(to.IsIdentity());
}

TEST_F(WallTest, SkipReadsAWallRecordAndRefusesAbsurdCounts) {
  const TempFile tempFile("wall_skip", ".bin");
  const auto& path = tempFile.Path();
  std::vector<int32_t> words{1, 2, 3, 0, 9};
  for (int i = 0; i < 9; ++i) words.push_back(0);  // nine empty face lists
  words.push_back(9);
  for (int i = 0; i < 9; ++i) {
    words.push_back(4 + i);
    words.push_back(0);
  }
  for (int32_t w : {17, 5, 3, 6, 0}) words.push_back(w);  // two connections
  for (int32_t w : {0, 999}) words.push_back(w);
  {
    CadFile out(path, "wb");
    for (int32_t w : words) out.WriteInt(w);
  }
  {
    CadFile in(path, "rb");
    in.SetFormat(1, 2203);
    Ao::Wand().Skip(in);
    EXPECT_EQ(in.ReadInt(), 999);
  }
  for (int32_t bad : {-1, 100000}) {
    {
      CadFile out(path, "wb");
      for (int32_t w : {1, 2, 3, 0, bad, 0, 0}) out.WriteInt(w);
    }
    CadFile in(path, "rb");
    in.SetFormat(1, 2203);
    EXPECT_THROW(Ao::Wand().Skip(in), BinFile::Error) << bad;
  }
}

TEST(WallConnections, MirroredCodes) {
  EXPECT_EQ(Ao::MirroredConnection(17), 1);
  EXPECT_EQ(Ao::MirroredConnection(16), 32);
  EXPECT_EQ(Ao::MirroredConnection(3), 19);
}

}  // namespace
