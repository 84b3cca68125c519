// The exported geometry, camera, frame and 2D-drawing functions. Each works
// on the active dataset and the per-context record.

#include "APIs/TirkAPI.h"

#include "APIs/TirkInternal.h"
#include "APIs/TirkTextures.h"
#include "APIs/TirkPerContextData.h"
#include "APIs/VlmContext.h"
#include "Core/CoreLineData.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreTriangleData.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/Overlay.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/SkyBox.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Status/ExceptionGuard.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>
#include <vector>

using namespace dadozur;

namespace {

const char* const source = "APIs/TirkAPI";

World* activeWorld() {
  ApiState& api = apiState();
  return api.activeDatasetId == -1 ? nullptr : api.activeWorld;
}

Vec3d point(const double* p, int i) { return Vec3d(p[3 * i], p[3 * i + 1], p[3 * i + 2]); }

Vec3f floatPoint(const double* p, int i) {
  return Vec3f(static_cast<float>(p[3 * i]), static_cast<float>(p[3 * i + 1]), static_cast<float>(p[3 * i + 2]));
}

Vec2f texCoord(const double* t, int i) {
  return Vec2f(static_cast<float>(t[2 * i]), static_cast<float>(t[2 * i + 1]));
}

// (P1 - P0) x (P2 - P0), normalised (a zero vector stays zero).
Vec3d faceNormal(const double* points) {
  const Vec3d n = (point(points, 1) - point(points, 0)).cross(point(points, 2) - point(points, 0));
  const double length = n.length();
  return length != 0.0 ? n / length : n;
}

// Runs a body that adds geometry: running out of memory becomes the host's
// tirk_mem_exception, any other failure is reported and swallowed.
template <class Body> void addingGeometry(Body&& body) {
  try {
    body();
  } catch (OutOfMemoryException* e) {
    delete e;
    throw tirk_mem_exception();
  } catch (const std::bad_alloc&) {
    throw tirk_mem_exception();
  } catch (Exception* e) {
    std::cerr << e->describe() << std::endl;
    delete e;
  } catch (...) {
  }
}

// The active world when a triangle may still be added (null otherwise),
// after checking the arrays every face needs.
World* worldForFaces(const double* points, const double* texCoords, const float* rgb) {
  ApiState& api = apiState();
  World* world = activeWorld();
  if (!world || api.triangleCount >= api.triangleCountLimit) return nullptr;
  requireArgument(points, "points", 200);
  requireArgument(texCoords, "texCoords", 201);
  requireArgument(rgb, "rgb", 202);
  return world;
}

void addTriangle(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
                 float transparency, CoreTexture* texture, int cullingMode) {
  addingGeometry([&] {
    CoreTexture* resolved = resolveTextureHandle(texture);
    World* world = worldForFaces(points, texCoords, rgb);
    if (!world) return;
    const Color4f colour(rgb[0], rgb[1], rgb[2], 1.0f - transparency);
    Vec3f corner[3];
    if (!normals) {
      const Vec3d d = (point(points, 1) - point(points, 0)).cross(point(points, 2) - point(points, 0));
      Vec3f n(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z));
      if (n.length() < 5e-6f) return;  // degenerate: neither added nor counted
      n.normalize();
      corner[0] = corner[1] = corner[2] = n;
    } else {
      for (int i = 0; i < 3; ++i) corner[i] = floatPoint(normals, i);
    }
    CoreVertexF v[3];
    for (int i = 0; i < 3; ++i) v[i] = CoreVertexF(floatPoint(points, i), colour, corner[i], texCoord(texCoords, i));
    const CoreTriangleF triangle(id, v[0], v[1], v[2]);
    world->addTriangle(CoreTriangleClusterProperties(resolved, CullingMode(cullingMode)), triangle);
    apiState().triangleCount += 1;
  });
}

