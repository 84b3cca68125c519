#include "app/gui/formattedtext/TirkEditView.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include "app/MessageService.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/formattedtext/TirkEditDialogs.h"
#include "commands/formattedtext/EditorParameters.h"
#include "graphics/formattedtext/ForeignRichText.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxParamWindow.h"

namespace {

TirkEditView* g_view = nullptr;

wxDropTarget* MakeViewDropTarget(TirkEditView* view);
const std::vector<wxDataFormat>& RtfFormats();
const wxDataFormat& HtmlFormat();

// Process-wide values that carry over from one opening to the next.
int g_rememberedZoom = 150;
RichParaFormat g_rememberedParagraph;
bool g_paragraphRemembered = false;
int g_wheelRemainder = 0;

constexpr int kLeftMargin = 15;
constexpr int kTopMargin = 5;
constexpr std::size_t kMaxSearch = 1023;

// Commands of the editor (menus 24000 and 24018, accelerators, buttons).
enum : int {
  kSave = 24069, kDiscard = 24070, kUndo = 57643, kRedo = 57644, kCut = 57635, kCopy = 57634, kPaste = 57637,
  kClear = 57632, kSelectAll = 57642, kFind = 57636, kReplace = 57641, kFindNext = 57640, kZoom = 24038,
  kCharacter = 24039, kParagraph = 24040, kPage = 24042, kTabs = 24043, kBold = 24026, kItalic = 24027,
  kUnderline = 24028, kStrikeout = 24029, kCaps = 24073, kSuperscript = 24036, kSubscript = 24037,
  kLeft = 24030, kCentre = 24031, kRight = 24032, kJustify = 24033, kBullets = 24035, kNumbering = 24034,
  kFontList = 24024, kSizeList = 24025, kFormBar = 59367, kOverwritePane = 59140
};

// The rich-text control's own format (its XML), as other programs of its
// kind read and write it.
const wxDataFormat& RichBufferFormat() {
  static const wxDataFormat format(wxRichTextBufferDataObject::GetRichTextBufferFormatId());
  return format;
}

void EnsureXmlHandler() {
  if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML)) wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
}

std::string BufferXml(wxRichTextBuffer& buffer) {
  EnsureXmlHandler();
  wxStringOutputStream out;
  if (!buffer.SaveFile(out, wxRICHTEXT_TYPE_XML)) return std::string();
  return std::string(out.GetString().utf8_str());
}

bool LoadBufferXml(wxRichTextBuffer& buffer, const void* data, std::size_t size) {
  EnsureXmlHandler();
  wxMemoryInputStream in(data, size);
  return buffer.LoadFile(in, wxRICHTEXT_TYPE_XML);
}

const wxDataFormat& EditClipFormat() {
  static const wxDataFormat format(kRichTextClipboardFormat);
  return format;
}

// Rich text of other programs: RTF by its two names, HTML.
const std::vector<wxDataFormat>& RtfFormats() {
  static const std::vector<wxDataFormat> formats{wxDataFormat("text/rtf"), wxDataFormat("application/rtf")};
  return formats;
}

const wxDataFormat& HtmlFormat() {
  static const wxDataFormat format("text/html");
  return format;
}

std::u16string Cut1023(const std::u16string& s) { return s.substr(0, std::min(s.size(), kMaxSearch)); }

wxString ToWxText(const std::u16string& s) {
  wxString out;
  for (char16_t c : s) out << wxUniChar(c);
  return out;
}

std::u16string FromWxText(const wxString& s) {
  std::u16string out;
  for (wxUniChar c : s) out.push_back(static_cast<char16_t>(c.GetValue()));
  return out;
}

char16_t Fold(char16_t c) { return static_cast<char16_t>(std::towlower(static_cast<wint_t>(c))); }

bool IsWordChar(char16_t c) { return std::iswalnum(static_cast<wint_t>(c)) || c == u'_' || c > 127; }

}  // namespace

int EditorWxId(int id) { return id >= kLibraryIdFirst && id <= kLibraryIdLast ? ToWxId(id) : id; }

int EditorIdOf(int wxId) {
  if (wxId >= kWxLibraryIdFirst && wxId <= kWxLibraryIdFirst + (kLibraryIdLast - kLibraryIdFirst))
    return FromWxId(wxId);
  return wxId;
}

TirkEdit::EditState& editState() {
  static TirkEdit::EditState state;
  return state;
}

int32_t FindInText(const std::u16string& text, const std::u16string& what, int32_t from, int32_t to, bool down,
                   bool matchCase, bool wholeWord) {
  const int32_t n = static_cast<int32_t>(what.size());
  from = std::max(from, 0);
  to = std::min<int32_t>(to, static_cast<int32_t>(text.size()));
  if (n == 0 || to - from < n) return -1;
  const auto at = [&](int32_t p) {
    for (int32_t k = 0; k < n; ++k) {
      const char16_t a = text[static_cast<std::size_t>(p + k)], b = what[static_cast<std::size_t>(k)];
      if (matchCase ? a != b : Fold(a) != Fold(b)) return false;
    }
    if (wholeWord) {
      if (p > 0 && IsWordChar(text[static_cast<std::size_t>(p - 1)]) && IsWordChar(what[0])) return false;
      if (p + n < static_cast<int32_t>(text.size()) && IsWordChar(text[static_cast<std::size_t>(p + n)]) &&
          IsWordChar(what.back()))
        return false;
    }
    return true;
  };
  if (down) {
    for (int32_t p = from; p + n <= to; ++p)
      if (at(p)) return p;
  } else {
    for (int32_t p = to - n; p >= from; --p)
      if (at(p)) return p;
  }
  return -1;
}

TirkEditView* GetEditView() { return g_view; }

TirkEditView::TirkEditView() { g_view = this; }

TirkEditView::~TirkEditView() {
  if (g_view == this) g_view = nullptr;
  TirkEdit::EditState& s = editState();
  if (s.findDialog) {
    s.findDialog->Destroy();
    s.findDialog = nullptr;
  }
}

