// The frame of the exported interface: start-up and shut-down, the dataset
// table, the per-context record, the version text and the kept stubs.

#include "APIs/TirkAPI.h"
#include "APIs/TirkInternal.h"
#include "APIs/TirkPerContextData.h"
#include "APIs/TirkReporter.h"
#include "APIs/VlmContext.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Gpu/RenderingContext.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Status/ExceptionGuard.h"
#include "Texture/TextureManager.h"
#include "Vexa/MessageBox.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <cstdint>
#include <iostream>
#include <new>
#include <string>

using namespace dadozur;

namespace dadozur {

namespace {

const char* const source = "APIs/Tirk";

HashTable<int, TirkPerContextData*>& perContext() {
  static auto* table = new HashTable<int, TirkPerContextData*>;
  return *table;
}

void setLightColours(float ambient) {
  RuntimeSettings& s = runtimeInstance->settings;
  for (int i = 0; i < 3; ++i) {
    s.lightAmbient[i] = ambient;
    s.lightDiffuse[i] = 1.0f - ambient;
  }
  s.lightAmbient[3] = s.lightDiffuse[3] = 1.0f;
}

}  // namespace

ApiState& apiState() {
  static auto* state = new ApiState;
  return *state;
}

TirkPerContextData::TirkPerContextData() : vlmContext(std::make_unique<VlmContext>()) {}
TirkPerContextData::~TirkPerContextData() = default;

void TirkPerContextData::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->write("<tirkPerContextData ");
  file->writeAttribute("globalAmbient", globalAmbient);
  file->writeAttribute("globalReflectivity", globalReflectivity);
  file->writeAttribute("globalBackfaceCulling", globalBackfaceCulling);
  file->writeLine(">");
  TextureManager::instance()->save(context);
  writeElement("vlmContext", vlmContext.get(), context);
  writeElement("view", view.get(), context);
  if (backgroundTexture) {
    file->write("<backgroundImage ");
    file->writeAttribute("lower", backgroundLower);
    file->writeAttribute("upper", backgroundUpper);
    file->writeLine(">");
    writeTexRef(context, resolveTextureHandle(backgroundTexture));
    file->writeLine("</backgroundImage>");
  }
  file->writeLine("</tirkPerContextData>");
}

void TirkPerContextData::initFromXml(SaveContext& context) {
  XmlNode* element = context.node;
  if (!element || element->getName() != "tirkPerContextData") return;
  SaveContextNodeScope scope(context, element);
  globalAmbient = element->getAttributeFloat("globalAmbient", 0.3f);
  globalReflectivity = element->getAttributeString("globalReflectivity", "true") == String("true");
  globalBackfaceCulling = element->getAttributeString("globalBackfaceCulling", "true") == String("true");
  XmlNode* textures = element->getChild("textureManager");
  if (!textures) textures = element->getChild("tirkTextureManager");
  if (textures) {
    context.node = textures;
    TextureManager::instance()->initFromXml(context);
  }
  if (XmlNode* vlm = element->find("vlmContext/[0]"); vlm && vlmContext) {
    context.node = vlm;
    vlmContext->initFromXml(context);
  }
  if (XmlNode* viewElement = element->find("view/[0]"); viewElement && view.get()) {
    context.node = viewElement;
    view->initFromXml(context);
  }
  if (const XmlNode* background = element->getChild("backgroundImage")) {
    backgroundLower = background->getAttributeVec2f("lower", Vec2f(0.0f, 0.0f));
    backgroundUpper = background->getAttributeVec2f("upper", Vec2f(0.0f, 0.0f));
    CoreTexture* texture = readTexRef(background->getChild("[0]"));
    const int32_t handle = texture ? TextureManager::getHandle(texture) : 0;
    backgroundTexture = reinterpret_cast<CoreTexture*>(static_cast<intptr_t>(handle));
  }
}

TirkPerContextData* findPerContextData() {
  auto* entry = perContext().find(0);
  return entry ? entry->value : nullptr;
}