void addQuad(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
             float transparency, CoreTexture* texture, int cullingMode) {
  guardExportedVoid([&] {
    CoreTexture* resolved = resolveTextureHandle(texture);
    World* world = worldForFaces(points, texCoords, rgb);
    if (!world) return;
    const Color4f colour(rgb[0], rgb[1], rgb[2], 1.0f - transparency);
    const Vec3d face = normals ? Vec3d() : faceNormal(points);
    CoreVertexD v[4];
    for (int i = 0; i < 4; ++i) {
      const Vec3d n = normals ? point(normals, i) : face;
      v[i] = CoreVertexD(point(points, i), colour,
                         Vec3f(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)),
                         texCoord(texCoords, i));
    }
    const CoreTriangleClusterProperties props(resolved, CullingMode(cullingMode));
    world->addTriangle(props, CoreTriangleD(id, v[0], v[1], v[2]));
    world->addTriangle(props, CoreTriangleD(id, v[0], v[2], v[3]));
    apiState().triangleCount += 2;
  });
}

void addMirror(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
               float transparency, CoreTexture* texture, float reflectivity, int cullingMode) {
  addingGeometry([&] {
    CoreTexture* resolved = resolveTextureHandle(texture);
    const CullingMode culling(cullingMode);
    World* world = activeWorld();
    if (!world) return;
    requireArgument(points, "points", 300);
    requireArgument(texCoords, "texCoords", 301);
    requireArgument(rgb, "rgb", 302);
    const Vec3d face = normals ? Vec3d() : faceNormal(points);
    Vec3d corners[4], cornerNormals[4];
    Vec2f cornerTexCoords[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = point(points, i);
      cornerNormals[i] = normals ? point(normals, i) : face;
      cornerTexCoords[i] = texCoord(texCoords, i);
    }
    Pointer<PerfectMirrorQuad> quad(new PerfectMirrorQuad(id, corners, cornerNormals, cornerTexCoords,
                                                          Color3f(rgb[0], rgb[1], rgb[2]), resolved, reflectivity,
                                                          transparency, culling));
    if (MirrorRegistry::instance().addMirror(quad.get())) world->insert(quad.get());
  });
}

// Runs fn on the active world, when there is one.
template <class Fn> void onActiveWorld(Fn&& fn) {
  guardExportedVoid([&] {
    if (World* world = activeWorld()) fn(*world);
  });
}

}  // namespace

// --- geometry ----------------------------------------------------------------

void tirk_add_triangle(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
                       float transparency, CoreTexture* texture, int cullingMode) {
  addTriangle(id, points, normals, texCoords, rgb, transparency, texture, cullingMode);
}
void tirk_add_triangle(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
                       float transparency, CoreTexture* texture) {
  addTriangle(id, points, normals, texCoords, rgb, transparency, texture, TIRK_DEFAULT_CULLING);
}
void tirk_add_triangle(int id, const double* points, const double* texCoords, const float* rgb, float transparency,
                       CoreTexture* texture) {
  addTriangle(id, points, nullptr, texCoords, rgb, transparency, texture, TIRK_DEFAULT_CULLING);
}

void tirk_add_quad(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
                   float transparency, CoreTexture* texture, int cullingMode) {
  addQuad(id, points, normals, texCoords, rgb, transparency, texture, cullingMode);
}
void tirk_add_quad(int id, const double* points, const double* normals, const double* texCoords, const float* rgb,
                   float transparency, CoreTexture* texture) {
  addQuad(id, points, normals, texCoords, rgb, transparency, texture, TIRK_DEFAULT_CULLING);
}
void tirk_add_quad(int id, const double* points, const double* texCoords, const float* rgb, float transparency,
                   CoreTexture* texture) {
  addQuad(id, points, nullptr, texCoords, rgb, transparency, texture, TIRK_DEFAULT_CULLING);
}
void tirk_add_quad(int id, const double* points, const double* texCoords, const float* rgb, float transparency,
                   CoreTexture* texture, int cullingMode) {
  addQuad(id, points, nullptr, texCoords, rgb, transparency, texture, cullingMode);
}

