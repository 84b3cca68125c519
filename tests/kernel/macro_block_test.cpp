// The macro statements on block variables and macro profile entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KernelTestEnv.h"
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "kernel/macro_block.h"
#include "kernel/macro_variables.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "store/PktMem.h"
#include "tests/support/TempFile.h"

namespace {

namespace fs = std::filesystem;

// Variable numbers the statements below use.
constexpr int32_t kInt = 1;
constexpr int32_t kReal = 5;  // shares its bytes with integer variables 9 and 10
constexpr int32_t kPoint = 2;
constexpr int32_t kStr = 3;
constexpr int32_t kName = 4;

class MacroStatements : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    MakroVariables::Clear();
    MakroBlock() = {};
    ClearPendingError();
  }
  void TearDown() override {
    MAKBLOCLEER();
    MakroBlocks() = {};
    MakroProfileClose();
    MakroVariables::Clear();
    MakroBlock() = {};
    ClearPendingError();
    KernelTest::TearDown();
  }
  static int32_t Point() {
    int32_t n = 0;
    PKTNEU(1.0, 2.0, 3.0, n);
    return n;
  }
  static int32_t Put(int32_t kind, int32_t index, int32_t var) {
    int32_t error = -1;
    MAKPUTBLOC(kind, index, var, error);
    return error;
  }
  static int32_t Get(int32_t kind, int32_t index, int32_t var) {
    int32_t error = -1;
    MAKGETBLOC(kind, index, var, error);
    return error;
  }
};

TEST_F(MacroStatements, IndexLimitsAndKindsGiveTheirErrorCodes) {
  const int32_t p = Point();
  MakroVariables::SetInt(kPoint, p);
  MakroVariables::SetString(kStr, u"Tür");
  struct Case {
    int32_t kind, index, var, error;
  };
  const Case cases[] = {
      {1, 1, kInt, 0},     {1, 256, kInt, 0},   {1, 257, kInt, 206},  {2, 256, kReal, 0},
      {2, 257, kReal, 206}, {2, 0, kReal, 206},  {4, 40, kStr, 0},     {4, 41, kStr, 207},
      {4, 0, kStr, 207},   {5, 128, kPoint, 0}, {5, 129, kPoint, 208}, {5, -1, kPoint, 208},
      {3, 1, kInt, 206},   {0, 1, kInt, 206},   {6, 1, kInt, 206},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " index " + std::to_string(c.index));
    EXPECT_EQ(Put(c.kind, c.index, c.var), c.error);
    EXPECT_EQ(Get(c.kind, c.index, c.var), c.error);
  }
  // A string at 41 is not stored: the count stays at the 40 above.
  EXPECT_EQ(MakroBlockStringCount(), 40);
  EXPECT_EQ(MakroBlocks().realCount, 256);
  EXPECT_EQ(MakroBlocks().pointCountA, 128);
  PKTLOES(p);
}

TEST_F(MacroStatements, ValuesComeBackAsTheirKindAsks) {
  MakroVariables::SetInt(kInt, 7);
  ASSERT_EQ(Put(1, 1, kInt), 0);
  ASSERT_EQ(Get(2, 1, kReal), 0);
  EXPECT_EQ(MakroVariables::GetReal(kReal), 7.0);
  // Reals into integer variables are truncated towards zero.
  for (const auto& [value, truncated] : std::vector<std::pair<double, int32_t>>{{2.9, 2}, {-2.9, -2}, {1e12, INT32_MAX}}) {
    MakroVariables::SetReal(kReal, value);
    ASSERT_EQ(Put(2, 2, kReal), 0);
    ASSERT_EQ(Get(1, 2, kInt), 0);
    EXPECT_EQ(MakroVariables::GetInt(kInt), truncated) << value;
  }
  // Above the count of stored reals the variable keeps its value.
  MakroVariables::SetInt(kInt, 99);
  EXPECT_EQ(Get(1, 3, kInt), 0);
  EXPECT_EQ(MakroVariables::GetInt(kInt), 99);

  MakroVariables::SetString(kStr, u"Gaube");
  ASSERT_EQ(Put(4, 5, kStr), 0);
  MakroVariables::SetString(kStr, u"");
  ASSERT_EQ(Get(4, 5, kStr), 0);
  EXPECT_EQ(MakroVariables::GetString(kStr), u"Gaube");
}

