#pragma once

#include "geom/Punkt3D.h"
#include "graphics/VisitorView.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

class GraphikOutput;
class HSchnittPov;
class RealtimeProgress;
struct FilmBackground;
namespace AoPar {
class FlMat;
}
namespace tirk::platform {
class Fixed6Cache;
}
namespace Ao {
class LQuSP;
class LquFlach;
}  // namespace Ao

// Writes one view of the drawing model as a scene for the ray tracer
// POV-Ray: a text file "<name>.pov" in the export folder (path slot 13) with
// its texture pictures as TGA files in "_tmpdib" below it. The file holds,
// in order: a comment header, POV-Ray's output options for the view (a
// comment), the copied text of "TirkPov.inc", the global declarations, the
// global settings with the background and radiosity, the lights (head light,
// sun, the model's lamps), the camera, one texture declaration per surface
// material and one mesh per building element. Numbers are written in the C
// locale, texts in UTF-8.
//
// A visitor is made for one scene: constructed, WriteScene called once,
// destroyed. The walk visits the model three times: the lights pass (0),
// the textures pass (1, declarations only) and the scene pass (2, meshes).
// One export at a time: the process-wide state below exists once.
class VisitorPov : public VisitorView {
 public:
  VisitorPov();
  ~VisitorPov() override;
  VisitorPov(const VisitorPov&) = delete;
  VisitorPov& operator=(const VisitorPov&) = delete;

  // Writes the scene of the view seen on the output; 1 when it was written
  // completely, 0 otherwise with the pending message set (the silent 10001
  // for a declined overwrite, a stream that does not open or a cancel).
  // owner: the window that owns the questions.
  int32_t WriteScene(GraphikOutput& output, void* owner = nullptr);

