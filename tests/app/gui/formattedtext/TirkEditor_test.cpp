// The rich-text editor driven in process on a display of its own: opened
// on a new text and on a text object, written in, formatted through its
// commands, lists and dialogs, searched, and closed with OK or Cancel;
// GTK lays it out without complaint, also narrowed below its bars' width.
#include "app/gui/formattedtext/TirkEditDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "params/gui/WxTestSupport.h"
#include "platform/codepage.h"
#include "kernel/KernelTestEnv.h"
#include "model/formattedtext/FormText3D.h"

#include "support/FlatFormText.h"
#include "support/RegisteredDocument.h"
#include "tests/support/KeptBoxes.h"
#include "tests/support/RunCapture.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

class TirkEditorTest : public RegisteredDocumentOn<KernelTest> {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    StartTextEngine(true, 5780, 5181, 5782, 5783, 5175, 5176);
    const int32_t number = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GT(number, kCadFontVectorCount);
    font = static_cast<int16_t>(FontNumberToIndex(number));
    complaints = std::make_unique<GtkComplaints>();
  }
  void TearDown() override {
    Settle();
    const std::vector<std::string> said = complaints->End();
    EXPECT_TRUE(said.empty()) << said.size() << " complaints of GTK, the first: " << (said.empty() ? "" : said.front());
    FreeTextEngineFaces();
    CadFontShutdown();
    RegisteredDocumentOn::TearDown();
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
  // A document of one paragraph in DejaVu Sans, 3 mm.
  void Fill(TirkEditDocument& d, const std::u16string& text) { FillOneParagraph(d, text, font); }
  static std::u16string Text() {
    const TirkEditDocument& d = EditorDocument();
    return std::u16string(d.text, d.text + d.length);
  }

  int16_t font = 0;
  int32_t blank = 0;
  std::unique_ptr<GtkComplaints> complaints;
};

