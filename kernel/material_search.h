#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The search for texture pictures that a drawing or symbol just read refers
// to but that are not in the texture folder: the areas are checked, the
// user is asked once, looks for each missing picture, and the texture maps
// of every area that used it get the name of the picture found.

// What the search asks of the user. None installed: the search is declined.
class MissingTextureDialogs {
 public:
  virtual ~MissingTextureDialogs() = default;
  // "%d Textur(en) nicht gefunden!\nWollen Sie danach suchen?": true for Yes.
  virtual bool AskToSearch(int32_t distinctNames) = 0;
  // The file dialog for one picture: true and its new texture name when one
  // was chosen.
  virtual bool Search(const std::u16string& name, std::u16string& newName) = 0;
  // "Warnung ST002:\nTextur %s nicht geladen!"
  virtual void NotLoaded(const std::u16string& name) = 0;
};
MissingTextureDialogs* SetMissingTextureDialogs(MissingTextureDialogs* dialogs);
// The program's own: the question box 13601, the file dialog 13602 in the
// texture folder (a picture chosen elsewhere is copied there under its upper
// case name, never over another file) and the warning 10316.
MissingTextureDialogs& StandardMissingTextureDialogs();

// Collects every area of the list whose texture picture is missing.
void FLMAPCHECK(const int32_t& areas);
void FlMapCheckList(int32_t areas);
// Runs the check over the elements of a list just created and over the
// element lists of the library symbol definitions read with them, then
// resolves. The number of areas whose texture map was renamed.
int32_t TexturCheck(int32_t elements, const std::vector<int32_t>& symbolLists = {});
// Asks, searches, renames and reports; leaves the collection empty. The
// number of areas whose texture map was renamed.
int32_t ResolveMissingTextures();
// Gives the area's material a texture map of the new name (a new record).
void RenameAreaTexture(int32_t area, const std::u16string& newName);
// The number of collected entries (one per area and name).
int32_t MissingTextureCount();
