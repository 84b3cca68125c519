#include "params/Parameter.h"

#include "ParamFakes.h"
#include "params/WinkelParameter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(IntParameter, BoundFlagsDecideWhatIsAcceptedAndTheRange) {
  struct Case {
    int32_t min, max;
    uint8_t flags;
    int32_t value;
    int accepted;
    int32_t lo, hi;
  };
  const Case cases[] = {
      {0, 10, 1 | 8, 0, 0, 1, 10},  {0, 10, 1 | 8, 10, 1, 1, 10},   {0, 10, 2 | 4, 10, 0, 0, 9},
      {0, 0, 0, -5, 1, INT_MIN, INT_MAX}, {1, 50, 2 | 8, 51, 0, 1, 50},
  };
  for (const Case& c : cases) {
    IntParamDesc desc(5, c.min, c.max, c.flags);
    auto p = desc.CreateParameter(5100);
    EXPECT_EQ(p->SetInt(c.value), c.accepted) << c.value;
    EXPECT_EQ(p->GetInt(), c.accepted ? c.value : 5);
    int32_t lo = 0, hi = 0;
    p->GetIntRange(lo, hi);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

TEST(IntParameter, DoublesAreTruncatedTowardZeroAndRefusedBeyond32Bits) {
  IntParamDesc desc(0, 0, 0, 0);
  auto p = desc.CreateParameter(5100);
  EXPECT_EQ(p->SetDouble(2.9), 1);
  EXPECT_EQ(p->GetInt(), 2);
  EXPECT_EQ(p->SetDouble(-2.9), 1);
  EXPECT_EQ(p->GetInt(), -2);
  EXPECT_EQ(p->SetDouble(3e9), 0);
  EXPECT_EQ(p->GetInt(), -2);
}

TEST(DoubleParameter, RangesAndIntegerView) {
  DoubleParamDesc open(0.0, 3, 0.0, 0.0, 0);
  auto p = open.CreateParameter(5100);
  double lo = 0, hi = 0;
  p->GetDoubleRange(lo, hi);
  EXPECT_EQ(lo, std::numeric_limits<double>::lowest());
  EXPECT_EQ(hi, std::numeric_limits<double>::max());
  int32_t ilo = 0, ihi = 0;
  p->GetIntRange(ilo, ihi);
  EXPECT_EQ(ilo, INT_MIN);
  EXPECT_EQ(ihi, INT_MAX);
  p->SetDouble(3e9);
  EXPECT_EQ(p->GetInt(), 0);
  p->SetDouble(-2.7);
  EXPECT_EQ(p->GetInt(), -2);

  DoubleParamDesc wall(0.25, 3, 0.0, 100000.0, 1 | 4);
  auto w = wall.CreateParameter(5062);
  EXPECT_EQ(w->SetDouble(0.0), 0);
  EXPECT_EQ(w->SetDouble(100000.0), 0);
  EXPECT_EQ(w->GetText(-1), "0.25");
}

TEST(Parameter, RejectedValueStillRefreshesEveryBoundControlAndEqualAssignDoesNot) {
  IntParamDesc desc(3, 0, 10, 2 | 8);
  auto p = desc.CreateParameter(5100);
  FakeControl a(5100), b(5100);
  auto ia = p->CreateInput(&a, ParamInput::kLive);
  auto ib = p->CreateInput(&b, ParamInput::kLive);
  EXPECT_EQ(p->SetInt(11), 0);
  EXPECT_EQ(a.text, "3");
  EXPECT_EQ(b.text, "3");
  auto other = p->Clone();
  const int shown = a.shown;
  EXPECT_EQ(p->Assign(*other), 0);
  EXPECT_EQ(a.shown, shown);

  // Unbinding one input leaves the other; unbinding a stranger changes nothing.
  p->RemoveInput(ia.get());
  p->RemoveInput(ia.get());
  p->SetInt(4);
  EXPECT_EQ(a.text, "3");
  EXPECT_EQ(b.text, "4");
}

TEST(Parameter, CloneOfDisabledParameterIsEnabledAndUnbound) {
  IntParamDesc desc(3, 0, 0, 0);
  auto p = desc.CreateParameter(5100);
  FakeControl c(5100);
  auto input = p->CreateInput(&c, ParamInput::kLive);
  p->SetDisabled(1);
  EXPECT_FALSE(c.enabled);
  auto copy = p->Clone();
  EXPECT_EQ(copy->IsDisabled(), 0);
  EXPECT_TRUE(copy->Inputs().empty());
  EXPECT_EQ(copy->GetInt(), 3);
}

int g_nestedCalls = 0;
void NotifyAgain(Parameter& p) {
  if (++g_nestedCalls < 5) p.NotifyChanged(nullptr);
}

TEST(Parameter, OnlyTwoNestedNotificationsAreReported) {
  FakeShell shell;
  IntParamDesc desc(0, 0, 0, 0);
  desc.SetCallback(NotifyAgain);
  auto p = desc.CreateParameter(5100);
  g_nestedCalls = 0;
  p->NotifyChanged(nullptr);
  EXPECT_EQ(shell.view.posts.size(), 2u);
  EXPECT_EQ(g_nestedCalls, 2);
  EXPECT_EQ(shell.view.posts[0].message, kMsgParamChanged);
  EXPECT_EQ(shell.view.posts[0].w, 5100);
}

// Leaving an edit field: the typed text is taken once, with the old value
// kept for text that is not a number.
TEST(EditInput, TypedTextIsAppliedWhenTheFieldIsLeft) {
  struct Case {
    bool isDouble;
    const char* typed;
    const char* shown;
    int posts;
  };
  const Case cases[] = {
      {true, "1,5", "1.5", 1},  {true, " 0.3 m", "0.3", 1}, {true, "1.234,5", "1.234", 1},
      {true, "abc", "2", 0},    {true, "", "2", 0},         {true, "nan", "2", 0},
      {false, "12abc", "2", 1}, {false, "abc", "2", 0},      {false, "11", "2", 1},
      {false, "99999999999", "2", 0},
  };
  for (const Case& c : cases) {
    FakeShell shell;
    DoubleParamDesc ddesc(2.0, 3, 0.0, 100.0, 2 | 8);
    IntParamDesc idesc(2, 0, 10, 2 | 8);
    auto p = c.isDouble ? ddesc.CreateParameter(5062) : idesc.CreateParameter(5073);
    FakeControl edit(p->id);
    auto input = p->CreateInput(&edit, ParamInput::kLive);
    p->RefreshInputs();
    edit.Type(c.typed);
    input->OnKillFocus();
    EXPECT_EQ(edit.text, c.shown) << c.typed;
    EXPECT_EQ(static_cast<int>(shell.view.posts.size()), c.posts) << c.typed;
    input->OnKillFocus();  // left again without typing
    EXPECT_EQ(static_cast<int>(shell.view.posts.size()), c.posts) << c.typed;
  }
}

TEST(EditInput, IntegerTextStoresItsLeadingNumber) {
  FakeShell shell;
  IntParamDesc desc(2, 0, 100, 2 | 8);
  auto p = desc.CreateParameter(5073);
  FakeControl edit(5073);
  auto input = p->CreateInput(&edit, ParamInput::kLive);
  edit.Type("12abc");
  input->OnKillFocus();
  EXPECT_EQ(p->GetInt(), 12);
  EXPECT_EQ(edit.text, "12");
}

TEST(EditInput, WorkingCopyReportsToTheControlsParentOnly) {
  FakeShell shell;
  DoubleParamDesc desc(2.0, 3, 0.0, 0.0, 0);
  auto p = desc.CreateParameter(5062);
  FakeControl edit(5062);
  auto input = p->CreateInput(&edit, ParamInput::kWorkingCopy);
  edit.Type("4");
  input->OnKillFocus();
  EXPECT_TRUE(shell.view.posts.empty());
  ASSERT_EQ(edit.parentPosts.size(), 1u);
  EXPECT_EQ(edit.parentPosts[0].w, 5062);
}

TEST(Angles, RoundTripThroughDegreesAndGonWithoutDrift) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> dist(-20.0, 20.0);
  for (int unit : {1, 2}) {
    SetAngleUnit(unit);
    for (int i = 0; i < 10000; ++i) {
      const double a = dist(rng);
      const double back = AngleFromDisplay(AngleToDisplay(a));
      EXPECT_NEAR(back, a, 4 * std::numeric_limits<double>::epsilon() * std::fabs(a)) << unit;
    }
  }
  SetAngleUnit(1);
}

