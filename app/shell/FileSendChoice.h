#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save dialog with the "Senden" button: the file type follows the typed
// name and the name follows the chosen type, and the confirmed file can be
// handed on for mailing.

// The extensions of a filter "Text|*.ext|Text|*.ext||", one per type whose
// pattern begins with "*." (other types are not recorded), at most 20.
std::vector<std::string> FilterExtensions(std::string_view filter);

// The user chose type index (from 1): the typed name with its extension
// changed to the type's when it carries another type's; the default
// extension becomes the type's. Nothing changes for an index past the
// table (defaultExt then stays empty).
struct TypeChange {
  std::string name;
  std::string defaultExt;
};
TypeChange FollowTypeChange(const std::vector<std::string>& extensions, int32_t index, std::string_view name);

// The user confirmed path with type index: a name that ends in another
// type's extension switches the type; a name with an extension of no type,
// or none, gets the chosen type's appended (while the path stays below
// limit characters).
void FollowConfirmedName(const std::vector<std::string>& extensions, int32_t& index, std::string& path,
                         std::size_t limit = 260);

// What the GUI's dialog is asked and answers: 0 cancel, 1 OK, 2 "Senden".
struct SaveSendRequest {
  std::string title;
  std::string folder;    // in: the start folder (empty: the platform's)
  std::string fileName;  // in: the proposed name; out: the chosen path
  std::string filter;
  int32_t filterIndex = 1;
  bool canSend = false;  // "Senden" enabled
};
using SaveSendDialogFn = int32_t (*)(SaveSendRequest& request);
SaveSendDialogFn SetSaveSendDialog(SaveSendDialogFn fn);

// The save dialog for a written file: the proposed name is the parameter's
// text (or the drawing's title), the start folder the path slot's; the
// chosen folder goes back into the slot, the chosen name (without folder,
// and without extension unless keepExtension) into the parameter. 0 when
// the user cancelled, 1 confirmed with OK, 2 with "Senden"; path holds the
// chosen file.
int32_t ChooseFileForParameter(const std::string& title, int32_t paramId, int32_t slot, const std::string& filter,
                               int32_t& filterIndex, bool keepExtension, std::string* path = nullptr);
