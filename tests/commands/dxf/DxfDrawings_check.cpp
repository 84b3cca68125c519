#include "DxfCensus.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/dxf/Cmd_BIBL_DXF.h"
#include "commands/dxf/Cmd_SICH_DXF.h"
#include "io/DrawingFileIO.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "tests/app/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

// Drawings as other CAD programs write them (make_dxf_drawings.py: a storey's
// plan in every DXF version and unit, names with umlauts, blocks nested,
// mirrored and in arrays, a site plan of large coordinates, empty drawings)
// read through the import command and placed where the file has them; each
// layer holds as many elements as ezdxf finds entities the import converts
// on it, and they lie in the box of ezdxf's own geometry, blocks placed where
// ezdxf's virtual entities put them.

namespace {

class DxfDrawingsTest : public DxfTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir("dxf_drawings");
    made_ = std::system((Script() + " '" + folder_->Path().string() + "'").c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string Script() {
    return "/usr/bin/python3 " TIRK_TEST_DATA_DIR "/../commands/dxf/make_dxf_drawings.py";
  }
  // ezdxf's account: per layer (upper-cased, as the import names it) the
  // line "COUNT XMIN ... ZMAX TOLERANCE".
  static std::map<std::string, std::string> Expected(const std::string& path) {
    std::map<std::string, std::string> layers;
    std::FILE* p = ::popen((Script() + " --expect '" + path + "'").c_str(), "r");
    if (!p) return layers;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, p)) {
      std::istringstream in(buffer);
      std::string word, name, rest;
      in >> word >> name;
      std::getline(in, rest);
      layers[tirk::platform::Utf8ToUpper(name)] = rest;
    }
    ::pclose(p);
    return layers;
  }
  // The boxes of the file's placements of blocks, sorted, each of six numbers.
  static std::vector<std::vector<double>> Placements(const std::string& path) {
    std::vector<std::vector<double>> boxes;
    std::FILE* p = ::popen((Script() + " --inserts '" + path + "'").c_str(), "r");
    if (!p) return boxes;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, p)) {
      std::istringstream in(buffer);
      std::string word;
      std::vector<double> box(6);
      in >> word;
      for (double& v : box) in >> v;
      boxes.push_back(box);
    }
    ::pclose(p);
    return boxes;
  }
  // The areas of the file's closed outlines by layer (upper-cased).
  static std::map<std::string, double> Areas(const std::string& path) {
    std::map<std::string, double> areas;
    std::FILE* p = ::popen((Script() + " --areas '" + path + "'").c_str(), "r");
    if (!p) return areas;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, p)) {
      std::istringstream in(buffer);
      std::string word, name;
      double area = 0;
      in >> word >> name >> area;
      areas[tirk::platform::Utf8ToUpper(name)] = area;
    }
    ::pclose(p);
    return areas;
  }
  // The file read by the command and placed at its own coordinates; 1 when
  // it read something.
  int32_t Import(const std::string& name, double factor = 1.0) {
    EXPECT_TRUE(SetPfad(36, folder_->Path().string()));
    FindParameter(5620)->SetText(name);
    FindParameter(5626)->SetDouble(factor);
    FindParameter(5627)->SetInt(3);
    Cmd_BIBL_DXF command;
    if (command.ReadFile() != 1) return 0;
    command.Place(0, 0);
    return 1;
  }
  static TempDir* folder_;
  static bool made_;
};
TempDir* DxfDrawingsTest::folder_ = nullptr;
bool DxfDrawingsTest::made_ = false;

}  // namespace

TEST_F(DxfDrawingsTest, EveryLayerHoldsWhatEzdxfFindsOnItWhereEzdxfHasIt) {
  ASSERT_TRUE(made_) << "make_dxf_drawings.py failed";
  // Each file with the size factor of the import.
  std::vector<std::pair<std::string, double>> names;
  for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"})
    names.emplace_back(std::string("plan_") + version + ".dxf", 1.0);
  for (const char* unit : {"mm", "cm", "m", "inch", "none"})
    names.emplace_back(std::string("plan_R2000_") + unit + ".dxf", 1.0);
  // Millimetres into metres.
  names.emplace_back("plan_R2018.dxf", 0.001);
  names.emplace_back("site.dxf", 1.0);
  for (const auto& [name, factor] : names) {
    ResetDrawingDocument();
    g_LayerTable.Reset();
    MessageRecorder boxes;
    ASSERT_EQ(Import(name, factor), 1) << name;
    // Nothing was left out, so nothing is told.
    EXPECT_TRUE(boxes.boxes.empty()) << name << ": " << boxes.boxes[0].text;
    DxfCensus census;
    census.TakeLayers(GETOBJLIS());
    auto expected = Expected((folder_->Path() / name).string());
    ASSERT_FALSE(expected.empty()) << name;
    // The frame of the sheet in paper space comes as well, on its layer.
    if (name != "site.dxf") {
      ASSERT_EQ(census.layers.count("BLATT"), 1u) << name;
      EXPECT_EQ(census.layers["BLATT"].count, 1) << name;
      census.layers.erase("BLATT");
    }
    for (const auto& [layer, line] : expected) {
      std::istringstream in(line);
      int count = 0;
      double box[6], tolerance = 0;
      in >> count;
      for (double& v : box) in >> v;
      in >> tolerance;
      for (double& v : box) v *= factor;
      tolerance *= factor;
      ASSERT_EQ(census.layers.count(layer), 1u) << name << ": no layer " << layer << "\n" << census.LayerText();
      const DxfCensus::LayerBox& ours = census.layers[layer];
      EXPECT_EQ(ours.count, count) << name << " " << layer;
      for (int k = 0; k < 3; ++k) {
        const double slack = tolerance + 1e-9 * std::max(1.0, std::fabs(box[k]));
        EXPECT_NEAR(ours.lo[k], box[k], slack) << name << " " << layer << " min " << k;
        EXPECT_NEAR(ours.hi[k], box[k + 3], slack) << name << " " << layer << " max " << k;
      }
    }
    EXPECT_EQ(census.layers.size(), expected.size()) << name << "\n" << census.LayerText();
  }
}

