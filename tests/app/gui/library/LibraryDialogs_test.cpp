#include "app/gui/library/AttributeDialogs.h"
#include "app/gui/library/LibraryBrowser.h"
#include "app/gui/library/LibraryDialogHost.h"
#include "app/gui/library/PictureControls.h"
#include "app/gui/library/SymbolFileDialogs.h"

#include "app/FolderDialog.h"
#include "app/gui/DialogInput.h"
#include "support/KeptBoxes.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxPicCodec.h"
#include "app/gui/grid/XGridMxN.h"
#include "graphics/library/LibraryTestEnv.h"
#include "model/attributes/BlockAttrTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxTestSupport.h"
#include "platform/codepage.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The library browser over a library folder of the test's own: libraries
// and symbols listed and matched as typed, the size of the symbol, the
// choice given to the program only on OK, deleting and renaming symbols,
// the preview in its view kinds and the picture grid; the attribute
// dialogs on the attribute table; and the user's way through the browser
// with real clicks and keys.

namespace fs = std::filesystem;

namespace {

// Runs the action on the first shown top-level window of the type, once
// the modal loop that shows it is running.
template <typename Window>
class WhenShown : public wxTimer {
 public:
  explicit WhenShown(std::function<void(Window&)> action) : m_action(std::move(action)) { Start(50); }
  void Notify() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* window = dynamic_cast<Window*>(w); window && w->IsShown()) {
        Stop();
        m_action(*window);
        return;
      }
  }

 private:
  std::function<void(Window&)> m_action;
};

// Pictures made by the test in place of the engine: a file of one colour.
int g_picturesMade = 0;
int32_t FakePicture(int32_t, const std::string& path, WaitDialog*) {
  ++g_picturesMade;
  wxImage image(8, 8);
  image.SetRGB(wxRect(0, 0, 8, 8), 0, 0, 255);
  return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP) ? 0 : -1;
}

std::string g_otherFolder;
int ChooseOtherFolder(FolderDialogRequest& request) {
  request.folder = g_otherFolder;
  return 1;
}

std::vector<std::string> Entries(const wxListBox* list) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(list->GetString(i).utf8_string());
  return out;
}

std::string Selected(const wxListBox* list) {
  const int s = list->GetSelection();
  return s == wxNOT_FOUND ? "" : list->GetString(static_cast<unsigned>(s)).utf8_string();
}

void Choose(wxListBox* list, const char* entry) {
  const int i = list->FindString(wxString::FromUTF8(entry));
  ASSERT_NE(i, wxNOT_FOUND) << entry;
  list->SetSelection(i);
  wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
  e.SetEventObject(list);
  e.SetInt(i);
  list->ProcessWindowEvent(e);
}