// Written text comes back in the editor's document with the bar's font and
// height at OK; bold on the caret's word makes the whole word bold.
TEST_F(TirkEditorTest, WrittenTextComesBackWithItsFormats) {
  FindParameter(5174)->SetInt(font + 10);
  FindParameter(5177)->SetInt(50);
  const int result = Edit([](TirkEditDlg& dialog, TirkEditView& view) {
    // The bar's font list: the program's TrueType fonts, number 10 first,
    // as is the character dialog's.
    char16_t face[kCadFontNameUnits] = {};
    uint8_t charset = 0, pitch = 0;
    CadFontGetInfo(10, face, &charset, &pitch);
    const wxChoice* fonts = dialog.Frame()->FormBar()->FontList();
    EXPECT_EQ(static_cast<int>(fonts->GetCount()), CadFont::GetCount() - 9);
    EXPECT_EQ(fonts->GetString(0).utf8_string(), tirk::platform::Utf16ToUtf8(face));
    TirkEditZeichenDlg characters(RichCharFormat(), &dialog);
    wxInitDialogEvent init;
    characters.ProcessWindowEvent(init);
    EXPECT_EQ(characters.FontList()->GetStrings(), fonts->GetStrings());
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

// An existing text opens all selected, unchanged and with nothing to undo:
// Cancel closes at once. A changed text asks "Eingaben verwerfen?": No keeps
// the editor open, Yes discards; the editor's document keeps the text as it
// was loaded. The second opening comes back as large as the first closed.
TEST_F(TirkEditorTest, ExistingTextOpensSelectedAndCancelAsksOnlyWhenChanged) {
  FormText3D text;
  auto d = std::make_unique<TirkEditDocument>();
  Fill(*d, u"Bestand");
  d->width = 12000;
  text.StoreText(*d);
  KeptBoxes answers;
  wxSize closed;
  int result = Edit(
      [&](TirkEditDlg& dialog, TirkEditView& view) {
        int32_t s = 0, e = 0;
        view.GetSel(s, e);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(e, 7);
        EXPECT_FALSE(view.CanUndo());
        EXPECT_FALSE(view.IsModified());
        EXPECT_EQ(view.PageWidth(), 12000);
        EXPECT_EQ(view.GetZoomPercent(), 150);
        // Narrower than the bars in one row: their controls go on in
        // further rows, each as large as it needs and inside its bar.
        TirkEditFormBar& bar = *dialog.Frame()->FormBar();
        const int oneRow = bar.GetSize().y;
        dialog.SetSize(700, 500);
        Settle();
        EXPECT_GT(bar.GetSize().y, oneRow) << "the format bar does not grow into further rows";
        for (const wxWindow* control : bar.GetChildren()) {
          const wxRect r = control->GetRect();
          EXPECT_GE(r.width, control->GetEffectiveMinSize().x) << control->GetLabel().utf8_string() << " is squeezed";
          EXPECT_TRUE(wxRect(bar.GetClientSize()).Contains(r)) << control->GetLabel().utf8_string() << " lies off the bar";
        }
        closed = dialog.GetSize();
        dialog.OnCancel();
      },
      &text);
  EXPECT_EQ(result, TirkEditDlg::kCancel);
  EXPECT_TRUE(answers.texts.empty());

  result = Edit(
      [&](TirkEditDlg& dialog, TirkEditView& view) {
        EXPECT_EQ(dialog.GetSize(), closed);
        view.SetSel(7, 7);
        view.WriteText(" neu");
        answers.answer = kBoxNo;
        dialog.OnCancel();
        EXPECT_TRUE(dialog.IsShown());
        answers.answer = kBoxYes;
        dialog.OnCancel();
      },
      &text);
  EXPECT_EQ(result, TirkEditDlg::kCancel);
  ASSERT_EQ(answers.texts.size(), 2u);
  EXPECT_EQ(answers.texts[0], "Eingaben verwerfen?");
  EXPECT_EQ(Text(), u"Bestand");
  text.text.FreeBlobs();
}

// Blanks only: OK says blank; trailing blank lines are cut at OK.
TEST_F(TirkEditorTest, BlankTextAndTrailingBlankLines) {
  Edit([](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("  \t ");
    dialog.OnOK();
  });
  EXPECT_EQ(blank, 1);
  Edit([](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("Text");
    view.Newline();
    view.WriteText("   ");
    dialog.OnOK();
  });
  EXPECT_EQ(blank, 0);
  EXPECT_EQ(Text(), u"Text\r");
}

// The format commands: superscript and subscript exclude each other;
// bullets replace numbering and back; the alignment of the paragraph; a
// partly bold selection becomes bold, a second time normal. The paragraph
// formats come back in the document.
TEST_F(TirkEditorTest, FormatCommandsReachTheDocument) {
  Edit([](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("eins zwei");
    view.SetSel(0, 2);
    view.HandleCommand(24026);
    view.SetSel(0, 9);
    view.HandleCommand(24026);
    view.HandleCommand(24026);
    view.SetSel(5, 9);
    view.HandleCommand(24037);
    view.HandleCommand(24036);
    view.HandleCommand(24031);
    view.HandleCommand(24034);
    EXPECT_EQ(view.GetParaFormat().numbering, RichParaFormat::kArabic);
    view.HandleCommand(24035);
    EXPECT_EQ(view.GetParaFormat().numbering, RichParaFormat::kBullet);
    dialog.OnOK();
  });
  const TirkEditDocument& d = EditorDocument();
  ASSERT_EQ(d.length, 9);
  EXPECT_EQ(d.CharFormatOf(d.chars[0].format).style & 0x2, 0);
  EXPECT_EQ(d.CharFormatOf(d.chars[6].format).style & 0xC, 0x8);
  const TirkEditParaFormat& p = d.ParaFormatOf(d.chars[0].paragraph);
  EXPECT_EQ(p.flags & TirkEditParaFormat::kAlignMask, TirkEditParaFormat::kCentred);
  EXPECT_TRUE(p.flags & TirkEditParaFormat::kBullet);
  EXPECT_FALSE(p.flags & TirkEditParaFormat::kNumbered);
}

// The zoom: Ctrl and a notch of the wheel is ten percent more; half a notch
// waits for the next half; 500 is the most. The zoom at OK is the next
// opening's.
TEST_F(TirkEditorTest, WheelZoomStepsAndIsRemembered) {
  const auto wheel = [](TirkEditView& view, int rotation) {
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.m_controlDown = true;
    e.m_wheelRotation = rotation;
    e.m_wheelDelta = 120;
    view.ProcessWindowEvent(e);
  };
  Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
    view.SetZoomPercent(150);
    wheel(view, 120);
    EXPECT_EQ(view.GetZoomPercent(), 160);
    wheel(view, 60);
    EXPECT_EQ(view.GetZoomPercent(), 160);
    wheel(view, 60);
    EXPECT_EQ(view.GetZoomPercent(), 170);
    view.SetZoomPercent(500);
    wheel(view, 240);
    EXPECT_EQ(view.GetZoomPercent(), 500);
    view.SetZoomPercent(200);
    dialog.OnOK();
  });
  Edit([](TirkEditDlg& dialog, TirkEditView& view) {
    EXPECT_EQ(view.GetZoomPercent(), 200);
    view.SetZoomPercent(150);
    dialog.OnOK();
  });
}

// Searching x in xax from before the second x: 2, then 0 after the wrap,
// then the beep; replace-all of a by b in aaa gives bbb, ends with the
// beep, and each replacement is undone by itself.
TEST_F(TirkEditorTest, SearchWrapsOnceAndReplaceAllBeeps) {
  KeptBoxes answers;
  Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("xax");
    view.SetSel(2, 2);
    view.OnEditFindReplace(true);
    view.OnFindNext(u"x", true, false, false);
    int32_t s = 0, e = 0;
    view.GetSel(s, e);
    EXPECT_EQ(s, 2);
    view.OnFindNext(u"x", true, false, false);
    view.GetSel(s, e);
    EXPECT_EQ(s, 0);
    const int before = answers.beeps;
    view.OnFindNext(u"x", true, false, false);
    EXPECT_EQ(answers.beeps, before + 1);
    // The next one begins a new series.
    view.OnFindNext(u"x", true, false, false);
    EXPECT_EQ(answers.beeps, before + 1);
    view.SetValue("aaa");
    view.SetSel(0, 0);
    const int beeps = answers.beeps;
    view.OnReplaceAll(u"a", u"b", false, false);
    EXPECT_EQ(view.GetValue(), "bbb");
    EXPECT_EQ(answers.beeps, beeps + 1);
    view.Undo();
    EXPECT_EQ(view.GetValue(), "bba");
    dialog.OnOK();
  });
}