bool TirkEditView::CreateView(wxWindow* parent) {
  if (!Create(wxBORDER_THEME | wxVSCROLL | wxHSCROLL, wxRect(), parent, wxID_ANY)) return false;
  SetBackgroundColour(WxColourOf(0x01000000));
  GetBuffer().SetMargins(kLeftMargin, kLeftMargin, kTopMargin, kTopMargin);
  m_insertMode = 1;
  m_pageWidth = m_pageHeight = 0;
  std::fill(m_margins, m_margins + 4, 0);
  m_charFormatStale = m_paraFormatStale = 1;
  m_internalChange = 0;
  Bind(wxEVT_KEY_DOWN, &TirkEditView::OnKeyDown, this);
  Bind(wxEVT_MOUSEWHEEL, &TirkEditView::OnMouseWheel, this);
  Bind(wxEVT_CONTEXT_MENU, &TirkEditView::OnContextMenu, this);
  Bind(wxEVT_SIZE, &TirkEditView::OnSize, this);
  Bind(wxEVT_RICHTEXT_SELECTION_CHANGED, [this](wxRichTextEvent& e) {
    OnSelectionChanged(e);
    e.Skip();
  });
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    ++m_changeCount;
    if (GetTextLength() >= TirkEditDocument::kMaxLength) ReportMessageOne();
    e.Skip();
  });
  Bind(EVT_PARAM_MESSAGE, [this](ParamMessageEvent& e) {
    if (e.message == kMsgParamChanged) OnParamNotify(static_cast<int32_t>(e.wParam));
  });
  Bind(wxEVT_PAINT, &TirkEditView::OnPaintOver, this);
  Bind(wxEVT_FIND, &TirkEditView::OnFindEvent, this);
  Bind(wxEVT_FIND_NEXT, &TirkEditView::OnFindEvent, this);
  Bind(wxEVT_FIND_REPLACE, &TirkEditView::OnFindEvent, this);
  Bind(wxEVT_FIND_REPLACE_ALL, &TirkEditView::OnFindEvent, this);
  Bind(wxEVT_FIND_CLOSE, &TirkEditView::OnFindEvent, this);
  SetDropTarget(MakeViewDropTarget(this));
  // The control's own cut and drag write its XML.
  EnsureXmlHandler();
  return true;
}

void TirkEditView::BeginInternalChange() { m_internalChange = 1; }

int TirkEditView::EndInternalChange() {
  m_internalChange = 0;
  m_charFormatStale = m_paraFormatStale = 1;
  ++m_changeCount;
  return 1;
}

