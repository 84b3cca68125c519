#pragma once

#include <cstdint>

// Layer services for the kernel and the parameter bars on the current layer
// table (the rest of them, EBENFARBE and its kin, live with the model).

// Placeholder values of colour and line-type parameters.
constexpr int32_t kByLayer = -1;
constexpr int32_t kCurrentValue = -2;
constexpr int32_t kDefaultValue = -3;

// Resolves the placeholders of a colour value given to parameter
// `parameterId`: -2 the parameter bar's colour (5008), -1 the current
// layer's colour (5007; for 5780 the colour override layer when one is
// set), -3 and a layer outside the table 1.
int32_t ResolveParamColour(int32_t value, int32_t parameterId);
// The same for a line type: 5009, the current layer's line type, 1.
int32_t ResolveParamLineType(int32_t value);
// The layer whose colour "by layer" means for 5780 while a 3D text is made
// or edited; -1 switches the override off.
void SetLayerColourOverride(int32_t layer);
int32_t GetLayerColourOverride();

// Clears the used bits (5 and 6) of every layer of the current table.
void EBENVERWLOES();
// Recounts the used bits of the current table over the whole model.
void EBENVERW();
// Marks the line types the layers need as used in the line-type table:
// mode 1 only those of used layers, any other mode those of all layers.
void EBENLTYPMARK(const int32_t& mode);
// Renumbers the layers' line types after the line-type table was compacted.
void EBENLTYPMAP();

// Connects the layer table's used-flag refresh to the used-layer walk over
// the drawing's elements.
void InstallUsedLayerWalk();
// The layer walks of inserting a drawing (Zng3d::InsertDrawing).
void InstallInsertLayerWalks();