class LibraryDialogsTest : public LibraryTest {
 protected:
  static void SetUpTestSuite() {
    StartWxApp();
    LoadPicLib();
  }
  void SetUp() override {
    LibraryTest::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    savedServices = GetLibraryServices();
    LibraryServices services = savedServices;
    services.makePicture = FakePicture;
    SetLibraryServices(services);
    g_picturesMade = 0;
    Dlg_Bibl::s_previewKind = 1;
    Dlg_Bibl::s_listMode = 1;
    // MOEBEL: BANK, STUHL (1.5 x 2 x 0.25), TISCH, TISCHLEIN; TUEREN: T1.
    ASSERT_EQ(StoreBox(u"MOEBEL", u"TISCH"), 0);
    ASSERT_EQ(Store(u"MOEBEL", u"STUHL", BoxElements(0, 0, 0, 1.5, 2, 0.25, 0), Punkt3D(0, 0, 0),
                    Punkt3D(1.5, 2, 0.25), Punkt3D(0, 0, 0)),
              0);
    ASSERT_EQ(StoreBox(u"MOEBEL", u"TISCHLEIN", 0.5), 0);
    ASSERT_EQ(StoreBox(u"MOEBEL", u"BANK", 2), 0);
    ASSERT_EQ(StoreBox(u"TUEREN", u"T1"), 0);
  }
  void TearDown() override {
    if (browser) browser->Destroy();
    Settle();
    SetFolderDialog(nullptr);
    SetLibraryServices(savedServices);
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
    LibraryTest::TearDown();
  }
  std::string Folder() const { return folder_.Path().string(); }
  static std::string Text(int32_t id) { return FindParameter(id)->GetText(0); }
  void Open(int32_t mode, const char* library, const char* symbol) {
    FindParameter(5057)->SetText(library);
    FindParameter(5058)->SetText(symbol);
    browser = new Dlg_Bibl(mode, nullptr);
    browser->Show();
    ASSERT_TRUE(PumpUntil([&] { return browser->IsShown(); }));
  }
  wxWindow* Item(int id) const { return browser->FindWindow(ToWxId(id)); }
  // Typed into the symbol field and left; the change reaches the browser
  // through the parameter's report.
  void TypeName(const char* text) {
    Type(Item(5058), text);
    ASSERT_TRUE(PumpUntil([&] { return browser->SymbolName() == tirk::platform::Utf8ToUtf16(text) ||
                                       browser->SymbolName() == tirk::platform::Utf16ToUpper(
                                                                    tirk::platform::Utf8ToUtf16(text)); }))
        << "waited for the browser to take " << text;
  }
  std::string SizeText() const { return browser->SizeText()->GetLabel().utf8_string(); }
  std::string PicturePath(const std::u16string& library, const std::u16string& symbol) {
    return Library().GetPicturePath(&library, &symbol);
  }
  void PutPicture(const std::u16string& library, const std::u16string& symbol, unsigned char red) {
    fs::create_directories(Library().GetPicturePath(nullptr, nullptr));
    wxImage image(16, 8);
    image.SetRGB(wxRect(0, 0, 16, 8), red, 0, 0);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(PicturePath(library, symbol)), wxBITMAP_TYPE_BMP));
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
  LibraryServices savedServices;
  Dlg_Bibl* browser = nullptr;
  KeptBoxes boxes;
};

TEST_F(LibraryDialogsTest, TheBrowserListsMatchesTypedNamesAndOkGivesTheChoice) {
  Open(1, "moebel", "stuhl");
  EXPECT_EQ(Entries(browser->LibraryList()), (std::vector<std::string>{"Moebel", "Tueren"}));
  EXPECT_EQ(Selected(browser->LibraryList()), "Moebel");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(5057))->GetValue(), "MOEBEL");
  EXPECT_EQ(Entries(browser->SymbolList()), (std::vector<std::string>{"BANK", "STUHL", "TISCH", "TISCHLEIN"}));
  EXPECT_EQ(Selected(browser->SymbolList()), "STUHL");
  EXPECT_EQ(SizeText(), "1.500 x 2.000 x 0.250");
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(4247))->GetValue()) << "the stored view kind, plan";

  // A typed name selects the first entry it begins with; size and preview
  // take the typed name itself.
  TypeName("tisch");
  EXPECT_EQ(Selected(browser->SymbolList()), "TISCH");
  EXPECT_EQ(SizeText(), "1.000 x 1.000 x 1.000");
  TypeName("TISCHL");
  EXPECT_EQ(Selected(browser->SymbolList()), "TISCHLEIN");
  EXPECT_EQ(SizeText(), "");
  EXPECT_EQ(browser->Preview()->symbol, u"TISCHL");

  Choose(browser->LibraryList(), "Tueren");
  EXPECT_EQ(Entries(browser->SymbolList()), (std::vector<std::string>{"T1"}));
  EXPECT_EQ(Selected(browser->SymbolList()), "");
  Choose(browser->SymbolList(), "T1");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(5058))->GetValue(), "T1");
  EXPECT_EQ(Text(5057), "moebel") << "nothing reaches the program before OK";
  Click(Item(4250));
  EXPECT_EQ(browser->ViewKind(), 4);
  EXPECT_EQ(Dlg_Bibl::s_previewKind, 4);

  const std::string before = GetPfad(5);
  SetPfad(5, "/elsewhere");
  Press(browser->FindWindow(wxID_OK));
  ASSERT_TRUE(PumpUntil([&] { return !browser->IsShown(); })) << "waited for OK to close the browser";
  EXPECT_EQ(Text(5057), "TUEREN");
  EXPECT_EQ(Text(5058), "T1");
  EXPECT_EQ(GetPfad(5), before) << "the browser's folder";
}

