#include "app/shell/SendFile.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/ZipPacker.h"
#include "app/shell/MailSend.h"

#include <filesystem>

namespace {

constexpr int kMsgZipWrite = 10311;
constexpr int kMsgMailFailed = 10312;
constexpr int kMsgNoMail = 10314;

SendOptionsDialog g_dialog;
int32_t g_sendOptions = 0;

void Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Packs the file into zipPath under its own name; false with the pending
// message when that failed.
bool Pack(const std::string& path, const std::string& zipPath) {
  Remove(zipPath);
  ZipPacker packer;
  const int opened = packer.Open(zipPath);
  if (opened != 0) {
    SetPendingError(kMsgFileOpen, 0, zipPath);
    return false;
  }
  int code = packer.AddFile(path, std::string(FileNamePart(path)));
  const int closed = packer.Close();
  if (code == 0) code = closed;
  if (code != 0) {
    SetPendingError(kMsgZipWrite, code, zipPath);
    Remove(zipPath);  // never leave a half-written archive behind
    return false;
  }
  return true;
}

}  // namespace

void SetSendOptionsDialog(SendOptionsDialog dialog) { g_dialog = std::move(dialog); }

int32_t LastSendOptions() { return g_sendOptions; }
void SetLastSendOptions(int32_t flags) { g_sendOptions = flags & (kSendZip | kSendDelete); }

void SendFileByMail(const std::string& path, int32_t mode) {
  if (!g_dialog || path.empty()) return;
  const std::string subject(FileNamePart(path));
  int32_t flags = g_sendOptions;
  if (mode == 1) flags |= kSendOfferDelete;
  if (mode == 2) flags |= kSendOfferDelete | kSendDeleteWithZip;
  if (ZipPacker::Present() == 1) flags |= kSendZipAvailable;
  if (!g_dialog(path, flags)) return;
  SetLastSendOptions(flags);
  const bool zip = (flags & kSendZip) != 0;
  const std::string zipPath = path + ".zip";

  bool sent = false;
  if ((!zip || Pack(path, zipPath)) && LoadMail() == 0) {
    const int code = SendFileByMailProgram(zip ? zipPath : path, subject);
    UnloadMail();
    // No mail program set up has its own message, pending already.
    if (code != 0 && code != kMsgNoMail) SetPendingError(kMsgMailFailed, code);
    sent = code == 0;
  }
  if (GetPendingErrorId() != 0) ShowPendingError(nullptr);
  // A file that did not go out is kept, whatever was chosen.
  if (sent && mode != 0 && (flags & kSendDelete) != 0) {
    if (zip) Remove(zipPath);
    if (mode == 1) Remove(path);
  }
}
