#include "app/gui/KernelTextWx.h"

#include "store/KernelText.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

namespace {

class KernelTextWxTest : public StoreTest {};

// Through every step a text takes: class library string, kernel text in the
// word store, and back.
TEST_F(KernelTextWxTest, EveryUtf16TextSurvivesTheWayThroughTheClassLibrarysString) {
  const std::u16string texts[] = {
      u"Wand",
      u"Gr\u00F6\u00DFe \u20AC",
      u"\U0001F600",
      u"a\U0001F600b\U00010348c",
      u"\U0002A6B2\U0002A6B2",
      u"lone \xD800 high",
      u"lone \xDC00 low",
      u"\xDBFF",
      u"",
  };
  for (const std::u16string& text : texts) {
    const wxString wx = WxFromU16(text);
    int32_t h = 0;
    MemPutWString(h, WxToU16(wx));
    EXPECT_EQ(WxToU16(WxFromU16(MemGetString(h))), text);
    MemFreeString(h);
  }
  // A pair is one character of the class library's string.
  EXPECT_EQ(WxFromU16(u"a\U0001F600").length(), 2u);
  EXPECT_EQ(WxFromU16(u"a\U0001F600"), wxString::FromUTF8("a\xF0\x9F\x98\x80"));
  EXPECT_EQ(WxToU16(wxString::FromUTF8("\xF0\x90\x8D\x88")), u"\U00010348");
}

}  // namespace
