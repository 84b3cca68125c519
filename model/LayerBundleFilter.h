#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ALayerBuendel.h"

class ALayerTabelle;

// The layer-list filter by bundle. Choice 0 is " Alle" (no bundle), choice
// i + 1 the bundle i of the table.

// The filter's entries in order: " Alle", then every bundle's name.
std::vector<std::u16string> BundleFilterEntries(const LayerBuendelTabelle& bundles);
// The entry of the current bundle: the first whose name equals it without
// regard to case, 0 when no bundle is current.
int32_t BundleFilterChoice(const LayerBuendelTabelle& bundles);
// Makes the chosen bundle current (none for 0 or a choice outside the
// table) and lists the layers it stands for: every layer without a bundle,
// the layers switched on for " Alle Eingeblendeten", else the bundle's own.
void ApplyBundleFilter(LayerBuendelTabelle& bundles, int32_t choice, ALayerTabelle& layers);
// The current bundle's name, " Alle" without one.
std::u16string CurrentBundleName(const LayerBuendelTabelle& bundles);
// "Neu0", "Neu1", ...: the first that equals none of the names without
// regard to case.
std::u16string NewBundleName(const std::vector<std::u16string>& taken);
