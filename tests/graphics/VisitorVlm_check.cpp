// The model's light sources as the engine's lights of a light-map run: what
// each kind sends (read back from the debug log, where every value goes),
// the groups of top-level blocks and the common group, and lamps inside
// placed symbols.
#include "io/DrawingTestEnv.h"

#include "app/DebugLog.h"
#include "engine/APIs/Vlm.h"
#include "graphics/realtime/LightmapBridge.h"
#include "graphics/realtime/VisitorVlm.h"
#include "graphics/realtime/VlmInfo.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoVBlock.h"
#include "graphics/ScreenGeomServices.h"
#include "model/library/LibraryBackEnds.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "store/KernelText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using VexaDll::VlmInfo;
using VexaDll::vlmInfo;

class VisitorVlmTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InstallScreenGeomServices();
    vlmClear();
    vlmInfo.Clear();
    log = std::tmpfile();
    SetDebugLogStream(log);
  }
  void TearDown() override {
    SetDebugLogStream(nullptr);
    std::fclose(log);
    vlmClear();
    vlmInfo.Clear();
    SetGeomKernel(nullptr);
    DrawingFileTest::TearDown();
  }

  // A spot (kind 1) or point light (kind 2), not yet in any list.
  int32_t Lamp(int32_t kind, Punkt3D at, Punkt3D second, int32_t colour, double angle = 0) {
    int32_t record = 0;
    PUTLQUSP(record, 1, kind, NewPoint(at.x, at.y, at.z), NewPoint(second.x, second.y, second.z), colour, angle, 0);
    int32_t obj = 0;
    NEWOBJ(obj, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
    return obj;
  }
  // A top-level block of the objects, named by an attribute when name is given.
  int32_t Block(std::initializer_list<int32_t> members, const char16_t* name, int32_t number) {
    int32_t attributes = 0;
    if (name) {
      int32_t text = 0;
      MemPutWString(text, name);
      attributes = List({PUTBAT(0, text, 0, 0, 0)});
    }
    int32_t block = 0;
    PUTVBLK(block, List(members), attributes, 0, 0, number);
    ADDOBJ(block);
    return block;
  }

  std::string Log() {
    std::fflush(log);
    std::rewind(log);
    std::string text;
    for (int c; (c = std::fgetc(log)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
  static std::vector<std::string> LinesAfter(const std::string& text, const std::string& heading, size_t n,
                                             size_t* at = nullptr) {
    std::vector<std::string> lines;
    const size_t start = text.find(heading, at ? *at : 0);
    if (start == std::string::npos) return lines;
    if (at) *at = start + heading.size();
    std::istringstream in(text.substr(start + heading.size()));
    for (std::string line; lines.size() < n && std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::FILE* log = nullptr;
};

}  // namespace

// A point light of intensity 0 still becomes a light with power 0; a spot
// straight above its aim point gets the axes along x and y; an area light
// its corner and two edges; a light switched off makes nothing. Each adds
// one to the light count; all share the common group, listed after the walk.
TEST_F(VisitorVlmTest, EachLampSendsItsShapeAndPower) {
  ADDOBJ(Lamp(2, {1, 2, 3}, {1, 2, 3.5}, Ao::PackLightColour(255, 255, 255, 0)));
  ADDOBJ(Lamp(1, {0, 0, 4}, {0, 0, 2}, Ao::PackLightColour(255, 0, 0, 250), 1.0471975511965976));
  ADDOBJ(Lamp(-2, {5, 5, 5}, {5, 5, 6}, Ao::PackLightColour(255, 255, 255, 250)));
  const int32_t corners[4] = {NewPoint(0, 0, 3), NewPoint(2, 0, 3), NewPoint(2, 1, 3), NewPoint(0, 1, 3)};
  int32_t area = 0;
  PUTLQUFLACH(area, 1, 1, Ao::PackLightColour(0, 0, 255, 40), corners, 0);
  ADDOBJ(area);
  const int before = LightmapBridge::LightCount();
  VlmCollectLights();
  EXPECT_EQ(LightmapBridge::LightCount() - before, 3);
  const std::string text = Log();
  EXPECT_EQ(LinesAfter(text, "\nVlmPointLight\n", 5),
            (std::vector<std::string>{"v: 1.000000, 2.000000, 3.000000", "lid: " + LinesAfter(text, "lid: ", 1)[0],
                                      "VLM_LIGHT_POSITION: 1.000000, 2.000000, 3.000000",
                                      "VLM_LIGHT_RENDER_RADIUS: 0.500000", "VLM_LIGHT_POWER: 0.000000, 0.000000, 0.000000"}));
  // The spot sits at its second point; radius tan(30°) x 2; power 100 x sqrt(25) x red.
  EXPECT_EQ(LinesAfter(text, "\nVlmSpotLight\n", 10),
            (std::vector<std::string>{"va: 0.000000, 0.000000, 4.000000", "ve: 0.000000, 0.000000, 2.000000",
                                      "owi: 1.047198", "VLM_LIGHT_POSITION: 0.000000, 0.000000, 2.000000",
                                      "VLM_LIGHT_X: 1.154701, 0.000000, 0.000000",
                                      "VLM_LIGHT_Y: 0.000000, 1.154701, 0.000000", "VLM_LIGHT_RENDER_RADIUS: 1.154701",
                                      "VLM_LIGHT_DIRECTION: 0.000000, 0.000000, -1.000000",
                                      "VLM_LIGHT_MIN/MAX_ANGLE: 59.000000, 60.000000",
                                      "VLM_LIGHT_POWER: 500.000000, 0.000000, 0.000000"}));
  EXPECT_EQ(LinesAfter(text, "\nVlmAreaLight\n", 7),
            (std::vector<std::string>{"vm: 0.000000, 0.000000, 3.000000", "vx: 2.000000, 0.000000, 0.000000",
                                      "vy: 0.000000, 1.000000, 0.000000",
                                      "VLM_LIGHT_POSITION: 0.000000, 0.000000, 3.000000",
                                      "VLM_LIGHT_X: 2.000000, 0.000000, 0.000000",
                                      "VLM_LIGHT_Y: 0.000000, 1.000000, 0.000000",
                                      "VLM_LIGHT_POWER: 0.000000, 0.000000, 200.000000"}));
  EXPECT_EQ(Count(text, "\nVlmPointLight\n"), 1u) << "the lamp switched off is left out";
  ASSERT_EQ(vlmInfo.count, 1);
  EXPECT_EQ(vlmInfo.kinds[0], VlmInfo::kOthers);
  EXPECT_EQ(vlmInfo.intensities[0], 100);
}

// A spot aimed sideways: its disc's axes are perpendicular to the beam, of
// the disc's radius.
TEST_F(VisitorVlmTest, ASpotAimedSidewaysGetsAxesAcrossItsBeam) {
  ADDOBJ(Lamp(1, {0, 0, 2}, {3, 4, 2}, Ao::PackLightColour(255, 255, 255, 10), 1.5707963267948966));
  VlmCollectLights();
  const std::vector<std::string> lines = LinesAfter(Log(), "\nVlmSpotLight\n", 10);
  ASSERT_EQ(lines.size(), 10u);
  // (e - a) x z = (4, -3, 0); (a - e) x that = (0, 0, 25): unit, times tan(45°) x 5.
  EXPECT_EQ(lines[4], "VLM_LIGHT_X: 4.000000, -3.000000, 0.000000");
  EXPECT_EQ(lines[5], "VLM_LIGHT_Y: 0.000000, 0.000000, 5.000000");
  EXPECT_EQ(lines[7], "VLM_LIGHT_DIRECTION: 0.600000, 0.800000, 0.000000");
  EXPECT_EQ(lines[8], "VLM_LIGHT_MIN/MAX_ANGLE: 89.000000, 90.000000");
}

// Two top-level blocks, the first without a name (number 7), the second
// named by its attribute: a group each, in the order of their first
// lights, named; a block inside a block shares its top-level block's group;
// lamps outside blocks go to the common group, listed last.
TEST_F(VisitorVlmTest, TopLevelBlocksLightInGroupsOfTheirOwn) {
  const int32_t white = Ao::PackLightColour(255, 255, 255, 100);
  Block({Lamp(2, {0, 0, 2}, {0, 0, 2.1}, white)}, nullptr, 7);
  int32_t inner = 0;
  PUTVBLK(inner, List({Lamp(2, {4, 0, 2}, {4, 0, 2.1}, white)}), 0, 0, 0, 9);
  Block({Lamp(2, {3, 0, 2}, {3, 0, 2.1}, white), inner}, u"Küche", 8);
  Block({NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))}, u"Leer", 10);
  ADDOBJ(Lamp(2, {9, 9, 2}, {9, 9, 2.1}, white));
  VlmCollectLights();
  ASSERT_EQ(vlmInfo.count, 3) << "a block without lights gets no group";
  EXPECT_EQ(vlmInfo.names[0], u"# 7");
  EXPECT_EQ(vlmInfo.kinds[0], VlmInfo::kBlock);
  EXPECT_EQ(vlmInfo.names[1], u"Küche");
  EXPECT_EQ(vlmInfo.kinds[2], VlmInfo::kOthers);
  EXPECT_EQ(vlmInfo.names[2], u"");
  const std::string text = Log();
  EXPECT_EQ(Count(text, "\nVlmPointLight\n"), 4u);
  // The groups the lights were added to: the engine ids of the list.
  EXPECT_NE(vlmInfo.groupIds[0], vlmInfo.groupIds[1]);
  EXPECT_NE(vlmInfo.groupIds[1], vlmInfo.groupIds[2]);
}

// With eight groups listed already, a further block lights with the common group.
TEST_F(VisitorVlmTest, BeyondEightGroupsBlocksShareTheCommonGroup) {
  for (int i = 0; i < 8; ++i) vlmInfo.AddGroup(vlmCreateLightGroup(), VlmInfo::kSun, u"", 100);
  Block({Lamp(2, {0, 0, 2}, {0, 0, 2.1}, Ao::PackLightColour(255, 255, 255, 100))}, u"Bad", 3);
  VlmCollectLights();
  ASSERT_EQ(vlmInfo.count, 9);
  EXPECT_EQ(vlmInfo.kinds[8], VlmInfo::kOthers);
}

// A lamp inside a placed symbol is where the placement puts it.
TEST_F(VisitorVlmTest, LampsInPlacedSymbolsArePositionedByThePlacement) {
  Ao::BibSym symbol;
  symbol.lower = NewPoint(0, 0, 0);
  symbol.upper = NewPoint(1, 1, 1);
  symbol.base = NewPoint(0, 0, 0);
  MemPutWString(symbol.name, u"LAMPEN");
  MemPutWString(symbol.description, u"Stehlampe");
  symbol.members = List({Lamp(2, {0.5, 0.25, 0.9}, {0.5, 0.25, 1.0}, Ao::PackLightColour(255, 255, 255, 100))});
  const int32_t definition = symbol.Insert();
  int32_t first = 0, seventh = 0, placed = 0;
  // Twice as wide and deep, three times as high, at (10, 20, 0).
  BIBQNEU(1, 1, 1, definition, 10, 12, 20, 22, 0, 3, nullptr, 0, first, seventh, placed);
  ADDOBJ(placed);
  VlmCollectLights();
  const std::vector<std::string> lines = LinesAfter(Log(), "\nVlmPointLight\n", 4);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "v: 11.000000, 20.500000, 2.700000");
  EXPECT_EQ(lines[3], "VLM_LIGHT_RENDER_RADIUS: 0.300000");
}
