// The dialogs around the program's own texts speak German too, whatever
// the user's language, while numbers stay in the C locale.
#include "app/gui/UiLanguage.h"

#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <wx/intl.h>
#include <wx/stockitem.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(UiLanguage, DialogsAndSystemErrorsSpeakGermanAndNumbersStayC) {
  // A user whose session is English.
  ::setenv("LANG", "C.UTF-8", 1);
  ::setenv("LANGUAGE", "en", 1);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  StartWxApp();
  const std::unique_ptr<wxLocale> locale = UseGermanUi();
  if (std::string(std::setlocale(LC_MESSAGES, nullptr)).rfind("de", 0) != 0)
    GTEST_SKIP() << "no German locale installed (scripts/setup makes one)";
  // The class library's buttons: "No/Cancel/Yes" of a question, "Cancel" of a file dialog.
  EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Abbrechen");
  EXPECT_EQ(wxGetStockLabel(wxID_NO, wxSTOCK_NOFLAGS), "Nein");
  EXPECT_EQ(wxGetStockLabel(wxID_SAVE, wxSTOCK_NOFLAGS), "Speichern");
  // GTK's own texts (file chooser, print dialog).
  EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Abbrechen");
  // The system's error texts behind a failed open or save.
  EXPECT_STRNE(std::strerror(EPERM), "Operation not permitted");
  // Numbers in files and settings keep the point.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
  EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
}

}  // namespace
