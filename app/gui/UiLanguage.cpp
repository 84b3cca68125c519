#include "app/gui/UiLanguage.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <clocale>
#include <cstdlib>

std::unique_ptr<wxLocale> UseGermanUi() {
  // Ahead of the user's own language list, which gettext would ask first.
  ::setenv("LANGUAGE", "de", 1);
  auto locale = std::make_unique<wxLocale>();
  {
    wxLogNull quiet;
    if (!locale->Init(wxLANGUAGE_GERMAN, wxLOCALE_LOAD_DEFAULT)) std::setlocale(LC_MESSAGES, "");
  }
  // Numbers in files and settings are always written and read in the C locale.
  std::setlocale(LC_NUMERIC, "C");
  return locale;
}