void TirkEditView::UpdateEditorUI() {
  if (wxWindow* top = wxGetTopLevelParent(this)) top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

int TirkEditView::GetZoomPercent() const {
  const double scale = GetScale();
  if (scale <= 0) return 100;
  return static_cast<int>(std::trunc(scale * 10.0 + 1e-9)) * 10;
}

void TirkEditView::SetZoomPercent(int percent) {
  if (percent <= 0) return;
  SetScale(percent / 100.0, false);
  UpdateMargins();
  Refresh();
}

void TirkEditView::SetPageWidth(int32_t width) {
  if (width == m_pageWidth) return;
  m_pageWidth = width;
  UpdateMargins();
}

// The control wraps at the page width: its right margin takes what the
// window has beyond it (in the control's unscaled pixels).
void TirkEditView::UpdateMargins() {
  const double scale = GetScale() > 0 ? GetScale() : 1.0;
  const double dpi = GetDPI().x > 0 ? GetDPI().x : 96.0;
  const int page = static_cast<int>(std::lround(m_pageWidth / 2540.0 * dpi));
  const int client = static_cast<int>(GetClientSize().x / scale);
  const int right = std::max(kLeftMargin, client - kLeftMargin - page);
  GetBuffer().SetMargins(kLeftMargin, right, kTopMargin, kTopMargin);
  GetBuffer().Invalidate(wxRICHTEXT_ALL);
  LayoutContent();
  Refresh();
}

void TirkEditView::OnSize(wxSizeEvent& e) {
  e.Skip();
  CallAfter([this] { UpdateMargins(); });
}

void TirkEditView::OnSelectionChanged(wxEvent&) { m_charFormatStale = m_paraFormatStale = 1; }

void TirkEditView::RefreshCharFormat(uint32_t extraMask) {
  int32_t s = 0, e = 0;
  GetSel(s, e);
  if (s != m_cachedSel[0] || e != m_cachedSel[1] || m_cachedChange != m_changeCount) m_charFormatStale = 1;
  if (!m_charFormatStale) return;
  m_charFormat.mask |= extraMask;
  RichCharFormat f;
  f.mask = m_charFormat.mask | extraMask | kCharMaskAll;
  GetCharFormat(f);
  m_charFormat = f;
  if ((m_charFormat.mask & RichCharFormat::kMaskStyle) && m_charFormat.style < 0 &&
      (m_charFormat.mask & RichCharFormat::kMaskFace)) {
    m_charFormat.style = FontIndexFromFace(m_charFormat.faceName);
    FontIndexToCharFormat(m_charFormat.style, m_charFormat);
    if (s != e) TirkEditRichText::SetCharFormat(m_charFormat, kSelection);
  }
  m_cachedSel[0] = s;
  m_cachedSel[1] = e;
  m_cachedChange = m_changeCount;
  m_charFormatStale = 0;
}

const RichParaFormat& TirkEditView::GetParaFormat() {
  int32_t s = 0, e = 0;
  GetSel(s, e);
  if (m_paraFormatStale || s != m_cachedSel[0] || e != m_cachedSel[1] || m_cachedChange != m_changeCount) {
    m_paraFormat.mask = RichParaFormat::kMaskAll;
    TirkEditRichText::GetParaFormat(m_paraFormat);
    m_paraFormatStale = 0;
  }
  return m_paraFormat;
}

void TirkEditView::SetParaFormat(const RichParaFormat& format) {
  TirkEditRichText::SetParaFormat(format);
  m_paraFormatStale = 1;
  ++m_changeCount;
}

void TirkEditView::OnKeyDown(wxKeyEvent& e) {
  if ((e.GetKeyCode() == WXK_INSERT || e.GetKeyCode() == WXK_NUMPAD_INSERT) && !e.ShiftDown() && !e.ControlDown())
    m_insertMode = m_insertMode ? 0 : 1;
  // Typing over while overwrite is on: the character under the caret goes.
  if (m_insertMode == 0 && !HasSelection() && e.GetUnicodeKey() >= 32 && !e.ControlDown() && !e.AltDown()) {
    const long p = GetInsertionPoint();
    if (p < GetLastPosition() && GetRange(p, p + 1) != "\n") SetSelection(p, p + 1);
  }
  e.Skip();
}

void TirkEditView::OnMouseWheel(wxMouseEvent& e) {
  if (!e.ControlDown()) {
    e.Skip();
    return;
  }
  g_wheelRemainder += e.GetWheelRotation();
  const int steps = g_wheelRemainder / 120;
  if (steps == 0) return;
  g_wheelRemainder = 0;
  SetZoomPercent(std::clamp(GetZoomPercent() + 10 * steps, kMinZoom, kMaxZoom));
  UpdateEditorUI();
}

void TirkEditView::OnContextMenu(wxContextMenuEvent& e) {
  wxMenu menu;
  menu.Append(EditorWxId(kCut), "&Ausschneiden\tCtrl+X");
  menu.Append(EditorWxId(kCopy), "&Kopieren\tCtrl+C");
  menu.Append(EditorWxId(kPaste), FromUtf8("E&infügen\tCtrl+V"));
  menu.AppendSeparator();
  menu.Append(EditorWxId(kCharacter), "&Zeichen...");
  menu.Append(EditorWxId(kParagraph), "&Absatz...");
  menu.AppendCheckItem(EditorWxId(kBullets), FromUtf8("Au&fzählungszeichen"));
  menu.AppendCheckItem(EditorWxId(kNumbering), "&Numerierung");
  // Through the frame's command routing.
  wxWindow* owner = GetParent() ? GetParent() : this;
  wxPoint at = e.GetPosition();
  if (at == wxDefaultPosition) at = ClientToScreen(wxPoint(0, 0));
  owner->PopupMenu(&menu, owner->ScreenToClient(at));
}

void TirkEditView::SetTrackLine(int x) {
  m_trackLine = x;
  Refresh();
}

void TirkEditView::OnPaintOver(wxPaintEvent& e) {
  e.Skip();
  if (m_trackLine < 0) return;
  CallAfter([this] {
    if (m_trackLine < 0) return;
    wxClientDC dc(this);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawLine(m_trackLine, 0, m_trackLine, GetClientSize().y);
  });
}

// ---------------------------------------------------------------- loading

bool TirkEditView::LoadFromDocument(bool newText) {
  wxBusyCursor wait;
  Freeze();
  BeginInternalChange();
  TirkEditDocument& d = EditorDocument();
  if (newText) {
    RichCharFormat f;
    f.mask = kCharMaskAll;
    f.textColour = 0x01000001;
    f.backColour = 0x01000000;
    f.height = 300;
    f.style = DefaultFontIndex();
    CharFormatFromParameters(f);
    FontIndexToCharFormat(f.style, f);
    TirkEditRichText::SetCharFormat(f, kDefault);
    TextEngine().defaultColour = ColorToPaletteIndex(f.textColour);
    if (!g_paragraphRemembered) {
      g_rememberedParagraph = RichParaFormat();
      g_rememberedParagraph.mask = RichParaFormat::kMaskStyle;
      m_pageWidth = 0;
    }
    ParaFormatFromParameters(g_rememberedParagraph);
  }
  if (d.width != m_pageWidth) SetPageWidth(d.width);
  WriteToControl(*this, d, false, false, false);
  if (newText) {
    SetSel(0, 0);
    RichParaFormat pf = g_rememberedParagraph;
    pf.mask |= RichParaFormat::kMaskAll;
    TirkEditRichText::SetParaFormat(pf);
  }
  GetCommandProcessor()->ClearCommands();
  if (newText)
    SetSel(0, 0);
  else
    SetSel(0, -1);
  m_internalChange = 0;
  m_charFormatStale = m_paraFormatStale = 1;
  Thaw();
  if (g_rememberedZoom > 0) SetZoomPercent(g_rememberedZoom);
  Refresh();
  UpdateEditorUI();
  DiscardEdits();
  return true;
}

bool TirkEditView::SaveToDocument(bool newText) {
  wxBusyCursor wait;
  m_internalChange = 1;
  int32_t s = 0, e = 0;
  GetSel(s, e);
  if (newText) {
    SetSel(0, 1);
    g_rememberedParagraph.mask = RichParaFormat::kMaskAll;
    TirkEditRichText::GetParaFormat(g_rememberedParagraph);
    g_paragraphRemembered = true;
  }
  g_rememberedZoom = GetZoomPercent();
  TirkEditDocument& d = EditorDocument();
  ReadFromControl(*this, d, false, false);
  d.width = m_pageWidth > 0 ? m_pageWidth : TirkEditDocument::kDefaultWidth;
  // The line starts are the program's own at the width, as the drawing
  // lays the text out.
  RewrapText(d);
  const bool blank = IsBlankText(d);
  SetSel(s, e);
  m_charFormatStale = m_paraFormatStale = 1;
  m_internalChange = 0;
  return !blank;
}

// --------------------------------------------------------------- commands

void TirkEditView::ToggleCharEffect(uint32_t effect, uint32_t mask, uint32_t cleared) {
  RefreshCharFormat(mask);
  RichCharFormat& f = m_charFormat;
  // A selection that is partly so counts as not so: it becomes so.
  if ((f.mask & mask) && (f.effects & effect))
    f.effects &= ~effect;
  else
    f.effects = (f.effects | effect) & ~cleared;
  f.mask |= mask;
  int32_t s = 0, e = 0;
  GetSel(s, e);
  RichCharFormat only = f;
  only.mask = mask;
  TirkEditRichText::SetCharFormat(only, s == e ? kWord : kSelection);
  m_charFormatStale = 1;
  ++m_changeCount;
}

void TirkEditView::UpdateCharEffect(uint32_t effect, uint32_t mask, wxUpdateUIEvent& e) {
  RefreshCharFormat(mask);
  if (!(m_charFormat.mask & mask))
    e.Check(false);  // not the same over the selection
  else
    e.Check((m_charFormat.effects & effect) != 0);
}

void TirkEditView::SetParaAlignment(uint16_t alignment) {
  RichParaFormat f = GetParaFormat();
  f.mask = RichParaFormat::kMaskAlignment;
  f.alignment = alignment;
  SetParaFormat(f);
}

void TirkEditView::ToggleBullets() {
  RichParaFormat f = GetParaFormat();
  const bool on = (f.mask & RichParaFormat::kMaskNumbering) && f.numbering == RichParaFormat::kBullet;
  f.numbering = on ? 0 : RichParaFormat::kBullet;
  f.numberingTab = on ? 0 : 360;
  f.numberingStart = 0;
  f.numberingStyle = 0;
  f.mask = RichParaFormat::kMaskNumbering | RichParaFormat::kMaskNumberingStyle | RichParaFormat::kMaskNumberingTab |
           RichParaFormat::kMaskNumberingStart;
  SetParaFormat(f);
}

void TirkEditView::ToggleNumbering() {
  RichParaFormat f = GetParaFormat();
  const bool on = (f.mask & RichParaFormat::kMaskNumbering) && f.numbering > 1;
  f.numbering = on ? 0 : RichParaFormat::kArabic;
  f.numberingStart = on ? 0 : 1;
  f.numberingStyle = on ? 0 : 1;
  f.numberingTab = on ? 0 : 360;
  f.mask = RichParaFormat::kMaskNumbering | RichParaFormat::kMaskNumberingStyle | RichParaFormat::kMaskNumberingTab |
           RichParaFormat::kMaskNumberingStart;
  SetParaFormat(f);
}

bool TirkEditView::HandleCommand(int id) {
  switch (id) {
    case kUndo:
      Undo();
      m_charFormatStale = m_paraFormatStale = 1;
      return true;
    case kRedo:
      Redo();
      m_charFormatStale = m_paraFormatStale = 1;
      return true;
    case kCut:
      Cut();
      return true;
    case kCopy:
      Copy();
      return true;
    case kPaste:
      Paste();
      return true;
    case kClear:
      DeleteSelection();
      m_charFormatStale = m_paraFormatStale = 1;
      return true;
    case kSelectAll:
      SetSel(0, -1);
      return true;
    case kFind:
      OnEditFindReplace(true);
      return true;
    case kReplace:
      OnEditFindReplace(false);
      return true;
    case kFindNext:
      if (!FindText()) TextNotFound();
      return true;
    case kZoom:
      ZoomDialog();
      return true;
    case kCharacter:
      CharacterDialog();
      return true;
    case kParagraph:
      ParagraphDialog();
      return true;
    case kPage:
      PageDialog();
      return true;
    case kTabs:
      TabDialog();
      return true;
    case kBold:
      ToggleCharEffect(RichCharFormat::kBold, RichCharFormat::kMaskBold, 0);
      return true;
    case kItalic:
      ToggleCharEffect(RichCharFormat::kItalic, RichCharFormat::kMaskItalic, 0);
      return true;
    case kUnderline:
      ToggleCharEffect(RichCharFormat::kUnderline, RichCharFormat::kMaskUnderline, 0);
      return true;
    case kStrikeout:
      ToggleCharEffect(RichCharFormat::kStrikeout, RichCharFormat::kMaskStrikeout, 0);
      return true;
    case kCaps:
      ToggleCharEffect(RichCharFormat::kAllCaps, RichCharFormat::kMaskAllCaps, 0);
      return true;
    case kSuperscript:
      ToggleCharEffect(RichCharFormat::kSuperscript, RichCharFormat::kMaskSuperscript, RichCharFormat::kSubscript);
      return true;
    case kSubscript:
      ToggleCharEffect(RichCharFormat::kSubscript, RichCharFormat::kMaskSuperscript, RichCharFormat::kSuperscript);
      return true;
    case kLeft:
      SetParaAlignment(RichParaFormat::kLeft);
      return true;
    case kCentre:
      SetParaAlignment(RichParaFormat::kCentre);
      return true;
    case kRight:
      SetParaAlignment(RichParaFormat::kRight);
      return true;
    case kJustify:
      SetParaAlignment(RichParaFormat::kJustify);
      return true;
    case kBullets:
      ToggleBullets();
      return true;
    case kNumbering:
      ToggleNumbering();
      return true;
    default:
      return false;
  }
}

bool TirkEditView::UpdateCommand(int id, wxUpdateUIEvent& e) {
  int32_t s = 0, end = 0;
  GetSel(s, end);
  const bool selected = s != end;
  const bool hasText = GetTextLength() > 0;
  const auto alignment = [&](uint16_t a) {
    const RichParaFormat& f = GetParaFormat();
    if (!(f.mask & RichParaFormat::kMaskAlignment))
      e.Check(false);  // not the same over the selection
    else
      e.Check(f.alignment == a);
  };
  switch (id) {
    case kUndo:
      e.Enable(CanUndo());
      return true;
    case kRedo:
      e.Enable(CanRedo());
      return true;
    case kCut:
    case kCopy:
    case kClear:
      e.Enable(selected);
      return true;
    case kPaste:
      e.Enable(CanPaste());
      return true;
    case kFind:
    case kReplace:
      e.Enable(hasText);
      return true;
    case kFindNext:
      e.Enable(!editState().findDialog && editState().findLength > 0 && hasText);
      return true;
    case kSelectAll:
    case kZoom:
    case kCharacter:
    case kParagraph:
    case kPage:
    case kTabs:
      e.Enable(true);
      return true;
    case kBold:
      UpdateCharEffect(RichCharFormat::kBold, RichCharFormat::kMaskBold, e);
      return true;
    case kItalic:
      UpdateCharEffect(RichCharFormat::kItalic, RichCharFormat::kMaskItalic, e);
      return true;
    case kUnderline:
      UpdateCharEffect(RichCharFormat::kUnderline, RichCharFormat::kMaskUnderline, e);
      return true;
    case kStrikeout:
      UpdateCharEffect(RichCharFormat::kStrikeout, RichCharFormat::kMaskStrikeout, e);
      return true;
    case kCaps:
      UpdateCharEffect(RichCharFormat::kAllCaps, RichCharFormat::kMaskAllCaps, e);
      return true;
    case kSuperscript:
      UpdateCharEffect(RichCharFormat::kSuperscript, RichCharFormat::kMaskSuperscript, e);
      return true;
    case kSubscript:
      UpdateCharEffect(RichCharFormat::kSubscript, RichCharFormat::kMaskSuperscript, e);
      return true;
    case kLeft:
      alignment(RichParaFormat::kLeft);
      return true;
    case kCentre:
      alignment(RichParaFormat::kCentre);
      return true;
    case kRight:
      alignment(RichParaFormat::kRight);
      return true;
    case kJustify:
      alignment(RichParaFormat::kJustify);
      return true;
    case kBullets:
    case kNumbering: {
      const RichParaFormat& f = GetParaFormat();
      if (!(f.mask & RichParaFormat::kMaskNumbering))
        e.Check(false);  // not the same over the selection
      else
        e.Check(id == kBullets ? f.numbering == RichParaFormat::kBullet : f.numbering > 1);
      return true;
    }
    case kOverwritePane:
      e.Enable(m_insertMode == 0);
      return true;
    default:
      return false;
  }
}

int TirkEditView::OnNotify(TirkEditFormatNotify& r) {
  if (r.senderId == kFormBar && r.code == TirkEditFormatNotify::kQuery) return OnGetFormatNotify(r);
  if (r.senderId == kZoom) {
    if (r.code == TirkEditFormatNotify::kQuery) {
      r.zoom = GetZoomPercent();
      return 1;
    }
    if (r.code == TirkEditFormatNotify::kZoom) {
      SetZoomPercent(r.zoom);
      UpdateEditorUI();
      return 1;
    }
    return 0;
  }
  if ((r.senderId == kFontList && r.code == TirkEditFormatNotify::kFont) ||
      (r.senderId == kSizeList && r.code == TirkEditFormatNotify::kHeight) || r.code == TirkEditFormatNotify::kColour)
    return OnFormatNotify(r);
  return 0;
}

int TirkEditView::OnGetFormatNotify(TirkEditFormatNotify& r) {
  r.font = -1;
  r.height = -1;
  r.colour = -100;
  RefreshCharFormat(RichCharFormat::kMaskSize | RichCharFormat::kMaskColour | RichCharFormat::kMaskStyle);
  const RichCharFormat& f = m_charFormat;
  if (f.mask & RichCharFormat::kMaskColour) r.colour = ColorToPaletteIndex(f.textColour);
  if (f.mask & RichCharFormat::kMaskStyle) r.font = f.style;
  if (f.mask & RichCharFormat::kMaskSize) r.height = f.height;
  return 1;
}

void TirkEditView::SendCharFormat() {
  int32_t s = 0, e = 0;
  GetSel(s, e);
  TirkEditRichText::SetCharFormat(m_charFormat, s == e ? kWord : kSelection);
  m_charFormatStale = 1;
  ++m_changeCount;
  UpdateEditorUI();
}

int TirkEditView::OnFormatNotify(TirkEditFormatNotify& r) {
  switch (r.code) {
    case TirkEditFormatNotify::kFont:
      if (r.font < 0) break;
      RefreshCharFormat(RichCharFormat::kMaskFace | RichCharFormat::kMaskCharset);
      FontIndexToCharFormat(r.font, m_charFormat);
      m_charFormat.style = static_cast<int16_t>(r.font);
      m_charFormat.mask = RichCharFormat::kMaskFace | RichCharFormat::kMaskCharset | RichCharFormat::kMaskStyle;
      SendCharFormat();
      return 1;
    case TirkEditFormatNotify::kHeight:
      RefreshCharFormat(RichCharFormat::kMaskSize);
      m_charFormat.height = r.height <= 0 ? 200 : r.height;
      m_charFormat.mask = RichCharFormat::kMaskSize;
      SendCharFormat();
      return 1;
    case TirkEditFormatNotify::kColour:
      if (r.colour == -100) break;
      RefreshCharFormat(RichCharFormat::kMaskColour);
      m_charFormat.textColour = PaletteIndexToColor(r.colour);
      m_charFormat.mask = RichCharFormat::kMaskColour;
      SendCharFormat();
      return 1;
    default:
      break;
  }
  UpdateEditorUI();
  return 1;
}

void TirkEditView::OnParamNotify(int32_t parameterId) {
  const int32_t colourId = TextEngine().engineParameterIds[TextEngineState::kColour];
  if (parameterId != colourId) return;
  if (wxWindow* focus = wxWindow::FindFocus(); focus && EditorIdOf(focus->GetId()) == ToWxId(colourId))
    SetFocus();
  if (wxWindow* focus = wxWindow::FindFocus(); focus && FromWxId(focus->GetId()) == colourId) SetFocus();
  TirkEditFormatNotify r;
  r.code = TirkEditFormatNotify::kColour;
  const Parameter* p = FindParameter(colourId);
  r.colour = p ? p->GetInt() : -100;
  OnFormatNotify(r);
}

// ------------------------------------------------------------------ dialogs

void TirkEditView::CharacterDialog() {
  m_charFormatStale = 1;
  RefreshCharFormat(kCharMaskAll);
  TirkEditZeichenDlg dialog(m_charFormat, this);
  if (dialog.ShowModal() != wxID_OK) return;
  TirkEditRichText::SetCharFormat(dialog.Format(), kSelection);
  m_charFormatStale = 1;
  ++m_changeCount;
}

void TirkEditView::ParagraphDialog() {
  m_paraFormatStale = 1;
  TirkEditAbsatzDlg dialog(GetParaFormat(), this);
  if (dialog.ShowModal() != wxID_OK) return;
  SetParaFormat(dialog.Format());
  UpdateEditorUI();
}

void TirkEditView::TabDialog() {
  m_paraFormatStale = 1;
  TirkEditTabDlg dialog(GetParaFormat(), this);
  if (dialog.ShowModal() != wxID_OK) return;
  SetParaFormat(dialog.Format());
}

void TirkEditView::PageDialog() {
  TirkEditSeiteDlg dialog(m_pageWidth, nullptr);
  if (dialog.ShowModal() != wxID_OK) return;
  const int32_t width = static_cast<int32_t>(std::trunc(TwipsFromUnit(dialog.Width())));
  if (width != m_pageWidth) {
    SetPageWidth(width);
    UpdateEditorUI();
  }
}

void TirkEditView::ZoomDialog() {
  TirkEditZoomDlg dialog(this);
  dialog.ShowModal();
  UpdateEditorUI();
}

// -------------------------------------------------------------- clipboard

TirkEditRichText& TirkEditView::Hidden() {
  if (!m_hidden) {
    m_hidden = new TirkEditRichText();
    m_hidden->Create(0, wxRect(0, 0, 200, 100), wxGetTopLevelParent(this), wxID_ANY);
    m_hidden->Hide();
  }
  return *m_hidden;
}

void TirkEditView::Copy() {
  int32_t s = 0, e = 0;
  GetSel(s, e);
  if (s == e) return;
  wxBusyCursor wait;
  BeginInternalChange();
  TirkEditDocument& d = EditorDocument();
  ReadFromControl(*this, d, false, true);
  SetSel(s, e);
  const std::vector<uint8_t> block = WriteEditClipFormat(d);
  TirkEditRichText& hidden = Hidden();
  hidden.SetForeign(true);
  WriteToControl(hidden, d, true, false, false);
  hidden.SetForeign(false);
  if (wxTheClipboard->Open()) {
    auto* data = new wxDataObjectComposite();
    const auto add = [&](const wxDataFormat& format, const std::string& bytes, bool preferred) {
      if (bytes.empty()) return;
      auto* object = new wxCustomDataObject(format);
      object->SetData(bytes.size(), bytes.data());
      data->Add(object, preferred);
    };
    add(RichBufferFormat(), BufferXml(hidden.GetBuffer()), true);
    // Rich text for other programs, written from the document.
    const std::string rtf = WriteRtf(d);
    for (const wxDataFormat& format : RtfFormats()) add(format, rtf, false);
    add(HtmlFormat(), WriteHtml(d), false);
    data->Add(new wxTextDataObject(GetStringSelection()));
    add(EditClipFormat(), std::string(block.begin(), block.end()), false);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
  }
  EndInternalChange();
}

void TirkEditView::Cut() {
  if (!CanCut()) return;
  // The control's own formats only: the control's cut would copy through
  // this view's Copy and take the program's block along.
  BeginInternalChange();
  wxRichTextCtrl::Copy();
  if (CanDeleteSelection()) DeleteSelectedContent();
  EndInternalChange();
}

bool TirkEditView::CanPaste() const {
  if (!IsEditable()) return false;
  if (!wxTheClipboard->Open()) return false;
  bool can = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT) ||
             wxTheClipboard->IsSupported(RichBufferFormat()) || wxTheClipboard->IsSupported(HtmlFormat());
  for (const wxDataFormat& format : RtfFormats()) can = can || wxTheClipboard->IsSupported(format);
  wxTheClipboard->Close();
  return can;
}

