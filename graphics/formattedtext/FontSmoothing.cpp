#include "graphics/formattedtext/FontSmoothing.h"

#include "app/Settings.h"
#include "graphics/formattedtext/TextEngine.h"

namespace {

// -1 until read.
int32_t g_setting = -1;

}  // namespace

FontSmoothingScope::FontSmoothingScope() : m_saved(TextEngine().fontSmoothing) {
  if (g_setting < 0) g_setting = IniReadAllgemeinInt("FontSmoothing", m_saved != 0 ? 1 : 0);
  TextEngine().fontSmoothing = g_setting != 0 ? 1 : 0;
}

FontSmoothingScope::~FontSmoothingScope() { TextEngine().fontSmoothing = m_saved; }

void FontSmoothingScope::ForgetSetting() { g_setting = -1; }