// The lists: a typed height joins the shared table in order, a refused one
// selects the first; the zoom list takes 10 to 500 only.
TEST_F(TirkEditorTest, SizeAndZoomListsTakeWhatTheyMay) {
  TirkEditSizeList::ResetTable();
  wxFrame frame(nullptr, wxID_ANY, "lists");
  TirkEditSizeList sizes;
  sizes.Create(&frame, TirkEditOwner(), wxRect(0, 0, 80, -1), 1);
  sizes.SetValue("25");
  sizes.AcceptSize();
  EXPECT_EQ(sizes.Size(), 250);
  EXPECT_EQ(sizes.GetString(1), "25");
  EXPECT_EQ(TirkEditSizeList::TableCount(), 5);
  sizes.SetValue("2,5");
  sizes.AcceptSize();
  EXPECT_EQ(sizes.Size(), 25);
  EXPECT_EQ(sizes.GetString(0), "2.5");
  for (const char* refused : {"0", "-3", "x", "5000", "0,05"}) {
    sizes.SetValue(refused);
    sizes.AcceptSize();
    EXPECT_EQ(sizes.Size(), 25) << refused;  // the first entry
    EXPECT_EQ(sizes.GetSelection(), 0) << refused;
  }
  TirkEditSizeList::ResetTable();
  TirkEditZoomList zoom;
  zoom.Create(&frame, TirkEditOwner(), wxRect(0, 0, 80, -1), 2);
  zoom.SetZoom(150);
  zoom.SetValue("600");
  zoom.Accept();
  EXPECT_EQ(zoom.Zoom(), 150);
  EXPECT_EQ(zoom.GetValue(), "150%");
  zoom.SetValue("75%");
  zoom.Accept();
  EXPECT_EQ(zoom.Zoom(), 75);
}

