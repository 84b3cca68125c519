#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <wx/dnd.h>

#include "app/gui/formattedtext/TirkEditRichText.h"

class wxDataFormat;
class wxFindDialogEvent;
class wxFindReplaceDialog;
class wxUpdateUIEvent;

// What the editor's bars and lists exchange with the view: 1 a font was
// chosen, 2 a height, 4 a colour, 8 the sender asks for the current values
// (filled by the view), 16 a zoom.
struct TirkEditFormatNotify {
  static constexpr int kFont = 1, kHeight = 2, kColour = 4, kQuery = 8, kZoom = 16;
  int senderId = 0;
  int code = 0;
  int32_t font = -1;      // -1 none or not uniform
  int32_t colour = -100;  // -100 none or not uniform
  int32_t height = -1;    // 1/100 mm; -1 none or not uniform
  int32_t zoom = 0;       // percent
};

// What a paste or a drop brings: the formats it holds, their bytes, its
// plain text.
class IncomingData {
 public:
  virtual ~IncomingData() = default;
  virtual bool Has(const wxDataFormat& format) = 0;
  virtual bool Bytes(const wxDataFormat& format, std::string& bytes) = 0;
  virtual bool Text(wxString& text) = 0;
};

// The wx ids of the editor's command ids (the class library's commands in
// their mapped range, the editor's own as they are).
int EditorWxId(int id);
int EditorIdOf(int wxId);

// The editor's text window: the editing state the commands, bars and
// dialogs share (the cached character and paragraph format of the
// selection, the insert mode, the line width, the zoom), the loading of the
// editor's document into the control and its reading back, find and
// replace, and the clipboard with the program's own block.
//
// Lengths in the control are the program's 1/100 mm; a zoom of p percent
// shows 2540 of them one inch long.
class TirkEditView : public TirkEditRichText {
 public:
  static constexpr uint32_t kCharMaskAll = 0xFEFFFFFF;

  TirkEditView();
  ~TirkEditView() override;

  // The window in the frame with its margins (15 left, 5 top).
  bool CreateView(wxWindow* parent);

  void BeginInternalChange();
  int EndInternalChange();
  bool InInternalChange() const { return m_internalChange != 0; }
  // The bars, the status bar and the ruler show the new state at once.
  void UpdateEditorUI();

  // The displayed size in percent of true size, in tens.
  int GetZoomPercent() const;
  void SetZoomPercent(int percent);
  int32_t PageWidth() const { return m_pageWidth; }
  void SetPageWidth(int32_t width);
  const int32_t* PageRecord() const { return &m_pageWidth; }

  // The cached character format, fetched again when stale (extra mask bits
  // asked for); a run without a font index gets one by its face.
  void RefreshCharFormat(uint32_t extraMask);
  RichCharFormat& CharFormat() { return m_charFormat; }
  void MarkCharFormatStale() { m_charFormatStale = 1; }
  void MarkParaFormatStale() { m_paraFormatStale = 1; }
  // The cached paragraph format of the selection.
  const RichParaFormat& GetParaFormat();
  using TirkEditRichText::GetParaFormat;
  // Sets the selection's paragraph format; the cache goes stale.
  void SetParaFormat(const RichParaFormat& format) override;

  // The editor's document into the control when the editor opens, and back
  // at OK (false when the text is blank).
  bool LoadFromDocument(bool newText);
  bool SaveToDocument(bool newText);

  // The editor's commands (menu, keys, buttons): true when the view
  // handled the id.
  bool HandleCommand(int id);
  bool UpdateCommand(int id, wxUpdateUIEvent& e);
  int OnNotify(TirkEditFormatNotify& record);
  void OnParamNotify(int32_t parameterId);
  int InsertMode() const { return m_insertMode; }

  // Find and replace.
  void OnEditFindReplace(bool findOnly);
  bool FindText();
  void TextNotFound();
  virtual void OnFindNext(const std::u16string& text, bool down, bool matchCase, bool wholeWord);
  virtual void OnReplaceSel(const std::u16string& text, bool down, bool matchCase, bool wholeWord,
                            const std::u16string& replacement);
  virtual void OnReplaceAll(const std::u16string& text, const std::u16string& replacement, bool matchCase,
                            bool wholeWord);
  virtual void OnTextNotFound(const std::u16string& text);

