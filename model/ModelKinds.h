#pragma once

#include <span>

#include "kernel/element_kinds.h"

class CadFile;

// The kinds the model has classes of, one row each: the registration of the
// class's routines with the kernel's dispatchers, and the skip of its record
// in a drawing file (after the record code; null for a kind that has no
// record code of its own). The kinds' codes, names and sizes are their
// descriptors' (kernel/element_kinds.h).
struct ModelKind {
  ElementKind kind;
  void (*registerRoutines)();
  void (*skip)(CadFile& file);
  // The skip of the kind's last record code where it differs from the first.
  void (*skipLast)(CadFile& file) = nullptr;
};

std::span<const ModelKind> ModelKinds();
// The row of a kind; null for a kind the model has no class of.
const ModelKind* FindModelKind(ElementKind kind);
// Registers the routines of every kind of the table (once per routine).
void RegisterModelKinds();