TEST_F(MacroStatements, BlockStateThreeWithParameter639ReadsTheSecondSet) {
  MakroBlocks().reals[1] = 1.5;
  MakroBlocks().reals2[1] = 2.5;
  MakroBlocks().realCount = 1;
  MakroVariables::SetString(kStr, u"erste");
  ASSERT_EQ(Put(4, 1, kStr), 0);
  MakroSetBlockString2(1, u"zweite");
  struct Case {
    int32_t state, parameter;
    double real;
    const char16_t* text;
  };
  for (const Case& c : {Case{3, 1, 2.5, u"zweite"}, Case{3, 0, 1.5, u"erste"}, Case{0, 1, 1.5, u"erste"}}) {
    MakroBlock().state = c.state;
    services.intParams = {{kParSecondBlockSet, c.parameter}};
    ASSERT_EQ(Get(2, 1, kReal), 0);
    ASSERT_EQ(Get(4, 1, kStr), 0);
    EXPECT_EQ(MakroVariables::GetReal(kReal), c.real) << c.state << " " << c.parameter;
    EXPECT_EQ(MakroVariables::GetString(kStr), c.text) << c.state << " " << c.parameter;
  }
}

TEST_F(MacroStatements, BlockPointsHoldOneReferenceUntilReplacedOrEmptied) {
  const int32_t first = Point(), second = Point();
  MakroVariables::SetInt(kPoint, first);
  ASSERT_EQ(Put(5, 3, kPoint), 0);
  EXPECT_EQ(PKTGETREF(first), 2);
  // The same point again at the same index keeps its one block reference.
  ASSERT_EQ(Put(5, 3, kPoint), 0);
  EXPECT_EQ(PKTGETREF(first), 2);
  MakroVariables::SetInt(kPoint, second);
  ASSERT_EQ(Put(5, 3, kPoint), 0);
  EXPECT_EQ(PKTGETREF(first), 1);
  EXPECT_EQ(PKTGETREF(second), 2);
  EXPECT_EQ(MakroBlocks().pointsA[3], second);

  // Loading from B adds a reference for the variable.
  PKTREF(first);
  MakroBlocks().pointsB[1] = first;
  MakroBlocks().pointCountB = 1;
  MakroVariables::SetInt(kPoint, 0);
  ASSERT_EQ(Get(5, 1, kPoint), 0);
  EXPECT_EQ(MakroVariables::GetInt(kPoint), first);
  EXPECT_EQ(PKTGETREF(first), 3);
  // Above B's count nothing happens.
  ASSERT_EQ(Get(5, 2, kPoint), 0);
  EXPECT_EQ(MakroVariables::GetInt(kPoint), first);

  MAKBLOCLEER();
  EXPECT_EQ(PKTGETREF(first), 2);   // the point variable's and the creator's
  EXPECT_EQ(PKTGETREF(second), 1);  // the creator's
  EXPECT_EQ(MakroBlocks().pointCountA, 0);
  EXPECT_EQ(MakroBlocks().pointCountB, 0);
  EXPECT_EQ(MakroBlocks().pointsA[3], 0);
  PKTLOES(first);
  PKTLOES(first);
  PKTLOES(second);
}

TEST_F(MacroStatements, APointVariableWithoutALivePointIsRefused) {
  const int32_t gone = Point();
  PKTLOES(gone);
  for (const int32_t n : {0, -4, gone, gone + 1000}) {
    MakroVariables::SetInt(kPoint, n);
    EXPECT_EQ(Put(5, 1, kPoint), kMakroTooManyBlockPoints) << n;
  }
  EXPECT_EQ(MakroBlocks().pointCountA, 0);
}