// A list of the format bar reports the item chosen in it to its owner with
// the list's id and code: the size list the height, the zoom list the zoom.
TEST_F(TirkEditorTest, AChosenItemIsReportedToTheOwner) {
  TirkEditSizeList::ResetTable();
  wxFrame frame(nullptr, wxID_ANY, "lists");
  std::vector<TirkEditFormatNotify> reports;
  const TirkEditOwner owner = [&](TirkEditFormatNotify& r) {
    reports.push_back(r);
    return 0;
  };
  const auto choose = [](wxComboBox& list, int item) {
    list.SetSelection(item);
    wxCommandEvent chosen(wxEVT_COMBOBOX, list.GetId());
    chosen.SetEventObject(&list);
    chosen.SetInt(item);
    list.ProcessWindowEvent(chosen);
  };
  TirkEditSizeList sizes;
  sizes.Create(&frame, owner, wxRect(0, 0, 80, -1), 11);
  TirkEditZoomList zoom;
  zoom.Create(&frame, owner, wxRect(0, 30, 80, -1), 12);
  choose(sizes, 2);
  choose(zoom, 3);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].senderId, 11);
  EXPECT_EQ(reports[0].code, TirkEditFormatNotify::kHeight);
  EXPECT_EQ(reports[0].height, 400);
  EXPECT_EQ(reports[1].senderId, 12);
  EXPECT_EQ(reports[1].code, TirkEditFormatNotify::kZoom);
  EXPECT_EQ(reports[1].zoom, 75);
  // Without an owner a choice is taken and nothing reported.
  TirkEditZoomList dialogZoom;
  dialogZoom.Create(&frame, TirkEditOwner(), wxRect(0, 60, 80, -1), 13);
  choose(dialogZoom, 1);
  EXPECT_EQ(dialogZoom.Zoom(), 25);
  EXPECT_EQ(reports.size(), 2u);
}

// The dialogs: tab stops in the unit (12,5 gives 125; a second Setzen of a
// position only changes its kind; 40 become 32); the paragraph dialog's
// indents and the "Mehrfach" rule.
TEST_F(TirkEditorTest, TabAndParagraphDialogsConvertTheUnit) {
  RichParaFormat pf;
  pf.mask = RichParaFormat::kMaskAll;
  TirkEditTabDlg tabs(pf, nullptr);
  tabs.TabList()->SetValue("12,5");
  tabs.OnSetTab();
  tabs.Kind(2)->SetValue(true);
  tabs.TabList()->SetValue("12.5");
  tabs.OnSetTab();
  ASSERT_EQ(tabs.TabList()->GetCount(), 1u);
  EXPECT_EQ(tabs.TabList()->GetString(0), "12.5");
  for (int i = 1; i <= 40; ++i) {
    tabs.TabList()->SetValue(wxString::Format("%d", 100 + i));
    tabs.OnSetTab();
  }
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  tabs.ProcessWindowEvent(ok);
  EXPECT_EQ(tabs.Format().mask, RichParaFormat::kMaskTabStops);
  ASSERT_EQ(tabs.Format().tabCount, 32);
  EXPECT_EQ(tabs.Format().tabs[0], 125 | (2 << 24));

  RichParaFormat para;
  para.startIndent = 100;
  para.offset = -50;
  para.lineSpacingRule = 5;
  para.lineSpacing = 40;
  TirkEditAbsatzDlg absatz(para, nullptr);
  EXPECT_EQ(absatz.Field(24044)->GetValue(), "5");
  EXPECT_EQ(absatz.Field(24046)->GetValue(), "10");
  EXPECT_EQ(absatz.Field(24050)->GetValue(), "2");
  absatz.Field(24050)->SetValue("1,52");
  wxCommandEvent ok2(wxEVT_BUTTON, wxID_OK);
  absatz.ProcessWindowEvent(ok2);
  EXPECT_EQ(absatz.Format().startIndent, 100);
  EXPECT_EQ(absatz.Format().offset, -50);
  EXPECT_EQ(absatz.Format().lineSpacing, 30);
  EXPECT_EQ(absatz.Format().mask, 0x1CFu);
}

