#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "styles/Stil_Bema.h"
#include "support/RegisteredDocument.h"

namespace {

using DimensionStyleParameters = RegisteredDocument;

// One number field of a style, the parameter it shows under and a value
// the test carries through it.
template <class Style>
struct FieldUnderId {
  std::variant<int16_t Style::*, int32_t Style::*, double Style::*> field;
  int32_t id;
  double value;
};

template <class Style>
void SetFields(Style& style, std::span<const FieldUnderId<Style>> rows) {
  for (const FieldUnderId<Style>& row : rows) {
    std::visit(
        [&](auto member) {
          using Field = std::remove_reference_t<decltype(style.*member)>;
          style.*member = static_cast<Field>(row.value);
        },
        row.field);
  }
}

// Every row's parameter holds the row's value.
template <class Style>
void ExpectParameters(std::span<const FieldUnderId<Style>> rows) {
  for (const FieldUnderId<Style>& row : rows) {
    if (std::holds_alternative<double Style::*>(row.field))
      EXPECT_DOUBLE_EQ(ParDouble(row.id), row.value) << "parameter " << row.id;
    else
      EXPECT_EQ(ParInt(row.id), row.value) << "parameter " << row.id;
  }
}

// Every row's field of style holds the row's value.
template <class Style>
void ExpectFields(const Style& style, std::span<const FieldUnderId<Style>> rows) {
  for (const FieldUnderId<Style>& row : rows) {
    std::visit([&](auto member) { EXPECT_DOUBLE_EQ(style.*member, row.value) << "parameter " << row.id; }, row.field);
  }
}

const FieldUnderId<Stil_MK> kChainFields[] = {
    {&Stil_MK::scale, 5339, 100.0},
    {&Stil_MK::lineColour, 5340, 6},
    {&Stil_MK::extensionType, 5341, 2},
    {&Stil_MK::markType, 5347, 3},
    {&Stil_MK::markSize, 5348, 70},
    {&Stil_MK::alignment, 5353, 3},
    {&Stil_MK::textParallel, 5354, 2},
    {&Stil_MK::decimals, 5356, 2},
    {&Stil_MK::font, 5363, 5},
    {&Stil_MK::fontFlags, 5364, 65},
    {&Stil_MK::textHeight, 5365, 25},
    {&Stil_MK::slant, 5367, 15},
    {&Stil_MK::expansion, 5368, 0.8},
};

const FieldUnderId<Stil_HK> kHeightMarkFields[] = {
    {&Stil_HK::markWidth, 5382, 80},
    {&Stil_HK::underline, 5794, 2},
    {&Stil_HK::fontFlags, 5392, 1},
    {&Stil_HK::textHeight, 5378, 33},
};

const FieldUnderId<Stil_WK> kAngleFields[] = {
    {&Stil_WK::angleUnit, 5413, 2},
    {&Stil_WK::arcColour, 5412, 7},
    {&Stil_WK::decimals, 5414, 1},
    {&Stil_WK::expansion, 5416, 0.6},
};

// A style put into the parameters shows there under each field's id and
// comes back whole.
TEST_F(DimensionStyleParameters, AChainStyleGoesIntoTheParametersAndBack) {
  Stil_MK mk;
  mk.name = u"Plan";
  mk.obliquePrefix = u"~";
  SetFields<Stil_MK>(mk, kChainFields);
  mk.PutParameters();
  ExpectParameters<Stil_MK>(kChainFields);
  EXPECT_EQ(FindParameter(5362)->GetText(0), "~");

  Stil_MK back;
  back.name = u"Alt";
  back.TakeParameters();
  EXPECT_EQ(back.name, u"Alt");
  EXPECT_EQ(back.obliquePrefix, u"~");
  ExpectFields<Stil_MK>(back, kChainFields);
}

TEST_F(DimensionStyleParameters, HeightMarkAndAngleStylesTakeTheirOwnParameters) {
  Stil_HK hk;
  SetFields<Stil_HK>(hk, kHeightMarkFields);
  hk.PutParameters();
  ExpectParameters<Stil_HK>(kHeightMarkFields);

  Stil_WK wk;
  SetFields<Stil_WK>(wk, kAngleFields);
  wk.PutParameters();
  ExpectParameters<Stil_WK>(kAngleFields);

  // The current-settings entry of each list takes them.
  HkStilListe().Reset();
  HkStilListe().FromParameters();
  Stil_HK h;
  ASSERT_EQ(HkStilListe().Get(0, h), 1);
  EXPECT_EQ(h.name, u"-");
  ExpectFields<Stil_HK>(h, kHeightMarkFields);
  WkStilListe().Reset();
  WkStilListe().FromParameters();
  Stil_WK w;
  ASSERT_EQ(WkStilListe().Get(0, w), 1);
  ExpectFields<Stil_WK>(w, kAngleFields);
  HkStilListe().Reset();
  WkStilListe().Reset();
}

}  // namespace