TEST_F(LibraryDialogsTest, AnotherFolderIsTheBrowsersUntilOkAndCancelKeepsTheOldOne) {
  TempDir other("library-other");
  g_otherFolder = other.Path().string();
  SetPfad(5, g_otherFolder);
  ASSERT_EQ(StoreBox(u"FENSTER", u"F1", 3), 0);
  SetPfad(5, Folder());
  SetFolderDialog(ChooseOtherFolder);
  // A stored view kind outside 0 to 5 chooses "Keine" and is stored as 0.
  Dlg_Bibl::s_previewKind = 9;
  Open(2, "MOEBEL", "BANK");
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(4246))->GetValue());
  EXPECT_EQ(Dlg_Bibl::s_previewKind, 0);
  Press(Item(4238));
  EXPECT_EQ(Entries(browser->LibraryList()), (std::vector<std::string>{"Fenster"}));
  EXPECT_EQ(dynamic_cast<wxStaticText*>(Item(4237))->GetLabel().utf8_string(), g_otherFolder);
  Choose(browser->LibraryList(), "Fenster");
  Choose(browser->SymbolList(), "F1");
  EXPECT_EQ(SizeText(), "3.000 x 3.000 x 3.000") << "the frame is read in the browser's folder";
  EXPECT_EQ(GetPfad(5), Folder()) << "and the path slot is back at once";
  Press(browser->FindWindow(wxID_CANCEL));
  Settle();
  EXPECT_EQ(GetPfad(5), Folder());
  EXPECT_EQ(Text(5057), "MOEBEL");
  EXPECT_EQ(Text(5058), "BANK");
}

// A library folder that is one of the program's own (where the first start
// leaves it) or is missing opens on the libraries shipped in the data folder;
// a folder the user chose opens as it is.
TEST_F(LibraryDialogsTest, TheBrowserStartsOnTheShippedLibrariesUnlessTheUserChoseAFolder) {
  TempDir data("library-data");
  const fs::path shipped = data.Path() / "bibliothek";
  fs::create_directories(shipped);
  for (const auto& entry : fs::directory_iterator(Folder()))
    if (entry.path().extension() == ".B3") fs::copy_file(entry.path(), shipped / entry.path().filename());
  const char* before = std::getenv("TIRK_DATA_DIR");
  const std::string previous = before ? before : "";
  setenv("TIRK_DATA_DIR", data.Path().c_str(), 1);
  const std::string chosen = Folder();
  for (const std::string& slot : {data.Path().string(), (data.Path() / "missing").string(), chosen}) {
    SCOPED_TRACE(slot);
    SetPfad(5, slot);
    Open(1, "", "");
    const std::string expected = slot == chosen ? chosen : shipped.string();
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Item(4237))->GetLabel().utf8_string(), expected);
    EXPECT_EQ(Entries(browser->LibraryList()), (std::vector<std::string>{"Moebel", "Tueren"}));
    Press(browser->FindWindow(wxID_CANCEL));
    ASSERT_TRUE(PumpUntil([&] { return !browser->IsShown(); }));
    browser->Destroy();
    browser = nullptr;
    Settle();
  }
  if (before) setenv("TIRK_DATA_DIR", previous.c_str(), 1);
  else unsetenv("TIRK_DATA_DIR");
  SetPfad(5, chosen);
}