TirkPerContextData* getPerContextData() {
  if (TirkPerContextData* existing = findPerContextData()) {
    if (!existing->glSetUp && existing->view && RenderingContext::currentGLContext()) {
      initialiseGraphicsOnce();
      existing->view->setUpGL();
      existing->glSetUp = true;
    }
    return existing;
  }
  ensureRuntime();
  auto* record = new (std::nothrow) TirkPerContextData();
  if (!record) throw new OutOfMemoryException(source, 216);
  try {
    void* gl = RenderingContext::currentGLContext();
    record->glSetUp = gl != nullptr;
    auto* context = new (std::nothrow) RenderingContext(nullptr, nullptr, gl);
    if (!context) throw new OutOfMemoryException(source, 55);
    Pointer<RenderingContext> holder(context);
    setLightColours(record->globalAmbient);
    auto* view = new (std::nothrow) VexaView(nullptr, context);
    if (!view) throw new OutOfMemoryException(source, 62);
    record->view = view;
  } catch (...) {
    delete record;
    throw;
  }
  record->renderState.view = record->view.get();
  record->renderState.renderingContext = record->view->getContext();
  record->renderState.camera = &record->camera;
  perContext()[0] = record;
  return record;
}

VlmContext& getVlmContext() {
  TirkPerContextData* data = getPerContextData();
  if (!data->vlmContext) data->vlmContext = std::make_unique<VlmContext>();
  return *data->vlmContext;
}

void startEngineOnce() {
  ApiState& api = apiState();
  if (api.engineInitialised) return;
  api.engineInitialised = true;
  ensureRuntime();
  getPerContextData();
}

CoreTexture* resolveTextureHandle(CoreTexture* handle) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0 || value > UINT32_MAX) return coreDefaultTexture();
  return TextureManager::getTexture(static_cast<uint32_t>(value));
}

void requireArgument(const void* pointer, const char* name, int32_t line) {
  if (!pointer) throw new InvalidArgumentException("APIs/TirkAPI", line, String(name) + " is null");
}

}  // namespace dadozur

int tirk_prepare_opengl() { return prepareSoftwareRenderer(); }

int tirk_init() {
  return guardExported(TIRK_MISSING_MULTITEXTURE | TIRK_MISSING_CUBE_MAP, [] {
    startEngineOnce();
    int mask = 0;
    if (!GLEW_ARB_multitexture) mask += TIRK_MISSING_MULTITEXTURE;
    if (!GLEW_ARB_texture_cube_map) mask += TIRK_MISSING_CUBE_MAP;
    return mask;
  });
}

void tirk_free() {
  guardExportedVoid([] {
    ApiState& api = apiState();
    for (auto* e = api.datasets.nextEntry(nullptr); e; e = api.datasets.nextEntry(e)) e->value->release();
    api.datasets.clear();
    auto& contexts = perContext();
    for (auto* e = contexts.nextEntry(nullptr); e; e = contexts.nextEntry(e)) delete e->value;
    contexts.clear();
    api.activeWorld = nullptr;
    api.activeDatasetId = -1;
    MirrorRegistry::instance().clear();
    destroyRuntime();
  });
}

int tirk_create_dataset() {
  return guardExported(-1, [] {
    ApiState& api = apiState();
    startEngineOnce();
    if (!runtimeInstance) return -1;  // after tirk_free the engine stays down
    const int id = api.nextDatasetId++;
    auto* world = new (std::nothrow) World();
    if (!world) throw new OutOfMemoryException(source, 171);
    world->addRef();
    api.activeDatasetId = id;
    api.activeWorld = world;
    runtimeInstance->currentWorld = world;
    api.datasets[id] = world;
    return id;
  });
}

int tirk_set_active_dataset(int id) {
  ApiState& api = apiState();
  const int previous = api.activeDatasetId;
  if (auto* e = api.datasets.find(id)) {
    api.activeDatasetId = id;
    api.activeWorld = e->value;
  }
  return previous;
}

void tirk_delete_dataset(int id) {
  guardExportedVoid([id] {
    ApiState& api = apiState();
    if (auto* e = api.datasets.find(id)) {
      World* world = e->value;
      api.datasets.remove(id);
      // The mirror registry and the light-map side never touch a deleted
      // world, and the registry's mirrors go with it: rebuilt later, they
      // would land in the next dataset's world.
      if (runtimeInstance && runtimeInstance->currentWorld == world) {
        runtimeInstance->currentWorld = nullptr;
        MirrorRegistry::instance().clear();
      }
      world->release();
    }
    if (id == api.activeDatasetId) {
      api.activeWorld = nullptr;
      api.activeDatasetId = -1;
    }
  });
}

void tirk_clear_dataset(int id) {
  guardExportedVoid([id] {
    ApiState& api = apiState();
    api.triangleCount = 0;
    if (auto* e = api.datasets.find(id)) e->value->clear();
  });
}

