#include "app/ErrorReport.h"

#include "app/DebugLog.h"
#include "app/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPendingError();
    SetMessageBeep(1);
  }
  void TearDown() override {
    ClearPendingError();
    SetMessageBeep(1);
  }
  MessageRecorder rec;
};

std::string Format(int id, int value, const char* text) {
  std::string out;
  FormatErrorMessage(out, id, value, text);
  return out;
}

TEST_F(ErrorReportTest, PendingMessageIsShownOnceThenCleared) {
  EXPECT_EQ(SetPendingError(57, 3), 3);
  EXPECT_EQ(GetPendingErrorId(), 57);
  ShowPendingError();
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].kind, BoxKind::Warning);
  EXPECT_EQ(rec.boxes[0].text, "Fehler 57:\nFehler beim Laden der Zeichnung !");
  EXPECT_EQ(rec.boxes[0].caption, "Tirk3d");
  EXPECT_EQ(GetPendingErrorId(), 0);
  EXPECT_EQ(GetPendingMessage().value, 0);
  EXPECT_TRUE(GetPendingMessage().text.empty());
  ShowPendingError();
  EXPECT_EQ(rec.boxes.size(), 1u);
}

TEST_F(ErrorReportTest, NewReportReplacesUnshownOne) {
  SetPendingError(10091, 1, "a.3d");
  SetPendingError(10092, 2, "b.3d");
  ShowPendingError();
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Fehler beim Lesen der Datei b.3d [2] !");
}

TEST_F(ErrorReportTest, SilentIdShowsNothingButBeeps) {
  for (int id : {1, 10001}) {
    rec.beeps.clear();
    SetPendingError(id, 5, "x");
    ShowPendingError();
    EXPECT_TRUE(rec.boxes.empty()) << id;
    EXPECT_EQ(rec.beeps.size(), 1u) << id;
    EXPECT_EQ(GetPendingErrorId(), 0) << id;
  }
}

TEST_F(ErrorReportTest, BeepSwitchOffSilencesEveryBox) {
  SetMessageBeep(0);
  ShowError(nullptr, 10091, 1, "a");
  ShowWarningF("%s", "w");
  ShowErrorF("%s", "e");
  EXPECT_EQ(rec.boxes.size(), 3u);
  EXPECT_TRUE(rec.beeps.empty());
}

TEST_F(ErrorReportTest, FormatsByConversionLetters) {
  struct Case {
    int id;
    int value;
    const char* text;
    const char* expected;
  } cases[] = {
      {10226, 7, "name", "Fehler beim Initialisieren [7] !\n[name]"},  // "ds"
      {10090, 7, "f.3d", "Fehler beim Schreiben auf Datei f.3d [7] !"},  // "sd"
      {10228, 7, "f.3d", "Datei f.3d hat ungültige Kennung!"},         // "s"
      {10057, 7, "ignored", "Fehler 57:\nFehler beim Laden der Zeichnung !"},
      {10999, 0, "", "Unbekannter Fehler: 10999"},
      {11000, 0, "", "Unbekannter Fehler: 11000"},
      {777, 0, "", "Unbekannter Fehler: 10777"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.id, c.value, c.text), c.expected) << c.id;
}

TEST_F(ErrorReportTest, UnknownIdWritesDebugLogLine) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  SetDebugLogStream(log);
  Format(11000, 0, "");
  SetDebugLogStream(nullptr);
  std::rewind(log);
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof line, log), nullptr);
  EXPECT_STREQ(line, "CadError: Unbekannter Fehler: 11000\n");
  std::fclose(log);
}

TEST_F(ErrorReportTest, ShowErrorWithIdZeroOnlyStores) {
  ShowError(nullptr, 0, 42, "kept");
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(GetPendingMessage().value, 42);
  EXPECT_EQ(GetPendingMessage().text, "kept");
}

TEST_F(ErrorReportTest, ReportFileErrorByCode) {
  ReportFileError(1, "p.3d", 0, 0, 0);
  EXPECT_TRUE(rec.boxes.empty());
  ReportFileError(1, "p.3d", -10229, 0, 3);
  ReportFileError(1, "p.3d", -1, 0, 0);
  ReportFileError(0, "p.3d", ENOENT, 12, 0);
  ReportFileError(7, "p.3d", ENOENT, 12, 0);
  ASSERT_EQ(rec.boxes.size(), 4u);
  EXPECT_EQ(rec.boxes[0].text, "Datei p.3d hat falsche Version [3]!");
  EXPECT_EQ(rec.boxes[1].text, "Datei p.3d hat ungültige Kennung!");
  EXPECT_EQ(rec.boxes[2].text, std::string("Fehler beim Öffnen der Datei p.3d [12] !\n") + std::strerror(ENOENT));
  EXPECT_EQ(rec.boxes[3].text, std::string("SystemFileError p.3d [12]!\n") + std::strerror(ENOENT));
}

TEST_F(ErrorReportTest, QuestionsAnswerOnlyYesAsOne) {
  rec.answer = kBoxYes;
  EXPECT_EQ(AskYesNo(nullptr, false, "%s?", "q"), 1);
  EXPECT_EQ(rec.boxes.back().defaultButton, kBoxNo);
  EXPECT_EQ(rec.boxes.back().text, "q?");
  rec.answer = kBoxNo;
  EXPECT_EQ(AskYesNoId(nullptr, true, 13489, "a.3d"), 0);
  EXPECT_EQ(rec.boxes.back().defaultButton, kBoxYes);
  EXPECT_EQ(rec.boxes.back().text, "Datei a.3d existiert bereits!\nÜberschreiben ?");
  rec.answer = kBoxCancel;
  EXPECT_EQ(AskYesNo(nullptr, true, "x"), 0);
  EXPECT_EQ(AskYesNoId(nullptr, true, 10997), 0);
  EXPECT_EQ(rec.boxes.back().text, "");
}

TEST_F(ErrorReportTest, YesNoCancelDefaultButton) {
  struct Case {
    int given;
    int expected;
  } cases[] = {{kBoxNo, kBoxNo}, {kBoxCancel, kBoxCancel}, {kBoxYes, kBoxYes}, {0, kBoxYes}};
  for (const Case& c : cases) {
    rec.answer = kBoxCancel;
    EXPECT_EQ(AskYesNoCancelId(c.given, 13489, "a"), kBoxCancel);
    EXPECT_EQ(rec.boxes.back().kind, BoxKind::QuestionCancel);
    EXPECT_EQ(rec.boxes.back().defaultButton, c.expected);
  }
}

TEST_F(ErrorReportTest, LongBoxTextIsCutNotOverrun) {
  std::string longText(5000, 'x');
  longText += "ü";
  ShowWarningF("%s", longText.c_str());
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text.size(), 1023u);
  // A cut never splits a UTF-8 character.
  std::string umlauts;
  for (int i = 0; i < 1500; ++i) umlauts += "ä";
  ShowErrorF("%s", umlauts.c_str());
  EXPECT_EQ(rec.boxes[1].text.size(), 2046u);
}

TEST_F(ErrorReportTest, EmptyWarningShowsNoBox) {
  EXPECT_EQ(ShowWarning(nullptr, ""), 0);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(ShowWarning(nullptr, "Achtung"), kBoxOk);
  EXPECT_EQ(rec.boxes.size(), 1u);
}

TEST(FatalErrorTest, ShowsInternalErrorAndEndsWithFailureCode) {
  EXPECT_EXIT(FatalError("IndexFehler(Used) : 5\n"), ::testing::ExitedWithCode(kFatalExitCode),
              "Interner Fehler!\nIndexFehler\\(Used\\) : 5");
}

}  // namespace