TEST_F(LibraryDialogsTest, DeletingSelectsTheEntryBeforeAndTheLastSymbolTakesItsLibrary) {
  Open(1, "MOEBEL", "STUHL");
  const auto deleteSelected = [&] {
    WhenShown<Dlg_Bibl_Del> yes([](Dlg_Bibl_Del& d) { Press(d.FindWindow(ToWxId(4034))); });
    Press(Item(4034));
  };
  // The middle one: the entry before it.
  deleteSelected();
  EXPECT_EQ(Entries(browser->SymbolList()), (std::vector<std::string>{"BANK", "TISCH", "TISCHLEIN"}));
  EXPECT_EQ(Selected(browser->SymbolList()), "BANK");
  EXPECT_EQ(browser->SymbolName(), u"BANK");
  // A name that begins another: that other one.
  Choose(browser->SymbolList(), "TISCH");
  deleteSelected();
  EXPECT_EQ(Selected(browser->SymbolList()), "TISCHLEIN");
  // The first: the new first.
  Choose(browser->SymbolList(), "BANK");
  deleteSelected();
  EXPECT_EQ(Entries(browser->SymbolList()), (std::vector<std::string>{"TISCHLEIN"}));
  EXPECT_EQ(Selected(browser->SymbolList()), "TISCHLEIN");
  EXPECT_EQ(Library().ListSymbols(LibraryPath("MOEBEL")), (std::vector<std::u16string>{u"TISCHLEIN"}));

  // The only symbol of a library: the file goes and the library with it.
  Choose(browser->LibraryList(), "Tueren");
  Choose(browser->SymbolList(), "T1");
  deleteSelected();
  EXPECT_FALSE(fs::exists(LibraryPath("TUEREN")));
  EXPECT_EQ(Entries(browser->LibraryList()), (std::vector<std::string>{"Moebel"}));
  EXPECT_TRUE(browser->SymbolList()->IsEmpty());
  EXPECT_EQ(browser->SymbolName(), u"T1") << "name, size and preview keep the deleted symbol";
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(LibraryDialogsTest, TheDeleteDialogAsksForTheSymbolAndReportsARefusal) {
  for (const bool yes : {false, true}) {
    Dlg_Bibl_Del dialog(nullptr, Folder(), u"MOEBEL", yes ? u"FEHLT" : u"BANK");
    dialog.Show();
    EXPECT_EQ(dialog.Question()->GetLabel().utf8_string(),
              std::string("Symbol ") + (yes ? "FEHLT" : "BANK") + " wirklich löschen?");
    Press(dialog.FindWindow(yes ? ToWxId(4034) : wxID_CANCEL));
    EXPECT_EQ(dialog.GetReturnCode(), yes ? 1 : 2);
  }
  EXPECT_EQ(Library().ListSymbols(LibraryPath("MOEBEL")).size(), 4u) << "Nein deletes nothing";
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Symbol FEHLT kann nicht gelöscht werden"), std::string::npos) << boxes.texts[0];
}

TEST_F(LibraryDialogsTest, RenamingRefusesListedNamesAndStaysOpenForTheNext) {
  Dlg_Bibl_Rename dialog(nullptr, Folder(), u"MOEBEL", u"stuhl");
  dialog.Show();
  EXPECT_EQ(dialog.OldNameEdit()->GetValue(), "STUHL");
  EXPECT_EQ(Entries(dialog.SymbolList()), (std::vector<std::string>{"BANK", "STUHL", "TISCH", "TISCHLEIN"}));
  // A listed name, also the symbol's own in other letters: refused.
  for (const char* taken : {"tisch", "Stuhl"}) {
    dialog.NewNameEdit()->ChangeValue(taken);
    dialog.OnRename();
    EXPECT_EQ(dialog.NewNameEdit()->GetValue(), taken) << "the fields keep their texts";
  }
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[0].find("Symbol TISCH existiert bereits"), std::string::npos) << boxes.texts[0];
  // Nothing typed, or blanks alone: nothing happens, the symbol keeps its name.
  for (const char* blank : {"", "   ", " \t "}) {
    dialog.NewNameEdit()->ChangeValue(blank);
    dialog.OnRename();
    EXPECT_EQ(dialog.OldNameEdit()->GetValue(), "STUHL") << "[" << blank << "]";
  }
  EXPECT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(Entries(dialog.SymbolList()), (std::vector<std::string>{"BANK", "STUHL", "TISCH", "TISCHLEIN"}));

  dialog.NewNameEdit()->ChangeValue("sessel");
  Press(dialog.FindWindow(ToWxId(4035)));
  EXPECT_EQ(dialog.OldNameEdit()->GetValue(), "SESSEL");
  EXPECT_EQ(dialog.NewNameEdit()->GetValue(), "");
  EXPECT_EQ(Entries(dialog.SymbolList()), (std::vector<std::string>{"BANK", "SESSEL", "TISCH", "TISCHLEIN"}));
  // A typed beginning selects the first match; the renaming takes the
  // typed text, which names no symbol: that is told, the fields keep their
  // texts and the file stays as it was.
  const auto bytes = [&] {
    return FileBytes(LibraryPath("MOEBEL"));
  };
  const std::string stored = bytes();
  Type(dialog.OldNameEdit(), "tischl");
  EXPECT_EQ(Selected(dialog.SymbolList()), "TISCHLEIN");
  dialog.NewNameEdit()->ChangeValue("hocker");
  dialog.OnRename();
  EXPECT_EQ(dialog.OldNameEdit()->GetValue(), "tischl");
  EXPECT_EQ(dialog.NewNameEdit()->GetValue(), "hocker");
  ASSERT_EQ(boxes.texts.size(), 3u);
  EXPECT_NE(boxes.texts[2].find("Symbol TISCHL existiert nicht"), std::string::npos) << boxes.texts[2];
  EXPECT_EQ(bytes(), stored);
  EXPECT_EQ(Library().ListSymbols(LibraryPath("MOEBEL")),
            (std::vector<std::u16string>{u"TISCH", u"SESSEL", u"TISCHLEIN", u"BANK"}));
  // Chosen from the list.
  Choose(dialog.SymbolList(), "BANK");
  EXPECT_EQ(dialog.OldNameEdit()->GetValue(), "BANK");
  EXPECT_EQ(boxes.texts.size(), 3u);
  // Blanks around a new name are no part of it: a listed name with blanks
  // is refused, and another is stored without them.
  dialog.NewNameEdit()->ChangeValue(" tisch\t");
  dialog.OnRename();
  ASSERT_EQ(boxes.texts.size(), 4u);
  EXPECT_NE(boxes.texts[3].find("Symbol TISCH existiert bereits"), std::string::npos) << boxes.texts[3];
  dialog.NewNameEdit()->ChangeValue(wxString::FromUTF8("  Küche "));
  dialog.OnRename();
  EXPECT_EQ(dialog.OldNameEdit()->GetValue().utf8_string(), "KÜCHE");
  EXPECT_EQ(Library().ListSymbols(LibraryPath("MOEBEL")),
            (std::vector<std::u16string>{u"TISCH", u"SESSEL", u"TISCHLEIN", u"KÜCHE"}));
  EXPECT_EQ(boxes.texts.size(), 4u);
}

