#pragma once

#include <cstdint>

class CadFile;

// The style lists of the drawing (text styles, and the styles of dimension
// chains, height marks and angle dimensions) as the drawing files, the
// kernel's drawing reset and the font marking reach them. The lists live
// above the kernel (styles/), which installs its implementation at start-up
// (InstallStyleTables); until then the base class stands in: it holds no
// style, writes nothing, and refuses every style table it is asked to read.
//
// Style sub-records of the tables sections: 2 text styles, 3 dimension
// chains, 4 height marks, 5 angle dimensions.
class StyleTableServices {
 public:
  virtual ~StyleTableServices() = default;

  // The sub-record of the tag, the file positioned behind its tag: add 1
  // appends the styles read to the list, 0 reads past them. error 0, or 1
  // when the program has no list of that kind. Stream errors pass through.
  virtual void ReadStyleTable(CadFile& file, int32_t tag, int32_t add, int32_t& error);
  // The sub-record of the tag with its tag and end mark; nothing for an
  // empty list or a kind the program has no list of. A writer writes the
  // tags 2 to 5 in this order.
  virtual void WriteStyleTable(CadFile& file, int32_t tag);
  // The fonts of every style marked as used (MarkFontUsed), text styles first.
  virtual void MarkStyleFonts();
  // The list of the tag emptied (a new or emptied drawing).
  virtual void ResetStyleList(int32_t tag);
};

// The installed services; never null.
StyleTableServices& StyleTables();
// Installs an implementation; null reinstalls the default. Returns the previous one.
StyleTableServices* SetStyleTableServices(StyleTableServices* services);

// Style sub-records in the order writers put them.
inline constexpr int32_t kStyleTableTags[] = {2, 3, 4, 5};

// Kernel-callable writer of the text styles into the kernel's file of the
// handle (the 2D export); error 0.
void SICHSTILTEXT(const int32_t& file, int32_t& error);
// Marks the fonts of all styles (text styles first).
void MARKSTILFONTS();
