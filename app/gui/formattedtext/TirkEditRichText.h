#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/gui/CRichEditCtrlEx.h"
#include "graphics/formattedtext/RichTextConversion.h"

// The program's rich-text control: the editor's view derives from it, and
// the editor keeps one hidden instance through which pasted and copied text
// passes. It answers the conversions of the text model (RichEditControl).
//
// Inside it the editor convention holds: each character carries the
// program's font index, height (1/100 mm) and colour index in its character
// style name ("tirk:font:height:colour"), each paragraph its paragraph
// format in its paragraph style name; the control's own attributes (face,
// point size, colour, indents in tenths of a millimetre) show them true to
// size. Text without these names (pasted from elsewhere) is read from the
// control's attributes: in the foreign convention (twips, faces, plain
// colours) while SetForeign is on, else as editor lengths without a font
// index (style -1).
class TirkEditRichText : public CRichEditCtrlEx, public RichEditControl {
 public:
  TirkEditRichText();
  ~TirkEditRichText() override;
  using wxRichTextCtrl::Create;
  bool Create(long style, const wxRect& rect, wxWindow* parent, int id) override;

  // The foreign convention for formats set and read without the program's
  // names (the hidden control's copy for other programs).
  void SetForeign(bool on) { m_foreign = on; }
  // Drops the program's names from every character and paragraph (foreign
  // text that came with them is read from its attributes alone).
  void ForgetProgramFormats();
  // Whether every character carries the program's names (text of an
  // editor of this program, its lengths in the editor convention).
  bool HoldsProgramFormats();
  // The default tab stop of the control, in the control's length (1/100 mm).
  static constexpr int32_t kDefaultTab = 1000;

  // RichEditControl.
  std::u16string GetTextEx(bool selectionOnly, std::size_t maxUnits) override;
  int32_t GetTextLength() override;
  void GetSel(int32_t& start, int32_t& end) override;
  void SetSel(int32_t start, int32_t end) override;
  void GetCharFormat(RichCharFormat& format) override;
  void SetCharFormat(const RichCharFormat& format, Scope scope) override;
  void GetParaFormat(RichParaFormat& format) override;
  void SetParaFormat(const RichParaFormat& format) override;
  void SetTextEx(const std::u16string& text, bool atSelection) override;
  int32_t GetLineCount() override;
  int32_t LineIndex(int32_t line) override;

  // The format of a character's attributes, and the attributes that show
  // a format (only its masked properties; the program's names merged with
  // those of existing when given).
  RichCharFormat CharFormatOf(const wxRichTextAttr& attr) const;
  wxRichTextAttr CharAttrOf(const RichCharFormat& format, const wxRichTextAttr* existing) const;
  RichParaFormat ParaFormatOf(const wxRichTextAttr& attr) const;
  // The paragraph attributes that show a format (editor lengths, or twips
  // in the foreign convention).
  wxRichTextAttr ParaAttrOf(const RichParaFormat& format) const;

  // The words of the text: the range of the word at a position, empty
  // when the position is in no word.
  void WordAt(int32_t position, int32_t& start, int32_t& end);
  // Numbered paragraphs count 1, 2, 3 ... in each run of them.
  void RenumberParagraphs();

 protected:
  bool m_foreign = false;

 private:
  // The paragraphs that the range [start, end) touches (at least the one
  // of start).
  std::vector<wxRichTextParagraph*> ParagraphsIn(int32_t start, int32_t end);
  std::vector<int32_t> m_lineStarts;
};

// The colour of a colour reference as the control shows it.
wxColour WxColourOf(ColourRef colour);