// A paragraph's format goes into the control and comes back field by field.
TEST_F(TirkEditorTest, AParagraphFormatComesBackWhole) {
  RichParaFormat f;
  f.mask = RichParaFormat::kMaskAll;
  f.startIndent = 110, f.rightIndent = 120, f.offset = -130, f.alignment = RichParaFormat::kRight;
  f.spaceBefore = 140, f.spaceAfter = 150, f.lineSpacing = 160, f.lineSpacingRule = 4;
  f.numberingStart = 7, f.numberingStyle = 2, f.numberingTab = 170;
  f.tabCount = 2, f.tabs[0] = 1000, f.tabs[1] = 2000 | (3 << 24);
  RichParaFormat back;
  Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("Absatz");
    view.SetSel(0, 0);
    view.SetParaFormat(f);
    back.mask = RichParaFormat::kMaskAll;
    view.TirkEditRichText::GetParaFormat(back);
    dialog.OnOK();
  });
  const auto fields = [](const RichParaFormat& p) {
    return std::vector<long>{p.numbering,      p.startIndent,  p.rightIndent, p.offset,          p.alignment,
                             p.spaceBefore,    p.spaceAfter,   p.lineSpacing, p.lineSpacingRule, p.numberingStart,
                             p.numberingStyle, p.numberingTab, p.tabCount,    p.tabs[0],         p.tabs[1]};
  };
  EXPECT_EQ(fields(back), fields(f));
}

// The ruler: at true size and 96 dots per inch 1000 lies at x 37; a click on
// free space at 1234 sets a left tab at 1250; two stops on one place leave
// one, in ascending order.
TEST_F(TirkEditorTest, RulerPlacesAndSortsTabStops) {
  wxFrame frame(nullptr, wxID_ANY, "ruler");
  TirkEditRulerBar ruler;
  ruler.Create(&frame, 0, 3);
  ruler.logPixelsX = 96;
  ruler.zoom = 7200.0 / 12700.0;
  ruler.unit = CurrentEditUnit();
  EXPECT_EQ(ruler.PixelX(1000), 37);
  EXPECT_EQ(ruler.PixelX(2000), 75);
  ruler.pageWidth = 20000;
  EXPECT_EQ(ruler.PixelX(ruler.PageEnd()), 755);
  EXPECT_EQ(ruler.Snap(1234), 1250);
  ruler.rightIndentMarker.position = 20000;
  ruler.tabMarkers[0].position = 3000;
  ruler.tabMarkers[1].position = 1000;
  ruler.tabMarkers[1].SetAlignment(2);
  ruler.tabMarkers[2].position = 3000;
  RichParaFormat pf;
  ruler.FillParaFormat(pf);
  ASSERT_EQ(pf.tabCount, 2);
  EXPECT_EQ(pf.tabs[0], 1000 | (2 << 24));
  EXPECT_EQ(pf.tabs[1], 3000);
  EXPECT_EQ(ruler.tabMarkers[2].position, 0);
  EXPECT_EQ(pf.mask, 0x17u);
}