TEST_F(LibraryDialogsTest, ThePreviewDrawsTheSymbolInItsViewAndShowsOrMakesItsPicture) {
  PreviewBibSym* preview = nullptr;
  Open(1, "MOEBEL", "TISCH");
  preview = browser->Preview();
  const wxImage none = [&] {
    preview->viewKind = 0;
    return preview->Render();
  }();
  const int w = none.GetWidth(), h = none.GetHeight();
  ASSERT_GT(w, 20);
  const auto colourAt = [](const wxImage& image, int x, int y) {
    return (image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
  };
  const int background = colourAt(none, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(colourAt(none, x, y), background) << x << "," << y;

  // The plan of the unit box: its frame square and centred, with the
  // margin of a twentieth on each side.
  preview->viewKind = 1;
  const std::string slot = GetPfad(5);
  const wxImage plan = preview->Render();
  EXPECT_EQ(GetPfad(5), slot);
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (colourAt(plan, x, y) != background) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ASSERT_GE(x1, 0) << "something drawn";
  // (The reference marker at the frame's lower left corner reaches beyond it there.)
  const double half = std::min(w, h) / 2.2;
  EXPECT_NEAR(x1, w / 2.0 + half, 2);
  EXPECT_NEAR(y0, h / 2.0 - half, 2);
  int leftEdge = 0;
  for (int y = 0; y < h; ++y) leftEdge += colourAt(plan, static_cast<int>(std::lround(w / 2.0 - half)), y) != background;
  EXPECT_GT(leftEdge, half) << "the frame's left side";

  // The stored picture: kept in its proportions on white, made only when
  // it is missing.
  PutPicture(u"MOEBEL", u"TISCH", 255);
  preview->viewKind = 5;
  const wxImage shown = preview->Render();
  EXPECT_EQ(colourAt(shown, w / 2, h / 2), 0xFF0000);
  EXPECT_EQ(colourAt(shown, w / 2, 1), 0xFFFFFF) << "a 2:1 picture leaves white above it";
  Settle();
  EXPECT_EQ(preview->PictureRequests(), 0);
  fs::remove(PicturePath(u"MOEBEL", u"TISCH"));
  preview->Render();
  ASSERT_TRUE(PumpUntil([&] { return preview->PictureRequests() == 1; })) << "waited for the picture to be asked";
  EXPECT_EQ(g_picturesMade, 1);
  EXPECT_EQ(colourAt(preview->Render(), w / 2, h / 2), 0x0000FF) << "the made picture";
}

TEST_F(LibraryDialogsTest, ThePictureGridMakesOnlyMissingPictures) {
  for (const char16_t* s : {u"BANK", u"STUHL", u"TISCH", u"TISCHLEIN"}) PutPicture(u"MOEBEL", s, 200);
  Open(1, "MOEBEL", "TISCH");
  Click(Item(4656));
  EXPECT_EQ(browser->ListMode(), 2);
  EXPECT_EQ(Dlg_Bibl::s_listMode, 2);
  EXPECT_EQ(browser->PictureRuns(), 0) << "all pictures there: no wait strip";
  EXPECT_TRUE(browser->Grid()->IsShown());
  EXPECT_FALSE(browser->SymbolList()->IsShown());
  EXPECT_FALSE(browser->Preview()->IsShown());
  EXPECT_EQ(browser->Grid()->GetCellText(1, 3), "Tisch");
  EXPECT_EQ(browser->Grid()->GetCurrentItem(), 2);
  browser->OnGridItemChosen(1);
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(5058))->GetValue(), "STUHL");
  EXPECT_EQ(Selected(browser->SymbolList()), "STUHL");

  // "Symbol-Bild Neu": that one picture anew.
  const auto modified = fs::last_write_time(PicturePath(u"MOEBEL", u"BANK"));
  Press(Item(4032));
  EXPECT_EQ(g_picturesMade, 1);
  EXPECT_EQ(fs::last_write_time(PicturePath(u"MOEBEL", u"BANK")), modified);

  // A missing one is made when the grid is filled again.
  fs::remove(PicturePath(u"MOEBEL", u"TISCHLEIN"));
  Click(Item(4655));
  EXPECT_TRUE(browser->SymbolList()->IsShown());
  Click(Item(4656));
  EXPECT_EQ(browser->PictureRuns(), 2);
  EXPECT_EQ(g_picturesMade, 2);
  EXPECT_TRUE(fs::exists(PicturePath(u"MOEBEL", u"TISCHLEIN")));
}

