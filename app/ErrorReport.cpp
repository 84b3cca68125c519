#include "app/ErrorReport.h"

#include "app/DebugLog.h"
#include "app/MessageService.h"
#include "resources/StringTable.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

PendingMessage g_pending;
int g_messageBeep = 1;

// The printf-style boxes format into a buffer of this many characters.
constexpr std::size_t kBoxTextChars = 1024;

std::string VFormat(const char* format, va_list args) {
  if (!format) return {};
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VFormat(format, args);
  va_end(args);
  return text;
}

// Keeps at most kBoxTextChars - 1 characters, never splitting a UTF-8 sequence.
std::string CutToBoxBuffer(std::string text) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == kBoxTextChars - 1) {
      text.resize(i);
      break;
    }
    ++chars;
  }
  return text;
}

std::string TableText(int id) { return std::string(tirk::res::Text(id)); }

int ShowBox(BoxKind kind, void* owner, std::string text, int defaultButton, std::string caption = {}) {
  BoxRequest req;
  req.kind = kind;
  req.text = std::move(text);
  req.caption = caption.empty() ? MessageCaption() : std::move(caption);
  req.owner = owner;
  req.defaultButton = defaultButton;
  if (MessageService* service = GetMessageService()) return service->ShowBox(req);
  // Headless: the message goes to stderr, a question takes its default answer.
  static const char* const kKindNames[] = {"Warnung", "Fehler", "Frage", "Frage", "Hinweis"};
  std::fprintf(stderr, "%s [%s]: %s\n", req.caption.c_str(), kKindNames[static_cast<int>(kind)], req.text.c_str());
  switch (kind) {
    case BoxKind::Question:
      return defaultButton == kBoxYes ? kBoxYes : kBoxNo;
    case BoxKind::QuestionCancel:
      return defaultButton;
    default:
      return kBoxOk;
  }
}

void BeepIfOn(BoxKind kind) {
  if (!g_messageBeep) return;
  if (MessageService* service = GetMessageService()) service->Beep(kind);
}

int AdjustId(int id) { return id < 10000 ? 10000 + id : id; }

void ShowAndClearPending(void* owner) {
  if (g_pending.id == 0) return;
  std::string text;
  FormatErrorMessage(text, g_pending.id, g_pending.value, g_pending.text);
  // The beep comes first, so a silent message still beeps.
  BeepIfOn(BoxKind::Warning);
  if (!text.empty()) ShowBox(BoxKind::Warning, owner, std::move(text), kBoxOk);
  ClearPendingError();
}

// A box of the kind without owner, its text formatted and cut to the box.
int VShowBoxF(BoxKind kind, const char* format, va_list args) {
  std::string text = CutToBoxBuffer(VFormat(format, args));
  BeepIfOn(kind);
  return ShowBox(kind, nullptr, std::move(text), kBoxOk);
}

int VAskYesNo(void* owner, bool yesIsDefault, const char* format, va_list args) {
  std::string text = CutToBoxBuffer(VFormat(format, args));
  BeepIfOn(BoxKind::Question);
  return ShowBox(BoxKind::Question, owner, std::move(text), yesIsDefault ? kBoxYes : kBoxNo) == kBoxYes ? 1 : 0;
}

}  // namespace

const PendingMessage& GetPendingMessage() { return g_pending; }

int SetPendingError(int id, int value, std::string_view text) {
  g_pending.id = id;
  g_pending.value = value;
  g_pending.text.assign(text);
  return value;
}

void ClearPendingError() {
  g_pending.id = 0;
  g_pending.value = 0;
  g_pending.text.clear();
}

int GetPendingErrorId() { return g_pending.id; }

void ShowPendingError(void* owner) { ShowAndClearPending(owner); }

void ShowError(void* owner, int id, int value, std::string_view text) {
  SetPendingError(id, value, text);
  ShowAndClearPending(owner);
}

