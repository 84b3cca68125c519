#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

// Marks the line types that the objects use in the line-type table.
class VisitorLTypMark : public VisitorDump {
 public:
  void VisitLTypRef(Ao::OTyp* object, int16_t& lineType) override;
  // The line types are only read.
  MemberLines MemberLineVisits() const override { return MemberLines::LineTypeRead; }
  bool RepeatsMarkNothingNew() const override { return true; }

 protected:
  bool MarksAlikeOnBothSides() const override { return true; }
};

// Marks the line types and the fonts that the objects use.
class VisitorLTypFontMark : public VisitorLTypMark {
 public:
  void VisitFontRef(int32_t font) override;
};

// Kernel-callable, for the line-type table maintenance: mode 1 marks the
// line types of the listed objects as used, mode 2 renumbers them; any
// other mode does nothing. Library symbol definitions are not entered.
void MarkLineTypes(const int32_t& list, const int32_t& mode);

// Kernel-callable, for the writers before their line-type and font tables:
// marks the line types and fonts of the listed objects, library symbol
// definitions entered once.
void MarkLineTypesAndFonts(const int32_t& list);
