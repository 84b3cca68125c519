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

class Info : public VisFilter {
 public:
  Info(int32_t mode, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t mode;
};

class Makro_Wand3D : public VisFilter {
 public:
  explicit Makro_Wand3D(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void SetHeight(double h);
  int32_t heightSet = 0;
  double height = 0.0;
};

class FB1 : public VisFilter {
 public:
  explicit FB1(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t AcceptColour(int32_t colour, int32_t lineType) override;
  int32_t GetPickedElem() override;
  virtual int32_t GetPickedPart();
};

class FLCH_NEUP : public FB1 {
 public:
  explicit FLCH_NEUP(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

class Schraffur1 : public VisFilter {
 public:
  explicit Schraffur1(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t GetPickedElem() override;
  virtual int32_t GetPickedPart();
};

class SCHR_NEUP : public Schraffur1 {
 public:
  explicit SCHR_NEUP(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

class Poly : public VisFilter {
 public:
  Poly(int32_t blocksAllowed, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t blocksAllowed;
};

class LQU : public VisFilter {
 public:
  LQU(int32_t blocksAllowed, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  // Spot and point lights (2/18), area lights (2/60).
  virtual int32_t AcceptKind(ObjRef* ref);
  virtual int32_t AcceptAreaLight();
  int32_t blocksAllowed;
};

class LQU_Spot : public LQU {
 public:
  explicit LQU_Spot(VisitorSnap* owner);
  int32_t AcceptKind(ObjRef* ref) override;
  int32_t AcceptAreaLight() override { return 0; }
};

class LQU_Punkt : public LQU {
 public:
  explicit LQU_Punkt(VisitorSnap* owner);
  int32_t AcceptKind(ObjRef* ref) override;
  int32_t AcceptAreaLight() override { return 0; }
};

class LQU_Flach : public LQU {
 public:
  explicit LQU_Flach(VisitorSnap* owner);
  int32_t AcceptKind(ObjRef*) override { return 0; }
  int32_t AcceptAreaLight() override { return 1; }
};

class BIBL_LOES : public VisFilter {
 public:
  explicit BIBL_LOES(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t wantedSymbol = 0;
};

}  // namespace VisFilter1
