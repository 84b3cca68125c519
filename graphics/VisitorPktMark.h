#pragma once

#include <cstdint>

#include "graphics/VisitorDump.h"

// Tags every point the objects use with 1 under the point store's current
// stamp (the symbol-library commands start a new stamp first). Library
// symbol definitions are not entered.
class VisitorPktMark : public VisitorDump {
 public:
  VisitorPktMark() { SetLibraryFlag(0); }
  void VisitPointRef(int32_t point) override;
  bool RepeatsMarkNothingNew() const override { return true; }

 protected:
  bool MarksAlikeOnBothSides() const override { return true; }
};

// Whether a dimension keeps all its points: after a VisitorPktMark over a
// choice of objects, a dimension with a point that is not tagged 1 under the
// current stamp fails (its points reach outside the choice). A block passes
// the test to its members.
class VisitorBemaTest : public Visitor3D {
 public:
  // 1 when the object is no dimension or every point is tagged, else 0.
  int32_t Test(int32_t object);

  int32_t IsLayerVisible(int32_t) override { return 1; }
  int32_t IsViewVisible(int32_t) override { return 1; }
  void VisitMK(Ao::MK& object) override;
  void VisitBK(Ao::BK& object) override;
  void VisitHK(Ao::HK& object) override;
  void VisitWK(Ao::WK& object) override;
  void VisitFK(Ao::FK& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  void VisitOther(Ao::OTyp&) override {}

  int32_t result = 1;

 private:
  void TestPoints(int32_t points);
};

// The choice of a clipboard copy: keeps in the list only the objects that
// pass the dimension test over the tagged points of the whole list (a
// dimension whose points reach outside the choice cannot be copied), draws
// the others unmarked, and leaves the list, turned round, in marker-list
// slot 4.
void CheckClipSelection(int32_t& list);