namespace {

// The clipboard as incoming data.
class ClipboardData : public IncomingData {
 public:
  bool Has(const wxDataFormat& format) override { return wxTheClipboard->IsSupported(format); }
  bool Bytes(const wxDataFormat& format, std::string& bytes) override {
    wxCustomDataObject object(format);
    if (!wxTheClipboard->GetData(object)) return false;
    bytes.assign(static_cast<const char*>(object.GetData()), object.GetSize());
    return true;
  }
  bool Text(wxString& text) override {
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) return false;
    wxTextDataObject object;
    if (!wxTheClipboard->GetData(object)) return false;
    text = object.GetText();
    return true;
  }
};

}  // namespace

int TirkEditView::ImportToHidden(IncomingData& in, bool& full) {
  TirkEditRichText& hidden = Hidden();
  hidden.SetForeign(false);
  hidden.Clear();
  full = false;
  bool imported = false, fromControl = false;
  std::string bytes;
  if (in.Has(RichBufferFormat()) && in.Bytes(RichBufferFormat(), bytes)) {
    // The control's own copy ends its XML with a zero.
    while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    wxRichTextBuffer buffer;
    if (LoadBufferXml(buffer, bytes.data(), bytes.size())) {
      hidden.GetBuffer().InsertParagraphsWithUndo(0, buffer, &hidden, 0);
      // The empty paragraph the cleared control had stays behind the text.
      const long last = hidden.GetLastPosition();
      if (last > 0 && hidden.GetRange(last - 1, last) == "\n") hidden.Delete(wxRichTextRange(last - 1, last));
      imported = fromControl = true;
    }
  }
  // Another program's rich text: RTF, else HTML.
  ForeignText foreign;
  for (const wxDataFormat& format : RtfFormats())
    if (!imported && in.Has(format) && in.Bytes(format, bytes) && ReadRtf(bytes.data(), bytes.size(), foreign))
      imported = true;
  if (!imported && in.Has(HtmlFormat()) && in.Bytes(HtmlFormat(), bytes) &&
      ReadHtml(bytes.data(), bytes.size(), foreign) && !foreign.text.empty())
    imported = true;
  if (imported && !foreign.text.empty()) {
    hidden.SetForeign(true);
    PutForeignText(foreign, hidden);
    hidden.SetForeign(false);
    full = foreign.full;
  }
  if (!imported) {
    wxString t;
    if (in.Text(t)) {
      t.Replace("\r\n", "\n");
      t.Replace("\r", "\n");
      hidden.WriteText(t);
      imported = true;
    }
  }
  if (!imported) return -1;
  if (hidden.GetLastPosition() > TirkEditDocument::kMaxLength) full = true;
  int answer = 1;
  if (in.Has(EditClipFormat()) && in.Bytes(EditClipFormat(), bytes))
    answer = ReadEditClipFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), hidden,
                                EditorDocument());
  // The control's own formats of a cut or a drag in an editor of this
  // program carry its names and lengths: taken as they are, not as another
  // program's (real twips would make the text 1.76 times its height).
  if (answer == 1 && fromControl && hidden.HoldsProgramFormats()) answer = 0;
  return answer;
}

