#include "params/KernelMessageServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "model/Biblist.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/WinkelParameter.h"
#include "platform/codepage.h"
#include "support/KeptBoxes.h"

namespace {

class MessageShell : public FakeShell {
 public:
  void SetMessageText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

std::string Utf8(std::u16string_view text) { return tirk::platform::Utf16ToUtf8(std::u16string(text)); }

TEST(KernelMessages, StatusTextsByKernelNumber) {
  MessageShell shell;
  struct Case {
    int32_t n;
    const char* text;
  };
  const Case cases[] = {{113, "Sichern 3D ..."}, {11113, "Sichern 3D ..."}, {114, "Abstellen auf 2D ..."},
                        {0, ""},                 {987, "Message: 987\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CADMESSAGE(c.n);
    ASSERT_FALSE(shell.texts.empty());
    EXPECT_EQ(shell.texts.back(), c.text);
  }
}

TEST(KernelMessages, TextsFillTheKernelsBufferWithoutOverrun) {
  // 451 has no text of its own: the gon suffix, then a zero.
  char16_t gon[4] = {u'x', u'x', u'x', u'#'};
  CADTEXT(451, gon, 3);
  EXPECT_EQ(std::u16string(gon, 3), std::u16string(u"°g") + u'\0');
  EXPECT_EQ(gon[3], u'#');
  // A text longer than the buffer fills it without a terminator.
  char16_t cut[6] = {};
  cut[5] = u'#';
  CADTEXT(113, cut, 5);
  EXPECT_EQ(std::u16string(cut, 5), u"Siche");
  EXPECT_EQ(cut[5], u'#');
  char16_t missing[16];
  CADTEXT(988, missing, 16);
  EXPECT_EQ(Utf8(missing), "CadText: 988\n");
  // A short text is followed by zeros up to the capacity.
  char16_t padded[24];
  std::fill(std::begin(padded), std::end(padded), u'#');
  CADTEXT(114, padded, 24);
  EXPECT_EQ(std::u16string(padded, 24), std::u16string(u"Abstellen auf 2D ...") + std::u16string(4, u'\0'));
}

TEST(KernelMessages, MessageIdsBelowTenThousandAreShifted) {
  EXPECT_EQ(CADHASTEXT(90), 1);
  EXPECT_EQ(CADHASTEXT(10090), 1);
  EXPECT_EQ(CADHASTEXT(9876), 0);
}

TEST(KernelMessages, BoxesStaySilentInMacrosUnlessForced) {
  MessageShell shell;
  KeptBoxes boxes;
  shell.macro = true;
  EXPECT_NE(CADMSGBOX(90, 0), 0);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(CADMSGBOX(90, 1), 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Fehler beim Schreiben auf Datei"), std::string::npos);
  // The kernel's blank-padded text becomes the pending text without its blanks.
  const char padded[] = "plan.2d     ";
  CADERROR(10090, 5, padded, 12);
  EXPECT_EQ(GetPendingMessage().text, "plan.2d");
  EXPECT_EQ(GetPendingMessage().value, 5);
  CADSHOWERROR();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[1].find("plan.2d"), std::string::npos);
  EXPECT_EQ(GetPendingErrorId(), 0) << "shown and cleared";
  EXPECT_EQ(CADTEXTBOX("Kein Platz  ", 12), kBoxOk);
  EXPECT_EQ(boxes.texts.back(), "Kein Platz");
}

class KernelParameters : public RegisteredDocument {};

TEST_F(KernelParameters, DoublesByKernelNumber) {
  MessageShell shell;
  int32_t missing = -1;
  FindParameter(5012)->SetDouble(1.25);
  EXPECT_EQ(PARGETD(12, missing), 1.25);
  EXPECT_EQ(missing, 0);
  for (int32_t n : {-5000, -6000, 2500}) {
    SCOPED_TRACE(n);
    missing = -1;
    EXPECT_EQ(PARGETD(n, missing), 0.0);
    EXPECT_EQ(missing, 1);
  }
  PARSETD(13, 3.5);
  EXPECT_EQ(FindParameter(5013)->GetDouble(), 3.5);
  EXPECT_TRUE(shell.commandCalls.empty()) << "outside macros no command hears of it";
  shell.macro = true;
  PARSETD(13, 4.0);
  EXPECT_EQ(shell.commandCalls, std::vector<int32_t>{5013});
  PARSETD(-5000, 1.0);  // names no parameter
  EXPECT_EQ(ParamIdShift(7, 1), 5007);
  EXPECT_EQ(ParamIdShift(5007, 0), 7);
}

TEST_F(KernelParameters, AnglesFollowTheUnitOfParameter5006) {
  const int32_t before = GetAngleUnit();
  struct Case {
    int32_t unit;
    double halfTurn;
  };
  for (const Case c : {Case{2, 200.0}, Case{1, 180.0}}) {
    SCOPED_TRACE(c.unit);
    FindParameter(5006)->SetInt(c.unit);
    EXPECT_EQ(WINKELEINHEIT(), c.unit);
    EXPECT_DOUBLE_EQ(WINKELZURAD(c.halfTurn), std::numbers::pi);
    EXPECT_DOUBLE_EQ(WINKELZURAD(200.0), 200.0 * std::numbers::pi / c.halfTurn);
    EXPECT_DOUBLE_EQ(WINKELVONRAD(WINKELZURAD(37.5)), 37.5);
  }
  SetAngleUnit(before);
}

TEST(KernelDate, IsTodaysLocalDate) {
  auto today = [] {
    char text[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&now));
    return std::stoi(text);
  };
  const int32_t before = today();
  const int32_t date = DATUMHEUTE();
  // Around midnight the day may turn between the two readings.
  EXPECT_TRUE(date == before || date == today()) << date;
  EXPECT_GT(date, 20000101);
}

// The library list's index exists after the first emptying, and stays
// empty when emptied again.
TEST(KernelLibraryList, EmptiedAtStartAndAgain) {
  EXPECT_FALSE(GetBiblist().HasIndex());
  for (int i = 0; i < 2; ++i) {
    BIBLISTLEER();
    EXPECT_TRUE(GetBiblist().HasIndex());
    EXPECT_EQ(GetBiblist().Count(), 0u);
    EXPECT_EQ(GetBiblist().FirstEntry(), 0);
  }
}

}  // namespace