void tirk_add_line(int id, const double* points, const float* rgb, float width) {
  onActiveWorld([&](World& world) {
    requireArgument(points, "points", 350);
    requireArgument(rgb, "rgb", 351);
    const Color4f colour(rgb[0], rgb[1], rgb[2], 1.0f);
    const CoreVertexD a(point(points, 0), colour, Vec3f(0, 0, 0), Vec2f(0, 0));
    const CoreVertexD b(point(points, 1), colour, Vec3f(0, 0, 0), Vec2f(0, 0));
    world.addLine(CoreLineClusterProperties(width), CoreLineD(id, a, b));
  });
}

void tirk_add_cube(int id, double x, double y, double z, double dx, double dy, double dz, float r, float g, float b,
                   float a) {
  onActiveWorld([&](World& world) {
    static const int faces[12][3][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {{0, 0, 0}, {1, 0, 1}, {0, 0, 1}},
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}},
        {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}}, {{1, 1, 0}, {0, 1, 1}, {1, 1, 1}},
        {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {0, 1, 1}},
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{0, 0, 1}, {1, 1, 1}, {0, 1, 1}},
    };
    const Color4f colour(r, g, b, a);
    const CoreTriangleClusterProperties props(coreDefaultTexture(), CullingMode(TIRK_DEFAULT_CULLING));
    for (const auto& face : faces) {
      CoreVertexD v[3];
      for (int k = 0; k < 3; ++k)
        v[k] = CoreVertexD(Vec3d(x + face[k][0] * dx, y + face[k][1] * dy, z + face[k][2] * dz), colour,
                           Vec3f(0, 0, 0), Vec2f(0, 0));
      world.addTriangle(props, CoreTriangleD(id, v[0], v[1], v[2]));
    }
  });
}

void tirk_add_perfect_mirror(int id, const double* points, const double* normals, const double* texCoords,
                             const float* rgb, float transparency, CoreTexture* texture, float reflectivity,
                             int cullingMode) {
  addMirror(id, points, normals, texCoords, rgb, transparency, texture, reflectivity, cullingMode);
}
void tirk_add_perfect_mirror(int id, const double* points, const double* normals, const double* texCoords,
                             const float* rgb, float transparency, CoreTexture* texture, float reflectivity) {
  addMirror(id, points, normals, texCoords, rgb, transparency, texture, reflectivity, TIRK_DEFAULT_CULLING);
}
void tirk_add_perfect_mirror(int id, const double* points, const double* texCoords, const float* rgb,
                             float transparency, CoreTexture* texture, float reflectivity) {
  addMirror(id, points, nullptr, texCoords, rgb, transparency, texture, reflectivity, TIRK_DEFAULT_CULLING);
}
void tirk_add_perfect_mirror(int id, const double* points, const double* texCoords, const float* rgb,
                             float transparency, CoreTexture* texture, float reflectivity, int cullingMode) {
  addMirror(id, points, nullptr, texCoords, rgb, transparency, texture, reflectivity, cullingMode);
}

void tirk_add_skybox(int id, double cx, double cy, double cz, double size, bool followCamera, CoreTexture* face0,
                     CoreTexture* face1, CoreTexture* face2, CoreTexture* face3, CoreTexture* face4,
                     CoreTexture* face5) {
  guardExportedVoid([&] {
    CoreTexture* faces[6] = {resolveTextureHandle(face0), resolveTextureHandle(face1), resolveTextureHandle(face2),
                             resolveTextureHandle(face3), resolveTextureHandle(face4), resolveTextureHandle(face5)};
    World* world = activeWorld();
    if (!world) return;
    const float s = static_cast<float>(size);
    Pointer<SkyBox> box(new (std::nothrow) SkyBox(
        id, Vec3f(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz)), Vec3f(s, s, s), false));
    if (!box) throw new OutOfMemoryException(source, 1353);
    box->setFollowCamera(followCamera);
    box->setFace0(faces[0]);
    box->setFace1(faces[1]);
    box->setFace2(faces[2]);
    box->setFace3(faces[3]);
    box->setFace4(faces[4]);
    box->setFace5(faces[5]);
    world->insert(box.get());
  });
}

