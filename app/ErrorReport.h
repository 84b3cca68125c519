#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Errors and messages by Message id. A Message id is a string-table id; a
// value n below 10000 stands for 10000 + n; 10001 (or 1) is the silent id;
// 0 means none. Deep code records one pending message and returns a failure;
// the user-interface code that called it shows it later. All texts are UTF-8.

// Message ids used by the reporting itself.
inline constexpr int kMsgUnknownError = 10000;  // "Unbekannter Fehler: %d"
inline constexpr int kMsgSilent = 10001;
inline constexpr int kMsgFileWrite = 10090;
inline constexpr int kMsgFileOpen = 10091;
inline constexpr int kMsgFileRead = 10092;
inline constexpr int kMsgBadMagic = 10228;
inline constexpr int kMsgAppTitle = 57344;

// The single pending message; a new report replaces one not yet shown.
struct PendingMessage {
  std::string text;
  int32_t id = 0;  // 0: nothing pending
  int32_t value = 0;
};

const PendingMessage& GetPendingMessage();

// Records (id, value, text) and returns value, so a caller can return it as its failure code.
int SetPendingError(int id, int value, std::string_view text = {});
void ClearPendingError();
int GetPendingErrorId();

// Shows the pending message in a warning box (owner: the GUI's window or none) and clears it.
void ShowPendingError(void* owner = nullptr);
// Records and shows at once; id 0 only stores value and text.
void ShowError(void* owner, int id, int value, std::string_view text = {});

// Appends the display text of a message to out (see ErrorReport.cpp for the rules).
void FormatErrorMessage(std::string& out, int id, int value, std::string_view text);

// Warning box with the text; an empty text shows nothing and gives 0.
int ShowWarning(void* owner, std::string_view text);
int ShowWarningF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Warning box without owner that never beeps, whatever the beep switch says;
// an empty caption is the application title. An empty text shows nothing.
void ShowQuietWarning(std::string_view text, std::string_view caption);
int ShowErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// 1 when the user chose Yes, else 0.
int AskYesNo(void* owner, bool yesIsDefault, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The format is the string-table text of the id (empty when it has none).
int AskYesNoId(void* owner, bool yesIsDefault, int id, ...);
// defaultButton: kBoxNo makes the second button the default, kBoxCancel the third,
// anything else the first. Returns kBoxYes, kBoxNo or kBoxCancel.
int AskYesNoCancelId(int defaultButton, int id, ...);

// Reports a caught BinFile::Error: operation 0 open, 1 read, 2 write.
// code > 0: a system error number; -1: bad magic (10228); < -1: message id -code; 0: nothing.
void ReportFileError(int operation, std::string_view path, int code, int offset, int value);
// Warning box for a failed system file operation, with the system's error text.
void ShowFileSysError(int operation, std::string_view path, int errorNumber, int offset);
// Warning box of a message whose text takes a path, an error number and the
// system's error text, in this order ("%s", "%d", "%s"). Leaves the pending
// message alone.
void ShowSysErrorId(int id, std::string_view path, int errorNumber);

// Shows "Interner Fehler!" with the text and ends the process at once, with
// exit code kFatalExitCode and no clean-up.
inline constexpr int kFatalExitCode = 1;
[[noreturn]] void FatalError(std::string_view text);

void SetMessageBeep(int on);
int GetMessageBeep();

// The application title of every box's caption.
std::string MessageCaption();