void tirk_clear_scene() {
  guardExportedVoid([] {
    ApiState& api = apiState();
    if (api.activeDatasetId != -1 && api.activeWorld) api.activeWorld->clear();
    MirrorRegistry::instance().clear();
  });
}

void tirk_set_triangle_count_limit(int n) { apiState().triangleCountLimit = n; }

int tirk_get_triangle_count_limit() { return apiState().triangleCountLimit; }

const char* tirk_version_string() {
  static std::string* banner = nullptr;
  if (!banner) banner = new std::string(runtimeInstance ? runtimeInstance->nameAndVersion : "Dadozur 1.8.2.0");
  return banner->c_str();
}

void tirk_cmd(const char*) {
  // A beep of 440 Hz for 500 ms: the terminal bell is what there is here.
  std::cout << '\a' << std::flush;
}

// --- kept stubs ------------------------------------------------------------------

namespace {
void deprecated(const char* text) { showMessageBox(text, "warning"); }
void deprecatedPhoto(const char* text) { showMessageBox(text, "Dadozur"); }
}  // namespace

void tirk_add_text(int, const char*, CoreFont*, float, float, float, float, float, float, float, float, float, float,
                   float, float, float, float, float, int) {
  deprecated("tirk_add_text is deprecated");
}
void tirk_add_blurred_mirror(int, const double*, const double*, const float*, float, int, CoreTexture*) {
  deprecated("tirk_add_blurred_mirror is deprecated");
}
void tirk_add_attenuated_blurred_mirror(int, const double*, const double*, const float*, float, CoreTexture*, float,
                                        float, float, int, int) {
  deprecated("tirk_add_attenuated_blurred_mirror is deprecated");
}
void tirk_reflectivity(bool) { deprecated("tirk_reflectivity is deprecated"); }
CoreFont* tirk_register_font(const char*) {
  deprecated("tirk_register_font is deprecated");
  return nullptr;
}
// The handle of the default texture is the null handle.
CoreTexture* tirk_register_texture(const char*, bool, bool) {
  deprecated("tirk_register_texture is deprecated");
  return nullptr;
}
CoreTexture* tirk_register_texture_rgba(unsigned char*, int, int, bool, bool, const char*) {
  deprecated("tirk_register_texture_rgba is deprecated");
  return nullptr;
}
CoreTexture* tirk_register_texture32(unsigned char*, int, int, bool, bool, const char*) {
  deprecated("tirk_register_texture32 is deprecated");
  return nullptr;
}
void tirk_move_forward(float) { deprecated("tirk_move_forward is deprecated"); }
void tirk_move_backward(float) { deprecated("tirk_move_backward is deprecated"); }
void tirk_move_right(float) { deprecated("tirk_move_right is deprecated"); }
void tirk_move_left(float) { deprecated("tirk_move_left is deprecated"); }
void tirk_move_up(float) { deprecated("tirk_move_up is deprecated"); }
void tirk_move_down(float) { deprecated("tirk_move_down is deprecated"); }
void tirk_turn_left(float) { deprecated("tirk_turn_left is deprecated"); }
void tirk_turn_right(float) { deprecated("tirk_turn_right is deprecated"); }
void tirk_turn_up(float) { deprecated("tirk_turn_up is deprecated"); }
void tirk_turn_down(float) { deprecated("tirk_turn_down is deprecated"); }
int tirkphoto_create_pointlight(const double*, double, const float*) {
  deprecatedPhoto("Using tirkphoto_create_pointlight() is deprecated!");
  return -1;
}
int tirkphoto_create_extended_light(const double*, double, const float*, const double*, const double*, const double*,
                                    double, double, double) {
  deprecatedPhoto("Using tirkphoto_create_extended_light() is deprecated!");
  return -1;
}
void tirkphoto_delete_light(int) { deprecatedPhoto("Using tirkphoto_delete_light() is deprecated!"); }
int tirkphoto_render(tirkphoto_param*) {
  deprecatedPhoto("Using tirkphoto_render() is deprecated!");
  return -1;
}
int tirkphoto_create_scenefile(tirkphoto_param*) {
  deprecatedPhoto("Using tirkphoto_create_scenefile() is deprecated!");
  return -1;
}
int tirkphoto_render_inifile(const char*, const char*, const char*, int (*)(const tirkphoto_info*)) {
  deprecatedPhoto("Using tirkphoto_render_inifile() is deprecated!");
  return -1;
}