void tirk_remove_skybox() {
  guardExportedVoid([&] {
    if (World* world = activeWorld()) world->setSkyBox(nullptr);
  });
}

void tirk_set_skybox_painter(bool on) {
  guardExportedVoid([&] {
    World* world = activeWorld();
    if (auto* box = world ? dynamic_cast<SkyBox*>(world->getSkyBox()) : nullptr) box->setRenderPainters(on);
  });
}

void tirk_place_skybox(double halfEdge) {
  guardExportedVoid([&] {
    World* world = activeWorld();
    auto* box = world ? dynamic_cast<SkyBox*>(world->getSkyBox()) : nullptr;
    if (!box) return;
    const float h = halfEdge > 0 ? static_cast<float>(halfEdge) : 0.0f;
    box->setFollowCamera(true);
    box->setDim(Vec3f(h, h, h));
  });
}

void tirk_hide_object(int id) {
  onActiveWorld([id](World& world) { world.hideObject(id); });
}
void tirk_show_object(int id) {
  onActiveWorld([id](World& world) { world.showObject(id); });
}
void tirk_delete_object(int id) {
  onActiveWorld([id](World& world) {
    world.deleteObject(id);
    MirrorRegistry::instance().removeObject(id);
  });
}
void tirk_update_culling_mode(int id, int cullingMode) {
  guardExportedVoid([&] {
    const CullingMode mode(cullingMode);
    if (World* world = activeWorld()) world->updateCullingMode(id, mode);
  });
}
void tirk_update_diffuse(int id, const float* rgb) {
  onActiveWorld([&](World& world) {
    requireArgument(rgb, "rgb", 400);
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
    world.updateDiffuse(id, rgba);
  });
}
void tirk_update_transparency(int id, float transparency) {
  onActiveWorld([&](World& world) {
    world.updateTransparency(id, transparency);
    MirrorRegistry::instance().transparencyChanged(id);
  });
}
void tirk_update_texture(int id, CoreTexture* texture) {
  guardExportedVoid([&] {
    CoreTexture* resolved = resolveTextureHandle(texture);
    if (World* world = activeWorld()) world->updateTexture(id, resolved);
  });
}
void tirk_update_reflectivity(int id, float reflectivity) {
  onActiveWorld([&](World&) { MirrorRegistry::instance().setReflectivity(id, reflectivity); });
}

// --- camera and projection ---------------------------------------------------

void tirk_set_camera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ, double upX,
                     double upY, double upZ) {
  guardExportedVoid([&] {
    Vec3d up(upX, upY, upZ);
    if (up.length() != 0.0) up.normalize();
    getPerContextData()->camera.set(Vec3d(eyeX, eyeY, eyeZ), Vec3d(targetX, targetY, targetZ), up);
  });
}

void tirk_perspective_projection(double left, double right, double bottom, double top, double nearPlane,
                                 double farPlane) {
  guardExportedVoid([&] {
    TirkPerContextData* pc = getPerContextData();
    pc->view->setOrthogonal(left, right, bottom, top, nearPlane, farPlane);
    pc->camera.setPerspective(left, right, bottom, top, nearPlane, farPlane);
    pc->view->setProjectionMode(VexaView::kCustom);
    pc->view->setCustomProjection(pc->camera.projectionMatrix);
  });
}

void tirk_orthogonal_projection(double left, double right, double bottom, double top, double nearPlane,
                                double farPlane) {
  guardExportedVoid([&] {
    TirkPerContextData* pc = getPerContextData();
    const double w = right - left, h = top - bottom;
    pc->camera.setOrthogonal(-w / 2, w / 2, -h / 2, h / 2, nearPlane, farPlane);
    pc->view->setOrthogonal(left, right, bottom, top, nearPlane, farPlane);
    pc->view->setProjectionMode(VexaView::kOrthogonal);
  });
}

