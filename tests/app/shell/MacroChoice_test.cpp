#include "app/shell/MacroChoice.h"

#include "FreshSettings.h"
#include "app/PathTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"

#include <filesystem>
#include <fstream>

// The macro choice: the macro and its settings file, the last ones
// proposed again, and the choice kept in the settings, the path slots and
// the parameters 5197 and 5198.

namespace {

namespace fs = std::filesystem;

class MacroChoiceTest : public FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    macros = folders.Root() + "/makros";
    base = folders.Root() + "/vorgaben";
    for (const char* name : {"Treppe.m3e", "TREPPE2.M3E", "Dach.M3E", "notiz.txt"}) Touch(macros + "/" + name);
    for (const char* name : {"EG.M3I", "OG.m3i"}) Touch(base + "/Treppe.i/" + name);
    Touch(base + "/Dach.i/STEIL.M3I");
    SetPfad(9, macros);
    SetPfad(28, base);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  static void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
  }
  ParamTable table;
  ParamTable* previous = nullptr;
  std::string macros, base;
};

TEST_F(MacroChoiceTest, WithNoLastMacroNothingIsChosen) {
  MacroChoice c;
  c.Init();
  EXPECT_EQ(c.macros, (std::vector<std::string>{"Dach", "TREPPE2", "Treppe"}));
  EXPECT_TRUE(c.macroName.empty());
  EXPECT_EQ(c.macroSelection, -1);
  EXPECT_TRUE(c.settings.empty());
  EXPECT_EQ(c.settingsSelection, -1);
  EXPECT_EQ(c.PreviewPath(), macros + "/.M3E");
}

TEST_F(MacroChoiceTest, ChoosingAMacroShowsItsSettingsAndTheChoiceIsKept) {
  MacroChoice c;
  c.Init();
  c.TypeMacro("  trep ");  // the beginning of a listed name
  EXPECT_EQ(c.macroName, "trep");
  EXPECT_EQ(c.macroSelection, 1);
  c.ChooseMacro(2);
  EXPECT_EQ(c.settingsFolder, base + "/Treppe.i");
  EXPECT_EQ(c.settings, (std::vector<std::string>{"EG", "OG"}));
  EXPECT_EQ(c.settingsName, "TREPPE");  // no entry for the macro yet: its own name
  c.TypeSettings("og");
  EXPECT_EQ(c.settingsName, "OG");
  EXPECT_EQ(c.settingsSelection, 1);
  // A folder chosen with the second button lasts until the macro changes.
  c.SetSettingsFolder(base + "/Dach.i");
  EXPECT_EQ(c.settings, std::vector<std::string>{"STEIL"});
  c.ChooseMacro(2);
  EXPECT_EQ(c.settingsFolder, base + "/Treppe.i");
  c.TypeSettings("og");
  c.Store();
  EXPECT_EQ(FindParameter(5197)->GetText(0), "Treppe");
  EXPECT_EQ(FindParameter(5198)->GetText(0), "OG");
  EXPECT_EQ(GetPfad(29), base + "/Treppe.i");

  MacroChoice again;
  again.Init();
  EXPECT_EQ(again.macroName, "Treppe");
  EXPECT_EQ(again.settingsName, "OG");
  EXPECT_EQ(again.settingsSelection, 1);
  EXPECT_EQ(again.PreviewPath(), macros + "/Treppe.M3E");
}

TEST_F(MacroChoiceTest, ATypedNameNeverLeavesTheSettingsFolder) {
  MacroChoice c;
  c.Init();
  for (const char* typed : {"../Treppe", "a/b", "x=y"}) {
    c.TypeMacro(typed);
    EXPECT_TRUE(c.settings.empty()) << typed;
    EXPECT_EQ(c.settingsFolder, "") << typed;
  }
  c.Store();
  EXPECT_EQ(IniReadString("Makro3D", "x", "none"), "none");
}

}  // namespace
