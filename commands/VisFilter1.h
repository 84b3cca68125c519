#pragma once

#include <cstdint>

#include "commands/VisFilter.h"
#include "commands/VisFilterKinds.h"

// The selection filters whose rules need more than a kind test (those that
// do not are rows of VisFilterKinds), except those of the attribute, save,
// dimension and height commands (VisFilterAttr.h). Each constructor takes
// the owner (may be null) last.
namespace VisFilter1 {

// The rows of the filters without state of their own: those of the
// deleting, moving and trimming commands in VisFilterEdit.cpp, the others in
// VisFilter1.cpp.
extern const FilterRoutines kLSCH_LGF, kLSCH_LTF, kMANP_VER, kMANP_PVER, kTRIM_VERS1, kTRIM_WEND_FLT, kMessen,
    kGRAF_LTYP, kTEXT_EDIT, kTEXT_NEUP, kKamera, kLQU_Spot, kLQU_Punkt, kLQU_Flach, kWAND_LOES, kWAND_MNEU, kWAND_Seite,
    kWAND_STAERKE;

// ---- deleting, moving and trimming: which level of a nested object (a
// group or a wall in it, a wall container or one of its openings, a block
// or one of its members) the command works on

// Deleting whole elements, and parts of elements.
using LSCH_LGF = Coded<kLSCH_LGF>;
using LSCH_LTF = Coded<kLSCH_LTF>;
// Moving, copying and mirroring.
using MANP_VER = Coded<kMANP_VER>;
// Moving points: the window mode and the text switch follow the object
// decided last.
using MANP_PVER = Coded<kMANP_PVER>;
// Trimming.
using TRIM_VERS1 = Coded<kTRIM_VERS1>;
// Takes 2D figures into a window selection (every figure that the groups
// and wall containers it enters draw) and answers the last 2D figure of a pick.
using TRIM_WEND_FLT = Coded<kTRIM_WEND_FLT>;

// ---- measuring, line types, texts, film and walls

// Measuring: everything but the members of a placed symbol.
using Messen = Coded<kMessen>;
// Line types of figures, texts and compounds, decided at depth 1.
using GRAF_LTYP = Coded<kGRAF_LTYP>;
// Texts only; blocks, groups and walls to reach them with "Mit Block".
using TEXT_EDIT = Coded<kTEXT_EDIT>;
using TEXT_NEUP = Coded<kTEXT_NEUP>;
// Film paths, film sequences, cameras and the figures of a camera.
using Kamera = Coded<kKamera>;
// Spot lights, point lights or area lights only.
using LQU_Spot = Coded<kLQU_Spot>;
using LQU_Punkt = Coded<kLQU_Punkt>;
using LQU_Flach = Coded<kLQU_Flach>;
// Deleting walls (as wall containers or as groups, parameter 5859) and
// re-making them.
using WAND_LOES = Coded<kWAND_LOES>;
using WAND_MNEU = Coded<kWAND_MNEU>;
// A wall side: the figures of its outer parts; WAND_STAERKE the same on
// the current layer.
using WAND_Seite = Coded<kWAND_Seite>;
using WAND_STAERKE = Coded<kWAND_STAERKE>;

// The information: in mode 1 what the information describes, else hatchings.
class Info : public CodedFilter {
 public:
  Info(int32_t mode, VisitorSnap* owner);
  int32_t mode;
};

// Solids, roofs, walls and wall containers (2/1, 3, 24, 61), groups, and the
// figures of the outer parts; with a height set, only the elements that
// reach it.
class Makro_Wand3D : public CodedFilter {
 public:
  explicit Makro_Wand3D(VisitorSnap* owner);
  void SetHeight(double h);
  int32_t heightSet = 0;
  double height = 0.0;
};

// Areas of the area calculation and their deductions; the picked element is
// the area, the picked part the area or deduction hit last.
class FB1 : public CodedFilter {
 public:
  explicit FB1(VisitorSnap* owner);
  int32_t GetPickedPart();
};

extern const FilterRoutines kFLCH_NEUP, kSCHR_NEUP;
// Areas, and blocks with "Mit Block"; a window takes the areas.
using FLCH_NEUP = Coded<kFLCH_NEUP>;

// Hatchings and their parts.
class Schraffur1 : public CodedFilter {
 public:
  explicit Schraffur1(VisitorSnap* owner);
  int32_t GetPickedPart();
};

// Hatchings, and blocks with "Mit Block"; a window takes the hatchings.
using SCHR_NEUP = Coded<kSCHR_NEUP>;

// Polylines (2/5) and their figures; blocks when allowed, with "Mit Block".
class Poly : public CodedFilter {
 public:
  Poly(int32_t blocksAllowed, VisitorSnap* owner);
  int32_t blocksAllowed;
};

// Lights: spot and point lights (2/18) and area lights (2/60), and blocks
// when allowed; LQU_Spot, LQU_Punkt and LQU_Flach take one kind of light
// and no blocks.
class LQU : public CodedFilter {
 public:
  LQU(int32_t blocksAllowed, VisitorSnap* owner);
  int32_t blocksAllowed;
};

// Placed library symbols, decided at depth 1; with a symbol number wanted,
// only its placements.
class BIBL_LOES : public CodedFilter {
 public:
  explicit BIBL_LOES(VisitorSnap* owner);
  int32_t wantedSymbol = 0;
};

}  // namespace VisFilter1
