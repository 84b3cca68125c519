#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>

#include "commands/VisFilter.h"

// The selection filters of the attribute commands (layer, material, colour
// and line type, face colour, block definitions), of the 2D view assignment,
// of the save commands, of the dimension commands and of the height command.
namespace VisFilter1 {

class ATTR_EBNR : public VisFilter {
 public:
  explicit ATTR_EBNR(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

class ATTR_MATR : public VisFilter {
 public:
  explicit ATTR_MATR(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t wantedMaterial = -1;
};

class TRAF_ANEU : public VisFilter {
 public:
  explicit TRAF_ANEU(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t wantedValue = -1;
};

class GleicherTyp : public VisFilter {
 public:
  explicit GleicherTyp(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t wantedType = 0;
};

// Colour and line type: whole elements or their figures; with the colour or
// line-type filter on, only what has the wanted colour or line type.
class ATTR_FLT : public VisFilter {
 public:
  ATTR_FLT(int32_t keepMode, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t AcceptColour(int32_t colour, int32_t lineType) override;
  int32_t AcceptPart(int32_t partKind) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t wholeElements = 1;
  int32_t withBlock = 0;
  int32_t colourFilter = 0;
  int32_t lineTypeFilter = 0;
  int32_t wantedColour = 1;
  int32_t wantedLineType = 1;
};

class ATTR_VDEF : public VisFilter {
 public:
  explicit ATTR_VDEF(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

// Editing compound blocks; ATTR_MNEU re-defines macro blocks, ATTR_LOES
// dissolves either kind.
class ATTR_VEDT : public VisFilter {
 public:
  explicit ATTR_VEDT(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  virtual int32_t AcceptBlock(ObjRef* ref);
};

class ATTR_MNEU : public ATTR_VEDT {
 public:
  using ATTR_VEDT::ATTR_VEDT;
  int32_t AcceptBlock(ObjRef* ref) override;
};

class ATTR_LOES : public ATTR_VEDT {
 public:
  using ATTR_VEDT::ATTR_VEDT;
  int32_t AcceptBlock(ObjRef* ref) override;
};

class ATTR_FCOL : public VisFilter {
 public:
  explicit ATTR_FCOL(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  int32_t facesMode = 0;
  int32_t referenceMaterial = -1;
};

// Saving selections of symbols, compounds and macros.
class SICH_STK : public VisFilter {
 public:
  explicit SICH_STK(VisitorSnap* owner);
  int32_t AcceptLayer(int32_t layer) override;
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  virtual int32_t AcceptBlock(ObjRef* ref);
  int32_t symbols = 0, compounds = 0, macros = 0, allLayers = 0;
};

class SICH_PKT : public SICH_STK {
 public:
  using SICH_STK::SICH_STK;
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
};

// Dimensions of the kinds of the table (type codes 11 to 15).
class BEMA_ : public VisFilter {
 public:
  BEMA_(int32_t blocksAllowed, std::initializer_list<int32_t> kinds, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  bool InTable(int32_t typeCode) const;
  std::array<uint8_t, 80> kinds{};
  int32_t blocksAllowed = 0;
};

#define TIRK_BEMA_FILTER(NAME, ...)                                                  \
  class NAME : public BEMA_ {                                                        \
   public:                                                                           \
    NAME(int32_t blocksAllowed, VisitorSnap* owner) : BEMA_(blocksAllowed, {__VA_ARGS__}, owner) {} \
  };
TIRK_BEMA_FILTER(BEMA_MK, 11)
TIRK_BEMA_FILTER(BEMA_HK, 12)
TIRK_BEMA_FILTER(BEMA_WK, 13)
TIRK_BEMA_FILTER(BEMA_BK, 14)
TIRK_BEMA_FILTER(BEMA_FK, 15)
TIRK_BEMA_FILTER(BEMA_MKBK, 11, 14)
TIRK_BEMA_FILTER(BEMA_MKBKFK, 11, 14, 15)
TIRK_BEMA_FILTER(BEMA_MKHKBK, 11, 12, 14)
TIRK_BEMA_FILTER(BEMA_All, 11, 12, 13, 14, 15)
#undef TIRK_BEMA_FILTER

// Taking over heights: the kinds chosen by the check boxes 6033 to 6036.
class HOEHE_NEU : public VisFilter {
 public:
  explicit HOEHE_NEU(VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  void Collect(ObjRef* ref, int32_t* list, int32_t* state) override;
  int32_t ChooseElement(VSnapInfo* result) override;
  std::array<uint8_t, 80> kinds{};
  int32_t withBlock = 0;
};

}  // namespace VisFilter1
