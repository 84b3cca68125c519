#include "graphics/realtime/SymbolPicture.h"

#include <cstring>
#include <vector>

#include "app/Settings.h"
#include "graphics/MPic32.h"
#include "graphics/RealtimeView.h"
#include "graphics/realtime/Ogl3D.h"
#include "graphics/realtime/OglFilm.h"
#include "io/library/Bibliothek.h"
#include "io/library/Bibliothek3D.h"
#include "model/AoBibSym.h"
#include "model/StoreyTables.h"
#include "model/AGeschossTabelle.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kSize = Bibliothek3D::kPictureSize;
constexpr int32_t kParAmbient = 5757, kParMirrors = 5758, kParRenderSpeed = 5779;
constexpr int32_t kMostSpeed = 1, kOff = 1;

bool (*g_activate)() = nullptr;

// A parameter's value set for the lifetime, the old one back afterwards.
class SavedParameter {
 public:
  explicit SavedParameter(int32_t id) : m_parameter(FindParameter(id)) {
    if (m_parameter) m_value = m_parameter->GetDouble();
  }
  ~SavedParameter() {
    if (m_parameter) m_parameter->SetDouble(m_value);
  }
  SavedParameter(const SavedParameter&) = delete;
  SavedParameter& operator=(const SavedParameter&) = delete;
  Parameter* Get() const { return m_parameter; }

 private:
  Parameter* m_parameter;
  double m_value = 0;
};

}  // namespace

int32_t RenderSymbolPicture(int32_t definition, const std::string& path) {
  MPic32 picture;
  const int32_t result = RenderSymbolPictureInto(definition, picture);
  if (result == 0) picture.Save(path.c_str());
  return result;
}

int32_t RenderSymbolPictureInto(int32_t definition, MPic32& picture) {
  Ogl3D* view = dynamic_cast<Ogl3D*>(CurrentRealtimeView());
  if (!view || view->IsActive() == 0) return -1;
  int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
  GETBIBSYM(definition, name, description, lower, upper, base, members, second);
  view->ClearScene();
  const int32_t storey = g_CurStoreyTable ? g_CurStoreyTable->GetCurrent() : 0;
  if (g_CurStoreyTable) g_CurStoreyTable->SetCurrent(0);
  view->BuildSceneOf(members);
  if (g_CurStoreyTable) g_CurStoreyTable->SetCurrent(storey);
  if (view->SceneState() == 0) {
    view->ClearScene();
    return -1;
  }
  Punkt3D lo, hi;
  PktMemGetPunkt(lower, lo);
  PktMemGetPunkt(upper, hi);
  const PreviewCamera camera = ComputePreviewCamera(lo, hi);
  {
    // The settings of the picture for its rendering only.
    SavedParameter red(kParBackgroundRed.id), green(kParBackgroundRed.id + 1), blue(kParBackgroundRed.id + 2);
    SavedParameter speed(kParRenderSpeed), mirrors(kParMirrors), ambient(kParAmbient);
    const char* keys[3] = {"PreviewBibl_bgR", "PreviewBibl_bgG", "PreviewBibl_bgB"};
    SavedParameter* colours[3] = {&red, &green, &blue};
    for (int c = 0; c < 3; ++c)
      if (colours[c]->Get()) colours[c]->Get()->SetInt(IniReadEinstellungenInt(keys[c], 255) & 0xFF);
    if (speed.Get()) speed.Get()->SetInt(kMostSpeed);
    if (mirrors.Get()) mirrors.Get()->SetInt(kOff);
    if (ambient.Get()) ambient.Get()->ResetToDefault();

    if (picture.Create(kSize, kSize) != 0) {
      Ogl_Film film(picture.Bits(), kSize, kSize);
      film.ComputeExtent(members);
      const double eye[3] = {camera.eye.x, camera.eye.y, camera.eye.z};
      const double target[3] = {camera.target.x, camera.target.y, camera.target.z};
      const double up[3] = {camera.up.x, camera.up.y, camera.up.z};
      film.RenderFrame(eye, target, up, camera.openingAngle, camera.nearDistance);
      picture.SwapRedBlue();
      picture.ConvertTo24();
    }
  }
  view->ClearScene();
  return 0;
}

void InstallSymbolPictures(bool (*activate)()) {
  g_activate = activate;
  LibraryServices services = GetLibraryServices();
  services.makePicture = [](int32_t definition, const std::string& path, WaitDialog*) {
    if (g_activate) g_activate();
    return RenderSymbolPicture(definition, path);
  };
  SetLibraryServices(services);
}