void tirk_set_viewport(int x, int y, int width, int height) {
  guardExportedVoid([&] {
    TirkPerContextData* pc = getPerContextData();
    if (pc->view) {
      pc->view->setOrigin(x, y);
      pc->view->setSize(width, height);
    }
    pc->camera.size[0] = width;
    pc->camera.size[1] = height;
  });
}

void tirkphoto_getPOVCamera(double* locationX, double* locationY, double* locationZ, double* directionX,
                            double* directionY, double* directionZ, double* upX, double* upY, double* upZ,
                            double* rightX, double* rightY, double* rightZ, bool* orthographic) {
  guardExportedVoid([&] {
    for (const void* p : {static_cast<const void*>(locationX), static_cast<const void*>(locationY),
                          static_cast<const void*>(locationZ), static_cast<const void*>(directionX),
                          static_cast<const void*>(directionY), static_cast<const void*>(directionZ),
                          static_cast<const void*>(upX), static_cast<const void*>(upY),
                          static_cast<const void*>(upZ), static_cast<const void*>(rightX),
                          static_cast<const void*>(rightY), static_cast<const void*>(rightZ),
                          static_cast<const void*>(orthographic)})
      requireArgument(p, "output", 450);
    Vec3d location, direction, up, right;
    getPerContextData()->camera.getPOVCamera(location, direction, up, right, *orthographic);
    *locationX = location.x;
    *locationY = location.y;
    *locationZ = location.z;
    *directionX = direction.x;
    *directionY = direction.y;
    *directionZ = direction.z;
    *upX = up.x;
    *upY = up.y;
    *upZ = up.z;
    *rightX = right.x;
    *rightY = right.y;
    *rightZ = right.z;
  });
}

// --- frames --------------------------------------------------------------------

void tirk_render_begin(bool clearColour) {
  guardExportedVoid([&] {
    TirkPerContextData* pc = getPerContextData();
    RenderState& rs = pc->renderState;
    rs.view = pc->view.get();
    rs.renderingContext = pc->view->getContext();
    rs.sceneRoot = activeWorld();
    rs.camera = &pc->camera;
    for (int i = 0; i < 3; ++i) {
      rs.eye[i] = pc->camera.eye[i];
      rs.forward[i] = pc->camera.forward[i];
    }
    rs.nestingDepth = 0;
    glViewport(pc->view->origin[0], pc->view->origin[1], pc->view->size[0], pc->view->size[1]);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (clearColour ? GL_COLOR_BUFFER_BIT : 0));
    pc->camera.apply();
    const RuntimeSettings& s = runtimeInstance->settings;
    glLightfv(GL_LIGHT0, GL_AMBIENT, s.lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, s.lightDiffuse);
    const float position[4] = {static_cast<float>(pc->camera.eye.x), static_cast<float>(pc->camera.eye.y),
                               static_cast<float>(pc->camera.eye.z), 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    coreDefaultTexture()->enable(rs);
  });
}

void tirk_render_begin() { tirk_render_begin(false); }

void tirk_render() {
  guardExportedVoid([] {
    World* world = activeWorld();
    if (!world) return;
    TirkPerContextData* pc = getPerContextData();
    double saved[16];
    std::copy(pc->view->customProjection, pc->view->customProjection + 16, saved);
    runtimeInstance->settings.drawReflections = pc->globalReflectivity;
    MirrorRegistry::instance().applyReflectivity();
    runtimeInstance->settings.cullBackFaces = pc->globalBackfaceCulling;
    RenderState rs;
    rs.view = pc->view.get();
    rs.renderingContext = pc->view->getContext();
    rs.sceneRoot = world;
    rs.camera = &pc->camera;
    for (int i = 0; i < 3; ++i) {
      rs.eye[i] = pc->camera.eye[i];
      rs.forward[i] = pc->camera.forward[i];
    }
    world->contextRenderable = pc->vlmContext.get();
    world->renderGL(rs);
    world->contextRenderable = nullptr;
    pc->view->setCustomProjection(saved);
  });
}