void TirkEditView::InsertFromHidden(int answer, bool full) {
  TirkEditRichText& hidden = Hidden();
  BeginInternalChange();
  Freeze();
  if (answer == 1) {
    hidden.ForgetProgramFormats();
    hidden.SetForeign(true);
  }
  TirkEditDocument& d = EditorDocument();
  ReadFromControl(hidden, d, answer == 1, false);
  hidden.SetForeign(false);
  BeginBatchUndo(FromUtf8("Einfügen"));
  WriteToControl(*this, d, false, true, true);
  EndBatchUndo();
  Thaw();
  EndInternalChange();
  Refresh();
  if (full) ReportMessageOne();
}

void TirkEditView::Paste() {
  if (!wxTheClipboard->Open()) return;
  wxBusyCursor wait;
  ClipboardData in;
  bool full = false;
  const int answer = ImportToHidden(in, full);
  wxTheClipboard->Close();
  if (answer >= 0) InsertFromHidden(answer, full);
}

// ------------------------------------------------------------ drag and drop

namespace {

// What a drop brings, in one of the formats a paste reads.
class DropData : public IncomingData {
 public:
  explicit DropData(const wxDataObjectComposite& data) : m_data(data), m_format(data.GetReceivedFormat()) {}
  bool Has(const wxDataFormat& format) override { return format == m_format; }
  bool Bytes(const wxDataFormat& format, std::string& bytes) override {
    if (format != m_format) return false;
    const std::size_t size = m_data.GetDataSize(format);
    bytes.assign(size, '\0');
    return size == 0 || m_data.GetDataHere(format, bytes.data());
  }
  bool Text(wxString& text) override {
    const wxTextDataObject* object = TextObject();
    if (!object) return false;
    text = object->GetText();
    return true;
  }

