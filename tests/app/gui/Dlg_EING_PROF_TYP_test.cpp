#include "app/gui/Dlg_EING_PROF_TYP.h"

#include "app/PathTable.h"
#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "kernel/profile_file.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The profile type dialog over a catalogue folder: types and names listed
// and matched as typed in either template, the preview of the chosen file,
// deleting files, the end and Y values following the start and X values,
// and what OK and Abbrechen leave in the parameters.

namespace fs = std::filesystem;

namespace {

// A rectangle from (-1, 0) to (1, 1) around the reference point at the
// middle of its lower edge.
const std::vector<ProfileSectionEntry> kRectangle = {
    {-1, -1, 0}, {-2, 1, 0}, {-3, 1, 1}, {-4, -1, 1}, {1, -1, 0}, {0, 0, 0}};

class ProfileTypeDialogTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    folder = tmp.Path();
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "Treppe");
    fs::create_directories(folder / "Gesims");
    Write("Treppe", "Handlauf");
    Write("Treppe", "Wange");
    Write("Gesims", "Traufe");
    oldFolder = GetPfad(kProfileFolderSlot);
    SetPfad(kProfileFolderSlot, folder.string());
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    SetPfad(kProfileFolderSlot, oldFolder);
  }
  void Write(const char* type, const char* name) const {
    ASSERT_EQ(WriteProfileSectionFile(folder / type / (std::string(name) + ".PR3"), {-1, 0, 1, 1}, kRectangle), 0);
  }
  static void SetTexts(const char* type, const char* name) {
    FindParameter(kProfileTypeParam)->SetText(type);
    FindParameter(kProfileNameParam)->SetText(name);
  }
  void Open(int32_t templateId) { dialog = Show(new Dlg_EING_PROF_TYP(templateId, nullptr)); }
  static std::vector<std::string> Entries(const wxListBox* list) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(list->GetString(i).utf8_string());
    return out;
  }
  static std::string Selected(const wxListBox* list) {
    const int s = list->GetSelection();
    return s == wxNOT_FOUND ? "" : list->GetString(static_cast<unsigned>(s)).utf8_string();
  }
  void Type(wxTextCtrl* edit, const char* text) {
    edit->ChangeValue(wxString::FromUTF8(text));
    if (edit == dialog->TypeEdit())
      dialog->OnTypeEdited();
    else
      dialog->OnNameEdited();
  }

  TempDir tmp{"tirk-proftyp"};
  fs::path folder;
  std::string oldFolder;
  Dlg_EING_PROF_TYP* dialog = nullptr;
  KeptBoxes boxes;
};

TEST_F(ProfileTypeDialogTest, TheChoiceMatchesTypedBeginningsAndOkWritesTypeAndName) {
  SetTexts("", "");
  Open(1612);
  // Empty texts take the first entries.
  EXPECT_EQ(Entries(dialog->TypeList()), (std::vector<std::string>{"Gesims", "Treppe"}));
  EXPECT_EQ(Selected(dialog->TypeList()), "Gesims");
  EXPECT_EQ(Selected(dialog->NameList()), "Traufe");
  EXPECT_EQ(dialog->SizeText(), "2.000 x 1.000");
  Type(dialog->TypeEdit(), "  tr ");
  EXPECT_EQ(dialog->TypeEdit()->GetValue(), "Treppe") << "the first type beginning with the text, its full name";
  EXPECT_EQ(Entries(dialog->NameList()), (std::vector<std::string>{"Handlauf", "Wange"}));
  // The current name is not in the new type: shown, nothing selected, no preview.
  EXPECT_EQ(Selected(dialog->NameList()), "");
  EXPECT_EQ(dialog->NameEdit()->GetValue(), "Traufe");
  EXPECT_EQ(dialog->SizeText(), "-");
  Type(dialog->NameEdit(), "wa");
  EXPECT_EQ(Selected(dialog->NameList()), "Wange");
  EXPECT_EQ(dialog->SizeText(), "2.000 x 1.000");
  dialog->OnOkButton();
  EXPECT_EQ(dialog->Result(), 1);
  EXPECT_EQ(FindParameter(kProfileTypeParam)->GetText(0), "Treppe");
  EXPECT_EQ(FindParameter(kProfileNameParam)->GetText(0), "Wange");
}

