#pragma once

#include "params/gui/ParamDialog.h"

// "Ebenen kopieren": the old and new prefix and suffix of the layer names
// and the relative number of the new layers (5981 to 5985), edited on
// working copies that OK hands to the drawing's parameters.
class Dlg_Ebenen_Copy : public ParamDialog {
 public:
  explicit Dlg_Ebenen_Copy(wxWindow* parent);
};
