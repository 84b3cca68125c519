#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/formattedtext/RichFormats.h"
#include "model/formattedtext/TirkEditDocument.h"

// Moving a text between the text model and the editor's rich-text control,
// character by character with its format, colour, effects and paragraph
// format.
//
// Two conventions meet here. The editor convention: every length is the
// program's 1/100 mm where the control keeps twips (heights, indents,
// spacings, tabs, the line width), the font travels as the program's font
// index in the style word, colours are palette-relative references. The
// foreign convention: real twips, face names without an index and plain
// colours, as other programs give and take them (clipboard, drag and drop).

// What the conversions ask of a rich-text control: its text, its selection,
// and the character and paragraph format of the selection.
class RichEditControl {
 public:
  // Where a character format goes.
  enum Scope { kDefault = 0, kSelection = 1, kWord = 3, kAll = 4 };

  virtual ~RichEditControl() = default;
  // The whole text or the selected part, at most maxUnits UTF-16 units.
  virtual std::u16string GetTextEx(bool selectionOnly, std::size_t maxUnits) = 0;
  virtual int32_t GetTextLength() = 0;
  virtual void GetSel(int32_t& start, int32_t& end) = 0;
  // end -1: to the end of the text.
  virtual void SetSel(int32_t start, int32_t end) = 0;
  // The selection's character format for the mask bits asked for in
  // format.mask; a bit comes back cleared when its property is not the
  // same over the whole selection.
  virtual void GetCharFormat(RichCharFormat& format) = 0;
  // Sets the properties of the mask bits.
  virtual void SetCharFormat(const RichCharFormat& format, Scope scope) = 0;
  virtual void GetParaFormat(RichParaFormat& format) = 0;
  virtual void SetParaFormat(const RichParaFormat& format) = 0;
  // Replaces the selection (as one step that can be undone) or the whole
  // text (nothing to undo).
  virtual void SetTextEx(const std::u16string& text, bool atSelection) = 0;
  // The displayed lines and the first character of each.
  virtual int32_t GetLineCount() = 0;
  virtual int32_t LineIndex(int32_t line) = 0;
};

// The first entry of the document's character formats with the same font,
// height and style bits 0 to 3; -1 for none.
int16_t FindCharFormat(const TirkEditDocument& document, const TirkEditCharFormat& format);
// Appends one character with the format (editor convention), the current
// paragraph and a paragraph start after a paragraph end; characters beyond
// the document's capacity are dropped. Whether the character is 13.
bool AppendChar(TirkEditDocument& document, char16_t character, const RichCharFormat& format,
                bool afterParagraphEnd);
// A control's character format into a character's format index, colour and
// effect flags (the index found or added in the document).
void CharFormatToRun(TirkEditCharInfo& info, TirkEditDocument& document, const RichCharFormat& format, bool foreign);
// The reverse, from a character's record and its format entry.
void RunToCharFormat(const TirkEditCharInfo& info, const TirkEditDocument& document, RichCharFormat& format,
                     bool clear, bool foreign);
// Sets the line-start flag of the character at position (inside the text).
void MarkLineStart(TirkEditDocument& document, int32_t position);
// Replaces the document's content with the control's text (all of it, or
// the selection) and formats; normalize turns foreign formats into the
// editor convention (and a form feed into a paragraph end). Reading the
// whole text records the control's line starts.
void ReadFromControl(RichEditControl& control, TirkEditDocument& document, bool normalize, bool selectionOnly);
// Puts the document into the control, replacing everything or inserting at
// the selection; paragraph formats at paragraph ends (an insertion) or at
// paragraph starts. The caret ends behind the written text.
void WriteToControl(RichEditControl& control, const TirkEditDocument& document, bool foreign, bool atSelection,
                    bool paragraphsAtEnds);

// The editor's clipboard block "TirkEdit_RTF_1" beside the standard
// formats: per character its height, font, colour and paragraph index, then
// the paragraph records with their used tab stops. Empty for an empty
// document.
std::vector<uint8_t> WriteEditClipFormat(const TirkEditDocument& document);
// Applies a block to a control that holds the characters (from the
// standard formats) and to the document's paragraph table: 0 when applied,
// 1 when the block is not one of version 1 or does not hold exactly what
// its counts say.
int ReadEditClipFormat(const uint8_t* data, std::size_t size, RichEditControl& control, TirkEditDocument& document);
