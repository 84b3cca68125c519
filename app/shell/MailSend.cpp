#include "app/shell/MailSend.h"

#include "app/ErrorReport.h"
#include "app/shell/DesktopLaunch.h"
#include "platform/codepage.h"

namespace {

constexpr const char* kMailProgram = "xdg-email";
constexpr int kMsgNoMail = 10314;
constexpr std::size_t kMaxChars = 259;
// Simple MAPI's answer when no send function is there.
constexpr int kInvalidSession = 19;
// xdg-email's answer when the desktop has no mail program to hand the
// message to: the same as no mail system at all.
constexpr int kNoMailProgram = 3;

bool g_loaded = false;

// At most n characters of a UTF-8 text.
std::string Cut(const std::string& text, std::size_t n) {
  std::u16string wide = tirk::platform::Utf8ToUtf16(text);
  if (wide.size() > n) wide.resize(n);
  return tirk::platform::Utf16ToUtf8(wide);
}

}  // namespace

int IsMailAvailable() { return FindOnPath(kMailProgram).empty() ? 0 : 1; }

int LoadMail() {
  if (g_loaded) return 0;
  if (IsMailAvailable() == 0) {
    SetPendingError(kMsgNoMail, 0);
    return kMsgNoMail;
  }
  g_loaded = true;
  return 0;
}

int SendFileByMailProgram(const std::string& path, const std::string& subject) {
  if (!g_loaded) return kInvalidSession;
  // The path goes whole: a cut one names another file, or none.
  const int code = RunAndWait({kMailProgram, "--subject", Cut(subject, kMaxChars), "--attach", path});
  if (code == kNoMailProgram) {
    SetPendingError(kMsgNoMail, 0);
    return kMsgNoMail;
  }
  return code < 0 ? kInvalidSession : code;
}

int UnloadMail() {
  g_loaded = false;
  return 0;
}
