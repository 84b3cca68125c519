// The surface dialogs as a user fills them: the material name typed or
// chosen from the drawing's materials and the element catalogue, the
// texture file taken by its name in the texture folder with its header's
// values, and the colour dialog's sliders and take-over.
#include "app/gui/render/SurfaceDialogs.h"

#include "app/PathTable.h"
#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/PictureFileDialogs.h"
#include "app/gui/WxIds.h"
#include "kernel/texture_map.h"
#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class SurfaceDialogsTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    MatTable::Reset();
    oldElements = GetPfad(35);
    oldTextures = GetPfad(kTextureSlot);
    SetPfad(35, dir.Path().string());
    fs::create_directories(dir.Path() / "tex" / "Holz");
    SetPfad(kTextureSlot, (dir.Path() / "tex").string());
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    SetPfad(35, oldElements);
    SetPfad(kTextureSlot, oldTextures);
    MatTable::Reset();
  }
  template <typename D>
  D* Open(D* d) {
    return Show(d);
  }
  void Catalogue(const std::string& text) const { std::ofstream(dir.Path() / "ELEMENTE") << text; }
  // A texture file header (no pixels) with the arrangement and the tile size.
  static void Texture(const fs::path& path, int32_t arrangement, double width, double height) {
    std::ofstream out(path, std::ios::binary);
    const auto i32 = [&](int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto f64 = [&](double v) { out.write(reinterpret_cast<const char*>(&v), 8); };
    out.write("AMIP", 4);
    i32(1);
    i32(1);
    i32(1);
    f64(width);
    f64(height);
    i32(arrangement);
    out.write("\x10\x20\x30", 3);
    out.write("AMIP", 4);
  }
  static std::string Text(int32_t id) { return FindParameter(id)->GetText(0); }
  void Ok() {
    Press(window->FindWindow(wxID_OK));
    EXPECT_TRUE(PumpUntil([&] { return !window->IsShown(); })) << "the window did not close within 30 s";
  }

  TempDir dir{"surface_dialogs"};
  std::string oldElements, oldTextures;
};

TEST_F(SurfaceDialogsTest, ATypedMaterialIsNormalisedAndSelectedInBothLists) {
  MatTable::FindOrAdd(u"BETON C25");
  MatTable::FindOrAdd(u"ZIEGEL");
  Catalogue("LBBETON C25\nLB*NOTIZ\nLBHOLZ\n");
  FindParameter(5016)->SetText("ZIEGEL");
  auto* d = Open(new Dlg_Material(nullptr, 5016));
  EXPECT_EQ(d->Used()->GetCount(), 2u);
  EXPECT_EQ(d->Catalogue()->GetCount(), 2u);
  EXPECT_EQ(d->Used()->GetStringSelection(), "ZIEGEL");
  EXPECT_EQ(d->Catalogue()->GetSelection(), wxNOT_FOUND);
  Type(d->Edit(), "  beton c25 ");
  EXPECT_EQ(d->Edit()->GetValue(), "BETON C25");
  EXPECT_EQ(d->Used()->GetStringSelection(), "BETON C25");
  EXPECT_EQ(d->Catalogue()->GetStringSelection(), "BETON C25");
  // A catalogue entry chosen is shown and sought among the drawing's.
  d->Catalogue()->SetSelection(d->Catalogue()->FindString("HOLZ"));
  wxCommandEvent chosen(wxEVT_LISTBOX, d->Catalogue()->GetId());
  chosen.SetEventObject(d->Catalogue());
  d->Catalogue()->ProcessWindowEvent(chosen);
  EXPECT_EQ(d->Edit()->GetValue(), "HOLZ");
  EXPECT_EQ(d->Used()->GetSelection(), wxNOT_FOUND);
  Ok();
  EXPECT_EQ(Text(5016), "HOLZ");
}

TEST_F(SurfaceDialogsTest, WithoutACatalogueItsListIsDisabled) {
  auto* d = Open(new Dlg_Material(nullptr, 5050));
  EXPECT_FALSE(d->Catalogue()->IsEnabled());
}

