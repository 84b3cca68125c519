#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>

#include "commands/VisFilter.h"

// The selection filters of the attribute commands (layer, material, colour
// and line type, face colour, block definitions), of the 2D view assignment,
// of the save commands, of the dimension commands and of the height command.
namespace VisFilter1 {

extern const FilterRoutines kATTR_EBNR, kATTR_VDEF, kATTR_VEDT, kATTR_MNEU, kATTR_LOES;

// Layer: elements and groups; walls of a group go with their group.
using ATTR_EBNR = Coded<kATTR_EBNR>;

// Material: bodies, with a material wanted (-1 any) only those that have it.
class ATTR_MATR : public CodedFilter {
 public:
  explicit ATTR_MATR(VisitorSnap* owner);
  int32_t wantedMaterial = -1;
};

// Block definition: what a block may hold.
using ATTR_VDEF = Coded<kATTR_VDEF>;

// The 2D view: 2D elements, with a view wanted (-1 any) only those in it.
class TRAF_ANEU : public CodedFilter {
 public:
  explicit TRAF_ANEU(VisitorSnap* owner);
  int32_t wantedValue = -1;
};

// Editing compound blocks; ATTR_MNEU re-defines macro blocks, ATTR_LOES
// dissolves either kind.
using ATTR_VEDT = Coded<kATTR_VEDT>;
using ATTR_MNEU = Coded<kATTR_MNEU>;
using ATTR_LOES = Coded<kATTR_LOES>;

// A window takes the elements and blocks of the wanted type.
class GleicherTyp : public CodedFilter {
 public:
  explicit GleicherTyp(VisitorSnap* owner);
  int32_t wantedType = 0;
};

// Colour and line type: whole elements or their figures; with the colour or
// line-type filter on, only what has the wanted colour or line type.
class ATTR_FLT : public CodedFilter {
 public:
  ATTR_FLT(int32_t keepMode, VisitorSnap* owner);
  int32_t wholeElements = 1;
  int32_t withBlock = 0;
  int32_t colourFilter = 0;
  int32_t lineTypeFilter = 0;
  int32_t wantedColour = 1;
  int32_t wantedLineType = 1;
};

// Face colours: elements, or in faces mode their faces (with a reference
// material only the faces of the same material).
class ATTR_FCOL : public CodedFilter {
 public:
  explicit ATTR_FCOL(VisitorSnap* owner);
  int32_t facesMode = 0;
  int32_t referenceMaterial = -1;
};

// Saving selections of symbols, compounds and macros, as the check boxes
// choose; SICH_PKT saves the elements with them.
class SICH_STK : public CodedFilter {
 public:
  explicit SICH_STK(VisitorSnap* owner);
  int32_t symbols = 0, compounds = 0, macros = 0, allLayers = 0;

 protected:
  SICH_STK(const FilterRoutines& routines, VisitorSnap* owner);
};

class SICH_PKT : public SICH_STK {
 public:
  explicit SICH_PKT(VisitorSnap* owner);
};

// Dimensions of the kinds of the table (type codes 11 to 15).
class BEMA_ : public CodedFilter {
 public:
  BEMA_(int32_t blocksAllowed, std::initializer_list<int32_t> kinds, VisitorSnap* owner);
  bool InTable(int32_t typeCode) const;
  std::array<uint8_t, 80> kinds{};
  int32_t blocksAllowed = 0;
};

#define TIRK_BEMA_FILTER(NAME, ...)                                                                 \
  class NAME : public BEMA_ {                                                                       \
   public:                                                                                          \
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
class HOEHE_NEU : public CodedFilter {
 public:
  explicit HOEHE_NEU(VisitorSnap* owner);
  std::array<uint8_t, 80> kinds{};
  int32_t withBlock = 0;
};

}  // namespace VisFilter1
