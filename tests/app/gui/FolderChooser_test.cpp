// The folder chooser of the library browser and the settings: the files of
// the kind are listed among the folders, and a marked file stands for its
// folder; without a kind only folders are listed.
#include "app/gui/FolderChooser.h"
#include "app/gui/OptionsSheet.h"

#include <gtest/gtest.h>
#include <wx/dirctrl.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <wx/app.h>

#include <fstream>

#include "params/gui/WxTestSupport.h"
#include "support/TempFile.h"

namespace {

class FolderChooserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    std::filesystem::create_directories(dir / "bibliothek");
    std::filesystem::create_directories(dir / "leer");
    std::ofstream(dir / "bibliothek" / "MOEBEL.B3") << "B3";
    std::ofstream(dir / "bibliothek" / "notiz.txt") << "-";
    frame = new wxFrame(nullptr, wxID_ANY, "test");
  }
  void TearDown() override { frame->Destroy(); }
  FolderDialogRequest Request(const char* filter) {
    FolderDialogRequest r;
    r.parent = frame;
    r.title = "Tirk3D-Bibliotheken";
    r.folder = (dir / "bibliothek").string();
    r.filter = filter;
    return r;
  }
  // The entries under the folder's node, as the tree shows them.
  static std::vector<std::string> Shown(FolderChooser& chooser, const std::filesystem::path& folder) {
    chooser.Tree()->ExpandPath(wxString::FromUTF8(folder.string()));
    wxTreeCtrl* tree = chooser.Tree()->GetTreeCtrl();
    std::vector<std::string> names;
    wxTreeItemIdValue cookie;
    const wxTreeItemId node = tree->GetSelection();
    for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextChild(node, cookie))
      names.push_back(tree->GetItemText(c).utf8_string());
    return names;
  }
  TempDir dir{"folder_chooser"};
  wxFrame* frame = nullptr;
};

TEST_F(FolderChooserTest, TheLibrariesAreListedAndAMarkedOneStandsForItsFolder) {
  const FolderDialogRequest request = Request("3D-Bibliotheken (*.b3)|*.b3||");
  FolderChooser chooser(frame, request);
  EXPECT_EQ(Shown(chooser, dir / "bibliothek"), std::vector<std::string>{"MOEBEL.B3"})
      << "the library in capitals, and no other file";
  EXPECT_EQ(chooser.Chosen(), (dir / "bibliothek").string());
  chooser.Tree()->SetPath(wxString::FromUTF8((dir / "bibliothek" / "MOEBEL.B3").string()));
  EXPECT_EQ(chooser.Chosen(), (dir / "bibliothek").string()) << "a marked library gives its folder";
  chooser.Tree()->SetPath(wxString::FromUTF8((dir / "leer").string()));
  EXPECT_EQ(chooser.Chosen(), (dir / "leer").string()) << "a folder without libraries is taken too";
}

TEST_F(FolderChooserTest, WithoutAKindOnlyFoldersAreListed) {
  const FolderDialogRequest request = Request("");
  FolderChooser chooser(frame, request);
  EXPECT_TRUE(Shown(chooser, dir / "bibliothek").empty());
  chooser.Tree()->SetPath(wxString::FromUTF8(dir.Path().string()));
  EXPECT_EQ(Shown(chooser, dir.Path()), (std::vector<std::string>{"bibliothek", "leer"}));
}

// The chooser the program installs: a library marked and OK give its
// folder to the asking dialog.
TEST_F(FolderChooserTest, TheInstalledChooserGivesTheFolderOfTheMarkedLibrary) {
  InstallOptionsSheet(frame);
  FolderDialogRequest request = Request("3D-Bibliotheken (*.b3)|*.b3||");
  request.folder = dir.Path().string();
  bool seen = false;
  wxTheApp->CallAfter([&] {
    FolderChooser* shown = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* c = dynamic_cast<FolderChooser*>(w); c && c->IsShown()) shown = c;
    ASSERT_NE(shown, nullptr);
    seen = true;
    shown->Tree()->SetPath(wxString::FromUTF8((dir / "bibliothek" / "MOEBEL.B3").string()));
    shown->EndModal(wxID_OK);
  });
  EXPECT_EQ(RunFolderDialog(request), 1);
  EXPECT_TRUE(seen);
  EXPECT_EQ(request.folder, (dir / "bibliothek").string());
  SetFolderDialog(nullptr);
}

}  // namespace