void FormatErrorMessage(std::string& out, int id, int value, std::string_view text) {
  const int adjusted = AdjustId(id);
  std::string loaded;
  if (adjusted >= 10001 && adjusted <= 10999) loaded = TableText(adjusted);
  if (adjusted == kMsgSilent) return;
  if (loaded.empty()) {
    char buf[256];
    std::snprintf(buf, sizeof buf, TableText(kMsgUnknownError).c_str(), adjusted);
    DebugLog("CadError: %s\n", buf);
    out += buf;
    return;
  }
  // The conversion letters decide the order of the arguments; any other
  // mix is shown unformatted rather than with wrong arguments.
  std::string letters;
  for (std::size_t i = 0; i + 1 < loaded.size(); ++i) {
    if (loaded[i] == '%') {
      letters += static_cast<char>(std::tolower(static_cast<unsigned char>(loaded[i + 1])));
      ++i;
    }
  }
  const std::string arg(text);
  if (letters == "s" || letters == "sd")
    out += Format(loaded.c_str(), arg.c_str(), value);
  else if (letters == "d" || letters == "ds")
    out += Format(loaded.c_str(), value, arg.c_str());
  else
    out += loaded;
}

int ShowWarning(void* owner, std::string_view text) {
  BeepIfOn(BoxKind::Warning);
  if (text.empty()) return 0;
  return ShowBox(BoxKind::Warning, owner, std::string(text), kBoxOk);
}

void ShowQuietWarning(std::string_view text, std::string_view caption) {
  if (!text.empty()) ShowBox(BoxKind::Warning, nullptr, std::string(text), kBoxOk, std::string(caption));
}

int ShowWarningF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int r = VShowBoxF(BoxKind::Warning, format, args);
  va_end(args);
  return r;
}

int ShowErrorF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int r = VShowBoxF(BoxKind::Error, format, args);
  va_end(args);
  return r;
}

int AskYesNo(void* owner, bool yesIsDefault, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = VAskYesNo(owner, yesIsDefault, format, args);
  va_end(args);
  return r;
}

int AskYesNoId(void* owner, bool yesIsDefault, int id, ...) {
  const std::string format = TableText(id);
  va_list args;
  va_start(args, id);
  int r = VAskYesNo(owner, yesIsDefault, format.c_str(), args);
  va_end(args);
  return r;
}

int AskYesNoCancelId(int defaultButton, int id, ...) {
  const std::string format = TableText(id);
  va_list args;
  va_start(args, id);
  std::string text = CutToBoxBuffer(VFormat(format.c_str(), args));
  va_end(args);
  const int def = defaultButton == kBoxNo ? kBoxNo : defaultButton == kBoxCancel ? kBoxCancel : kBoxYes;
  BeepIfOn(BoxKind::QuestionCancel);
  const int r = ShowBox(BoxKind::QuestionCancel, nullptr, std::move(text), def);
  return r == kBoxYes || r == kBoxNo ? r : kBoxCancel;
}

void ReportFileError(int operation, std::string_view path, int code, int offset, int value) {
  if (code > 0) {
    ShowFileSysError(operation, path, code, offset);
    return;
  }
  const int id = code == -1 ? kMsgBadMagic : code < -1 ? -code : 0;
  ShowError(nullptr, id, value, path);
}

void ShowFileSysError(int operation, std::string_view path, int errorNumber, int offset) {
  std::string format;
  switch (operation) {
    case 0: format = TableText(kMsgFileOpen); break;
    case 1: format = TableText(kMsgFileRead); break;
    case 2: format = TableText(kMsgFileWrite); break;
    default: format = "SystemFileError %s [%d]!"; break;
  }
  format += "\n%s";
  const std::string p(path);
  ShowWarningF(format.c_str(), p.c_str(), offset, std::strerror(errorNumber));
}

void ShowSysErrorId(int id, std::string_view path, int errorNumber) {
  const std::string format = TableText(id);
  std::string letters;
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] == '%') letters += format[++i];
  }
  // Only the layout the message is made for is formatted.
  if (letters != "sds") {
    ShowWarning(nullptr, format);
    return;
  }
  const std::string p(path);
  ShowWarningF(format.c_str(), p.c_str(), errorNumber, std::strerror(errorNumber));
}

void FatalError(std::string_view text) {
  const std::string t(text);
  ShowErrorF("Interner Fehler!\n%s", t.c_str());
  std::_Exit(kFatalExitCode);
}

void SetMessageBeep(int on) { g_messageBeep = on; }
int GetMessageBeep() { return g_messageBeep; }

std::string MessageCaption() {
  std::string title = TableText(kMsgAppTitle);
  return title.empty() ? std::string("Tirk3d") : title;
}
