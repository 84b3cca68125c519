#include "app/gui/PictureFileDialogs.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "app/gui/DialogInput.h"
#include "app/gui/WxPicCodec.h"
#include "params/gui/WxTestSupport.h"
#include "platform/profile.h"
#include "support/FreshSettingsFiles.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>

// The preview beside the picture and texture file dialogs: grey while it is
// off or nothing is selected, the picture's thumbnail on white while it is
// on; each kind keeps its own switch in the settings.

namespace {

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;

class PictureFileDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    Restart();
    LoadPicLib();
    // A wide red picture: its thumbnail lies centred with white above and below.
    wxImage red(40, 10);
    red.SetRGB(wxRect(0, 0, 40, 10), 255, 0, 0);
    picture = dirs_.Root() + "/rot.png";
    ASSERT_TRUE(red.SaveFile(picture, wxBITMAP_TYPE_PNG));
    broken = dirs_.Root() + "/kaputt.png";
    TempFolders::Write(broken, "not a picture");
    frame = new wxFrame(nullptr, wxID_ANY, "Vorschau");
  }
  void TearDown() override {
    frame->Destroy();
    Settle();
    FreePicLib();
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
  }
  void Restart() { ReopenSettingsFiles(); }
  PicturePreviewPanel* Panel(PreviewKind kind) {
    return new PicturePreviewPanel(frame, kind, [this] { return selection; });
  }
  static uint32_t Centre(const PicturePreviewPanel& p) {
    const RasterCanvas& c = p.Preview()->Picture();
    return c.Pixel(c.Width() / 2, c.Height() / 2) & 0xFFFFFF;
  }
  static uint32_t Top(const PicturePreviewPanel& p) {
    const RasterCanvas& c = p.Preview()->Picture();
    return c.Pixel(c.Width() / 2, 1) & 0xFFFFFF;
  }

  TempFolders dirs_;
  std::string picture, broken, selection;
  wxFrame* frame = nullptr;
};

TEST_F(PictureFileDialogsTest, ThePreviewShowsTheSelectionOnlyWhileItIsOn) {
  selection = picture;
  PicturePreviewPanel* p = Panel(PreviewKind::Picture);
  EXPECT_FALSE(p->Switch()->GetValue());
  EXPECT_EQ(Centre(*p), kGrey);
  Click(p->Switch());
  EXPECT_TRUE(p->Preview()->Enabled());
  EXPECT_EQ(Centre(*p), 0xFF0000u & 0xFFFFFF) << std::hex << Centre(*p);
  EXPECT_EQ(Top(*p), kWhite);
  // Nothing selected: grey although it is on; a file the codec cannot read: white.
  selection.clear();
  p->UpdatePreview();
  EXPECT_EQ(Centre(*p), kGrey);
  selection = broken;
  p->UpdatePreview();
  EXPECT_EQ(Centre(*p), kWhite);
}

TEST_F(PictureFileDialogsTest, EachKindRemembersItsOwnSwitchAcrossARestart) {
  selection = picture;
  Click(Panel(PreviewKind::Picture)->Switch());
  Restart();
  PicturePreviewPanel* again = Panel(PreviewKind::Picture);
  EXPECT_TRUE(again->Switch()->GetValue());
  EXPECT_EQ(Centre(*again), 0xFF0000u);
  PicturePreviewPanel* texture = Panel(PreviewKind::TextureMap);
  EXPECT_FALSE(texture->Switch()->GetValue());
  Click(texture->Switch());
  EXPECT_EQ(IniReadEinstellungenInt("PreviewMipMap", 0), 1);
  Click(again->Switch());
  EXPECT_EQ(IniReadEinstellungenInt("PreviewDib", 1), 0);
  EXPECT_EQ(Centre(*again), kGrey);
}

// A texture file shows its largest level that fits, pixel for pixel, centred.
TEST_F(PictureFileDialogsTest, ATextureShowsTheLargestLevelThatFits) {
  const std::string path = dirs_.Root() + "/gruen.map";
  {
    std::string bytes = "AMIP";
    const auto i32 = [&](int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto f64 = [&](double v) { bytes.append(reinterpret_cast<const char*>(&v), 8); };
    i32(1);
    i32(512);
    i32(512);
    f64(1.0);
    f64(1.0);
    i32(1);
    for (int side = 512; side >= 1; side /= 2)
      for (int i = 0; i < side * side; ++i) bytes.append("\x00\xc8\x00", 3);
    bytes += "AMIP";
    TempFolders::Write(path, bytes);
  }
  auto* preview = new PreviewDib(frame, wxSize(100, 100), PreviewKind::TextureMap);
  preview->SetFile(true, path);
  const RasterCanvas& c = preview->Picture();
  ASSERT_GE(c.Width(), 64);
  ASSERT_LT(c.Width(), 128);
  int green = 0;
  for (int x = 0; x < c.Width(); ++x) green += (c.Pixel(x, c.Height() / 2) & 0xFFFFFF) == 0x00C800 ? 1 : 0;
  EXPECT_EQ(green, 64);
  EXPECT_EQ(c.Pixel(1, c.Height() / 2) & 0xFFFFFF, kWhite);
  preview->SetFile(false, path);
  EXPECT_EQ(c.Pixel(c.Width() / 2, c.Height() / 2) & 0xFFFFFF, kGrey) << "switched off: grey though a path is set";
}

}  // namespace