// Escape in a field is Abbrechen: the dialog ends and the typed choice is dropped.
TEST_F(ProfileTypeDialogTest, EscapeIsAbbrechen) {
  SetTexts("Treppe", "Handlauf");
  Open(1612);
  Type(dialog->TypeEdit(), "ge");
  PressEscape(dialog->TypeEdit());
  EXPECT_EQ(dialog->Result(), 2);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(FindParameter(kProfileTypeParam)->GetText(0), "Treppe");
  EXPECT_EQ(FindParameter(kProfileNameParam)->GetText(0), "Handlauf");
}

TEST_F(ProfileTypeDialogTest, ANewTypeIsKeptAsTypedWithTheName) {
  SetTexts("Treppe", "Handlauf");
  Open(1610);
  EXPECT_EQ(Selected(dialog->TypeList()), "Treppe");
  EXPECT_EQ(Selected(dialog->NameList()), "Handlauf");
  // A beginning is no match when saving: a new type "Tr".
  Type(dialog->TypeEdit(), "Tr");
  EXPECT_EQ(Selected(dialog->TypeList()), "");
  EXPECT_EQ(dialog->TypeEdit()->GetValue(), "Tr");
  EXPECT_TRUE(Entries(dialog->NameList()).empty());
  EXPECT_EQ(dialog->NameEdit()->GetValue(), "Handlauf");
  dialog->NameEdit()->ChangeValue(" Pfosten ");
  dialog->OnOkButton();
  EXPECT_EQ(FindParameter(kProfileTypeParam)->GetText(0), "Tr");
  EXPECT_EQ(FindParameter(kProfileNameParam)->GetText(0), "Pfosten");
  EXPECT_FALSE(fs::exists(folder / "Tr")) << "the folder is made when a profile is saved";
}

TEST_F(ProfileTypeDialogTest, DeletingSelectsTheNextOrLastEntryAndKeepsTheFolder) {
  SetTexts("Treppe", "Wange");
  Open(1610);
  boxes.answer = kBoxNo;
  dialog->OnDeleteProfile();
  EXPECT_TRUE(fs::exists(folder / "Treppe" / "Wange.PR3"));
  boxes.answer = kBoxYes;
  dialog->OnDeleteProfile();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[1].find("Profil Wange wirklich löschen ?"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "Treppe" / "Wange.PR3"));
  EXPECT_EQ(Selected(dialog->NameList()), "Handlauf") << "the new last entry";
  EXPECT_EQ(dialog->NameText(), u"Handlauf");
  dialog->OnDeleteProfile();
  EXPECT_TRUE(Entries(dialog->NameList()).empty());
  EXPECT_EQ(dialog->NameText(), u"Handlauf") << "the deleted name stays";
  EXPECT_EQ(dialog->SizeText(), "-");
  EXPECT_TRUE(fs::is_directory(folder / "Treppe"));
  // Cancel keeps the parameters; the deleted files stay deleted.
  dialog->OnCancelButton();
  EXPECT_EQ(dialog->Result(), 2);
  EXPECT_EQ(FindParameter(kProfileNameParam)->GetText(0), "Wange");
}

