#include "app/gui/DialogFill.h"

#include "params/gui/WxTestSupport.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// The shared list fillers on real controls.

namespace {

class DialogFillTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "Listen"); }
  void TearDown() override { frame->Destroy(); }
  wxFrame* frame = nullptr;
};

TEST_F(DialogFillTest, FilesNumbersAndChecks) {
  TempDir dir("dialogfill");
  for (const char* name : {"treppe.AVD", "a b.avd", "notiz.txt"}) std::ofstream((dir.Path() / name).string()) << "x";
  auto* list = new wxListBox(frame, wxID_ANY);
  list->Append("alt");
  FillFileListBox(list, dir.Path().string(), "avd");
  std::vector<std::string> entries;
  for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Ab", "Treppe"}));

  auto* combo = new wxChoice(frame, wxID_ANY);
  FillNumberCombo(combo, 3, 5, true, true);
  ASSERT_EQ(combo->GetCount(), 5u);
  EXPECT_EQ(combo->GetString(0), "Ebene");
  EXPECT_EQ(reinterpret_cast<intptr_t>(combo->GetClientData(0)), -1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(combo->GetClientData(1)), 0);
  EXPECT_EQ(combo->GetString(4), "5");
  EXPECT_EQ(reinterpret_cast<intptr_t>(combo->GetClientData(4)), 5);
  EXPECT_EQ(combo->GetSelection(), 0);

  auto* fonts = new wxChoice(frame, wxID_ANY);
  FillCadFontCombo(fonts);
  EXPECT_EQ(fonts->GetCount(), 9u);

  auto* box = new wxCheckBox(frame, wxID_ANY, "x");
  EXPECT_TRUE(SetButtonCheck(box, true));
  EXPECT_TRUE(box->GetValue());
  EXPECT_FALSE(SetButtonCheck(nullptr, true));
}

}  // namespace
