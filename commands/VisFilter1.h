#pragma once

#include <cstdint>

#include "commands/VisFilter.h"
#include "commands/VisFilterKinds.h"

// The selection filters of the command families whose rules need more than
// a kind test (those that do not are rows of VisFilterKinds). Each
// constructor takes the owner (may be null) last.
namespace VisFilter1 {

extern const FilterRoutines kMessen, kGRAF_LTYP, kTEXT_EDIT, kTEXT_NEUP, kKamera, kWAND_LOES, kWAND_MNEU, kWAND_Seite,
    kWAND_STAERKE;

// Measuring: everything but the members of a placed symbol.
using Messen = Coded<kMessen>;
// Line types of figures, texts and compounds, decided at depth 1.
using GRAF_LTYP = Coded<kGRAF_LTYP>;
// Texts only; blocks, groups and walls to reach them with "Mit Block".
using TEXT_EDIT = Coded<kTEXT_EDIT>;
using TEXT_NEUP = Coded<kTEXT_NEUP>;
// Film paths, film sequences, cameras and the figures of a camera.
using Kamera = Coded<kKamera>;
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
// when allowed; the variants take one kind of light only.
enum class Lights : uint8_t { All, Spots, PointLights, AreaLights };

class LQU : public CodedFilter {
 public:
  LQU(int32_t blocksAllowed, VisitorSnap* owner, Lights lights = Lights::All);
  int32_t blocksAllowed;
  Lights lights;
};

template <Lights L>
class LightsOnly : public LQU {
 public:
  explicit LightsOnly(VisitorSnap* owner) : LQU(0, owner, L) {}
};
using LQU_Spot = LightsOnly<Lights::Spots>;
using LQU_Punkt = LightsOnly<Lights::PointLights>;
using LQU_Flach = LightsOnly<Lights::AreaLights>;

// Placed library symbols, decided at depth 1; with a symbol number wanted,
// only its placements.
class BIBL_LOES : public CodedFilter {
 public:
  explicit BIBL_LOES(VisitorSnap* owner);
  int32_t wantedSymbol = 0;
};

}  // namespace VisFilter1
