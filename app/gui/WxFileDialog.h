#pragma once

#include "app/FileDialog.h"

// The standard file dialog on wxFileDialog; installed at start-up.
int32_t WxRunFileDialog(FileDialogRequest& request);
