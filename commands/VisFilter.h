#pragma once

#include <cstdint>

#include "model/ObjRef.h"
#include "params/ParamIds.h"

class VisitorSnap;
class VSnapInfo;

// The selection filter a snap or window visitor consults while it walks the
// model: which objects may be entered, which layers, colours and line types
// count, whether lines and texts may be snapped, and in a window selection
// which objects go into the list. After a pick it chooses the element of the
// picked path the command works on. The filters of the command families
// (namespace VisFilter1) answer what they need through a row: of kinds
// (KindFilter) or of routines (CodedFilter).
//
// A filter constructed with a visitor attaches itself to it; it does not
// detach itself on destruction.
class VisFilter {
 public:
  explicit VisFilter(VisitorSnap* owner);
  VisFilter(const VisFilter&) = delete;
  VisFilter& operator=(const VisFilter&) = delete;
  virtual ~VisFilter() = default;

  virtual int32_t AcceptObject(ObjRef* ref);
  virtual int32_t AcceptLayer(int32_t layer);
  virtual int32_t AcceptLayerForEdit(int32_t layer);
  virtual int32_t AcceptColour(int32_t colour, int32_t lineType);
  // Window selection: runs after the object's visit with the address of the
  // selection list head and of the object's inside state (-1 undecided,
  // 0 outside, 1 partly, 2 wholly inside).
  virtual void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState);
  virtual int32_t ChooseElement(VSnapInfo* result);
  virtual int32_t SnapLines();
  virtual int32_t SnapTexts();
  virtual int32_t AcceptPart(int32_t partKind);
  virtual int32_t GetPickedElem();
  virtual int32_t GetPicked2DFigure();

  // The current-layer restriction of parameters 5081 and 5007.
  void InitLayerRestriction();
  // Attaches the filter to a visitor (and the visitor to the filter).
  void Attach(VisitorSnap* visitor);

  // The common body of the window collection: pushes the object when the
  // window mode takes its state, then marks the state as used (-1).
  void CollectByMode(ObjRef* ref, int32_t* listHead, int32_t* insideState);
  // CollectByMode for top-level objects only; members keep their state.
  void CollectTopLevel(ObjRef* ref, int32_t* listHead, int32_t* insideState);

  // The owner's layer-test suppression count or second suppression word is set.
  int32_t LayerTestSuppressed() const;
  // The owner's current nesting depth (0 without an owner).
  int32_t OwnerDepth() const;

  VisitorSnap* owner = nullptr;
  int32_t currentLayerOnly = 0;
  int32_t currentLayer = 0;
  int32_t snapLines = 0;
  int32_t snapTexts = 0;
  int32_t ignoreLock = 0;
  // 2 objects wholly inside, 3 wholly or partly inside; other values take nothing.
  int32_t windowMode = 0;
};

// The answers of a filter whose command needs code for them: each routine
// answers one hook and may change the filter's settings on the way (the
// point-moving filter widens its window mode); where a routine is null the
// hook keeps VisFilter's answer. The row also holds what the constructor
// sets. A filter with state of its own is a class derived from CodedFilter
// that holds it, and its routines read it (visfilter::As). Filters whose
// answers are plain kind tests are rows of VisFilterKinds instead.
struct FilterRoutines {
  // Lines and texts snapped, locked layers editable, the current-layer
  // restriction of 5081 and 5007: by default what an editing command wants.
  int8_t lines = 1, texts = 1, lock = 0;
  bool currentLayer = true;
  int32_t (*accept)(VisFilter& f, ObjRef* ref) = nullptr;
  void (*collect)(VisFilter& f, ObjRef* ref, int32_t* listHead, int32_t* insideState) = nullptr;
  int32_t (*choose)(VisFilter& f, VSnapInfo* result) = nullptr;
  int32_t (*colour)(VisFilter& f, int32_t colour, int32_t lineType) = nullptr;
  int32_t (*part)(VisFilter& f, int32_t partKind) = nullptr;
  int32_t (*picked)(VisFilter& f) = nullptr;  // GetPickedElem
  int32_t (*layer)(VisFilter& f, int32_t layer) = nullptr;
};

class CodedFilter : public VisFilter {
 public:
  CodedFilter(const FilterRoutines& routines, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t AcceptColour(int32_t colour, int32_t lineType) override;
  int32_t AcceptPart(int32_t partKind) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t GetPickedElem() override;
  int32_t AcceptLayer(int32_t layer) override;

 private:
  const FilterRoutines& m_routines;
};

// The named filter of one row of routines.
template <const FilterRoutines& Routines>
class Coded : public CodedFilter {
 public:
  explicit Coded(VisitorSnap* owner) : CodedFilter(Routines, owner) {}
};

// "Mit Block" is on: members of blocks may be edited.
int32_t WithBlock();
// The class and type of an object number from the object table.
void ObjectKind(int32_t obj, int32_t& objClass, int32_t& typeCode);

namespace VisFilter1 {

// The plain filter: everything snaps, locked layers included; markers are
// refused while a macro runs.
class Normal : public VisFilter {
 public:
  explicit Normal(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
};

}  // namespace VisFilter1
