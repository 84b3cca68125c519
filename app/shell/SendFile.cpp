#include "app/shell/SendFile.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/ZipPacker.h"
#include "app/shell/MailSend.h"
#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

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

// The folder a packed file waits in until it went out: a new folder of this
// send in the program's own per-user folder, so that "<file>.zip" names no
// file of the user's and nobody else's. Removed with what it holds when the
// send is over.
class PackFolder {
 public:
  PackFolder() {
    const std::string own = tirk::platform::PrivateTempFolder();
    if (own.empty()) return;
    std::string made = own + "/senden-XXXXXX";
    if (::mkdtemp(made.data()) != nullptr) m_path = made;
  }
  PackFolder(const PackFolder&) = delete;
  PackFolder& operator=(const PackFolder&) = delete;
  ~PackFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// Packs the file into zipPath under its own name; false with the pending
// message when that failed.
bool Pack(const std::string& path, const std::string& zipPath) {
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
  // The mail program is given an absolute path: nothing it could take for
  // one of its options or for an address.
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(path, ec);
  const std::string attached = ec ? path : whole.lexically_normal().string();
  // The attachment keeps the name "<file>.zip"; the archive is made in a
  // folder of its own, never beside the file, where a file of that name may
  // be the user's.
  std::optional<PackFolder> folder;
  std::string zipPath;
  if (zip) {
    folder.emplace();
    zipPath = folder->Path().empty() ? std::string() : folder->Path() + "/" + subject + ".zip";
  }

  bool sent = false;
  bool packed = !zip;
  if (zip && zipPath.empty())
    SetPendingError(kMsgFileOpen, 0, path + ".zip");
  else if (zip)
    packed = Pack(attached, zipPath);
  if (packed && LoadMail() == 0) {
    const int code = SendFileByMailProgram(zip ? zipPath : attached, subject);
    UnloadMail();
    // No mail program set up has its own message, pending already.
    if (code != 0 && code != kMsgNoMail) SetPendingError(kMsgMailFailed, code);
    sent = code == 0;
  }
  if (GetPendingErrorId() != 0) ShowPendingError(nullptr);
  // A file that did not go out is kept, whatever was chosen; the archive
  // goes with its folder in any case.
  if (sent && mode == 1 && (flags & kSendDelete) != 0) Remove(path);
}
