#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/formattedtext/RichTextConversion.h"
#include "model/formattedtext/TirkEditDocument.h"

// The rich formats other programs put on the clipboard and in drag and
// drop, RTF and HTML: written from the text model for them, and read from
// them into a text in the foreign convention (twips, face names, plain
// colours) that a rich-text control takes as it would take a paste.
//
// The readers know the common part of both formats: bold, italic,
// underline, strike-through, sub- and superscript, font face, size and
// colour, and paragraph alignment; every other tag, attribute and control
// word is passed over. Their work grows linearly with the input, RTF
// groups nested beyond a fixed depth are passed over (HTML elements that
// deep change no format), and the text ends at the editor's capacity.

// A text read from another program's format: the characters (13 ends a
// paragraph, 11 breaks a line, 9 is a tab), the runs of one character
// format (foreign convention: heights in twips, a face name, a plain colour
// or automatic colour) and one paragraph format per paragraph (alignment).
struct ForeignText {
  struct Run {
    int32_t start = 0;
    RichCharFormat format;
  };
  std::u16string text;
  std::vector<Run> runs;                    // by start, the first at 0
  std::vector<RichParaFormat> paragraphs;   // one per paragraph of text
  // The input held more text than the editor takes.
  bool full = false;
};

// Text of another program's format into a ForeignText: false when the bytes
// are not of that format (an RTF text begins with "{\rtf").
bool ReadRtf(const char* data, std::size_t size, ForeignText& text);
// UTF-8, or UTF-16 with its byte-order mark.
bool ReadHtml(const char* data, std::size_t size, ForeignText& text);

// Replaces the control's content with the text, its runs and paragraph
// formats (the control set to the foreign convention).
void PutForeignText(const ForeignText& text, RichEditControl& control);

// The document for other programs: fonts by face, heights in points,
// colours, bold, italic, underline, strike-through, sub- and superscript,
// paragraph alignment. Empty for an empty document.
std::string WriteRtf(const TirkEditDocument& document);
// UTF-8, a whole page with a paragraph element per paragraph.
std::string WriteHtml(const TirkEditDocument& document);

// What a drop does with the keys held: link with Shift and Ctrl, copy with
// Ctrl, else move; a wanted effect that the source does not allow leaves
// the effect as it came. Effects are bits of kDropCopy, kDropMove, kDropLink.
inline constexpr uint32_t kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4;
uint32_t DropEffectFor(bool shift, bool control, uint32_t allowed, uint32_t effect);