// Copy or cut and paste inside the editor: the pasted text keeps its
// heights and colours, from the program's own block after a copy, from the
// control's own formats after a cut (which leaves the block out); its bold
// from the control's format.
TEST_F(TirkEditorTest, CopiedOrCutTextKeepsItsFormatsWhenPasted) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "copy");
    Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
      view.WriteText("abc ");
      view.SetSel(0, 3);
      TirkEditFormatNotify r;
      r.code = TirkEditFormatNotify::kHeight;
      r.senderId = 24025;
      r.height = 700;
      view.OnNotify(r);
      view.SetSel(1, 2);
      r.code = TirkEditFormatNotify::kColour;
      r.colour = 9;
      view.OnNotify(r);
      view.HandleCommand(24026);
      view.SetSel(0, 3);
      cut ? view.Cut() : view.Copy();
      ASSERT_TRUE(wxTheClipboard->Open());
      EXPECT_EQ(wxTheClipboard->IsSupported(wxDataFormat(kRichTextClipboardFormat)), !cut);
      wxTheClipboard->Close();
      view.SetSel(view.GetTextLength(), view.GetTextLength());
      view.Paste();
      dialog.OnOK();
    });
    const TirkEditDocument& d = EditorDocument();
    ASSERT_EQ(Text(), cut ? u" abc" : u"abc abc");
    const int32_t at = cut ? 1 : 4;
    EXPECT_EQ(d.CharFormatOf(d.chars[at].format).height, 700);
    EXPECT_EQ(d.chars[at + 1].colour, 9);
    EXPECT_EQ(d.CharFormatOf(d.chars[at + 1].format).style & 0x2, 0x2);
    EXPECT_EQ(d.CharFormatOf(d.chars[at + 2].format).style & 0x2, 0);
  }
}

// Another program's rich text on the clipboard, RTF or HTML beside its
// plain text: the paste keeps its bold, colour, size and centre, in the
// editor's convention, and one undo takes the whole paste away.
TEST_F(TirkEditorTest, TextFromAnotherProgramIsPastedWithItsFormats) {
  const int32_t red = NearestPaletteIndex(RgbColour(255, 0, 0));
  const struct {
    const char* format;
    std::string bytes;
  } offers[] = {
      {"text/html",
       "<meta charset=\"utf-8\"><p style=\"text-align:center\"><b><span style=\"color:#ff0000;font-size:12pt;"
       "font-family:'DejaVu Sans'\">Rot</span></b> <blink>rest</blink></p><p>nach</p>"},
      {"text/rtf",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}{\\colortbl;\\red255\\green0\\blue0;}"
       "\\pard\\qc\\f0\\fs24{\\cf1\\b Rot}\\unknown  rest\\par\\pard nach}"},
  };
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.format);
    ASSERT_TRUE(wxTheClipboard->Open());
    auto* data = new wxDataObjectComposite();
    auto* rich = new wxCustomDataObject(wxDataFormat(offer.format));
    rich->SetData(offer.bytes.size(), offer.bytes.data());
    data->Add(rich, true);
    data->Add(new wxTextDataObject("Rot rest\nnach"));
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
      view.WriteText("abc");
      view.GetCommandProcessor()->ClearCommands();
      view.SetSel(3, 3);
      EXPECT_TRUE(view.CanPaste());
      view.Paste();
      EXPECT_EQ(view.GetTextEx(false, 100), u"abcRot rest\rnach");
      view.Undo();
      EXPECT_EQ(view.GetTextEx(false, 100), u"abc");
      view.Redo();
      dialog.OnOK();
    });
    const TirkEditDocument& d = EditorDocument();
    ASSERT_EQ(Text(), u"abcRot rest\rnach");
    const TirkEditCharFormat& rot = d.CharFormatOf(d.chars[3].format);
    EXPECT_EQ(rot.style & 0x2, 0x2);
    EXPECT_EQ(rot.height, 423);  // 12 pt
    EXPECT_EQ(rot.font, font);
    EXPECT_EQ(d.chars[3].colour, red);
    EXPECT_EQ(d.CharFormatOf(d.chars[7].format).style & 0x2, 0);
    EXPECT_NE(d.chars[7].colour, red);
    // The pasted paragraph's end brings its format to the paragraph it ends.
    EXPECT_EQ(d.ParaFormatOf(d.chars[3].paragraph).flags & TirkEditParaFormat::kAlignMask,
              TirkEditParaFormat::kCentred);
    EXPECT_EQ(d.ParaFormatOf(d.chars[13].paragraph).flags & TirkEditParaFormat::kAlignMask, 0);
  }
}

