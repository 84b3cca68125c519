#pragma once

#include "app/ButtonSizes.h"

#include <cstdint>
#include <span>
#include <vector>

class CTirkToolBar;
class ParamToolBar;
class wxFont;
class wxWindow;

// The variants of the main frame's top tool bar: 100 minimal, 128 full,
// 5 render, 142 with the layer factor. Each is a table of items; fields
// are separators that an embedded control bound to a parameter replaces.
enum class TopItemKind { Button, Separator, Check, Field };

struct TopItem {
  uint32_t id;
  TopItemKind kind;
  int32_t value;  // image index, or a separator's width in pixels
};

enum class TopFieldKind { Edit, Combo, Picker };

struct TopField {
  int index;  // the item it replaces
  TopFieldKind kind;
  int labelId;  // string-table id of the label, 0 none
  int width;    // dialog units; 0 for the layer picker's setting
  bool indent;
  int dropHeight;  // combo boxes: the height of the dropped list in dialog units
};

std::span<const TopItem> TopVariantItems(int32_t id);
std::span<const TopField> TopVariantFields(int32_t id);
// The strip of a variant: 128 for the minimal and the full bar, else its id.
int32_t TopVariantStrip(int32_t id);
// The command ids of a top strip's pictures, by image index.
std::vector<uint32_t> TopStripCommands(int32_t stripId);

// Builds the variant for the id (100, 5 or 142; any other id the full bar)
// as a child of the frame; null when the bar cannot be made.
ParamToolBar* BuildTopToolBar(wxWindow* frame, int32_t id);
// The button strip of a top tool bar.
CTirkToolBar* TopToolBarStrip(ParamToolBar* bar);
// Gives a tool bar the strip for the current top button size.
void FitToolBarBitmap(int32_t stripId, CTirkToolBar& bar);
// Non-zero when the top tool bar is drawn flat.
int32_t FlatToolBarStyle();

// Embedded controls over a separator item; each returns the control or null.
wxWindow* AddEditField(int index, ParamToolBar& bar, const char* label, int width, const wxFont& font, bool indent);
wxWindow* AddComboField(int index, ParamToolBar& bar, const char* label, int width, int dropHeight, const wxFont& font,
                        long comboStyle);
wxWindow* AddButtonField(int index, ParamToolBar& bar, const char* label, int width, const wxFont& font, bool indent);