TEST_F(LibraryDialogsTest, TheAttributeDefinitionsPageTrimAndRefuseEqualNames) {
  BlockAttrSetCount(0);
  BlockAttrDef a;
  a.Clear();
  a.SetName(u"NUMMER");
  a.SetPrompt(u"Nummer");
  a.textObject = 7;
  BlockAttrSet(0, a);
  BlockAttrDef b;
  b.Clear();
  b.SetName(u"BREITE");
  BlockAttrSet(1, b);
  for (const bool ok : {false, true}) {
    Dlg_Bibl_Attrib dialog(nullptr);
    dialog.Show();
    auto* visible0 = dynamic_cast<wxCheckBox*>(dialog.FindWindow(ToWxId(4340)));
    auto* visible1 = dynamic_cast<wxCheckBox*>(dialog.FindWindow(ToWxId(4341)));
    EXPECT_TRUE(visible0->IsEnabled() && visible0->GetValue());
    EXPECT_FALSE(visible1->IsEnabled() || visible1->GetValue()) << "no text of its own";
    EXPECT_FALSE(dialog.FindWindow(ToWxId(4292))->IsEnabled());
    Type(dialog.FindWindow(ToWxId(4302)), wxString::FromUTF8("  Tür "));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ToWxId(4302)))->GetValue(), wxString::FromUTF8("TÜR"));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ToWxId(4312)))->GetValue(), wxString::FromUTF8("Tür"));
    Press(dialog.FindWindow(ToWxId(4291)));
    EXPECT_EQ(dialog.Page(), 1);
    EXPECT_EQ(BlockAttrCount(), 10);
    // The same name in other letters on the next page.
    Type(dialog.FindWindow(ToWxId(4305)), "nummer");
    Press(dialog.FindWindow(wxID_OK));
    if (!ok) {
      Press(dialog.FindWindow(wxID_CANCEL));
      EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
      ASSERT_EQ(BlockAttrCount(), 2) << "the table as it was";
      BlockAttrDef r;
      BlockAttrGet(1, r);
      EXPECT_EQ(std::u16string(r.name), u"BREITE");
      EXPECT_EQ(r.flags, 0);
      continue;
    }
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[1].find("Identische Attributbezeichnungen"), std::string::npos);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Page(), 1);
    Type(dialog.FindWindow(ToWxId(4305)), "farbe");
    Press(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  }
  EXPECT_EQ(BlockAttrCount(), 20) << "every row of the pages shown";
  BlockAttrDef r;
  BlockAttrGet(0, r);
  EXPECT_EQ(r.flags, 0) << "visible";
  EXPECT_EQ(r.textObject, 7);
  BlockAttrGet(2, r);
  EXPECT_EQ(std::u16string(r.name), u"TÜR");
  EXPECT_EQ(r.flags, kBlockAttrHidden);
  BlockAttrGet(15, r);
  EXPECT_EQ(std::u16string(r.name), u"FARBE");
}