// Rich text longer than the editor takes is pasted as far as it goes, and
// the full text is reported.
TEST_F(TirkEditorTest, OverlongPasteIsCutAtTheLimitAndReported) {
  const std::string html = "<p><b>" + std::string(40000, 'a') + "</b></p>";
  ASSERT_TRUE(wxTheClipboard->Open());
  auto* rich = new wxCustomDataObject(wxDataFormat("text/html"));
  rich->SetData(html.size(), html.data());
  wxTheClipboard->SetData(rich);
  wxTheClipboard->Close();
  KeptBoxes answers;
  Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
    view.Paste();
    EXPECT_EQ(view.GetTextLength(), TirkEditDocument::kMaxLength);
    dialog.OnOK();
  });
  // Message 1 is the editor's full text: a warning beep, no box.
  EXPECT_GT(answers.beeps, 0);
  const TirkEditDocument& d = EditorDocument();
  ASSERT_EQ(d.length, TirkEditDocument::kMaxLength);
  EXPECT_EQ(d.CharFormatOf(d.chars[d.length - 1].format).style & 0x2, 0x2);
}

// A copy offers other programs RTF and HTML: Debian's unrtf and Python's
// HTML parser find the bold red word and the centred paragraph in them.
TEST_F(TirkEditorTest, CopyOffersRichTextThatOtherProgramsRead) {
  const int32_t red = NearestPaletteIndex(RgbColour(255, 0, 0));
  const ColourRef rgb = PlainColour(PaletteIndexToColor(red));
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  std::string rtf, html;
  Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("Rot rest");
    view.SetSel(0, 3);
    view.HandleCommand(24026);
    TirkEditFormatNotify r;
    r.code = TirkEditFormatNotify::kColour;
    r.senderId = 24025;
    r.colour = red;
    view.OnNotify(r);
    view.HandleCommand(24031);
    view.SetSel(0, 8);
    view.Copy();
    ASSERT_TRUE(wxTheClipboard->Open());
    for (auto [name, bytes] : {std::pair{"text/rtf", &rtf}, std::pair{"text/html", &html}}) {
      wxCustomDataObject object{wxDataFormat(name)};
      ASSERT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(name))) << name;
      ASSERT_TRUE(wxTheClipboard->GetData(object)) << name;
      bytes->assign(static_cast<const char*>(object.GetData()), object.GetSize());
    }
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(kRichTextClipboardFormat)));
    wxTheClipboard->Close();
    dialog.OnOK();
  });
  int status = -1;
  const std::string fromRtf = RunCapture({"/usr/bin/unrtf", "--html"}, status, rtf);
  ASSERT_EQ(status, 0) << rtf;
  EXPECT_NE(fromRtf.find("<center>"), std::string::npos) << fromRtf;
  const std::size_t rot = fromRtf.find("Rot"), restAt = fromRtf.find("rest");
  ASSERT_NE(rot, std::string::npos) << fromRtf;
  EXPECT_LT(fromRtf.rfind("<b>", rot), rot) << fromRtf;
  EXPECT_LT(fromRtf.rfind(std::string("color=\"") + hex + "\"", rot), rot) << fromRtf;
  EXPECT_LT(fromRtf.find("</b>", rot), restAt) << fromRtf;
  EXPECT_NE(fromRtf.find("DejaVu Sans"), std::string::npos) << fromRtf;

  const std::string runs = RunCapture({"/usr/bin/python3", TIRK_HTML_RUNS_SCRIPT}, status, html);
  ASSERT_EQ(status, 0) << html;
  // A piece's line: its text, its elements, its styles.
  const auto lineOf = [&](const std::string& text) {
    const std::size_t at = runs.find(text + "\t");
    return at == std::string::npos ? std::string() : runs.substr(at, runs.find('\n', at) - at);
  };
  const auto inBold = [](const std::string& line) {
    const std::size_t tags = line.find('\t') + 1;
    return ("/" + line.substr(tags, line.find('\t', tags) - tags) + "/").find("/b/") != std::string::npos;
  };
  const std::string line = lineOf("Rot");
  ASSERT_FALSE(line.empty()) << runs;
  EXPECT_TRUE(inBold(line)) << line;
  EXPECT_NE(line.find(std::string("color:") + hex), std::string::npos) << line;
  EXPECT_NE(line.find("text-align:center"), std::string::npos) << line;
  EXPECT_NE(line.find("font-family:'DejaVu Sans'"), std::string::npos) << line;
  ASSERT_FALSE(lineOf(" rest").empty()) << runs;
  EXPECT_FALSE(inBold(lineOf(" rest"))) << runs;
}