  // The typed visits of the kinds that become scene objects or lights.
  void VisitVoll(Ao::Voll& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitLeer(Ao::Leer& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitLQuSP(Ao::OTyp& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitLquFlach(Ao::OTyp& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  // A placed symbol's contents where the placement puts them, in every pass.
  void VisitBibQuad(Ao::OTyp& object) override;
  void VisitBibSym(Ao::OTyp& object) override;
  // The kinds the pass writes something of (and the containers that may
  // hold them); the others are not even loaded.
  int32_t Accept(ObjRef& reference) override;

  // The frame of the scene; a film scene replaces them.
  virtual void Setup();
  virtual std::string GetExportFolder();
  virtual void TakeSceneName();
  // The sun's intensity in percent and its direction towards the sun.
  virtual void GetSun(double& percent, double& x, double& y, double& z);
  virtual void WriteOutputOptions();
  virtual void WriteGlobalSettings();
  virtual void WriteCamera();

  // Parts of the frame that a film scene writes too.
  void WriteBackground(const FilmBackground& background);
  void WriteRadiosity(int32_t switchId, int32_t selector);

  int32_t OpenSceneFile();
  // Deletes the scene and its companions (".tga", ".bmp", ".ini", ".cam",
  // "povout.txt"), up to the first that stays (a read-only one is kept);
  // 1 when none is left. report: 10090 for one that stays.
  int32_t DeleteSceneFiles(int32_t report);
  void WriteLights();
  void CopyIncludeFile();
  // One line: the printf-style text (C locale) and a line feed; nothing
  // while no file is open.
  void WriteLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The lines of an 8-bit text file, each cut to lineBytes - 1 bytes.
  void CopyLines(std::FILE* from, std::size_t lineBytes);
  // Text without a line feed.
  void WriteText(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Textures: the material's texture made current, and with declare 1
  // declared once per scene.
  void DeclareTexture(const AoPar::FlMat& material, int32_t declare);
  void DeclareTextureByHandle(int32_t material, int32_t declare);
  // The texture map of a surface-material handle (0 none).
  int32_t TextureMapOf(int32_t material);
  // A texture of the user's own for the identifier from the picture's
  // ".ini" file or the folder's "PovTex.ini"; 1 when one was written.
  int32_t WriteUserTexture(const std::string& id, const std::string& picture);
  // The picture as "<name>.tga" in the export folder's "_tmpdib"; nonzero
  // when that file is there afterwards.
  int32_t ExportPictureTga(const std::string& picture, const std::string& name, int32_t tinted, int32_t red,
                           int32_t green, int32_t blue);

  // Triangles: the normals of the next triangle's corners (null: flat).
  void SetVertexNormals(const double* normals, int32_t smoothFlag);
  void GetEye(Punkt3D& out) const { out = eye; }
  // One triangle into the element's mesh, with texture coordinates (u, v of
  // each corner) or none.
  void WriteTriangle(const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& p3, const double* uv);
  // Begins and ends the mesh of an element; members of a composite share
  // the mesh of the outermost one.
  void BeginMesh(const char* label, int32_t id1, int32_t id2);
  void EndMesh();

  // Lights: a point or spot light of the model, its colour scaled.
  void WritePointLight(const Ao::LQuSP& light);
  void WriteSpotLight(const Ao::LQuSP& light);

  std::FILE* file = nullptr;
  std::string scenePath;
  int32_t shadows = 0;
  int32_t mirror = 0;
  double lampPercent = 0;
  double ambientPercent = 0;
  double diffusePercent = 0;
  double headLightPercent = 0;
  Punkt3D eye, target, up, right;
  int32_t orthographic = 0;
  Punkt3D vertexNormals[3];
  int32_t smooth = 0;
  int32_t pass = 0;
  // How many placed symbols are being visited: their members' triangles go
  // through the model transform.
  int32_t symbolDepth = 0;
  GraphikOutput* view = nullptr;
  void* owner = nullptr;
  double window[4] = {0, 0, 0, 0};
  int32_t objectList = 0;
  int32_t objectCount = 0;
  int32_t meshPending = 1;
  int32_t meshIds[2] = {0, 0};
  std::string meshLabel;
  int32_t meshDepth = 0;
  int32_t buildMesh = 1, finishMesh = 1, collectOutlines = 1, outputAreas = 1;
  std::unique_ptr<HSchnittPov> sectionWriter;

 private:
  // The single elements of the scene: depth test, textures or mesh.
  void Single(const char* label, int32_t id1, int32_t id2, const int32_t* depthLists, int32_t depthCount,
              const int32_t* areaLists, int32_t areaCount, int32_t cutOuts, bool caps, bool honoursSwitches,
              bool markPair, Ao::Wand* wall);
  void Composite(const char* label, int32_t id1, int32_t id2, const int32_t* lists, int32_t count);
  // The walls a run's first step visited, kept for its two other steps
  // (a run of walls is loaded once per scene step).
  struct KeptWall;
  std::deque<KeptWall>* keptWalls = nullptr;
  void DeclareAreaTextures(const int32_t* areaLists, int32_t count);
  void WriteLineV(bool newline, const char* format, va_list args);
  // The texture made current for a surface-material handle, once per
  // scene: the identifier and whether it casts no shadow.
  struct HandleTexture {
    std::string id;
    bool noShadow = false;
  };
  std::map<int32_t, HandleTexture> handleTextures;
  std::map<int32_t, int32_t> handleMaps;
  // The triangles' text not yet handed to the file (the lines written
  // through WriteLine hand it on first), and the texts of recent numbers.
  static constexpr std::size_t kSceneTextBytes = std::size_t{1} << 20;
  void FlushSceneText();
  std::string sceneText;
  std::size_t sceneTextUsed = 0;
  std::unique_ptr<tirk::platform::Fixed6Cache> numberTexts;
  // The new scene is written beside the previous one, in the file at
  // workingPath, and renamed over it once complete; while the output of a
  // run is removed, the scene itself stays.
  std::string workingPath;
  bool keepScene = false;
};

// The process-wide state of the running export.
extern VisitorPov* PovActiveVisitor;  // set only during the scene pass
extern int32_t PovContinueFlag;       // 0 once the user cancelled
extern RealtimeProgress* PovWaitDialog;
extern std::map<std::string, int32_t> PovTextureKeys;
extern std::set<std::string> PovNoShadowTextures;
extern std::string PovCurrentTexture;
extern int32_t PovNoShadowFlag;

// The folder of POV-Ray scenes and pictures: path slot 13 (the folder it had
// when the program started, when that one is gone), or the drawings' folder
// while it names the program's own data folder.
std::string PovExportFolder();

// The name spelt as POV-Ray reads the names of its files: umlauts and
// sharp s as two letters (ae, ss), other characters beyond printable ASCII,
// double quotes and backslashes as "_". A name spelt anew ends in "_" and
// eight hex digits taken from the name itself, so that two names that spell
// the same do not share a file; a readable name stays as it is.
std::string PovReadableName(const std::string& name);

// The kernel's triangle for the scene (through the section cut): nothing
// while no scene pass runs; with a texture transformation the corners'
// texture coordinates are its first two results.
void PovTriangleFromKernel(const double p1[3], const double p2[3], const double p3[3], const int32_t& uvFlag,
                           const double* matrix);
