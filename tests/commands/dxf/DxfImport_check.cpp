#include "DxfCensus.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "commands/dxf/DxfInput.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

// Files that ezdxf writes, one per entity kind and DXF version
// (make_dxf_samples.py), read through the import and checked against
// ezdxf's own reading of the same file: one element per entity on the
// entity's layer, of the kind the entity becomes, and the same box round
// the points.

namespace {

struct Kind {
  const char* name;
  // The elements the five entities (three on A, two on B) become.
  const char* census;
};

const Kind kKinds[] = {
    {"line", "element Poly A 3\nelement Poly B 2\n"},
    {"circle", "element EFl A 3\nelement EFl B 2\n"},
    {"arc", "element Poly A 3\nelement Poly B 2\n"},
    {"lwpolyline", "element EFl A 2\nelement EFl B 1\nelement Poly A 1\nelement Poly B 1\n"},
    {"polyline2d", "element EFl A 1\nelement Poly A 2\nelement Poly B 2\n"},
    {"polyline3d", "element Poly A 3\nelement Poly B 2\n"},
    {"3dface", "element EFl A 3\nelement EFl B 2\n"},
    {"polyface", "element EFl A 3\nelement EFl B 2\n"},
    {"polymesh", "element EFl A 3\nelement EFl B 2\n"},
    {"insert", "element BibQuad A 3\nelement BibQuad B 7\nsymbol RAHMEN 2\nsymbol TUER 2\nplaced RAHMEN 2\n"
               "placed TUER 8\n"},
    {"other", ""},
};

const char* const kVersions[] = {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};

class DxfImportTest : public DxfTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir("dxf_samples");
    const std::string command = "/usr/bin/python3 " TIRK_TEST_DATA_DIR "/../commands/dxf/make_dxf_samples.py '" +
                                folder_->Path().string() + "'";
    made_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static TempDir* folder_;
  static bool made_;
};
TempDir* DxfImportTest::folder_ = nullptr;
bool DxfImportTest::made_ = false;

// The numbers of a "bbox ..." line.
bool ParseBox(const std::string& line, double b[6]) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  for (int i = 0; i < 6; ++i) in >> b[i];
  return word == "bbox" && !in.fail();
}

}  // namespace

TEST_F(DxfImportTest, EveryKindAndVersionAgreesWithEzdxf) {
  ASSERT_TRUE(made_) << "make_dxf_samples.py failed";
  for (const Kind& kind : kKinds) {
    for (const char* version : kVersions) {
      const std::string name = std::string(kind.name) + "_" + version;
      if (name == "lwpolyline_R12") continue;  // no such entity in R12
      const std::string path = (folder_->Path() / (name + ".dxf")).string();
      ResetDrawingDocument();
      ClearPendingError();
      ASSERT_EQ(DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(path), u"", 1.0), 0) << name;
      DxfCensus census;
      census.Take(GETOBJLIS());
      census.TakeSymbols();
      const std::string ours = census.Text();
      EXPECT_EQ(ours.substr(0, ours.find("bbox")), kind.census) << name;
      // The layers of the entities are the program's now, "other" included.
      EXPECT_GE(g_LayerTable.FindDescription(u"A"), 1) << name;
      // Placed symbols are boxes; ezdxf's box is that of the lines in them.
      if (std::string(kind.name) == "other" || std::string(kind.name) == "insert") continue;
      const auto report = EzdxfReport(path);
      // One element per entity, on the entity's layer.
      std::map<std::string, int> ourLayers, theirLayers;
      for (const auto& [key, n] : census.elements) ourLayers[key.second] += n;
      for (const std::string& line : ReportLines(report, "entity ")) {
        std::istringstream in(line);
        std::string type, layer;
        int n = 0;
        in >> type >> layer >> n;
        theirLayers[layer] += n;
      }
      EXPECT_EQ(ourLayers, theirLayers) << name;
      const auto theirs = ReportLines(report, "bbox ");
      ASSERT_EQ(theirs.size(), 1u) << name;
      double a[6], b[6];
      ASSERT_TRUE(ParseBox(ours.substr(ours.find("bbox")), a)) << name << "\n" << ours;
      ASSERT_TRUE(ParseBox("bbox " + theirs[0], b)) << name;
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-9 * std::max(1.0, std::fabs(b[i]))) << name << " coordinate " << i;
    }
  }
}
