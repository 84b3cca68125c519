#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Sending a written file as a mail attachment, optionally packed into
// "<file>.zip" first, and deleting what the user chose to delete. The
// archive is made in a new folder of the program's own per-user folder (a
// file of that name beside the written file is the user's and stays), and
// goes with that folder when the send is over.

// The choices of the send dialog ("Datei senden").
inline constexpr int32_t kSendZip = 0x001;             // pack into a ZIP file
inline constexpr int32_t kSendDelete = 0x004;          // delete after sending
inline constexpr int32_t kSendZipAvailable = 0x100;    // packing is possible
inline constexpr int32_t kSendOfferDelete = 0x400;     // offer deleting
inline constexpr int32_t kSendDeleteWithZip = 0x800;   // deleting only with ZIP

// The send dialog: shown with the file and the proposed flags; true on OK,
// flags then holding the choice (kSendZip, kSendDelete). The GUI installs
// it; without one nothing is sent.
using SendOptionsDialog = std::function<bool(const std::string& path, int32_t& flags)>;
void SetSendOptionsDialog(SendOptionsDialog dialog);

// Modes: 0 the file stays and no deleting is offered, 1 the file may be
// deleted after sending (written exports), 2 only its ZIP file may be
// deleted (the saved drawing). Errors are shown.
void SendFileByMail(const std::string& path, int32_t mode);

// The choice of the last send, proposed at the next.
int32_t LastSendOptions();
void SetLastSendOptions(int32_t flags);
