// The rich-text editor driven in process on a display of its own: opened
// on a new text and on a text object, written in, formatted through its
// commands, lists and dialogs, searched, and closed with OK or Cancel.
#include "app/gui/formattedtext/TirkEditDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/MessageService.h"
#include "app/gui/formattedtext/TirkEditBars.h"
#include "app/gui/formattedtext/TirkEditDialogs.h"
#include "app/gui/formattedtext/TirkEditLists.h"
#include "app/gui/formattedtext/TirkEditRuler.h"
#include "app/gui/formattedtext/TirkEditView.h"
#include "graphics/CadFont.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxTestSupport.h"

namespace {

class Answers : public MessageService {
 public:
  Answers() { previous = SetMessageService(this); }
  ~Answers() override { SetMessageService(previous); }
  int ShowBox(const BoxRequest& request) override {
    texts.push_back(request.text);
    return answer;
  }
  void Beep(BoxKind) override { ++beeps; }
  std::vector<std::string> texts;
  int answer = kBoxNo;
  int beeps = 0;
  MessageService* previous = nullptr;
};

class TirkEditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    StartTextEngine(true, 5780, 5181, 5782, 5783, 5175, 5176);
    const int32_t number = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GT(number, kCadFontVectorCount);
    font = static_cast<int16_t>(FontNumberToIndex(number));
  }
  void TearDown() override {
    FreeTextEngineFaces();
    CadFontShutdown();
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  // Opens the editor and runs the steps inside it; the editor's result.
  int Edit(const std::function<void(TirkEditDlg&, TirkEditView&)>& steps, FormText3D* text = nullptr) {
    TirkEditDlg dialog(text, nullptr);
    bool ran = false;
    wxTheApp->CallAfter([&] {
      ran = true;
      steps(dialog, *dialog.Frame()->View());
    });
    const int result = dialog.DoModal();
    EXPECT_TRUE(ran) << "the steps never ran inside the editor";
    blank = dialog.IsBlank();
    return result;
  }
  static std::u16string Text() {
    const TirkEditDocument& d = EditorDocument();
    return std::u16string(d.text, d.text + d.length);
  }

  ParamTable table;
  ParamTable* previous = nullptr;
  int16_t font = 0;
  int32_t blank = 0;
};

// Written text comes back in the editor's document with the bar's font and
// height at OK; bold on the caret's word makes the whole word bold.
TEST_F(TirkEditorTest, WrittenTextComesBackWithItsFormats) {
  FindParameter(5174)->SetInt(font + 10);
  FindParameter(5177)->SetInt(50);
  const int result = Edit([](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("Hallo Welt");
    view.SetSel(2, 2);
    view.HandleCommand(24026);
    dialog.OnOK();
  });
  ASSERT_EQ(result, TirkEditDlg::kOk);
  EXPECT_EQ(blank, 0);
  EXPECT_EQ(Text(), u"Hallo Welt");
  const TirkEditDocument& d = EditorDocument();
  const TirkEditCharFormat& h = d.CharFormatOf(d.chars[0].format);
  EXPECT_EQ(h.font, font);
  EXPECT_EQ(h.height, 500);
  EXPECT_EQ(h.style & 0x2, 0x2);
  EXPECT_EQ(d.CharFormatOf(d.chars[4].format).style & 0x2, 0x2);
  EXPECT_EQ(d.CharFormatOf(d.chars[6].format).style & 0x2, 0);
}

}  // namespace