void tirk_render_transp() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool tirk_render_end(bool) {
  glDisable(GL_BLEND);
  glFlush();
  return false;
}

void tirk_render_picture(unsigned char* rgba) {
  guardExportedVoid([&] {
    if (!activeWorld()) return;
    requireArgument(rgba, "rgba", 500);
    tirk_render();
    const VexaView& view = *getPerContextData()->view;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(view.origin[0], view.origin[1], view.size[0], view.size[1], GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  });
}

void tirk_render_poster(unsigned char* rgba, int width, int height, bool withBackground) {
  guardExportedVoid([&] {
    if (!activeWorld()) return;
    requireArgument(rgba, "rgba", 550);
    TirkPerContextData* pc = getPerContextData();
    VexaView& view = *pc->view;
    // No tile size exists for an empty picture or an empty view.
    if (width < 1 || height < 1 || view.size[0] < 1 || view.size[1] < 1) return;
    const int savedSize[2] = {view.size[0], view.size[1]};
    const int savedMode = view.getProjectionMode();
    double savedProjection[16];
    std::copy(view.customProjection, view.customProjection + 16, savedProjection);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    glReadBuffer(GL_BACK);
    CoreTexture* savedTexture = pc->backgroundTexture;
    const Vec2f savedLower = pc->backgroundLower, savedUpper = pc->backgroundUpper;
    Pointer<CoreTexture> heldBackground;
    if (withBackground) heldBackground = resolveTextureHandle(savedTexture);
    const int columns = static_cast<int>(std::ceil(static_cast<float>(width) / savedSize[0]));
    const int rows = static_cast<int>(std::ceil(static_cast<float>(height) / savedSize[1]));
    const int tileWidth = width / columns, tileHeight = height / rows;
    for (int c = 0; c < columns; ++c) {
      for (int r = 0; r < rows; ++r) {
        std::vector<unsigned char> tilePixels;
        CoreTexture* tileTexture = nullptr;
        if (withBackground) {
          // The caller's picture under this tile becomes its background.
          tilePixels.resize(static_cast<size_t>(tileWidth) * tileHeight * 4);
          for (int y = 0; y < tileHeight; ++y) {
            const size_t from = ((static_cast<size_t>(r) * tileHeight + y) * width + static_cast<size_t>(c) * tileWidth) * 4;
            std::copy_n(rgba + from, static_cast<size_t>(tileWidth) * 4, tilePixels.data() + static_cast<size_t>(y) * tileWidth * 4);
          }
          tileTexture = tirk_register_texture_bgra(tilePixels.data(), tileWidth, tileHeight, false, false, "_BG_TILE");
          tirk_background_picture(tileTexture, static_cast<float>(c) / columns, static_cast<float>(c + 1) / columns,
                                  static_cast<float>(r) / rows, static_cast<float>(r + 1) / rows);
        }
        view.size[0] = tileWidth;
        view.size[1] = tileHeight;
        pc->camera.setTile(c, r, columns, rows);
        tirk_render();
        glPixelStorei(GL_PACK_SKIP_PIXELS, c * tileWidth);
        glPixelStorei(GL_PACK_SKIP_ROWS, r * tileHeight);
        glReadPixels(view.origin[0], view.origin[1], tileWidth, tileHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (withBackground) {
          tirk_background_picture(nullptr, savedLower.x, savedUpper.x, savedLower.y, savedUpper.y);
          tirk_delete_texture32(tileTexture);
        }
      }
    }
    if (withBackground)
      tirk_background_picture(savedTexture, savedLower.x, savedUpper.x, savedLower.y, savedUpper.y);
    pc->camera.setTile(0, 0, 1, 1);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    view.size[0] = savedSize[0];
    view.size[1] = savedSize[1];
    view.setProjectionMode(savedMode);
    view.setCustomProjection(savedProjection);
  });
}

void tirk_render_poster(unsigned char* rgba, int width, int height) { tirk_render_poster(rgba, width, height, true); }

namespace {
void setSwitches(unsigned long mask, bool on) {
  guardExportedVoid([&] {
    TirkPerContextData* pc = getPerContextData();
    RuntimeSettings& s = runtimeInstance->settings;
    if (mask & TIRK_REFLECTIVITY) {
      s.drawReflections = on;
      pc->globalReflectivity = on;
      MirrorRegistry::instance().applyReflectivity();
    }
    if (mask & TIRK_BACKFACE_CULLING) {
      s.cullBackFaces = on;
      pc->globalBackfaceCulling = on;
    }
    if (mask & TIRK_SORT_TRANSPARENT) s.useOrderingTree = on;
  });
}
}  // namespace

void tirk_enable(unsigned long mask) { setSwitches(mask, true); }
void tirk_disable(unsigned long mask) { setSwitches(mask, false); }

void tirk_ambient(float level) {
  guardExportedVoid([&] {
    TirkPerContextData* pc = getPerContextData();
    RuntimeSettings& s = runtimeInstance->settings;
    for (int i = 0; i < 3; ++i) {
      s.lightAmbient[i] = level;
      s.lightDiffuse[i] = 1.0f - level;
    }
    s.lightAmbient[3] = s.lightDiffuse[3] = 1.0f;
    pc->globalAmbient = level;
  });
}

void tirk_background(float r, float g, float b, float a) {
  guardExportedVoid([&] {
    getPerContextData()->view->setClearColor(r, g, b, a);
    glClearColor(r, g, b, a);
  });
}
void tirk_background(float r, float g, float b) { tirk_background(r, g, b, 1.0f); }

void tirk_background_picture(CoreTexture* texture, float x0, float x1, float y0, float y1) {
  onActiveWorld([&](World& world) {
    TirkPerContextData* pc = getPerContextData();
    pc->backgroundTexture = texture;
    pc->backgroundLower = Vec2f(x0, y0);
    pc->backgroundUpper = Vec2f(x1, y1);
    CoreTexture* resolved = resolveTextureHandle(texture);
    world.clearOverlays();
    if (resolved == coreDefaultTexture()) return;
    auto* overlay = new (std::nothrow) BoxOverlay(0, x0, y0, x1, y1, 1.0f, 1.0f, 1.0f, 1.0f, resolved, -1000.0);
    if (!overlay) throw new OutOfMemoryException(source, 1310);
    world.addOverlay(overlay);
  });
}

// --- 2D drawing over a finished frame -------------------------------------------

void tirkpp_start_post_production() {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
}

void tirkpp_end_post_production() {
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_POLYGON_STIPPLE);
  glEnable(GL_DEPTH_TEST);
  glFlush();
}

void tirkpp_begin_lines() { glBegin(GL_LINE_LOOP); }
void tirkpp_end_lines() { glEnd(); }
void tirkpp_begin_polygon() { glBegin(GL_POLYGON); }
void tirkpp_end_polygon() { glEnd(); }
void tirkpp_vertex(double x, double y, double z) { glVertex3d(x, y, z); }
void tirkpp_color(float r, float g, float b) { glColor3f(r, g, b); }
void tirkpp_line_width(float width) { glLineWidth(width); }

void tirkpp_line_stipple(int factor, unsigned short pattern) {
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(factor, pattern);
}

void tirkpp_polygon_stipple(unsigned char* mask) {
  if (!mask) {
    std::cerr << "[InvalidArgumentException in APIs/TirkAPI] mask is null" << std::endl;
    return;
  }
  glEnable(GL_POLYGON_STIPPLE);
  glPolygonStipple(mask);
}
