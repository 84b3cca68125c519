#include "store/TextCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CodeCase {
  std::u16string typed;
  int32_t keepCodes;
  std::u16string stored;
};

// Cases of the escape table, the dropped and kept raise and lower codes, and
// a "#" at the end or before an ordinary character.
const CodeCase kCases[] = {
    {u"5#G", 1, u"5\u00B0"},
    {u"a#Hb#T", 1, u"a\u0001b"},
    {u"a#Hb", 0, u"ab"},
    {u"50#", 1, u"50#"},
    {u"#x", 1, u"x"},
    {u"a##b", 1, u"a#b"},
    {u"5##3#", 1, u"5#3#"},
    {u"100#D", 0, u"100\u00F8"},
    {u"#p1#g", 1, u"\u00B11\u00B0"},
    {u"m#H2", 1, u"m\u00012"},
    {u"x#H", 1, u"x"},
    {u"#H #Ty", 1, u" \u0003y"},
    {u"#h#t2", 1, u"\u00032"},
    {u"", 1, u""},
};

TEST(TextCodes, EscapesBecomeTheirCharactersAndLoneCodesGo) {
  for (const CodeCase& c : kCases) {
    std::u16string buffer = c.typed + u'\0';
    int32_t length = -1;
    const int32_t result = TXTCODES(buffer.data(), static_cast<int32_t>(c.typed.size()), length, c.keepCodes);
    EXPECT_EQ(std::u16string(buffer.c_str()), c.stored) << std::string(c.typed.begin(), c.typed.end());
    EXPECT_EQ(length, static_cast<int32_t>(c.stored.size()));
    EXPECT_EQ(result, c.keepCodes != 0 ? 0 : length);
    EXPECT_EQ(ResolveTextCodes(c.typed, c.keepCodes), c.stored);
  }
}

TEST(TextCodes, OnlyTheGivenCountIsConverted) {
  char16_t text[] = u"a#Gb#G";
  int32_t length = 0;
  TXTCODES(text, 3, length, 1);
  EXPECT_EQ(std::u16string(text), u"a\u00B0");
}

TEST(TextCodes, TheEditFormTypesBackToTheStoredText) {
  std::u16string edit;
  TextCodesToEdit(std::u16string{1, u'5', 3, u'x'}, edit);
  EXPECT_EQ(edit, u"#h5#tx");
  TextCodesToEdit(u"a#\u00F8\u00B0", edit);
  EXPECT_EQ(edit, u"a##\u00F8\u00B0");
  TextCodesToEdit(u"", edit);
  EXPECT_TRUE(edit.empty());
  for (const std::u16string& stored : {std::u16string{u'm', 1, u'2', 3, u'x'}, std::u16string(u"5#3 \u00B1")}) {
    TextCodesToEdit(stored, edit);
    EXPECT_EQ(ResolveTextCodes(edit, 1), stored);
  }
}

}  // namespace