 private:
  const wxTextDataObject* TextObject() const {
    return dynamic_cast<const wxTextDataObject*>(m_data.GetObject(m_format));
  }
  const wxDataObjectComposite& m_data;
  wxDataFormat m_format;
};

class ViewDropTarget : public wxDropTarget {
 public:
  explicit ViewDropTarget(TirkEditView* view) : m_view(view) {
    auto* data = new wxDataObjectComposite();
    const auto add = [&](const wxDataFormat& format, bool preferred) {
      data->Add(new wxCustomDataObject(format), preferred);
    };
    add(RichBufferFormat(), true);
    for (const wxDataFormat& format : RtfFormats()) add(format, false);
    add(HtmlFormat(), false);
    data->Add(new wxTextDataObject());
    SetDataObject(data);
  }
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override {
    m_view->ShowDropPosition(x, y);
    return m_view->DropEffect(def);
  }
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
    if (!GetData()) return wxDragNone;
    DropData in(*static_cast<wxDataObjectComposite*>(GetDataObject()));
    return m_view->Drop(in, x, y, m_view->DropEffect(def));
  }

 private:
  TirkEditView* m_view;
};

wxDragResult ToDragResult(uint32_t effect) {
  switch (effect) {
    case kDropCopy: return wxDragCopy;
    case kDropMove: return wxDragMove;
    case kDropLink: return wxDragLink;
    default: return wxDragNone;
  }
}