  // The clipboard: a copy adds the program's block and rich text for
  // other programs (RTF, HTML); a paste goes through the editor's document.
  void Copy() override;
  void Cut() override;
  void Paste() override;
  bool CanPaste() const override;

  // Drag and drop: the effect the keys held ask for (Shift and Ctrl link,
  // Ctrl copy, else move, each only when the source allows it); the caret
  // at the place under the mouse; the drop itself, through the editor's
  // document as a paste is, at the window position (x, y). What the source
  // is to do afterwards.
  wxDragResult DropEffect(wxDragResult suggested) const;
  void ShowDropPosition(int x, int y);
  wxDragResult Drop(IncomingData& data, int x, int y, wxDragResult effect);

  // The ruler's tracking line over the text (view x), -1 for none.
  void SetTrackLine(int x);

 private:
  void OnKeyDown(wxKeyEvent& e);
  void OnMouseWheel(wxMouseEvent& e);
  void OnContextMenu(wxContextMenuEvent& e);
  void OnSize(wxSizeEvent& e);
  void OnSelectionChanged(wxEvent& e);
  void OnPaintOver(wxPaintEvent& e);
  void OnFindEvent(wxFindDialogEvent& e);
  void UpdateMargins();
  void ToggleCharEffect(uint32_t effect, uint32_t mask, uint32_t cleared);
  void UpdateCharEffect(uint32_t effect, uint32_t mask, wxUpdateUIEvent& e);
  void SetParaAlignment(uint16_t alignment);
  void ToggleBullets();
  void ToggleNumbering();
  void SendCharFormat();
  int OnGetFormatNotify(TirkEditFormatNotify& record);
  int OnFormatNotify(TirkEditFormatNotify& record);
  void CharacterDialog();
  void ParagraphDialog();
  void TabDialog();
  void PageDialog();
  void ZoomDialog();
  bool SelectionIsSearchText();
  bool SearchFrom(bool withCursor);
  TirkEditRichText& Hidden();
  // The text position nearest the window point (x, y), -1 for none.
  long TextPositionAt(int x, int y);
  // Reads the data into the hidden control: -1 when it holds nothing to
  // read, 0 when the program's own block gave the formats, 1 when they come
  // from the data; full when it held more than the editor takes.
  int ImportToHidden(IncomingData& data, bool& full);
  // The hidden control's text into the view at its selection, one step to
  // undo.
  void InsertFromHidden(int answer, bool full);
  void AdjustDialogPosition();

  RichCharFormat m_charFormat;
  RichParaFormat m_paraFormat;
  int32_t m_charFormatStale = 1;
  int32_t m_paraFormatStale = 1;
  int32_t m_insertMode = 1;
  int32_t m_pageWidth = 0;
  int32_t m_pageHeight = 0;
  int32_t m_margins[4] = {0, 0, 0, 0};
  int32_t m_internalChange = 0;
  int32_t m_firstSearch = 1;
  int32_t m_initialSearchPos = 0;
  // What the caches were fetched for: the selection and the text's count
  // of changes.
  int32_t m_cachedSel[2] = {-1, -1};
  long m_changeCount = 0;
  long m_cachedChange = -1;
  int m_trackLine = -1;
  TirkEditRichText* m_hidden = nullptr;
};

// The editor's view while the editor is open; null otherwise.
TirkEditView* GetEditView();

// The last search, kept across dialogs and openings of the editor.
namespace TirkEdit {
struct EditState {
  virtual ~EditState() = default;
  std::u16string findText;     // at most 1023 characters
  std::u16string replaceText;  // at most 1023 characters
  int16_t findLength = 0;
  wxFindReplaceDialog* findDialog = nullptr;
  int32_t findOnly = 0;
  int32_t matchCase = 0;
  int32_t searchDown = 1;
  int32_t wholeWord = 0;
};
}  // namespace TirkEdit
TirkEdit::EditState& editState();

// Where a text search finds the text in the range [from, to): the first
// hit searching down, the last searching up; -1 for none.
int32_t FindInText(const std::u16string& text, const std::u16string& what, int32_t from, int32_t to, bool down,
                   bool matchCase, bool wholeWord);
