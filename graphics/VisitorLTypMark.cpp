#include "graphics/VisitorLTypMark.h"

#include "graphics/VisitorLTypRemap.h"
#include "kernel/line_types.h"
#include "store/FontNumbers.h"

void VisitorLTypMark::VisitLTypRef(Ao::OTyp*, int16_t& lineType) {
  const int32_t n = lineType;
  LTYPUSED(n);
}

void MarkLineTypes(const int32_t& list, const int32_t& mode) {
  if (mode == 1) {
    VisitorLTypMark visitor;
    visitor.SetLibraryFlag(0);
    visitor.Run(list, 0);
  } else if (mode == 2) {
    VisitorLTypRemap visitor;
    visitor.SetLibraryFlag(0);
    visitor.Run(list, 0);
  }
}

void VisitorLTypFontMark::VisitFontRef(int32_t font) { MarkFontUsed(font); }

void MarkLineTypesAndFonts(const int32_t& list) {
  VisitorLTypFontMark visitor;
  visitor.Run(list, 0);
}