TEST_F(MacroStatements, VariableNumbersOutsideTheStoreReadAsZeroAndAreNotWritten) {
  MakroVariables::SetInt(kMakroIntSlots + 1, 5);
  MakroVariables::SetReal(0, 5.0);
  MakroVariables::SetString(kMakroStrings + 1, u"x");
  EXPECT_EQ(MakroVariables::GetInt(kMakroIntSlots + 1), 0);
  EXPECT_EQ(MakroVariables::GetReal(0), 0.0);
  EXPECT_EQ(MakroVariables::GetString(kMakroStrings + 1), u"");
  // The integer and real views share their slots.
  MakroVariables::SetReal(kReal, 1.0);
  MakroVariables::SetInt(2 * kReal - 1, 0);
  MakroVariables::SetInt(2 * kReal, 0);
  EXPECT_EQ(MakroVariables::GetReal(kReal), 0.0);
}

// Profiles in a folder of the test's own, set as the macro profile folder.
class MacroProfile : public MacroStatements {
 protected:
  void SetUp() override {
    MacroStatements::SetUp();
    ASSERT_FALSE(dir_.Path().empty());
    oldFolder_ = GetPfad(kPfadMakroProfile);
    SetPfad(kPfadMakroProfile, dir_.Path().string());
    tirk::platform::ProfileDropCache();
  }
  void TearDown() override {
    SetPfad(kPfadMakroProfile, oldFolder_);
    tirk::platform::ProfileDropCache();
    MacroStatements::TearDown();
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Lines(const std::string& name) {
    std::ifstream in(dir_ / name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  int32_t Load(const char16_t* name) {
    MakroVariables::SetString(kName, name);
    MAKLOADINIT(kName, kInt);
    return MakroVariables::GetInt(kInt);
  }
  void Entry(const char16_t* name) { MakroVariables::SetString(kName, name); }

  TempDir dir_{"tirk_macro_profile"};
  std::string oldFolder_;
};

TEST_F(MacroProfile, EntriesAreReadAndWrittenByKind) {
  Write("TREPPE.M3I", "; Treppe\r\n[Voreinstellungen]\r\nStufen=17\r\nBreite=1.25\r\nLasur=4\r\nName=Eiche hell\r\nFarbe=rot\r\n");
  // Found without regard to case, the extension added; the result counts the entries.
  ASSERT_EQ(Load(u"treppe"), 5);

  Entry(u"Stufen");
  MAKGETINIT(kName, kInt, kMakroKindInt);
  EXPECT_EQ(MakroVariables::GetInt(kInt), 17);
  Entry(u"Breite");
  MAKGETINIT(kName, kReal, kMakroKindReal);
  EXPECT_EQ(MakroVariables::GetReal(kReal), 1.25);
  Entry(u"Name");
  MAKGETINIT(kName, kStr, kMakroKindString);
  EXPECT_EQ(MakroVariables::GetString(kStr), u"Eiche hell");
  // A value that is no number reads as a settings file reads it, and the entry stays.
  MakroVariables::SetInt(kInt, 11);
  Entry(u"Farbe");
  MAKGETINIT(kName, kInt, kMakroKindInt);
  EXPECT_EQ(MakroVariables::GetInt(kInt), 0);
  MakroVariables::SetReal(kReal, 0.75);
  MAKGETINIT(kName, kReal, kMakroKindReal);
  EXPECT_EQ(MakroVariables::GetReal(kReal), 0.75);
  // Kind 3: the variable names parameter 12; the entry replaces its value.
  services.doubleParams = {{12, 0.5}};
  MakroVariables::SetInt(kPoint, 12);
  Entry(u"Lasur");
  MAKGETINIT(kName, kPoint, kMakroKindParameter);
  ASSERT_EQ(services.params.size(), 1u);
  EXPECT_EQ(services.params[0], (std::pair<int32_t, double>{12, 4.0}));
  // A missing entry keeps the variable and is added with its value; so is
  // the parameter's own value for a missing kind 3 entry.
  MakroVariables::SetInt(kInt, 3);
  Entry(u"Podeste");
  MAKGETINIT(kName, kInt, kMakroKindInt);
  EXPECT_EQ(MakroVariables::GetInt(kInt), 3);
  Entry(u"Hoehe");
  MAKGETINIT(kName, kPoint, kMakroKindParameter);
  EXPECT_EQ(services.params.back(), (std::pair<int32_t, double>{12, 0.5}));

  MakroVariables::SetReal(kReal, -0.1);
  Entry(u"Breite");
  MAKPUTINIT(kName, kReal, kMakroKindReal);
  MakroVariables::SetString(kStr, u"Buche\nroh");
  Entry(u"Name");
  MAKPUTINIT(kName, kStr, kMakroKindString);
  MakroVariables::SetInt(kInt, -8);
  Entry(u"Stufen");
  MAKPUTINIT(kName, kInt, kMakroKindInt);
  Entry(u"Lasur");
  MAKPUTINIT(kName, kPoint, kMakroKindParameter);

  std::vector<std::string> lines = Lines("TREPPE.M3I");
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  const std::vector<std::string> expected = {"; Treppe",     "[Voreinstellungen]", "Stufen=-8",
                                             "Breite=-0.1",  "Lasur=0.5",          "Name=Buche roh",
                                             "Farbe=rot",    "Podeste=3",          "Hoehe=0.5"};
  EXPECT_EQ(lines, expected);
}

TEST_F(MacroProfile, AMissingOrDamagedProfileEndsTheRun) {
  Write("gut.m3i", "[Voreinstellungen]\nA=1\n");
  Write("binaer.m3i", std::string("[Voreinstellungen]\nA=1\n\x00\x01\x02", 25));
  Write("zeile.m3i", "[Voreinstellungen]\nA=1\nkaputt\n");
  Write("kopf.m3i", "[Voreinstellungen\nA=1\n");
  Write("leer.m3i", "[Voreinstellungen]\n=1\n");
  Write("gut.txt", "[Voreinstellungen]\nA=1\n");
  fs::create_directory(dir_ / "ordner.m3i");
  // UTF-16 cut short in its last character.
  std::string wide = "\xFF\xFE";
  for (const char ch : std::string("[Voreinstellungen]\r\nA=1\r\n")) wide += std::string{ch, '\0'};
  wide.pop_back();
  Write("halb.m3i", wide);
  Write("ganz.m3i", wide + '\0');
  std::ofstream(dir_ / "gross.m3i", std::ios::binary) << std::string(tirk::platform::kProfileMaxBytes + 1, ';');
  fs::create_directory(dir_ / "sub");
  Write("sub/innen.m3i", "[Voreinstellungen]\nA=1\n");
  struct Case {
    const char16_t* name;
    int32_t message, value;
  };
  const Case cases[] = {
      {u"fehlt", 10095, 0},      {u"", 10095, 0},           {u"../gut", 10095, 0},
      {u"sub/innen", 10095, 0},  {u"sub\\innen", 10095, 0}, {u"gut.txt", 10095, 0},
      {u"ordner", 10095, 0},     {u"binaer", 10092, 3},     {u"zeile", 10092, 3},
      {u"kopf", 10092, 1},       {u"leer", 10092, 2},       {u"gross", 10092, 0},
      {u"halb", 10092, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tirk::platform::Utf16ToUtf8(c.name));
    ASSERT_EQ(Load(u"gut"), 1);
    ClearPendingError();
    EXPECT_EQ(Load(c.name), -1);
    EXPECT_EQ(GetPendingMessage().id, c.message);
    EXPECT_EQ(GetPendingMessage().value, c.value);
    // No profile is loaded afterwards: reads keep the variable, writes go nowhere.
    EXPECT_EQ(MakroProfilePath(), "");
    MakroVariables::SetInt(kInt, 5);
    Entry(u"A");
    MAKGETINIT(kName, kInt, kMakroKindInt);
    EXPECT_EQ(MakroVariables::GetInt(kInt), 5);
    MAKPUTINIT(kName, kInt, kMakroKindInt);
  }
  EXPECT_EQ(Lines("gut.m3i"), (std::vector<std::string>{"[Voreinstellungen]", "A=1"}));
  EXPECT_EQ(Lines("gut.txt"), (std::vector<std::string>{"[Voreinstellungen]", "A=1"}));
  // The whole UTF-16 file loads.
  EXPECT_EQ(Load(u"ganz"), 1);
}

}  // namespace
