#include "app/shell/HelpOpen.h"

#include "app/DialogHelpers.h"
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/shell/DesktopLaunch.h"
#include "resources/StringTable.h"

#include <sys/stat.h>

namespace {

constexpr int kPfadProgram = 1;
constexpr int kMsgHelpFailed = 61703;
constexpr const char* kViewer = "xdg-open";
constexpr const char* kBook = "Tirk3d.hhp";

HelpBookViewer* g_bookViewer = nullptr;

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string HelpFolder() {
  const std::string program = GetPfad(kPfadProgram);
  if (program.empty()) return {};
  return program + "/help";
}

}  // namespace

uint32_t HelpContextOfRequest(uint32_t data, int32_t runningCommand) {
  uint32_t topic = 0;
  if (data >= 0x10000 && data <= 0x1FFFF)
    topic = static_cast<uint32_t>(HelpTopicOfCommand(int32_t(data - 0x10000)));
  else if (data >= 0x20000 && data <= 0x2FFFF)
    topic = static_cast<uint32_t>(HelpTopicOfCommand(int32_t(data - 0x20000)));
  if (topic == 0 && runningCommand > 0) topic = static_cast<uint32_t>(HelpTopicOfCommand(runningCommand));
  return topic;
}

std::string HelpPagePath(const std::string& page) {
  const std::string folder = HelpFolder();
  if (folder.empty() || page.empty() || page.find('/') != std::string::npos) return {};
  const std::string path = folder + "/" + page;
  return IsFile(path) ? path : std::string();
}

int OpenHelpPageInBrowser(const std::string& page) {
  const std::string path = HelpPagePath(page);
  if (path.empty() || FindOnPath(kViewer).empty()) return 0;
  return StartDetached({kViewer, path}, HelpFolder()) ? 1 : 0;
}

HelpBookViewer* SetHelpBookViewer(HelpBookViewer* viewer) {
  HelpBookViewer* previous = g_bookViewer;
  g_bookViewer = viewer;
  return previous;
}

bool ShowCompiledHelp(uint32_t data, uint32_t command, int32_t runningCommand) {
  const std::string book = HelpPagePath(kBook);
  if (book.empty() || !g_bookViewer) return false;
  if (command == kHelpContents || command == kHelpOnHelp) return g_bookViewer->DisplayContents(book);
  const uint32_t context = HelpContextOfRequest(data, runningCommand);
  if (context != 0 && g_bookViewer->DisplayContext(book, context)) return true;
  return g_bookViewer->DisplayContents(book);
}

bool ShowHelp(uint32_t data, uint32_t command, int32_t runningCommand) {
  if (ShowCompiledHelp(data, command, runningCommand)) return true;
  if (OpenHelpPageInBrowser("Tirk3d.html") == 1) return true;
  ShowWarning(nullptr, tirk::res::Text(kMsgHelpFailed));
  return false;
}

bool ShowTutorial() {
  if (OpenHelpPageInBrowser("Dodeveda3v.html") == 1) return true;
  ShowWarning(nullptr, tirk::res::Text(kMsgHelpFailed));
  return false;
}
