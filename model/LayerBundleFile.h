#pragma once

#include "model/ALayerBuendel.h"

class ALayerTabelle;
class BinFile;

// The layer-bundle section of a drawing file (tag 65): for each bundle an
// int32 kind (1), its name as a string record, an int16 layer count and the
// layer numbers as int16; an int32 0 ends the section. Kind 2 and above
// carry further records after the layers (string record, empty ends; int32
// m; m int32), which are read over.

// Writes the tag, the bundles of the table and the closing 0. Layer numbers
// go out as the numbers the layer table's last write gave the layers
// (`GetMapping`); deleted layers are left out. Without a layer table no
// bundles are written.
void WriteLayerBundleSection(BinFile& file, const LayerBuendelTabelle& bundles, const ALayerTabelle* layers);
// Reads the section after its tag into the table, which is emptied first.
// File layer numbers map to the layers they landed on through the layer
// table's mapping (numbers without a target are dropped); without a layer
// table they are kept. Bundles beyond the table's room are read over. False
// when the section is damaged (a negative count); the table then holds what
// was read before.
bool ReadLayerBundleSection(BinFile& file, LayerBuendelTabelle& bundles, const ALayerTabelle* layers);
// Reads the section after its tag and drops it.
bool SkipLayerBundleSection(BinFile& file);
