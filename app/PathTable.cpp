#include "app/PathTable.h"

#include "app/MissingFile.h"
#include "app/PathHelpers.h"
#include "app/SettingsFolder.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/replacefile.h"
#include "resources/StringTable.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>

namespace {

constexpr const char* kSection = "Pfade";
constexpr const char* kTmpDibFolder = "_tmpdib";
// Folders on this platform may be longer than the old 259 characters; this
// only keeps a damaged paths file from filling memory.
constexpr std::size_t kMaxSlotChars = 4095;
constexpr std::size_t kMaxLineChars = 1023;

struct SlotDef {
  int slot;
  const char* key;
  int filter;
  int filter2 = 0;
  int filter3 = 0;
};

constexpr int kFilterAll = 13027;

// Keys and file-dialog filters of the slots; slots not listed have neither key
// nor filter of their own (filter 13027).
constexpr SlotDef kSlotDefs[] = {
    {2, "Z2D", 13012},      {3, "Z3D", 13013},
    {4, "B2D", 13014},      {5, "B3D", 13018},
    {6, "M2S", kFilterAll}, {7, "M2E", kFilterAll},
    {8, "M3S", 13019},      {9, "M3E", 13020},
    {10, "STK", 13022},     {11, "ABZ", 13024},
    {12, "PKT", 13023},     {13, "APX", kFilterAll},
    {14, "PL2", 13674},     {16, "Z2D", 13012},
    {17, "Z3D", 13013},     {20, "", 13012},
    {21, "", 13013},        {23, "", 13012},
    {25, "", kFilterAll},   {27, "", 13013},
    {28, "M3I", 13021},     {30, "NTZ", 13025, 13027},
    {31, "PR3", 13028},     {32, "AFP", 13036},
    {33, "VD3", 13029},     {35, "ELE", kFilterAll},
    {36, "DXI", 13030},     {37, "DXO", 13031},
    {38, "ATA", 13032},     {39, "TMP", kFilterAll},
    {44, "BMI", 13034},     {45, "MAP", 13035},
    {46, "", 13037},        {47, "HGV", 13034},
    {48, "", kFilterAll},   {49, "EXP", 13676},
    {50, "", 13673},        {51, "", 13675},
    {52, "APH", 13798},     {53, "SPP", 13875},
};

// Configured slots that must name an existing folder.
constexpr int kCheckedSlots[] = {2, 3, 5, 8, 9, 10, 11, 12, 13, 28, 30, 31, 33, 35, 36, 37, 38, 39, 44, 45, 47, 53};

std::array<std::string, kPfadSlots> g_work;
std::array<std::string, kPfadSlots> g_config;
std::array<std::string, kPfadSlots> g_keys;
// The working table as the start-up left it.
std::array<std::string, kPfadSlots> g_atStart;
std::string g_pfadIniPath;

bool ValidSlot(int slot) { return slot >= 0 && slot < kPfadSlots; }

// A folder as the table keeps it: this platform's separators, cut to the
// slot's room, without one trailing separator.
std::string SlotValue(std::string_view folder) {
  std::string v = NormalizePath(folder);
  if (v.size() > kMaxSlotChars) {
    std::size_t cut = kMaxSlotChars;
    while (cut > 0 && (static_cast<unsigned char>(v[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    v.resize(cut);
  }
  return v;
}

// A folder of the paths file: a relative one lies beside the file, whatever
// folder the program was started from.
std::string AnchoredToPfadIni(std::string v) {
  StripBackslash(v);
  if (v.empty() || v.front() == '/' || g_pfadIniPath.empty()) return v;
  std::filesystem::path p = std::filesystem::path(GetFolderOf(g_pfadIniPath)) / v;
  v = SlotValue(p.lexically_normal().string());
  StripBackslash(v);
  return v;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

const std::string& PfadIniPath() { return g_pfadIniPath; }

std::string MakePfadFileName(int slot, std::string_view name) {
  std::string out = GetPfad(slot);
  out += '/';
  out += name;
  return out;
}

std::string GetPfad(int slot) { return ValidSlot(slot) ? g_work[slot] : std::string(); }

std::string GetDrawingFolder() {
  const std::string folder = GetPfad(kPfadZ3D);
  std::error_code ec;
  const std::string data = tirk::platform::ProgramDataFolder();
  const bool programData = !data.empty() && std::filesystem::equivalent(folder, data, ec);
  if (!folder.empty() && FolderExists(folder) && !programData) return folder;
  const std::string home = tirk::platform::HomeFolder();
  return home.empty() ? folder : home;
}

std::string GetFilmFolder() { return GetOutputFolder(kPfadFilm); }

namespace {

// A folder that is missing or is one of the program's own (its data, start
// or program folder), where no drawing's outputs or libraries belong.
bool MissingOrProgramFolder(const std::string& folder) {
  if (folder.empty() || !FolderExists(folder)) return true;
  std::error_code ec;
  for (const std::string& program : {tirk::platform::ProgramDataFolder(), GetPfad(kPfadStart), GetPfad(kPfadProgram)})
    if (!program.empty() && std::filesystem::equivalent(folder, program, ec)) return true;
  return false;
}

}  // namespace

std::string GetOutputFolder(int slot) {
  const std::string folder = GetPfad(slot);
  if (!MissingOrProgramFolder(folder)) return folder;
  std::string drawing = CurrentDrawingPath(), drawingFolder;
  if (!drawing.empty()) SplitPath(drawing, &drawingFolder, nullptr);
  if (!drawingFolder.empty() && FolderExists(drawingFolder)) return drawingFolder;
  return tirk::platform::DocumentsFolder();
}

std::string GetLibraryFolder() {
  const std::string folder = GetPfad(kPfadLibrary);
  if (!MissingOrProgramFolder(folder)) return folder;
  const std::string data = tirk::platform::ProgramDataFolder();
  const std::string shipped = data.empty() ? std::string() : data + "/bibliothek";
  return !shipped.empty() && FolderExists(shipped) ? shipped : folder;
}

bool SetPfad(int slot, std::string_view folder) {
  if (!ValidSlot(slot)) return false;
  g_work[slot] = SlotValue(folder);
  return true;
}

std::string GetPfadConfig(int slot) { return ValidSlot(slot) ? g_config[slot] : std::string(); }

int SetPfadConfig(int slot, std::string_view folder) {
  if (!ValidSlot(slot)) return 0;
  g_config[slot] = SlotValue(folder);
  if (g_keys[slot].empty() || g_pfadIniPath.empty()) return 0;
  // A paths file made read-only is left as it is (it would be replaced).
  if (tirk::platform::IsWriteProtected(g_pfadIniPath)) return EACCES;
  // A folder name with a line break cannot stand in one line of the file:
  // the name, not the disk, is at fault.
  if (!tirk::platform::ProfileTextFitsALine(g_config[slot])) return EINVAL;
  if (tirk::platform::ProfileWriteString(g_pfadIniPath, kSection, g_keys[slot], g_config[slot]) &&
      tirk::platform::ProfileWriteString(g_pfadIniPath, std::nullopt, std::nullopt, std::nullopt))
    return 0;
  const int error = tirk::platform::ProfileTakeWriteError(g_pfadIniPath);
  return error != 0 ? error : EIO;
}

std::string_view GetPfadKey(int slot) { return ValidSlot(slot) ? std::string_view(g_keys[slot]) : std::string_view(); }

bool CheckPfadFolders() {
  bool ok = true;
  for (int slot : kCheckedSlots)
    if (!FolderExists(g_config[slot])) ok = false;
  return ok;
}

std::string GetPfadFilter(int slot) {
  auto text = [](int id) {
    std::string_view t = tirk::res::Text(id);
    return std::string(t.empty() ? tirk::res::Text(kFilterAll) : t);
  };
  if (slot >= 2 && slot <= 53) {
    for (const SlotDef& d : kSlotDefs) {
      if (d.slot != slot) continue;
      std::string f = text(d.filter);
      if (d.filter2) f += text(d.filter2);
      if (d.filter3) f += text(d.filter3);
      return f;
    }
  }
  return text(kFilterAll);
}

namespace {

// A paths file that may be taken: one that is there and that no other user
// put there or may change (a file of that name in a shared folder, such as
// the /tmp the program may start in, is anybody's).
bool UsablePathsFile(const std::string& path) {
  return FileExists(path) && tirk::platform::IsFileOthersCannotChange(path);
}

}  // namespace

void FindPfadIni() {
  const std::string start = MakePfadFileName(kPfadStart, kPfadIniName);
  g_pfadIniPath = start;
  bool found = UsablePathsFile(start);
  if (!found) {
    std::string program = MakePfadFileName(kPfadProgram, kPfadIniName);
    if (UsablePathsFile(program)) {
      g_pfadIniPath = program;
      found = true;
    }
  }
  // Without a settings folder there is no shared settings file to ask or
  // tell (and never one in the current folder).
  std::string shared;
  if (!ProgramIniPath.empty()) {
    shared = GetFolderOf(ProgramIniPath);
    AppendPathPart(shared, kSharedIniName);
  }
  if (!found && !shared.empty()) {
    std::string home = SlotValue(tirk::platform::ProfileGetString(shared, "Allgemein", "HOME", ""));
    StripBackslash(home);
    if (!home.empty()) {
      std::string there = home + "/" + kPfadIniName;
      if (UsablePathsFile(there)) {
        g_pfadIniPath = there;
        found = true;
      }
    }
  }
  if (found) {
    g_work[kPfadStart] = GetFolderOf(g_pfadIniPath);
    if (!shared.empty()) tirk::platform::ProfileWriteString(shared, "Allgemein", "HOME", g_work[kPfadStart]);
    return;
  }
  // The paths file an earlier start in a shared folder made in the settings
  // folder: the user's own; the start folder stays slot 0.
  if (!ProgramIniPath.empty()) {
    const std::string own = GetFolderOf(ProgramIniPath) + "/" + kPfadIniName;
    if (UsablePathsFile(own)) {
      g_pfadIniPath = own;
      return;
    }
  }
  // No paths file to take. One the user's choices make goes into the start
  // folder only when nobody else may change what lies there; a start folder
  // others may write to (or one that holds somebody else's file of that
  // name) gets none: the paths file is then the settings folder's, where the
  // next start finds it too.
  if (!ProgramIniPath.empty() &&
      (!tirk::platform::IsFolderOthersCannotChange(GetFolderOf(start)) || std::filesystem::symlink_status(start).type() !=
                                                                             std::filesystem::file_type::not_found)) {
    g_pfadIniPath = GetFolderOf(ProgramIniPath) + "/" + kPfadIniName;
  }
}

void ReadPfadIniText() {
  FindPfadIni();
  auto lines = tirk::platform::ProfileReadLines(g_pfadIniPath, kMaxLineChars);
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (line.size() < 3) continue;
    std::string_view key = std::string_view(line).substr(0, 3);
    for (int slot = 2; slot < kPfadSlots; ++slot) {
      if (g_keys[slot].empty() || !EqualNoCaseAscii(g_keys[slot], key)) continue;
      if (line.size() >= 5) {
        g_work[slot] = AnchoredToPfadIni(SlotValue(Trim(std::string_view(line).substr(4))));
      }
      break;
    }
  }
}

void InitPfade() {
  for (int i = 0; i < kPfadSlots; ++i) {
    g_work[i].clear();
    g_keys[i].clear();
  }
  for (const SlotDef& d : kSlotDefs) g_keys[d.slot] = d.key;
  g_work[kPfadStart] = tirk::platform::CurrentFolder();
  // The program folder is where the program's data files lie.
  g_work[kPfadProgram] = tirk::platform::ProgramDataFolder();

  ReadPfadIniText();
  for (int slot = 2; slot < kPfadSlots; ++slot) {
    if (g_keys[slot].empty() || slot == 16 || slot == 17) continue;
    g_work[slot] =
        AnchoredToPfadIni(SlotValue(tirk::platform::ProfileGetString(g_pfadIniPath, kSection, g_keys[slot], g_work[slot])));
  }

  g_work[16] = g_work[20] = g_work[23] = g_work[2];
  g_work[17] = g_work[21] = g_work[27] = g_work[3];
  g_work[50] = g_work[51] = g_work[14];
  if (g_work[25].empty()) g_work[25] = g_work[7];
  if (g_work[28].empty()) g_work[28] = g_work[9];
  if (g_work[35].empty()) g_work[35] = g_work[12];
  // Temporary files belong in the program's private folder unless the paths
  // file names another.
  if (g_work[kPfadTemp].empty()) g_work[kPfadTemp] = tirk::platform::PrivateTempFolder();
  for (int slot = 1; slot < kPfadSlots; ++slot)
    if (g_work[slot].empty()) g_work[slot] = g_work[kPfadStart];

  // The picture work folder lies in the export folder; while that is the
  // program's own (shared) folder, it lies in the user's private folder.
  const std::string tmpDibBase =
      g_work[13] == g_work[kPfadStart] ? tirk::platform::PrivateTempFolder() : g_work[13];
  if (!tmpDibBase.empty() && FolderExists(tmpDibBase)) {
    g_work[48] = JoinPath(tmpDibBase, kTmpDibFolder);
    if (!FolderExists(g_work[48])) tirk::platform::CreateFolder(g_work[48]);
  }

  g_config = g_work;
  for (int slot = 1; slot < kPfadSlots; ++slot)
    if (!FolderExists(g_work[slot])) g_work[slot] = g_work[kPfadStart];
  g_atStart = g_work;
}

std::string GetPfadAtStart(int slot) { return slot >= 0 && slot < kPfadSlots ? g_atStart[slot] : std::string(); }