TEST_F(LibraryDialogsTest, TheAttributeValuesKeepConstantsAndStopAtAnEmptyPrompt) {
  BlockAttrSetCount(0);
  const struct {
    const char16_t* prompt;
    const char16_t* value;
    int32_t flags;
  } rows[] = {{u"Nummer", u"1", 0}, {u"Breite", u"0.9", kBlockAttrConstant}, {u"", u"x", 0}, {u"Farbe", u"rot", 0}};
  for (int i = 0; i < 4; ++i) {
    BlockAttrDef r;
    r.Clear();
    r.SetName(u"N" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    r.SetPrompt(rows[i].prompt);
    r.SetValue(rows[i].value);
    r.flags = rows[i].flags;
    BlockAttrSet(i, r);
  }
  FindParameter(5600)->SetText("TUEREN");
  FindParameter(5601)->SetText("T1");
  Dlg_Bibl_Attribneu dialog(nullptr);
  dialog.Show();
  EXPECT_EQ(dialog.FindWindow(ToWxId(5600))->GetLabel(), "TUEREN");
  EXPECT_EQ(dialog.FindWindow(ToWxId(5601))->GetLabel(), "T1");
  EXPECT_EQ(dialog.FindWindow(ToWxId(4310))->GetLabel(), "Nummer");
  EXPECT_FALSE(dialog.FindWindow(ToWxId(4321))->IsEnabled()) << "a constant";
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ToWxId(4321)))->GetValue(), "0.9");
  EXPECT_FALSE(dialog.FindWindow(ToWxId(4324))->IsShown());
  EXPECT_FALSE(dialog.FindWindow(ToWxId(4291))->IsEnabled());
  Type(dialog.FindWindow(ToWxId(4320)), " 7  ");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ToWxId(4320)))->GetValue(), "7");
  Type(dialog.FindWindow(ToWxId(4323)), "blau");
  Press(dialog.FindWindow(wxID_OK));
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  const char16_t* expected[] = {u"7", u"0.9", u"x", u"rot"};
  for (int i = 0; i < 4; ++i) {
    BlockAttrDef r;
    BlockAttrGet(i, r);
    EXPECT_EQ(std::u16string(r.value), expected[i]) << i;
  }
}

