#pragma once

#include <cstdint>
#include <vector>

class ALayerTabelle;

// Kernel-callable. Switch the layers named from..to (decimal names, frozen
// layers skipped) off or on over the model; record: a two-cell list (the
// rewritten objects, the layers met by no element) for the undo journal.
void SwitchLayersOffByNumber(const int32_t& from, const int32_t& to, int32_t& record);
void SwitchLayersOnByNumber(const int32_t& from, const int32_t& to, int32_t& record);
// Undo and redo of a switch: the record's objects and layers off or on.
void ReplayLayersOff(const int32_t& record);
void ReplayLayersOn(const int32_t& record);
// Switches the current layer on with its elements when it is off.
void SwitchLayerOnForCurrent(const int32_t& layer);
void AssignObjectLayer(const int32_t& list, const int32_t& layer);
// Shifts the layers of the listed objects by the offset (move and copy, and
// the undo and redo of their layer step).
int32_t OffsetObjectLayers(const int32_t& list, const int32_t& offset);

// The layer table's visibility update: the elements of the layers that went
// off are switched off, then those of the layers that came on are switched
// on; both runs are recorded as one undo step (2000). Installed as the
// layer host's switch walk by InstallLayerSwitchWalk.
void SwitchTableLayers(ALayerTabelle& table, const std::vector<int32_t>& wentOff, const std::vector<int32_t>& cameOn);
void InstallLayerSwitchWalk();