uint32_t ToDropEffect(wxDragResult result) {
  switch (result) {
    case wxDragCopy: return kDropCopy;
    case wxDragMove: return kDropMove;
    case wxDragLink: return kDropLink;
    default: return kDropNone;
  }
}

wxDropTarget* MakeViewDropTarget(TirkEditView* view) { return new ViewDropTarget(view); }

}  // namespace

wxDragResult TirkEditView::DropEffect(wxDragResult suggested) const {
  // The drag sources of this toolkit offer copy and move.
  const uint32_t allowed = kDropCopy | kDropMove;
  return ToDragResult(DropEffectFor(wxGetKeyState(WXK_SHIFT), wxGetKeyState(WXK_CONTROL), allowed,
                                    ToDropEffect(suggested)));
}

long TirkEditView::TextPositionAt(int x, int y) {
  wxClientDC dc(this);
  PrepareDC(dc);
  dc.SetFont(GetFont());
  wxRichTextDrawingContext context(&GetBuffer());
  long position = 0;
  wxRichTextObject* hit = nullptr;
  wxRichTextObject* container = nullptr;
  const wxPoint logical = GetUnscaledPoint(GetLogicalPoint(wxPoint(x, y)));
  const int flags = GetBuffer().HitTest(dc, context, logical, position, &hit, &container,
                                        wxRICHTEXT_HITTEST_NO_NESTED_OBJECTS);
  if (flags & wxRICHTEXT_HITTEST_NONE) return -1;
  if (flags & wxRICHTEXT_HITTEST_AFTER) ++position;
  return std::clamp<long>(position, 0, GetLastPosition());
}

void TirkEditView::ShowDropPosition(int x, int y) {
  const long position = TextPositionAt(x, y);
  if (position >= 0) MoveCaret(position - 1);
}

wxDragResult TirkEditView::Drop(IncomingData& in, int x, int y, wxDragResult effect) {
  if (effect != wxDragCopy && effect != wxDragMove) return wxDragNone;
  long position = TextPositionAt(x, y);
  if (position < 0) position = GetLastPosition();
  // A move inside the view takes its text away from where it was.
  int32_t from = 0, to = 0;
  GetSel(from, to);
  const bool moveHere = effect == wxDragMove && GetPreDrag() && to > from;
  SetPreDrag(false);
  if (moveHere && position >= from && position <= to) return wxDragNone;
  wxBusyCursor wait;
  bool full = false;
  const int answer = ImportToHidden(in, full);
  if (answer < 0) return wxDragNone;
  BeginBatchUndo(FromUtf8("Verschieben"));
  if (moveHere && position > to) {
    SetSel(static_cast<int32_t>(position), static_cast<int32_t>(position));
    InsertFromHidden(answer, full);
    Delete(wxRichTextRange(from, to));
  } else {
    if (moveHere) {
      Delete(wxRichTextRange(from, to));
      position -= to - from;
    }
    SetSel(static_cast<int32_t>(position), static_cast<int32_t>(position));
    InsertFromHidden(answer, full);
  }
  EndBatchUndo();
  // The source leaves its text alone: the move is done.
  return moveHere ? wxDragCopy : effect;
}

// ----------------------------------------------------------- find, replace

void TirkEditView::OnEditFindReplace(bool findOnly) {
  m_firstSearch = 1;
  TirkEdit::EditState& s = editState();
  if (s.findDialog) {
    if ((s.findOnly != 0) == findOnly) {
      s.findDialog->Raise();
      s.findDialog->Show();
      return;
    }
    s.findDialog->Destroy();
    s.findDialog = nullptr;
  }
  std::u16string start = GetTextEx(true, 1024);
  if (start.empty() || start.find_first_of(u"\r\n\x0B") != std::u16string::npos) start = s.findText;
  static wxFindReplaceData data;
  data.SetFindString(ToWxText(Cut1023(start)));
  data.SetReplaceString(ToWxText(s.replaceText));
  int flags = 0;
  if (s.searchDown) flags |= wxFR_DOWN;
  if (s.matchCase) flags |= wxFR_MATCHCASE;
  if (s.wholeWord) flags |= wxFR_WHOLEWORD;
  data.SetFlags(flags);
  auto* dialog = new wxFindReplaceDialog(this, &data, findOnly ? "Suchen" : "Ersetzen",
                                         findOnly ? 0 : wxFR_REPLACEDIALOG);
  s.findDialog = dialog;
  s.findOnly = findOnly ? 1 : 0;
  dialog->Show();
  dialog->Raise();
}

