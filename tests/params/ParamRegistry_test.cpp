#include "params/ParamRegistry.h"

#include "ParamFakes.h"
#include "params/RegisterParameters.h"
#include "params/SwitchParameters.h"
#include "params/WinkelParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <span>

namespace {

using Registered = RegisteredDocument;

// Kind codes by row kind.
int32_t KindCode(ParamKind k) {
  static const std::map<ParamKind, int32_t> codes = {
      {ParamKind::Int, 1},       {ParamKind::MenuLayer, 22}, {ParamKind::Double, 2},      {ParamKind::Winkel, 5},
      {ParamKind::Z, 15},        {ParamKind::Checkbox, 9},   {ParamKind::CheckboxEx, 21}, {ParamKind::Toggle, 8},
      {ParamKind::VarToggle, 3}, {ParamKind::RadioButton, 10}, {ParamKind::Farb, 6},      {ParamKind::LType, 7},
      {ParamKind::Layer, 14},    {ParamKind::Font, 17},      {ParamKind::Ans2D, 16},      {ParamKind::String, 4},
      {ParamKind::Mat, 13},      {ParamKind::Text, 19},      {ParamKind::FlaechenText, 20}};
  return codes.at(k);
}

TEST_F(Registered, EveryRowHasItsDescriptorAndNoOtherSlotIsFilled) {
  std::map<int32_t, ParamKind> rows;
  std::map<ParamKind, int> counts[7];
  int area = 0;
  for (auto list : {std::span(kGeneralRows, kGeneralRowsCount), std::span(kElementInputRows, kElementInputRowsCount),
                    std::span(kDrawingsAndLightsRows, kDrawingsAndLightsRowsCount),
                    std::span(kTextsAndAreasRows, kTextsAndAreasRowsCount),
                    std::span(kDimensionRows, kDimensionRowsCount), std::span(kEditingRows, kEditingRowsCount),
                    std::span(kRenderingAndExchangeRows, kRenderingAndExchangeRowsCount)}) {
    for (const ParamRow& r : list) {
      EXPECT_TRUE(rows.emplace(r.id, r.kind).second) << "twice: " << r.id;
      ++counts[area][r.kind];
    }
    ++area;
  }
  EXPECT_EQ(kGeneralRowsCount, 117u);
  EXPECT_EQ(kElementInputRowsCount, 109u);
  EXPECT_EQ(kDrawingsAndLightsRowsCount, 97u);
  EXPECT_EQ(kTextsAndAreasRowsCount, 125u);  // rows 227 to 351
  EXPECT_EQ(kDimensionRowsCount, 112u);      // rows 352 to 463
  EXPECT_EQ(kEditingRowsCount, 57u);         // rows 464 to 520
  EXPECT_EQ(kRenderingAndExchangeRowsCount, 82u + 91u);
  EXPECT_EQ(counts[2][ParamKind::Int], 41);
  EXPECT_EQ(counts[2][ParamKind::RadioButton], 9);
  for (int32_t id = kFirstParamId; id <= kLastParamId; ++id) {
    Parameter* p = FindParameter(id);
    auto it = rows.find(id);
    ASSERT_EQ(p != nullptr, it != rows.end()) << id;
    if (p) { EXPECT_EQ(p->GetKind(), KindCode(it->second)) << id; }
  }
}

// Defaults, bounds and choices of registered parameters, as data.
TEST_F(Registered, RegisteredDefaultsBoundsAndChoices) {
  struct Case {
    int32_t id;
    double defaultValue;
    double accepted;  // NAN: no accepted probe
    double refused;   // NAN: every value accepted
    const char* text; // GetText(-1) of the default, or null
  };
  const double no = NAN;
  const Case cases[] = {
      {5954, 5, 50, 51, "5"},       {5955, 5, 1, 0, nullptr},    {5825, 1, 999, 1000, nullptr},
      {5825, 1, 999, 0, nullptr},   {5040, 0, -1e9, no, nullptr}, {5041, 100, 1e9, no, nullptr},
      {5441, 0.2, 99.9, 100, nullptr}, {5441, 0.2, 0, -0.1, nullptr},
      {5062, 0.25, 0.3, 0, "0.25"},  {5073, 36, 180, 181, nullptr}, {5490, 0, -7, no, nullptr},
      {5199, 0, -123456, no, nullptr}, {5083, 0.8, 0, 1000, "0.8"}, {5126, 0, 99, 100, nullptr},
      {5141, 2003, 2100, 1899, nullptr}, {5013, 2.6, 2, 100000, "2.6"}, {5006, 1, 2, 3, nullptr},
      {5157, 1, 4, 5, nullptr},      {5650, 2, 4, 5, nullptr},     {5568, 2, 7, 8, "Eingabe"},
      {5063, 1, 3, 4, "Links"},      {5231, 1, 6, 7, "Fortsetzen"}, {5133, 1, 3, 4, nullptr},
      {5286, -1, 12, no, nullptr},   {6006, -2, 5, 0, nullptr},     {5095, 0, 0, -1, nullptr},
      {5030, 1, 2, 3, nullptr},      {5032, 1, 3, 4, nullptr},      {5307, 1, 2, 3, nullptr},
      {5010, 1, 1, 2, "0"},
      // Texts, dimensions, editing, rendering and exchange.
      {5060, 0, -5000, no, nullptr},  {5025, 1, 100000, 100001, nullptr}, {5026, 1, 0.001, 0.0009, nullptr},
      {5745, 100000, 5000000, 1999, nullptr}, {5745, 100000, 2000, 5000001, nullptr},
      {5746, 1000, 1e9, 0, nullptr},  {5642, 0, -77, no, nullptr},   {5643, 999, 123456, no, nullptr},
      {5691, 12, 22, 23, nullptr},    {5691, 12, -22, -23, nullptr}, {5693, 1, 23, 24, nullptr},
      {5704, 1, 1000, 1000.5, nullptr}, {5705, 1, 0.000001, 0, nullptr}, {5594, 50, 2452, 2453, nullptr},
      {5687, 7, 1, 0, nullptr},       {5027, 1, 4, 5, "---"},        {5177, 30, 9999, 10000, nullptr},
  };
  for (const Case& c : cases) {
    Parameter* p = FindParameter(c.id);
    ASSERT_NE(p, nullptr) << c.id;
    p->ResetToDefault();
    EXPECT_DOUBLE_EQ(p->GetDouble(), c.defaultValue) << c.id;
    if (c.text) { EXPECT_EQ(p->GetText(-1), c.text) << c.id; }
    if (!std::isnan(c.accepted)) { EXPECT_EQ(p->SetDouble(c.accepted), 1) << c.id << " " << c.accepted; }
    if (!std::isnan(c.refused)) { EXPECT_EQ(p->SetDouble(c.refused), 0) << c.id << " " << c.refused; }
    p->ResetToDefault();
  }
  // Angles are registered in degrees and kept in radians.
  EXPECT_DOUBLE_EQ(FindParameter(5129)->GetDouble(), -2.356194490192345);
  Parameter* tilt = FindParameter(5444);
  EXPECT_EQ(tilt->SetDouble(AngleFromDisplay(90)), 1);
  EXPECT_EQ(tilt->SetDouble(AngleFromDisplay(0)), 1);
  // Options keep their order; the inverted check box shows ticked for 1.
  EXPECT_EQ(FindParameter(5133)->GetOptionIndex(8142), 3);
  EXPECT_EQ(static_cast<CheckboxParameter*>(FindParameter(5091))->IsChecked(), 1);
  EXPECT_EQ(FindParameter(5016)->GetKind(), 13);
}

TEST_F(Registered, SixteenChangeCallbacksAreBound) {
  const int32_t withCallback[] = {5010, 5005, 5030, 5640, 5007, 5042, 5032, 5157,
                                  5025, 5037, 5704, 5717, 5307, 5309, 6020, 5825};
  int bound = 0;
  for (int32_t id = kFirstParamId; id <= kLastParamId; ++id) {
    const ParamDesc* d = GetParamDesc(id);
    if (d && d->callback) ++bound;
  }
  for (int32_t id : withCallback) {
    const ParamDesc* d = GetParamDesc(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_NE(d->callback, nullptr) << id;
  }
  EXPECT_EQ(GetParamDesc(5042)->callback, GetParamDesc(5032)->callback);
  EXPECT_EQ(bound, 16);
}

TEST_F(Registered, LookupByIdAndOptionId) {
  for (int32_t id : {4999, 7000, 7999, 9001}) EXPECT_EQ(FindParameter(id), nullptr) << id;
  EXPECT_EQ(FindParameter(8129), FindParameter(5006));
  EXPECT_EQ(GetParOwnerId(8125), 5157);
  EXPECT_EQ(GetParOwnerId(5157), 0);
  // Options 8000 and 8001 belong to 5017 only.
  FakeControl button(8001, ParamControl::kButton);
  auto input = CreateParInput(&button, 8001, ParamInput::kLive);
  ASSERT_NE(input, nullptr);
  UpdateParControl(8001, &button);
  EXPECT_FALSE(button.checked);
  FindParameter(5017)->SetInt(2);
  EXPECT_TRUE(button.checked);
  DetachParInput(8001, input.get());
  EXPECT_TRUE(FindParameter(5017)->Inputs().empty());
}

TEST_F(Registered, DisablingIsIgnoredWhileAMacroRuns) {
  FakeShell shell;
  shell.macro = true;
  DisableParameter(5062, 1);
  EXPECT_EQ(FindParameter(5062)->IsDisabled(), 0);
  shell.macro = false;
  DisableParameter(8013, 1);
  EXPECT_EQ(FindParameter(5166)->IsDisabled(), 1);
}

TEST_F(Registered, ResetLeavesTheLayerFactorDisabledWithoutItsSetting) {
  ResetAllParameters(table);
  EXPECT_EQ(FindParameter(5825)->IsDisabled(), 1);
  EXPECT_EQ(FindParameter(5680)->GetInt(), 7);
  EXPECT_EQ(FindParameter(5999)->GetInt(), 1);
  EXPECT_EQ(FindParameter(6063)->GetInt(), 2);
}

TEST_F(Registered, CoordinateAngleIsFoldedIntoAHalfTurn) {
  FakeShell shell;
  Parameter* p = FindParameter(5005);
  const double deg = 3.141592653589793 / 180;
  for (auto [in, out] : {std::pair{100.0, -80.0}, std::pair{-95.0, 85.0}}) {
    p->SetDouble(in * deg);
    p->NotifyChanged(nullptr);
    EXPECT_NEAR(p->GetDouble(), out * deg, 1e-12);
  }
}

TEST_F(Registered, RenderSwitchAndDisplayModeFollowEachOther) {
  FakeShell shell;
  Parameter* view = FindParameter(6020);
  Parameter* mode = FindParameter(5157);
  view->SetInt(2);
  view->NotifyChanged(nullptr);
  EXPECT_EQ(mode->GetInt(), 4);
  EXPECT_EQ(view->GetInt(), 2);
  // The change reaches the view: 6020 and 5157 are posted, then the redraw.
  ASSERT_GE(shell.view.posts.size(), 3u);
  EXPECT_EQ(shell.view.posts[0].w, 6020);
  EXPECT_EQ(shell.view.posts[1].w, 5157);
  EXPECT_EQ(shell.view.posts[2].message, kMsgCommand);
  EXPECT_EQ(shell.view.posts[2].w, 1017);
}

TEST_F(Registered, ChangedOptionReachesTheCommandThroughItsOwner) {
  FakeShell shell;
  OnParamChanged(8010);
  OnParamChanged(5062);
  EXPECT_EQ(shell.commandCalls, (std::vector<int32_t>{5157, 5062}));
}

}  // namespace
