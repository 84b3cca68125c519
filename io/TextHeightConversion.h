#pragma once

#include <cstdint>

// Text parameters of drawings older than version 1006: the text height
// loses the share of the CAD font's internal leading (rounded to whole
// units) and the extent is recomputed from the width; the flag becomes 0.
// Arguments are parameter ids: height, width, extent, font, flag.
void ConvertOldTextHeight(int32_t height, int32_t width, int32_t extent, int32_t font, int32_t flag);
