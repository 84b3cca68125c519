#include "ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/TextParameters.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

// The text kinds keep the stored form of what the user types and show it
// back as typed.

namespace {

class TextParameters : public RegisteredDocument {};

TEST_F(TextParameters, TypedEscapesAndFieldCodesAreStoredAndShownAsTyped) {
  ASSERT_EQ(AreaTextCodeLetters(), "RTGHNBA");
  const struct {
    int32_t id;  // 5520 an area text (20), 5603 a text (19), 5659 a plain text (4)
    const char* typed;
    std::u16string stored;
    const char* shown;
  } cases[] = {
      {5520, "Raum \\r ##1", std::u16string(u"Raum ") + char16_t(2) + u"0 #1", "Raum \\R ##1"},
      {5520, "\\A\\\\#D", std::u16string{char16_t(2), u'6', char16_t(2), u'\\', u'ø'}, "\\A\\\\ø"},
      {5520, "\\x bleibt", u"\\x bleibt", "\\x bleibt"},
      {5603, "10#g ", u"10°", "10°"},
      {5659, "Beton ##", u"Beton ##", "Beton ##"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Parameter& p = *FindParameter(c.id);
    FakeControl edit(c.id);
    auto input = p.CreateInput(&edit, ParamInput::kLive);
    ASSERT_NE(input, nullptr);
    edit.text = c.typed;
    edit.modified = true;
    static_cast<StringParamInput&>(*input).ApplyText();
    EXPECT_EQ(tirk::platform::Utf8ToUtf16(p.GetText(0)), c.stored);
    EXPECT_EQ(edit.text, c.shown);
    p.RemoveInput(input.get());
  }
}

TEST_F(TextParameters, TextsAreCutToTheirLengthAndLoseTrailingBlanks) {
  Parameter& p = *FindParameter(5520);  // 32 characters
  p.SetText("  Wohnen   ");
  EXPECT_EQ(p.GetText(0), "  Wohnen");
  p.SetText(std::string(40, 'x') + "   ");
  EXPECT_EQ(p.GetText(0), std::string(32, 'x'));
  SetAreaTextCodeLetters("RTG");
  EXPECT_EQ(AreaTextCodeLetters(), "") << "only seven letters make a table";
  SetAreaTextCodeLetters("RTGHNBA");
}

}  // namespace