TEST_F(LibraryDialogsTest, TheMacroAndTexturePreviewsPaintTheirFiles) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "previews");
  auto* macro = new PreviewMakro(frame, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
  auto* texture = new PreviewMipMap(frame, wxID_ANY, wxPoint(70, 0), wxSize(60, 60));
  frame->Show();
  const auto distinct = [](const wxImage& image) {
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        colours.insert((image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y));
    return colours.size();
  };
  EXPECT_EQ(distinct(macro->Render()), 1u) << "no file: the background only";
  // A diagonal of the picture box (0, 0) - (10, 10).
  const fs::path file = folder_.Path() / "TUER.M3E";
  const unsigned char bytes[] = {'M', '3', 'E', ' ', 0, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 2, 10, 10, 4, 0, 0, 5, 10, 10, 0, 0, 0};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  macro->path = file.string();
  EXPECT_EQ(distinct(macro->Render()), 2u) << "the line over the background";
  texture->SetFile(file.string(), 0);
  EXPECT_EQ(texture->Render().GetRed(30, 30), 128) << "grey while not shown";
  texture->SetFile(file.string(), 1);
  EXPECT_EQ(texture->Render().GetRed(30, 30), 255) << "white: no texture file";
  frame->Destroy();
}

// The user's way with the real mouse and keyboard: the browser opened by
// its command's host, the library and symbol typed, the oblique view
// chosen, OK clicked.
TEST_F(LibraryDialogsTest, TheBrowserChosenWithRealClicksAndKeys) {
  FindParameter(5057)->SetText("");
  FindParameter(5058)->SetText("");
  WxLibraryDialogHost host(nullptr);
  bool finished = false;
  std::string sizeSeen;
  const auto clickOn = [](wxWindow* w) {
    wxUIActionSimulator sim;
    const wxRect r = w->GetScreenRect();
    MovePointerTo(sim, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    sim.MouseClick();
    Settle();
  };
  const auto typeInto = [&](wxWindow* w, const char* text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(w);
    clickOn(edit);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == edit; })) << "the edit did not take the keyboard focus within 30 s";
    edit->SelectAll();
    wxUIActionSimulator sim;
    sim.Text(text);
    EXPECT_TRUE(PumpUntil([&] { return edit->GetValue() == text; })) << "the typed text did not reach the edit within 30 s";
  };
  WhenShown<Dlg_Bibl> user([&](Dlg_Bibl& d) {
    Settle();
    // Each field is left by the click on the next control.
    typeInto(d.FindWindow(ToWxId(5057)), "tueren");
    typeInto(d.FindWindow(ToWxId(5058)), "t1");
    clickOn(d.FindWindow(ToWxId(4250)));
    EXPECT_TRUE(PumpUntil([&] { return d.SymbolName() == u"T1"; })) << "the symbol T1 was not chosen within 30 s";
    sizeSeen = d.SizeText()->GetLabel().utf8_string();
    clickOn(d.FindWindow(wxID_OK));
    finished = PumpUntil([&] { return !d.IsShown(); });
    // A browser that did not close would hold the test in its modal loop.
    if (!finished) d.EndModal(wxID_CANCEL);
  });
  host.RunBrowser(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(sizeSeen, "1.000 x 1.000 x 1.000");
  EXPECT_EQ(Text(5057), "TUEREN") << "the library field shows the name upper-cased";
  EXPECT_EQ(Text(5058), "t1") << "the symbol field as typed; the commands upper-case it";
  EXPECT_EQ(Dlg_Bibl::s_previewKind, 4);
}

}  // namespace