// What a drop brings, as the toolkit hands it over.
class HtmlDrop : public IncomingData {
 public:
  explicit HtmlDrop(std::string html) : m_html(std::move(html)) {}
  bool Has(const wxDataFormat& format) override { return format == wxDataFormat("text/html"); }
  bool Bytes(const wxDataFormat& format, std::string& bytes) override {
    if (!Has(format)) return false;
    bytes = m_html;
    return true;
  }
  bool Text(wxString&) override { return false; }

 private:
  std::string m_html;
};

// A drop goes through the document at the place under the mouse; a move
// inside the view takes the text from where it was, in one undo step; a
// drop onto its own selection does nothing.
TEST_F(TirkEditorTest, DropsGoThroughTheDocument) {
  Edit([&](TirkEditDlg& dialog, TirkEditView& view) {
    view.WriteText("eins zwei");
    view.LayoutContent();
    const auto pointAt = [&](long position) {
      wxRect r;
      EXPECT_TRUE(view.GetCaretPositionForIndex(position - 1, r));
      return view.GetPhysicalPoint(view.GetScaledPoint(wxPoint(r.GetRight() + 1, r.GetTop() + r.GetHeight() / 2)));
    };
    HtmlDrop bold("<b>fett</b>");
    wxPoint p = pointAt(5);
    EXPECT_EQ(view.Drop(bold, p.x, p.y, wxDragCopy), wxDragCopy);
    EXPECT_EQ(view.GetTextEx(false, 100), u"eins fettzwei");
    view.GetCommandProcessor()->ClearCommands();

    // "eins" moved behind "zwei".
    view.SetSel(0, 4);
    view.SetPreDrag(true);
    p = pointAt(13);
    HtmlDrop moved("eins");
    EXPECT_EQ(view.Drop(moved, p.x, p.y, wxDragMove), wxDragCopy);
    EXPECT_EQ(view.GetTextEx(false, 100), u" fettzweieins");
    view.Undo();
    EXPECT_EQ(view.GetTextEx(false, 100), u"eins fettzwei");
    view.SetSel(0, 4);
    view.SetPreDrag(true);
    p = pointAt(2);
    EXPECT_EQ(view.Drop(moved, p.x, p.y, wxDragMove), wxDragNone);
    EXPECT_EQ(view.GetTextEx(false, 100), u"eins fettzwei");
    dialog.OnOK();
  });
  const TirkEditDocument& d = EditorDocument();
  ASSERT_EQ(Text(), u"eins fettzwei");
  EXPECT_EQ(d.CharFormatOf(d.chars[5].format).style & 0x2, 0x2);
  EXPECT_EQ(d.CharFormatOf(d.chars[9].format).style & 0x2, 0);
}

}  // namespace
