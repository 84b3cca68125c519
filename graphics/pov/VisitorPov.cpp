#include "graphics/pov/VisitorPov.h"

#include "graphics/library/PlacedSymbolDraw.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "graphics/RealtimeView.h"
#include "graphics/pov/HSchnittPov.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/c_locale.h"
#include "platform/fixed6.h"
#include "platform/folders.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"
#include "platform/textlines.h"
#include "store/MemMem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

VisitorPov* PovActiveVisitor = nullptr;
int32_t PovContinueFlag = 0;
RealtimeProgress* PovWaitDialog = nullptr;
std::map<std::string, int32_t> PovTextureKeys;
std::set<std::string> PovNoShadowTextures;
std::string PovCurrentTexture;
int32_t PovNoShadowFlag = 0;

namespace {

constexpr int kMsgWriteError = 10090;
constexpr int kMsgOpenError = 10091;
constexpr int kMsgWritingScene = 13587;
constexpr int kProgramSlot = 1;
constexpr const char* kIncludeFile = "TirkPov.inc";
constexpr const char* kTextureFolder = "_tmpdib";
constexpr std::size_t kIncludeLineBytes = 512;

}  // namespace

VisitorPov::VisitorPov()
    : sectionWriter(std::make_unique<HSchnittPov>(this)), numberTexts(std::make_unique<tirk::platform::Fixed6Cache>()) {
  Reset();
  View().SyncFromKernel();
  if (Parameter* p = FindParameter(kParPovTempTextureNames)) p->SetInt(IniReadEinstellungenInt("POV_TmpTexture", 1));
}

// A file still open (a caller of its own opened it) gets the triangles'
// text that waits.
VisitorPov::~VisitorPov() { FlushSceneText(); }

void VisitorPov::WriteLineV(bool newline, const char* format, va_list args) {
  if (!file) return;
  FlushSceneText();
  std::vfprintf(file, format, args);
  if (newline) std::fputc('\n', file);
}

void VisitorPov::WriteLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLineV(true, format, args);
  va_end(args);
}

void VisitorPov::WriteText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLineV(false, format, args);
  va_end(args);
}

