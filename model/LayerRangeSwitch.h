#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ALayerTabelle;

// The switches of the page "Ebenen ein/aus" that work on the table rather
// than on the tree's items. Deleted and frozen layers are never touched.

// The layers named by the numbers lo, lo + step, ... up to hi (lo and hi the
// smaller and larger of from and to; a step below 2 steps by 1), found by
// name without regard to case, switched on or off; their grey mark goes.
// True when anything changed.
bool SwitchLayerRange(ALayerTabelle& table, int32_t from, int32_t to, int32_t step, bool on);
// The pass after "Alle ein" / "Alle aus" switched the tree's layers: every
// layer, also those the tree does not list, ends on or off with its grey
// (and, switched off, its visible) mark cleared.
void SwitchAllLayers(ALayerTabelle& table, bool on);
// The number a range field keeps when it loses the focus: an unsigned
// decimal number inside the table's number range, else none (the field is
// emptied).
std::optional<int32_t> LayerRangeFieldNumber(const ALayerTabelle& table, const std::string& text);