TEST_F(SurfaceDialogsTest, AChosenTextureIsNamedInItsFolderAndBringsItsHeader) {
  Texture(dir.Path() / "tex" / "Holz" / "Eiche.map", 3, 2.5, 0.75);
  Texture(dir.Path() / "fremd.map", 2, 9.0, 9.0);
  FindParameter(5226)->SetText("");
  auto* d = Open(new Dlg_ATTR_MAP(nullptr));
  EXPECT_EQ(d->GetTexturePath(), (dir.Path() / "tex").string()) << "an empty name: the folder";
  d->TakeTextureFile((dir.Path() / "tex" / "Holz" / "Eiche.map").string());
  EXPECT_EQ(d->MapName(), u"HOLZ\\EICHE");
  EXPECT_EQ(d->GetTexturePath(), (dir.Path() / "tex" / "Holz" / "Eiche.map").string()) << "found whatever its case";
  EXPECT_EQ(d->GetParInt(5231, 0), 3);
  EXPECT_DOUBLE_EQ(d->GetParDouble(5233, 0), 2.5);
  // A file outside the texture folder is not taken.
  d->TakeTextureFile((dir.Path() / "fremd.map").string());
  EXPECT_EQ(d->MapName(), u"HOLZ\\EICHE");
  EXPECT_EQ(d->GetParInt(5231, 0), 3);
  EXPECT_EQ(Text(5226), "") << "nothing before OK";
  Ok();
  EXPECT_EQ(Text(5226), "HOLZ\\EICHE");
  EXPECT_EQ(ParInt(5231), 3);
  EXPECT_DOUBLE_EQ(ParDouble(5234), 0.75);
}

// Transparency and reflection: each its sample, slider, "Neu" switch and
// per-cent edit in its group.
TEST_F(SurfaceDialogsTest, TransparencyAndReflectionHaveTheirControls) {
  auto* d = Open(new Dlg_ATTR_FCOL(nullptr));
  const struct {
    int sample, slider, toggle, edit;
    const char* toggleText;
  } groups[] = {{4481, 4470, 5284, 5126, "Transparenz Neu"}, {4366, 4471, 5711, 5710, "Spiegelung Neu"}};
  for (const auto& g : groups) {
    EXPECT_NE(d->FindWindow(ToWxId(g.sample)), nullptr) << g.sample;
    EXPECT_NE(dynamic_cast<wxScrollBar*>(d->FindWindow(ToWxId(g.slider))), nullptr) << g.slider;
    auto* toggle = dynamic_cast<wxCheckBox*>(d->FindWindow(ToWxId(g.toggle)));
    ASSERT_NE(toggle, nullptr) << g.toggle;
    EXPECT_EQ(toggle->GetLabel().utf8_string(), g.toggleText);
    EXPECT_NE(d->FindWindow(ToWxId(g.edit)), nullptr) << g.edit;
  }
}

TEST_F(SurfaceDialogsTest, TheSlidersMoveTheirValuesAndTheTakeOverKeepsThem) {
  SetParInt(5126, 0);
  auto* d = Open(new Dlg_ATTR_FCOL(nullptr));
  auto* bar = dynamic_cast<wxScrollBar*>(d->FindWindow(ToWxId(4470)));
  ASSERT_NE(bar, nullptr);
  bar->SetThumbPosition(30);
  wxScrollEvent moved(wxEVT_SCROLL_THUMBRELEASE, bar->GetId(), 30, wxHORIZONTAL);
  moved.SetEventObject(bar);
  bar->ProcessWindowEvent(moved);
  EXPECT_EQ(d->GetParInt(5126, -1), 30);
  Type(d->FindWindow(ToWxId(5710)), "45");
  EXPECT_TRUE(PumpUntil([&] {
    auto* reflection = dynamic_cast<wxScrollBar*>(d->FindWindow(ToWxId(4471)));
    return reflection && reflection->GetThumbPosition() == 45;
  })) << "the reflection's slider did not follow its edit within 30 s";
  EXPECT_EQ(dynamic_cast<wxScrollBar*>(d->FindWindow(ToWxId(4471)))->GetThumbPosition(), 45);
  Press(d->FindWindow(ToWxId(4033)));
  EXPECT_EQ(d->GetReturnCode(), 4033);
  EXPECT_EQ(ParInt(5126), 30);
  EXPECT_EQ(ParInt(5710), 45);
}

}  // namespace