int32_t VisitorPov::WriteScene(GraphikOutput& output, void* ownerWindow) {
  const tirk::platform::CLocaleScope cLocale;
  SetPendingError(kMsgSilent, 0);
  view = &output;
  owner = ownerWindow;
  if (OpenSceneFile() == 0) {
    if (file) std::fclose(file);
    file = nullptr;
    view = nullptr;
    return 0;
  }
  PovContinueFlag = 1;
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(kMsgWritingScene);
  PovWaitDialog = &progress;
  progress.Show(0);
  if (!progress.KeepGoing()) PovContinueFlag = 0;
  PovTextureKeys.clear();
  PovNoShadowTextures.clear();
  handleTextures.clear();
  handleMaps.clear();
  int32_t result = 0;
  try {
    objectList = GETOBJLIS();
    objectCount = LENLIS(objectList);
    Setup();
    WriteLine("// POV scene file.");
    WriteLine("// Automatically created by Tirk3D.");
    WriteLine("// Copyright (c) the makers of Tirk3D. The scene is yours to use.");
    WriteLine("%s", "");
    WriteOutputOptions();
    CopyIncludeFile();
    WriteLine("%s", "");
    WriteLine("// Header");
    WriteLine("#declare F_A = %.2f;", ambientPercent * 0.01);
    WriteLine("#declare F_D = %.2f;", diffusePercent * 0.01);
    WriteLine("#declare F_AT = %.2f;", ambientPercent * 0.01);
    WriteLine("#declare F_DT = %.2f;", diffusePercent * 0.01);
    WriteLine("#declare hollow_on = off;");
    WriteGlobalSettings();
    WriteLights();
    WriteCamera();
    WriteLine("%s", "");
    WriteLine("// Textures");
    pass = 1;
    if (View().IsRangeActive() != 0) sectionWriter->WriteMaterial(1);
    VisitList(objectList, 0);
    WriteLine("%s", "");
    WriteLine("// Scene");
    pass = 2;
    if (PovContinueFlag == 1) {
      PovActiveVisitor = this;
      int32_t k = 0, last = 0;
      for (int32_t cursor = objectList, obj = 0; PovContinueFlag == 1 && MemListNext(cursor, obj) != 0;) {
        VisitObject(obj, 0);
        k += 100;
        const int32_t p = objectCount > 0 ? k / objectCount : 100;
        if (p != last) {
          progress.Show(p);
          last = p;
        }
        if (!progress.KeepGoing()) PovContinueFlag = 0;
      }
    }
    result = PovContinueFlag == 1 ? 1 : 0;
  } catch (...) {
    result = 0;
  }
  PovActiveVisitor = nullptr;
  PovTextureKeys.clear();
  PovNoShadowTextures.clear();
  handleTextures.clear();
  handleMaps.clear();
  PovWaitDialog = nullptr;
  progress.Close();
  FlushSceneText();
  // A scene that did not reach the disk whole (a full disk, say) is no
  // scene: POV-Ray would render what there is without a word. The new scene
  // replaces the previous one only once it is complete.
  int32_t writeError = 0;
  const auto failed = [] { return errno != 0 ? errno : EIO; };
  if (file && result == 1) {
    if (std::fflush(file) != 0)
      writeError = failed();
    else if (std::ferror(file) != 0)
      writeError = EIO;  // an earlier write failed
    else if (::fsync(::fileno(file)) != 0)
      writeError = failed();
  }
  if (file && std::fclose(file) != 0 && result == 1 && writeError == 0) writeError = failed();
  file = nullptr;
  if (result == 1 && writeError == 0 && !workingPath.empty()) {
    if (std::rename(workingPath.c_str(), scenePath.c_str()) != 0)
      writeError = failed();
    else
      tirk::platform::SyncFolderOf(scenePath);
  }
  if (!workingPath.empty() && (result != 1 || writeError != 0)) ::unlink(workingPath.c_str());
  workingPath.clear();
  if (writeError != 0) {
    result = 0;
    SetPendingError(kMsgWriteError, writeError, scenePath);
  }
  // The output of a run is removed; the previous scene stays.
  if (result == 0) {
    keepScene = true;
    DeleteSceneFiles(0);
    keepScene = false;
  }
  view = nullptr;
  if (result == 1) ClearPendingError();
  return result;
}

int32_t VisitorPov::OpenSceneFile() {
  const std::string folder = GetExportFolder();
  TakeSceneName();
  const bool named = !scenePath.empty();
  scenePath = JoinPath(folder, named ? scenePath : std::string("Tirk3D"), ".pov");
  // A read-only scene is not replaced, nor are its companions removed.
  if (tirk::platform::IsWriteProtected(scenePath)) {
    SetPendingError(kMsgOpenError, -EACCES, scenePath);
    return 0;
  }
  const std::string tmp = JoinPath(folder, kTextureFolder);
  // The picture folder under its fixed name is the user's: a link someone
  // else put there would take the texture pictures into a folder of their
  // choosing, over the user's files of those names.
  struct stat texture {};
  if (!tmp.empty() && ::lstat(tmp.c_str(), &texture) == 0 && S_ISLNK(texture.st_mode) &&
      texture.st_uid != ::geteuid()) {
    SetPendingError(kMsgOpenError, -EACCES, tmp);
    return 0;
  }
  if (!tmp.empty() && !FolderExists(tmp)) tirk::platform::CreateFolder(tmp);
  if (named && !ConfirmOverwrite(owner, scenePath)) return 0;
  // The output of the previous run goes; the previous scene stays until the
  // new one is complete beside it.
  keepScene = true;
  const int32_t removed = DeleteSceneFiles(1);
  keepScene = false;
  if (removed == 0) return 0;
  const std::optional<tirk::platform::UniqueTempFile> temp = tirk::platform::OpenUniqueTempFile(folder, "pov");
  if (!temp) {
    SetPendingError(kMsgOpenError, errno != 0 ? -errno : -EACCES, scenePath);
    return 0;
  }
  file = tirk::platform::TempFileStream(*temp, "w");
  if (!file) {
    const int error = errno;
    ::unlink(temp->path.c_str());
    SetPendingError(kMsgOpenError, -error, scenePath);
    return 0;
  }
  workingPath = temp->path;
  tirk::platform::TakePermissions(::fileno(file), scenePath);
  std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
  return 1;
}