TEST_F(DxfDrawingsTest, UmlautsAndOtherLettersOfLayersAndBlocksArriveInEveryVersion) {
  ASSERT_TRUE(made_) << "make_dxf_drawings.py failed";
  for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
    ResetDrawingDocument();
    g_LayerTable.Reset();
    ASSERT_EQ(Import(std::string("plan_") + version + ".dxf"), 1) << version;
    // As read, and as the drawing saved and opened again has them.
    const std::filesystem::path saved = folder_->Path() / "plan.3d";
    for (int again = 0; again < 2; ++again) {
      const char* when = again ? " saved and opened again" : "";
      for (const char16_t* layer : {u"WÄNDE", u"TÜREN", u"MÖBEL", u"BÖGEN", u"FLÄCHEN", u"ŁAZIENKA"})
        EXPECT_GE(g_LayerTable.FindDescription(layer), 1)
            << version << when << " " << tirk::platform::Utf16ToUtf8(layer);
      DxfCensus census;
      census.Take(GETOBJLIS());
      EXPECT_EQ(census.placed["TÜR_90"], 3) << version << when;
      EXPECT_EQ(census.placed["RAUM_Ö"], 2) << version << when;
      if (again) break;
      ASSERT_TRUE(SaveDrawingFile(saved)) << version;
      ResetDrawingDocument();
      g_LayerTable.Reset();
      ASSERT_TRUE(OpenDrawingFile(saved)) << version;
    }
  }
}

TEST_F(DxfDrawingsTest, AnEmptyDrawingReadsNothingAndSaysNothing) {
  ASSERT_TRUE(made_) << "make_dxf_drawings.py failed";
  for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
    ResetDrawingDocument();
    MessageRecorder boxes;
    ClearPendingError();
    EXPECT_EQ(Import(std::string("empty_") + version + ".dxf"), 0) << version;
    EXPECT_TRUE(boxes.boxes.empty()) << version;
    EXPECT_EQ(ElementCount(), 0) << version;
  }
}

TEST_F(DxfDrawingsTest, BlocksWrittenAgainArePlacedWhereTheFileHadThemMirroredOnesToo) {
  ASSERT_TRUE(made_) << "make_dxf_drawings.py failed";
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ASSERT_EQ(Import("plan_R2000.dxf"), 1);
  const std::string base = (folder_->Path() / "wieder").string();
  Cmd_SICH_DXF command;
  ASSERT_EQ(command.Export(nullptr, base), 0);
  const auto theirs = Placements((folder_->Path() / "plan_R2000.dxf").string());
  const auto ours = Placements(base + ".dxf");
  ASSERT_EQ(theirs.size(), 14u);
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < theirs.size(); ++i)
    for (int k = 0; k < 6; ++k)
      // Arcs come back as chords of ten degrees.
      EXPECT_NEAR(ours[i][k], theirs[i][k], 5.0) << "placement " << i << " coordinate " << k;
}

TEST_F(DxfDrawingsTest, ClosedOutlinesWrittenAgainCoverWhatTheyCoveredInTheFile) {
  // Bulges bowing out and in, circles, faces, outlines under other
  // extrusions: each becomes a face whose triangles, written as a mesh,
  // cover the outline's area (its arcs as chords of ten degrees).
  ASSERT_TRUE(made_) << "make_dxf_drawings.py failed";
  for (const char* version : {"R12", "R2018"}) {
    ResetDrawingDocument();
    g_LayerTable.Reset();
    const std::string name = std::string("plan_") + version + ".dxf";
    ASSERT_EQ(Import(name), 1) << version;
    FindParameter(5624)->SetInt(2);  // the layers by their names
    const std::string base = (folder_->Path() / "flaechen").string();
    Cmd_SICH_DXF command;
    ASSERT_EQ(command.Export(nullptr, base), 0) << version;
    const auto theirs = Areas((folder_->Path() / name).string());
    const auto ours = Areas(base + ".dxf");
    ASSERT_GE(theirs.size(), 6u) << version;
    std::string written;
    for (const auto& [layer, area] : ours) written += layer + " ";
    for (const auto& [dxfLayer, area] : theirs) {
      // The export writes a layer's name with "_" for a character beyond
      // A-Z, 0-9, "$", "-" and "_".
      std::u16string plain = tirk::platform::Utf8ToUtf16(dxfLayer);
      for (char16_t& c : plain)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'-' || c == u'_')) c = u'_';
      const std::string layer = tirk::platform::Utf16ToUtf8(plain);
      ASSERT_EQ(ours.count(layer), 1u) << version << " " << layer << " not among " << written;
      EXPECT_NEAR(ours.at(layer), area, 0.01 * area) << version << " " << layer;
    }
  }
}
