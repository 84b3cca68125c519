#pragma once

#include "params/ParamCanvas.h"
#include "params/ParamInput.h"
#include "params/ParamPicker.h"

#include <cstdint>
#include <string>
#include <vector>

// The inputs of the layer kind: an owner-drawn combo box and a picker
// button with the layer picker, and the drawing of layer rows that the
// layer and storey dialogs share.

// Right edge of the name column: the width of "-99999" plus a quarter of
// the average character width.
int32_t LayerNameColumnWidth(ParamCanvas& canvas);
// One layer row (the layer is the record's item data): the name
// right-aligned in the name column, the description after it, grey grid
// lines, the bottom one only on the last of count rows.
void DrawLayerRow(DrawItemRecord& record, int32_t x, int32_t count);
void DrawListGridLines(ParamCanvas& canvas, const ParamRect& r, int32_t x, int32_t isLast);
// A check box at the left of a row: 0 empty, 1 a cross in the colour, 2 or
// more a grey cross.
void DrawListCheckBox(ParamCanvas& canvas, const ParamRect& r, const ParamColour& colour, int32_t state);
// Adds the layers in the layer table's sorted order (the layer number as
// item data); the number added.
int32_t FillLayerListBox(PickerList& list, int32_t onlyUsed, int32_t onlyDescribed);

class LayerParamInput : public ParInputCbOwnerDraw {
 public:
  using ParInputCbOwnerDraw::ParInputCbOwnerDraw;
  void DrawItem(DrawItemRecord& record) override;
  void ApplySelection() override;
  // Fills the combo with the listed layers (the layer number as item data).
  void FillEntries();
};

class LayerParamBtnInput : public ParamBtnInput {
 public:
  using ParamBtnInput::ParamBtnInput;
  int32_t FillList(PickerList& list) override;
  int32_t IsValidNumber(int32_t number) override { return number <= 99999 ? 1 : 0; }
  int32_t LetterToValue(char16_t, int32_t&) override { return 0; }
  int32_t ValueToIndex(int32_t layer) override;
  int32_t IndexToValue(int32_t index) override;
  void OnTypedChar(std::u16string& text, char16_t ch, int32_t& count, int32_t& value) override;
  void DrawListItem(DrawItemRecord& record) override;
  void SetValue(int32_t layer, const std::u16string& text) override;
  void OpenPicker() override;
  int32_t DrawFace(DrawItemRecord& record, int32_t textY) override;

  PickerList* list = nullptr;
};

// The layer picker: resizable, with a header whose columns set the layer
// table's list order, and a filter by layer bundle (4589) that is kept in
// parameter 5987 when the picker is left with OK.
class DlgBtnLayer : public DlgBtnParam {
 public:
  using DlgBtnParam::DlgBtnParam;
  // The bundle named by 5987 becomes the filter before the list is filled.
  int32_t OnInitDialog(PickerWindow& window) override;
  void OnOK() override;
  // A click on the header's first (1) or second (2) column: the list in
  // that order, the chosen value still selected.
  void SetListOrder(int32_t order);
  // The filter's entries (" Alle", then the bundles) and the chosen one.
  std::vector<std::u16string> BundleEntries() const;
  int32_t BundleChoice() const;
  // The filter changed: the list shows the bundle's layers, the chosen
  // value still selected where it is listed.
  void ChooseBundle(int32_t choice);

 private:
  void Refill();
};

// The number of entries of the last filled layer picker list.
int32_t LayerPickerItemCount();
