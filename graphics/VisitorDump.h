#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "graphics/Visitor3D.h"

// The reference-walking visitor: walks lists of objects, hidden layers and
// every view code included, and lets each object report the references it
// holds (its layer, fonts, line types, points and pen) through the five
// reference operations. The base does nothing with them; each subclass acts
// on one kind of reference.
//
// While the symbol-once flag is 1, a library symbol definition is walked at
// most once per run however many placed symbols lead into it; while it is
// 0, a definition is walked each time a placed symbol leads into it, but
// by a walk whose reports only mark (RepeatsMarkNothingNew) once per run
// inside and once outside a placed symbol's contents: placements nested in
// placements would otherwise cost the walk twice per level.
class VisitorDump : public Visitor3D {
 public:
  VisitorDump() = default;

  int32_t GetLibraryFlag() const { return m_symbolOnce; }
  void SetLibraryFlag(int32_t flag) { m_symbolOnce = flag; }
  int32_t RunDepth() const { return m_runDepth; }

  // Visits every object of a kernel list; every list walk inside a run
  // (also those that objects start for their members) comes through here.
  virtual int32_t Run(int32_t list, int32_t extra);
  int32_t VisitList(int32_t list, int32_t extra) final { return Run(list, extra); }

  int32_t Accept(ObjRef& reference) override;
  int32_t IsLayerVisible(int32_t) override { return 1; }
  int32_t IsViewVisible(int32_t) override { return 1; }
  // Asks the object for its reference report.
  void VisitOther(Ao::OTyp& object) override;

  // The object holds the layer field; null for a number of a layer list,
  // which comes as a copy that is not stored back.
  virtual void VisitLayerRef(Ao::OTyp* object, int16_t& layer);
  // An object that carries a layer list (a word-store list of layer numbers
  // whose head is the third word of the holder record) reports it here. The
  // walks that collect or switch layers see each number (VisitLayerList);
  // the mapping walk rewrites the list instead.
  virtual void VisitLayerListRef(int32_t holder);
  virtual void VisitFontRef(int32_t font);
  // The object is the one whose report is running (null outside a report).
  virtual void VisitLTypRef(Ao::OTyp* object, int16_t& lineType);
  virtual void VisitPointRef(int32_t point);
  virtual int32_t VisitPenRef(Ao::OTyp* object, int16_t& pen);

  // The object whose reference report is running; null between reports.
  Ao::OTyp* ReportingObject() const { return m_reporting; }

  // What a line among an object's members needs in this walk. A line holds
  // a line type, a pen and two points. The default visits it as every
  // object is visited (its reports may change it); a walk that only reads
  // line types has them reported from the line's record, without an object
  // (VisitLTypRef(nullptr, ...)); a walk that acts on none of a line's
  // references passes it over.
  enum class MemberLines { Visited, LineTypeRead, PassedOver };
  virtual MemberLines MemberLineVisits() const { return MemberLines::Visited; }

  // Whether walking a definition again, on the same side of a placed
  // symbol's contents (the layer-test suppression depth above 0 or not),
  // reports nothing its first walk did not: true for the walks that only
  // mark what they meet.
  virtual bool RepeatsMarkNothingNew() const { return false; }

  // Whether a placed symbol's definition waits on the run's list of
  // definitions to visit instead of being walked inside the placement: for
  // a walk that only marks and whose marks come out alike in any order
  // (each definition entered once per side, or reports that do not ask on
  // which side they come). A chain of definitions each placing the next is
  // then walked one definition after another, not one call deeper per level.
  virtual bool DefersDefinitions() const;
  // The definition to visit later, as if from within the placement now
  // running (one level deeper, inside a placed symbol's contents).
  virtual void DeferDefinition(int32_t definition);

 protected:
  // A definition to visit later, with the depth and the layer-test
  // suppression its visit takes.
  struct WaitingDefinition {
    int32_t definition;
    int32_t depth;
    int32_t layerTestOff;
  };

  // Marks a library symbol definition for the rest of the outermost run.
  void MarkDefinition(int32_t definition);
  // Whether the reports mark alike inside and outside a placed symbol's
  // contents, so that a definition walked once per run marks the same
  // whichever side enters it first.
  virtual bool MarksAlikeOnBothSides() const { return false; }
  // Visits the waiting definitions before the outermost run ends, and those
  // they lead to, one after another.
  virtual void VisitWaiting();
  // Visits the definition at that depth and layer-test suppression, as a
  // placed symbol's visit would (the owner left out: no marking walk asks).
  void VisitAt(int32_t definition, int32_t atDepth, int32_t atLayerTestOff);

 private:
  // A member walk whose lines are read or passed over (MemberLineVisits);
  // every other object is visited as by the live walk.
  void RunMembers(int32_t cursor, int32_t extra, MemberLines lines);

 protected:

 private:
  int32_t m_symbolOnce = 1;
  int32_t m_runDepth = 0;
  Ao::OTyp* m_reporting = nullptr;
  // Definitions marked in this run, unmarked when the outermost run ends.
  std::vector<int32_t> m_markedDefinitions;
  // Definitions a marking walk entered in this run with the library flag at
  // 0: the number twice, plus 1 inside a placed symbol's contents.
  std::unordered_set<int64_t> m_enteredDefinitions;
  // Definitions waiting to be visited before the outermost run ends.
  std::vector<WaitingDefinition> m_waiting;
};

// Hands every number of the holder's layer list to the visitor's
// VisitLayerRef, without an object; the list is not changed.
void VisitLayerList(int32_t holder, VisitorDump& visitor);

// Connects the model objects' reference reports to the visitor.
void InstallModelDumpOps();
