#pragma once

#include <string>
#include <string_view>

// The folder table: 60 numbered path slots that every part asks for the folder
// of drawings, libraries, macros, exports, temporary files and so on. Filled
// once at start-up from the paths file "TIRKPFAD.INI" (section "Pfade", keys
// of three letters). The working table is what the program uses and changes
// while it runs; the configured table is what the paths file says, shown and
// edited by the options, and alone written back.

inline constexpr int kPfadSlots = 60;
inline constexpr int kPfadStart = 0;    // start folder; fallback of every slot
inline constexpr int kPfadProgram = 1;  // program folder
inline constexpr int kPfadZ3D = 3;
inline constexpr int kPfadLibrary = 5;  // symbol libraries, key B3D
inline constexpr int kPfadProto = 27;
inline constexpr int kPfadFilm = 32;  // camera paths, key AFP
inline constexpr int kPfadTemp = 39;  // key TMP
inline constexpr const char* kPfadIniName = "TIRKPFAD.INI";
inline constexpr int kMsgPfadInvalid = 10288;

// Fills both tables at start-up (after InitSettingsFiles).
void InitPfade();
// Finds the paths file (start folder, program folder, then the folder of
// [Allgemein] HOME) and makes its folder slot 0.
void FindPfadIni();
// The plain-line pass over the paths file.
void ReadPfadIniText();

// The full path of the paths file in use.
const std::string& PfadIniPath();

// Folder of working slot n, '/', and the name (nothing tested).
std::string MakePfadFileName(int slot, std::string_view name);
// Working slot n (empty for a number outside 0..59).
std::string GetPfad(int slot);
// The folder the file dialogs of drawings start in: the folder of 3D
// drawings (working slot 3), unless it is missing or is the program's own
// data folder, where a user keeps no drawings; then the home folder.
std::string GetDrawingFolder();
// The folder of camera paths and so of the films made from them: working
// slot 32, unless it is missing or is one of the program's own folders
// (the program's data folder, the start folder every unset entry falls back
// to, the program folder); then the folder of the current drawing, or the
// user's documents folder when the drawing has not been saved yet.
std::string GetFilmFolder();
// The folder where the drawing's outputs of working slot n go (photos,
// scenes, 2D drawings, DXF files): the slot's folder, unless it is missing
// or is one of the program's own folders, as for the films.
std::string GetOutputFolder(int slot);

// The folder the symbol library browser starts in: the library folder
// (working slot 5) as the user chose it last, unless it is missing or is one
// of the program's own folders (where no libraries lie); then the libraries
// shipped with the program (the folder "bibliothek" of its data folder).
std::string GetLibraryFolder();
// Working slot n as the start-up left it (empty for a number outside
// 0..59, or before the start-up).
std::string GetPfadAtStart(int slot);
// Sets working slot n; false (nothing changed) for a number outside 0..59.
bool SetPfad(int slot, std::string_view folder);
// Configured slot n.
std::string GetPfadConfig(int slot);
// Sets configured slot n and, when the slot has a key, writes it to the paths
// file at once. The working slot stays. 0, or the errno when the paths file
// could not be written (it is then unchanged on disk; a read-only one is
// never rewritten).
int SetPfadConfig(int slot, std::string_view folder);
// The key of a slot ("" when it has none).
std::string_view GetPfadKey(int slot);
// True when every configured folder the program needs exists (else the shell
// shows message 10288).
bool CheckPfadFolders();
// The file-dialog filter of a slot from the string table.
std::string GetPfadFilter(int slot);