TEST_F(ProfileTypeDialogTest, ThePreviewFitsTheOutlineAndCrossesTheReferencePoint) {
  SetTexts("Gesims", "Traufe");
  Open(1612);
  const wxImage image = dialog->Preview()->GetBitmap().ConvertToImage();
  int wx0 = INT_MAX, wx1 = -1, wy0 = INT_MAX, wy1 = -1;
  long redX = 0, redY = 0, reds = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      if (r > 200 && g > 200 && b > 200) {
        wx0 = std::min(wx0, x), wx1 = std::max(wx1, x), wy0 = std::min(wy0, y), wy1 = std::max(wy1, y);
      } else if (r > 200 && g < 60 && b < 60) {
        redX += x, redY += y, ++reds;
      }
    }
  ASSERT_GT(wx1, 0) << "the outline is drawn";
  ASSERT_GT(reds, 0) << "the reference cross is drawn";
  const int w = wx1 - wx0, h = wy1 - wy0;
  // Twice as wide as high, filling the width but for the margins.
  EXPECT_NEAR(w, 2 * h, 2);
  EXPECT_GE(w, image.GetWidth() - 8);
  // The cross sits at the middle of the lower edge.
  EXPECT_NEAR(static_cast<double>(redX) / reds, (wx0 + wx1) / 2.0, 1.5);
  EXPECT_NEAR(static_cast<double>(redY) / reds, wy1, 1.5);
}

TEST_F(ProfileTypeDialogTest, DamagedFilesShowTheirErrorAndNoPreview) {
  std::ofstream(folder / "Gesims" / "Fremd.PR3", std::ios::binary) << "XYZ 1234567890";
  auto bytes = EncodeProfileSection({-1, 0, 1, 1}, kRectangle);
  bytes.resize(bytes.size() - 10);
  std::ofstream(folder / "Gesims" / "Kurz.PR3", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  SetTexts("Gesims", "Fremd");
  Open(1612);
  EXPECT_EQ(dialog->SizeText(), "-");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("hat ungültige Kennung!"), std::string::npos) << boxes.texts[0];
  Type(dialog->NameEdit(), "Kurz");
  EXPECT_EQ(dialog->SizeText(), "-");
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[1].find("Kurz.PR3"), std::string::npos) << boxes.texts[1];
  // A missing file is silent.
  Type(dialog->NameEdit(), "Nichts");
  EXPECT_EQ(dialog->SizeText(), "-");
  EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST_F(ProfileTypeDialogTest, EndAndYValuesFollowWhileTheirBoxesAreOn) {
  struct Case {
    int endFollows, yFollows, changed;
    double rotEnd, scaleYStart, scaleXEnd, scaleYEnd;
  };
  // Start values set to 0.5 (rotation) or 3 (scale); the others start at 1 (rotation 0).
  const Case cases[] = {
      {2, 1, 5557, 0.5, 1, 1, 1}, {1, 1, 5557, 0, 1, 1, 1}, {2, 2, 5558, 0, 3, 3, 3}, {1, 2, 5558, 0, 3, 1, 1},
      {2, 1, 5558, 0, 1, 3, 1}, {2, 1, 5559, 0, 3, 1, 3}, {1, 2, 5561, 0, 1, 3, 3}, {2, 2, 5560, 0.5, 1, 1, 1},
  };
  SetTexts("Gesims", "Traufe");
  Open(1612);
  for (const Case& c : cases) {
    dialog->SetParDouble(5557, 0);
    for (int32_t id : {5558, 5559, 5561, 5562}) dialog->SetParDouble(id, 1);
    dialog->SetParDouble(5560, 0);
    dialog->SetParInt(5569, c.endFollows);
    dialog->SetParInt(5570, c.yFollows);
    dialog->SetParDouble(c.changed, c.changed == 5557 || c.changed == 5560 ? 0.5 : 3);
    dialog->OnParamChanged(c.changed);
    const std::string what = std::to_string(c.changed) + " " + std::to_string(c.endFollows) + std::to_string(c.yFollows);
    EXPECT_EQ(dialog->GetParDouble(5560, -1), c.rotEnd) << what;
    EXPECT_EQ(dialog->GetParDouble(5559, -1), c.scaleYStart) << what;
    EXPECT_EQ(dialog->GetParDouble(5561, -1), c.scaleXEnd) << what;
    EXPECT_EQ(dialog->GetParDouble(5562, -1), c.scaleYEnd) << what;
  }
  // Working copies: Abbrechen leaves the parameters.
  const double before = FindParameter(5560)->GetDouble();
  dialog->OnCancelButton();
  EXPECT_EQ(FindParameter(5560)->GetDouble(), before);
}

}  // namespace