int32_t VisitorPov::DeleteSceneFiles(int32_t report) {
  std::vector<std::string> files;
  if (!scenePath.empty()) {
    if (!keepScene) files.push_back(scenePath);
    for (const char* ext : {".tga", ".bmp", ".ini", ".cam"}) files.push_back(ChangeExt(scenePath, ext));
  }
  files.push_back(GetExportFolder() + "/povout.txt");
  for (const std::string& path : files) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) continue;
    // A read-only file is not removed: it stays, as a failed deletion.
    if (tirk::platform::IsWriteProtected(path))
      error = std::make_error_code(std::errc::permission_denied);
    else if (std::filesystem::remove(path, error) && !error)
      continue;
    if (report != 0) SetPendingError(kMsgWriteError, error.value(), path);
    return 0;
  }
  return 1;
}

int32_t VisitorPov::Accept(ObjRef& r) {
  if (r.activity <= 0) return 0;
  const bool light = r.objClass == 2 && (r.typeCode == 18 || r.typeCode == 60);
  switch (r.objClass) {
    case 1:  // 2D figures
    case 5:  // areas come with their elements
      return 0;
    case 2:
      if (pass == 0) return light ? 1 : r.typeCode == 6 ? 1 : 0;
      return light ? 0 : 1;
    case 3:  // runs of walls
      return pass == 0 ? 0 : 1;
    case 6:  // blocks; cameras, film paths and foreground outlines are no scene objects
      return r.typeCode == 22 || r.typeCode == 23 ? 1 : 0;
    default:
      return 1;
  }
}

void VisitorPov::VisitBibQuad(Ao::OTyp& object) {
  auto& placed = static_cast<Ao::BibQuad&>(object);
  if (placed.symbol <= 0 || IsLayerVisible(placed.layer) == 0) return;
  ++symbolDepth;
  VisitSymbolInstance(*this, placed);
  --symbolDepth;
}

void VisitorPov::VisitBibSym(Ao::OTyp& object) { VisitList(static_cast<Ao::BibSym&>(object).members, 0); }

void VisitorPov::WriteLights() {
  WriteLine("%s", "");
  WriteLine("// Lights");
  pass = 0;
  if (headLightPercent > 0) {
    const double h = headLightPercent / 100;
    WriteLine("// HeadLight");
    WriteLine("light_source {");
    WriteLine("   <%.6lf, %.6lf, %.6lf>", eye.x, eye.y, eye.z);
    WriteLine("   color rgb <%.2lf, %.2lf, %.2lf>", h, h, h);
    if (orthographic == 1) {
      WriteLine("   parallel");
      WriteLine("   point_at <%.6lf, %.6lf, %.6lf>", target.x, target.y, target.z);
    }
    WriteLine("   shadowless");
    WriteLine("}");
  }
  double s = 0, x = 0, y = 0, z = 0;
  GetSun(s, x, y, z);
  if (s > 0) {
    s /= 100;
    WriteLine("// Sonne");
    WriteLine("light_source {");
    WriteLine("   <%lf, %lf, %lf>", x * 1000000, y * 1000000, z * 1000000);
    WriteLine("   color rgb <%.2lf, %.2lf, %.2lf>", s, s, s);
    WriteLine("   parallel");
    WriteLine("   point_at <0, 0, 0>");
    WriteLine(shadows == 1 ? "//   shadowless" : "   shadowless");
    WriteLine("}");
  }
  VisitList(objectList, 0);
}

void VisitorPov::CopyIncludeFile() {
  const std::string path = GetPfad(kProgramSlot) + "/" + kIncludeFile;
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return;
  WriteLine("%s", "");
  WriteLine("// TirkPov.inc");
  CopyLines(f, kIncludeLineBytes);
  std::fclose(f);
}

void VisitorPov::CopyLines(std::FILE* from, std::size_t lineBytes) {
  std::vector<char> line(lineBytes);
  while (ReadTextLine(from, line.data(), static_cast<int>(lineBytes)) >= 0) WriteLine("%s", line.data());
}
