#include "app/gui/film/FilmDialogs.h"

#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "app/gui/film/AviCompressionDialog.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmBackground.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>
#include <utility>

// The film's dialogs in process: the lens typed as a focal length or an
// opening angle, the picture page's standard sizes, speeds and enabling,
// and the film background edited without touching the ordinary one.

namespace {

class FilmDialogsTest : public DocWindowTest {
 protected:
  template <class T>
  T* Show(T* w) {
    DocWindowTest::Show(w);
    Settle();
    return w;
  }
  wxWindow* Item(int id) const { return window->FindWindow(ToWxId(id)); }
  std::string Field(int id) const {
    auto* t = dynamic_cast<wxTextCtrl*>(Item(id));
    return t ? t->GetValue().utf8_string() : "?";
  }
  void End(int id) {
    Press(window->FindWindow(id));
    Settle();
  }

};

TEST_F(FilmDialogsTest, LensAsFocalLengthOrOpeningAngle) {
  SetParInt(5595, 2);
  auto* d = Show(new Dlg_FILM_PFADPAR(nullptr, 1684));
  EXPECT_FALSE(Item(5594)->IsEnabled());
  EXPECT_TRUE(Item(5582)->IsEnabled());
  ASSERT_NE(Item(5588), nullptr) << "the path's dialog has the rounding length";
  Click(Item(8145));
  Settle();
  EXPECT_TRUE(Item(5594)->IsEnabled());
  EXPECT_FALSE(Item(5582)->IsEnabled());
  Type(Item(5594), "50");
  Settle();
  EXPECT_EQ(Field(5582), "46.342");
  Click(Item(8146));
  Type(Item(5582), "46");
  Settle();
  EXPECT_EQ(Field(5594), "50");
  // Cancel: the document as it was.
  const double angle = ParDouble(5582);
  End(wxID_CANCEL);
  window = nullptr;
  EXPECT_DOUBLE_EQ(ParDouble(5582), angle);
  EXPECT_EQ(ParInt(5595), 2);
  (void)d;
  auto* camera = Show(new Dlg_FILM_KAMERAPAR(nullptr));
  EXPECT_EQ(camera->FindWindow(ToWxId(5588)), nullptr) << "no rounding length for a camera";
}

TEST_F(FilmDialogsTest, PicturePageSizesSpeedsAndStills) {
  SetParInt(5143, 640);
  SetParInt(5144, 480);
  auto* sheet = Show(new Dlg_FILM_PS(nullptr, false));
  auto* sizes = dynamic_cast<wxChoice*>(Item(4498));
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->GetCount(), 8u);
  EXPECT_EQ(sizes->GetSelection(), 2);
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(4496))->GetValue());
  EXPECT_TRUE(sizes->IsEnabled());
  EXPECT_FALSE(Item(5576)->IsEnabled());
  EXPECT_FALSE(Item(4356)->IsEnabled()) << "no camera path held";
  EXPECT_EQ(dynamic_cast<wxStaticText*>(Item(4500))->GetLabel(), "----");
  Type(Item(5285), "36");
  Settle();
  EXPECT_EQ(Field(5590), "10");
  Type(Item(5590), "2");
  Settle();
  EXPECT_EQ(Field(5285), "7.2");
  Click(Item(8147));
  Settle();
  for (int id : {5589, 5590, 5285, 4501, 4500}) EXPECT_FALSE(Item(id)->IsEnabled()) << id;
  // The entry 1280 x 1024 and OK: the film's size; the free size stays.
  sizes->SetSelection(6);
  End(wxID_OK);
  window = nullptr;
  EXPECT_EQ(ParInt(5143), 1280);
  EXPECT_EQ(ParInt(5144), 1024);
  EXPECT_EQ(ParInt(5576), 320);
  EXPECT_EQ(ParInt(5579), 1);
  (void)sheet;

  // 700 x 500 is no standard size: "Frei", the list on its first entry and off.
  SetParInt(5143, 700);
  SetParInt(5144, 500);
  Show(new Dlg_FILM_PS(nullptr, true));
  sizes = dynamic_cast<wxChoice*>(Item(4498));
  ASSERT_NE(sizes, nullptr) << "opens on the page it closed on";
  EXPECT_EQ(sizes->GetSelection(), 0);
  EXPECT_FALSE(sizes->IsEnabled());
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(4497))->GetValue());
  EXPECT_TRUE(Item(4356)->IsEnabled());
}

// A background of no kind opens as a colour in the ordinary background's
// colours, "Kein Hintergrund" and "Datei" off; OK keeps the dialog's values
// in the record, and the ordinary background stays as it was.
TEST_F(FilmDialogsTest, FilmBackgroundLeavesTheOrdinaryOne) {
  SetParInt(5217, 3);
  SetParInt(5101, 10);
  SetParInt(5102, 20);
  SetParInt(5103, 30);
  auto* d = Show(new Dlg_FILM_BG(nullptr));
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(8152))->GetValue());
  EXPECT_FALSE(Item(8151)->IsEnabled());
  EXPECT_FALSE(Item(8153)->IsEnabled());
  EXPECT_EQ(ParInt(5217), 3) << "opening";
  Type(Item(5101), "200");
  Settle();
  window->FindWindow(wxID_OK)->SetFocus();
  Settle();
  FilmBackground* result = &d->background;
  End(wxID_OK);
  EXPECT_EQ(result->kind, FilmBackground::kColour);
  EXPECT_EQ(result->red, 200);
  EXPECT_EQ(result->green, 20);
  EXPECT_EQ(ParInt(5217), 3);
  EXPECT_EQ(ParInt(5101), 10);
}

}  // namespace

namespace {

// "Videokomprimierung": the quality belongs to Motion JPEG alone, the
// dialog's answer is what was chosen, and its quality runs from the
// coarsest quantiser scale (31) to the best (2).
TEST_F(FilmDialogsTest, CompressorChosenWithItsQuality) {
  auto* d = Show(new AviCompressionDialog(nullptr, AviCompressor::Uncompressed, 100));
  EXPECT_EQ(d->Compressor(), AviCompressor::Uncompressed);
  EXPECT_FALSE(d->QualitySlider()->IsEnabled());
  Click(d->MotionJpegButton());
  Settle();
  EXPECT_TRUE(d->QualitySlider()->IsEnabled());
  d->QualitySlider()->SetValue(75);
  EXPECT_EQ(d->Compressor(), AviCompressor::MotionJpeg);
  EXPECT_EQ(d->Quality(), 75);
  for (const auto& [quality, scale] : {std::pair{0, 31}, {50, 16}, {100, 2}, {-5, 31}, {140, 2}})
    EXPECT_EQ(MotionJpegScaleOfQuality(quality), scale) << quality;
}

}  // namespace