void TirkEditView::OnFindEvent(wxFindDialogEvent& e) {
  TirkEdit::EditState& s = editState();
  const wxEventType type = e.GetEventType();
  if (type == wxEVT_FIND_CLOSE) {
    if (s.findDialog) s.findDialog->Destroy();
    s.findDialog = nullptr;
    return;
  }
  const std::u16string text = FromWxText(e.GetFindString());
  const std::u16string replacement = FromWxText(e.GetReplaceString());
  const int flags = e.GetFlags();
  const bool down = flags & wxFR_DOWN, matchCase = flags & wxFR_MATCHCASE, whole = flags & wxFR_WHOLEWORD;
  if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT)
    OnFindNext(text, down, matchCase, whole);
  else if (type == wxEVT_FIND_REPLACE)
    OnReplaceSel(text, down, matchCase, whole, replacement);
  else if (type == wxEVT_FIND_REPLACE_ALL)
    OnReplaceAll(text, replacement, matchCase, whole);
}

namespace {
void StoreRequest(const std::u16string& text, const std::u16string* replacement, bool down, bool matchCase,
                  bool wholeWord) {
  TirkEdit::EditState& s = editState();
  s.findText = Cut1023(text);
  s.findLength = static_cast<int16_t>(s.findText.size());
  if (replacement) s.replaceText = Cut1023(*replacement);
  s.matchCase = matchCase ? 1 : 0;
  s.wholeWord = wholeWord ? 1 : 0;
  s.searchDown = down ? 1 : 0;
}
}  // namespace

bool TirkEditView::SearchFrom(bool withCursor) {
  std::unique_ptr<wxBusyCursor> wait;
  if (withCursor) wait = std::make_unique<wxBusyCursor>();
  const TirkEdit::EditState& st = editState();
  int32_t s = 0, e = 0;
  GetSel(s, e);
  if (m_firstSearch) {
    m_initialSearchPos = s;
    m_firstSearch = 0;
  }
  const std::u16string text = GetTextEx(false, TirkEditDocument::kTextSlots);
  const int32_t length = static_cast<int32_t>(text.size());
  const bool down = st.searchDown != 0;
  int32_t from = 0, to = length;
  if (down) {
    from = s == e ? s : s + 1;
    to = m_initialSearchPos < 0 ? length + m_initialSearchPos : length;
  } else {
    // Upwards the series runs from the selection to the start, then from
    // the end back to where it began.
    from = m_initialSearchPos < 0 ? m_initialSearchPos + length : 0;
    to = s == e ? s : e - 1;
  }
  int32_t hit = FindInText(text, st.findText, from, to, down, st.matchCase, st.wholeWord);
  if (hit < 0 && m_initialSearchPos > 0 && down) {
    hit = FindInText(text, st.findText, 0, m_initialSearchPos, true, st.matchCase, st.wholeWord);
    m_initialSearchPos -= length;
  } else if (hit < 0 && m_initialSearchPos >= 0 && !down && m_initialSearchPos < length) {
    hit = FindInText(text, st.findText, m_initialSearchPos, length, false, st.matchCase, st.wholeWord);
    m_initialSearchPos -= length;
  }
  if (hit < 0) return false;
  SetSel(hit, hit + st.findLength);
  ShowPosition(hit);
  return true;
}

bool TirkEditView::FindText() { return SearchFrom(true); }

void TirkEditView::TextNotFound() {
  m_firstSearch = 1;
  OnTextNotFound(editState().findText);
}

void TirkEditView::OnTextNotFound(const std::u16string&) {
  if (MessageService* service = GetMessageService())
    service->Beep(BoxKind::Error);
  else
    wxBell();
}

bool TirkEditView::SelectionIsSearchText() {
  const TirkEdit::EditState& st = editState();
  const std::u16string selected = GetTextEx(true, 1024);
  if (selected.size() != st.findText.size()) return false;
  for (std::size_t i = 0; i < selected.size(); ++i)
    if (st.matchCase ? selected[i] != st.findText[i] : Fold(selected[i]) != Fold(st.findText[i])) return false;
  return true;
}

void TirkEditView::AdjustDialogPosition() {
  wxFindReplaceDialog* dialog = editState().findDialog;
  if (!dialog) return;
  int32_t s = 0, e = 0;
  GetSel(s, e);
  wxRect caret;
  if (!GetCaretPositionForIndex(s, caret)) return;
  const wxPoint at = caret.GetTopLeft();
  const wxPoint screen = ClientToScreen(GetPhysicalPoint(at));
  wxRect r = dialog->GetScreenRect();
  if (!r.Contains(screen)) return;
  if (screen.y > r.height)
    r.Offset(0, -(r.GetBottom() + 1 - screen.y + 20));
  else if (screen.y + r.height < wxSystemSettings::GetMetric(wxSYS_SCREEN_Y))
    r.SetY(screen.y + 40);
  dialog->Move(r.GetPosition());
}

void TirkEditView::OnFindNext(const std::u16string& text, bool down, bool matchCase, bool wholeWord) {
  StoreRequest(text, nullptr, down, matchCase, wholeWord);
  if (!FindText())
    TextNotFound();
  else
    AdjustDialogPosition();
}

void TirkEditView::OnReplaceSel(const std::u16string& text, bool down, bool matchCase, bool wholeWord,
                                const std::u16string& replacement) {
  StoreRequest(text, &replacement, down, matchCase, wholeWord);
  if (SelectionIsSearchText()) {
    SetTextEx(editState().replaceText, true);
    ++m_changeCount;
  }
  if (!FindText())
    TextNotFound();
  else
    AdjustDialogPosition();
}

void TirkEditView::OnReplaceAll(const std::u16string& text, const std::u16string& replacement, bool matchCase,
                                bool wholeWord) {
  StoreRequest(text, &replacement, true, matchCase, wholeWord);
  wxBusyCursor wait;
  if (!SelectionIsSearchText() && !SearchFrom(false)) {
    TextNotFound();
    return;
  }
  do {
    SetTextEx(editState().replaceText, true);
    ++m_changeCount;
  } while (SearchFrom(false));
  TextNotFound();
}
