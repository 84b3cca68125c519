#pragma once

#include <cstdint>

#include "commands/Cmd_Select.h"

// The commands on placed symbols: each marks placed symbols (filter 8: no
// other element can be marked) and acts on the marking with F1; the
// command stays for the next marking.

// "Editieren" (1283): new attribute values for every marked symbol.
class Cmd_BIBL_NEUP : public SelectionRoutineCommand {
 public:
  Cmd_BIBL_NEUP();
};

// "Lösen" (1284): every marked symbol becomes the elements of its
// definition under its placement; with "Mit Ebenen" (5447) on they keep
// their layers (refused with 10440 when one of them is locked), else they
// land on the symbol's layer.
class Cmd_BIBL_LOES : public Cmd_Select {
 public:
  Cmd_BIBL_LOES();
  void Finish() override;
};

// "Tauschen" (1285): every marked symbol is replaced by the symbol named on
// the bar, at its place. In the mode "G" (5065 at 4) a pick marks every
// placed symbol of the picked one's definition.
class Cmd_BIBL_TSCH : public Cmd_Select {
 public:
  Cmd_BIBL_TSCH();
  void Finish() override;
  int32_t AddToSelection(int32_t found) override;
};

// Every active placed symbol of the drawing of the definition (a kernel
// list the caller frees).
int32_t SameDefinitionSymbols(int32_t definition);