TEST(Angles, DescriptorKeepsRadiansAndShowsTheDisplayUnit) {
  WinkelParamDesc desc(90.0, 2, 0.0, 0.0, 0);
  auto p = desc.CreateParameter(5005);
  EXPECT_DOUBLE_EQ(p->GetDouble(), 3.141592653589793 / 2);
  EXPECT_EQ(p->GetText(-1), "90");
  SetAngleUnit(2);
  EXPECT_EQ(p->GetText(-1), "100");
  EXPECT_EQ(p->SetInt(100), 1);
  EXPECT_DOUBLE_EQ(p->GetDouble(), 3.141592653589793 / 2);
  SetAngleUnit(1);
  p->SetDouble(-10.7 / 57.29577951308232);
  EXPECT_EQ(p->GetInt(), -10);
  WinkelParamDesc azimuth(-135.0, 2, -360.0, 360.0, 1 | 4);
  EXPECT_DOUBLE_EQ(azimuth.defaultValue, -2.356194490192345);
}

TEST(Angles, ValueMenuOffersMeasuringOnlyInLiveInputs) {
  ResetRecentAngles();
  WinkelParamDesc desc(0.0, 2, 0.0, 0.0, 0);
  auto p = desc.CreateParameter(5005);
  FakeControl edit(5005);
  auto live = p->CreateInput(&edit, ParamInput::kLive);
  auto copy = p->CreateInput(&edit, ParamInput::kWorkingCopy);
  const auto items = live->ValueMenuItems();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].text, "Richtung Figur");
  EXPECT_EQ(items[4].id, 0u);
  EXPECT_EQ(items[5].text, "0.000000");
  EXPECT_EQ(copy->ValueMenuItems().size(), 1u);

  // A measuring command starts for the parameter; a recent angle is set.
  FakeShell shell;
  live->OnValueMenuCommand(1901);
  ASSERT_EQ(shell.view.posts.size(), 1u);
  EXPECT_EQ(shell.view.posts[0].message, kMsgCommandNotify);
  EXPECT_EQ(shell.view.posts[0].w, 5005);
  EXPECT_EQ(shell.view.posts[0].l, 1901);
  RememberAngle(0.5);
  live->OnValueMenuCommand(1905);
  EXPECT_DOUBLE_EQ(p->GetDouble(), 0.5);
  EXPECT_EQ(shell.view.focused, 3);
  ResetRecentAngles();
}

TEST(Angles, RecentAnglesKeepTheNewestFourBesideZero) {
  ResetRecentAngles();
  RememberAngle(5e-7);
  EXPECT_EQ(RecentAngleCount(), 1);
  for (int i = 1; i <= 6; ++i) RememberAngle(i * 0.1);
  double a = 0;
  const double expected[] = {0.0, 0.6, 0.5, 0.4, 0.3};
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(GetRecentAngle(i, a), 1);
    EXPECT_DOUBLE_EQ(a, expected[i]);
  }
  RememberAngle(0.3);
  const double after[] = {0.0, 0.3, 0.6, 0.5, 0.4};
  for (int i = 0; i < 5; ++i) {
    GetRecentAngle(i, a);
    EXPECT_DOUBLE_EQ(a, after[i]);
  }
  EXPECT_EQ(GetRecentAngle(5, a), 0);
  ResetRecentAngles();
}

}  // namespace
