#pragma once

#include <cstdint>

#include "commands/VisFilter.h"
#include "commands/VisFilterKinds.h"

// The selection filters of the deleting, moving and trimming commands: they
// decide which level of a nested object (a group or a wall in it, a wall
// container or one of its openings, a block or one of its members) the
// command works on.
namespace VisFilter1 {

class LSCH_LGF : public VisFilter {
 public:
  explicit LSCH_LGF(VisitorSnap* owner);
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

class LSCH_LTF : public VisFilter {
 public:
  explicit LSCH_LTF(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

class MANP_VER : public VisFilter {
 public:
  explicit MANP_VER(VisitorSnap* owner);
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

// Moving points: the window mode and the text switch follow the object
// decided last.
class MANP_PVER : public VisFilter {
 public:
  explicit MANP_PVER(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t AcceptColour(int32_t colour, int32_t lineType) override;
  int32_t AcceptPart(int32_t partKind) override;
};

class TRIM_VERS1 : public VisFilter {
 public:
  explicit TRIM_VERS1(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
};

// Takes 2D figures into a window selection (every figure that the groups
// and wall containers it enters draw) and answers the last 2D figure of a pick.
class TRIM_WEND_FLT : public VisFilter {
 public:
  explicit TRIM_WEND_FLT(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

}  // namespace VisFilter1

// The figure (class 1), element (class 2) and group (class 3) of a picked
// path, each -1 when the path holds none.
void SplitSnapPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);
// The same for a trim pick: a figure of a wall container must be the first
// or the last figure of the outline list that holds it (all three -1 else).
void SplitTrimPath(VSnapInfo* result, int32_t* figure, int32_t* element, int32_t* group);
