#include <gtest/gtest.h>

#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "styles/Stil_Bema.h"
#include "support/RegisteredDocument.h"

namespace {

using DimensionStyleParameters = RegisteredDocument;

// A style put into the parameters shows there under each field's id and
// comes back whole.
TEST_F(DimensionStyleParameters, AChainStyleGoesIntoTheParametersAndBack) {
  Stil_MK mk;
  mk.name = u"Plan";
  mk.scale = 100.0;
  mk.lineColour = 6;
  mk.extensionType = 2;
  mk.markType = 3;
  mk.markSize = 70;
  mk.alignment = 3;
  mk.textParallel = 2;
  mk.decimals = 2;
  mk.obliquePrefix = u"~";
  mk.font = 5;
  mk.fontFlags = 65;
  mk.textHeight = 25;
  mk.slant = 15;
  mk.expansion = 0.8;
  mk.PutParameters();
  EXPECT_DOUBLE_EQ(ParDouble(5339), 100.0);
  EXPECT_EQ(ParInt(5340), 6);
  EXPECT_EQ(ParInt(5341), 2);
  EXPECT_EQ(ParInt(5347), 3);
  EXPECT_EQ(ParInt(5348), 70);
  EXPECT_EQ(ParInt(5353), 3);
  EXPECT_EQ(ParInt(5354), 2);
  EXPECT_EQ(ParInt(5356), 2);
  EXPECT_EQ(FindParameter(5362)->GetText(0), "~");
  EXPECT_EQ(ParInt(5363), 5);
  EXPECT_EQ(ParInt(5364), 65);
  EXPECT_EQ(ParInt(5365), 25);
  EXPECT_EQ(ParInt(5367), 15);
  EXPECT_DOUBLE_EQ(ParDouble(5368), 0.8);

  Stil_MK back;
  back.name = u"Alt";
  back.TakeParameters();
  EXPECT_EQ(back.name, u"Alt");
  EXPECT_DOUBLE_EQ(back.scale, 100.0);
  EXPECT_EQ(back.lineColour, 6);
  EXPECT_EQ(back.markSize, 70);
  EXPECT_EQ(back.alignment, 3);
  EXPECT_EQ(back.obliquePrefix, u"~");
  EXPECT_EQ(back.fontFlags, 65);
  EXPECT_EQ(back.slant, 15);
  EXPECT_DOUBLE_EQ(back.expansion, 0.8);
}

TEST_F(DimensionStyleParameters, HeightMarkAndAngleStylesTakeTheirOwnParameters) {
  Stil_HK hk;
  hk.markWidth = 80;
  hk.underline = 2;
  hk.fontFlags = 1;
  hk.textHeight = 33;
  hk.PutParameters();
  EXPECT_EQ(ParInt(5382), 80);
  EXPECT_EQ(ParInt(5794), 2);
  EXPECT_EQ(ParInt(5392), 1);
  EXPECT_EQ(ParInt(5378), 33);

  Stil_WK wk;
  wk.angleUnit = 2;
  wk.arcColour = 7;
  wk.decimals = 1;
  wk.expansion = 0.6;
  wk.PutParameters();
  EXPECT_EQ(ParInt(5413), 2);
  EXPECT_EQ(ParInt(5412), 7);
  EXPECT_EQ(ParInt(5414), 1);
  EXPECT_DOUBLE_EQ(ParDouble(5416), 0.6);

  // The current-settings entry of each list takes them.
  HkStilListe().Reset();
  HkStilListe().FromParameters();
  Stil_HK h;
  ASSERT_EQ(HkStilListe().Get(0, h), 1);
  EXPECT_EQ(h.name, u"-");
  EXPECT_EQ(h.markWidth, 80);
  EXPECT_EQ(h.underline, 2);
  WkStilListe().Reset();
  WkStilListe().FromParameters();
  Stil_WK w;
  ASSERT_EQ(WkStilListe().Get(0, w), 1);
  EXPECT_EQ(w.angleUnit, 2);
  EXPECT_EQ(w.arcColour, 7);
  HkStilListe().Reset();
  WkStilListe().Reset();
}

}  // namespace
