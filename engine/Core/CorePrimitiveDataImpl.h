#pragma once

// Bodies of the cluster and cluster-set templates that only the kind sources
// instantiate: the scene-file elements with their payload files, the drawing
// entry points, and the blended drawing of transparent points and lines.

#include "APIs/TirkReporter.h"
#include "Core/CorePrimitiveClusterSet.h"
#include "Core/CoreXmlHelpers.h"
#include "Texture/TextureManager.h"
#include "Vexa/MessageBox.h"

#include <bit>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace dadozur {

static_assert(std::endian::native == std::endian::little, "payload files are the records as they lie in memory");

// ------------------------------------------------------------------ cluster

template <typename P, typename Props>
void CorePrimitiveCluster<P, Props>::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  const std::string name = payloadName("cluster", this);
  file->write((std::string("<") + Kind::clusterElement + " ").c_str());
  file->writeLine(("file=\"" + name + "\">").c_str());
  properties.save(context);

  std::unique_ptr<File> payload = openPayload(context, name, 2);
  payload->writeInt(1, true);
  payload->writeInt(primitives.size(), true);
  // The primitives are the payload records as they lie in memory: one write.
  payload->write(primitives.size() * bytesPerPrimitive, primitives.getData());
  payload->close();

  file->writeLine((std::string("</") + Kind::clusterElement + ">").c_str());
}

template <typename P, typename Props>
void CorePrimitiveCluster<P, Props>::initFromXml(SaveContext& context) {
  XmlNode* node = TirkReporter::loadStep(context, Kind::clusterElement);
  if (!node) return;
  const String fileName = node->getAttributeString("file", String());
  if constexpr (Kind::isTriangle) {
    SaveContextNodeScope scope(context, node->getChild("coreTriangleClusterProperties"));
    properties.initFromXml(context);
  }
  std::unique_ptr<File> payload = openPayload(context, fileName.c_str(), 1);
  invalidateGpu();
  primitives.clear();
  const int32_t version = payload->readInt(true);
  if (version != 1) {
    showMessageBox((std::string(Kind::warningPrefix) + "unknown version number " + std::to_string(version)).c_str(),
                   "Warning!");
    payload->close();
    return;
  }
  const int32_t n = readCheckedCount(*payload, 8, bytesPerPrimitive);
  primitives.reserve(n);
  constexpr int32_t chunk = 4096;
  std::vector<P> buffer(static_cast<size_t>(std::min(n, chunk)));
  for (int32_t done = 0; done < n;) {
    const int32_t k = std::min(chunk, n - done);
    payload->read(k * bytesPerPrimitive, buffer.data());
    for (int32_t i = 0; i < k; ++i) primitives.push(buffer[static_cast<size_t>(i)]);
    done += k;
  }
  payload->close();
}

// -------------------------------------------------------------- cluster set

namespace core_detail {

template <typename Vertex>
void writeVertexLine(File& file, const Vertex& v) {
  file.write("<vertex ");
  file.writeAttribute("p", v.p);
  file.writeAttribute("c", v.c);
  file.writeAttribute("n", v.n);
  file.writeAttribute("t", v.t);
  file.writeAttribute("t2", v.t2);
  file.writeAttribute("id", v.id);
  file.writeLine("/>");
}

// One record of the current transparent payload form: texture handle, two
// unused floats, the culling value, then the three vertices.
template <typename P>
constexpr int32_t transparentRecordBytes(bool withCulling) {
  return 4 + (withCulling ? 12 : 0) + 3 * static_cast<int32_t>(sizeof(typename P::vertex_type));
}

}  // namespace core_detail

template <typename P, typename Props>
void CorePrimitiveClusterSet<P, Props>::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file || (clusters.empty() && transparentPrimitives.size() == 0)) return;
  file->writeLine((std::string("<") + Kind::setElement + ">").c_str());
  file->writeLine("<clusters>");
  for (auto& c : clusters) c->save(context);
  file->writeLine("</clusters>");

  if constexpr (Kind::isTriangle) {
    if (transparentPrimitives.size() > 0) {
      const std::string name = payloadName("transparent", this);
      file->writeLine("<transparentV2 ");
      file->writeAttribute("filename", name.c_str());
      file->writeLine("/>");
      constexpr int32_t recordBytes = core_detail::transparentRecordBytes<P>(true);
      std::vector<char> records(static_cast<size_t>(transparentPrimitives.size()) * recordBytes);
      char* out = records.data();
      for (int32_t i = 0; i < transparentPrimitives.size(); ++i) {
        const Props& props = transparentProperties.get(i);
        const uint32_t handle = TextureManager::getHandle(props.getTexture());
        const float unused = 0.0f;
        const int32_t culling = props.cullingMode.getCM();
        std::memcpy(out, &handle, 4);
        std::memcpy(out + 4, &unused, 4);
        std::memcpy(out + 8, &unused, 4);
        std::memcpy(out + 12, &culling, 4);
        std::memcpy(out + 16, transparentPrimitives.get(i).v, sizeof(P));
        out += recordBytes;
      }
      std::unique_ptr<File> payload = openPayload(context, name, 2);
      payload->writeInt(transparentPrimitives.size(), true);
      payload->write(static_cast<int32_t>(records.size()), records.data());
      payload->close();
    }
  } else if (transparentPrimitives.size() > 0) {
    file->writeLine("<transparent>");
    for (int32_t i = 0; i < transparentPrimitives.size(); ++i) {
      file->writeLine((std::string("<") + Kind::primitiveElement + ">").c_str());
      transparentProperties.get(i).save(context);
      for (const auto& v : transparentPrimitives.get(i).v) core_detail::writeVertexLine(*file, v);
      file->writeLine((std::string("</") + Kind::primitiveElement + ">").c_str());
    }
    file->writeLine("</transparent>");
  }
  file->writeLine((std::string("</") + Kind::setElement + ">").c_str());
}

template <typename P, typename Props>
void CorePrimitiveClusterSet<P, Props>::initFromXml(SaveContext& context) {
  XmlNode* node = TirkReporter::loadStep(context, Kind::setElement);
  if (!node) return;
  clear();
  if (XmlNode* list = node->getChild("clusters")) {
    for (int32_t i = 0;; ++i) {
      XmlNode* child = list->getChild(childStep(i).c_str());
      if (!child) break;
      clusters.push_back(std::make_unique<Cluster>());
      context.node = child;
      clusters.back()->initFromXml(context);
    }
  } else if constexpr (!Kind::isTriangle) {
    return;
  }
  if constexpr (Kind::isTriangle) {
    clearTransparent();
    const struct {
      const char* element;
      bool withCulling;
    } forms[] = {{"transparent", false}, {"transparentV2", true}};
    for (const auto& form : forms) {
      XmlNode* element = node->getChild(form.element);
      if (!element) continue;
      const String fileName = element->getAttributeString("filename", String());
      std::unique_ptr<File> payload = openPayload(context, fileName.c_str(), 1);
      const int32_t recordBytes = form.withCulling ? core_detail::transparentRecordBytes<P>(true)
                                                   : core_detail::transparentRecordBytes<P>(false);
      const int32_t n = readCheckedCount(*payload, 4, recordBytes);
      transparentProperties.reserve(n);
      transparentPrimitives.reserve(n);
      transparentDistances.reserve(n);
      std::vector<char> record(static_cast<size_t>(recordBytes));
      for (int32_t i = 0; i < n; ++i) {
        payload->read(recordBytes, record.data());
        uint32_t handle;
        std::memcpy(&handle, record.data(), 4);
        CullingMode mode = defaultCullingMode;
        const char* vertices = record.data() + 4;
        if (form.withCulling) {
          int32_t culling;
          std::memcpy(&culling, record.data() + 12, 4);
          mode.setCM(culling);
          vertices = record.data() + 16;
        }
        P p;
        std::memcpy(static_cast<void*>(p.v), vertices, sizeof(P));
        fileTransparent(Props(TextureManager::getTexture(handle), mode), p);
      }
      payload->close();
    }
  }
}

// ------------------------------------------------------------------ drawing

// How a kind's clusters and sets are drawn: each kind's source gives
// drawCluster(cluster, state) and drawSet(set, state) before it instantiates
// its templates.
template <typename Props>
struct CoreKindDrawing;

template <typename P, typename Props>
void CorePrimitiveCluster<P, Props>::renderGL(RenderState& state) {
  CoreKindDrawing<Props>::drawCluster(*this, state);
}

template <typename P, typename Props>
void CorePrimitiveClusterSet<P, Props>::renderGL(RenderState& state) {
  CoreKindDrawing<Props>::drawSet(*this, state);
}

// The position, colour, normal and first texture-coordinate arrays of
// vertex records from `from` on, or from the start of the bound buffer
// (null).
template <typename V>
void setVertexArrays(GLCallOverrides& hooks, const char* from) {
  constexpr GLsizei stride = sizeof(V);
  constexpr GLenum positionType = sizeof(typename V::scalar_type) == 4 ? GL_FLOAT : GL_DOUBLE;
  const auto at = [from](size_t offset) -> const void* {
    return from ? static_cast<const void*>(from + offset) : reinterpret_cast<const void*>(offset);
  };
  glVertexPointer(3, positionType, stride, at(0));
  glColorPointer(3, GL_FLOAT, stride, at(offsetof(V, c)));
  glNormalPointer(GL_FLOAT, stride, at(offsetof(V, n)));
  hooks.texCoordPointer(GL_TEXTURE0, 2, GL_FLOAT, stride, at(offsetof(V, t)));
}

// ------------------------------------------------- blended points and lines

inline void setEnabled(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

// Points and lines take their colours from the vertices, untextured.
inline void drawUntextured(GLCallOverrides& hooks) {
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_2D);
  hooks.disableTexCoordArray(GL_TEXTURE0);
}

// An immediate-mode vertex position in the precision the vertex keeps.
inline void glVertexPosition(const Vec3f& p) { glVertex3fv(&p.x); }
inline void glVertexPosition(const Vec3d& p) { glVertex3dv(&p.x); }

// Display lists of point and line clusters: a recorded list is called (true,
// drawn); else recording starts, and the primitives show from the next draw on.
template <typename Cluster>
bool callOrStartDisplayList(Cluster& c, RenderState& state) {
  if (c.displayList != 0) {
    glCallList(c.displayList);
    state.textureStateChanged = true;
    return true;
  }
  c.displayList = glGenLists(1);
  glNewList(c.displayList, GL_COMPILE);
  return false;
}

// One transparent point or line in immediate mode.
template <typename P>
void drawImmediate(GLenum mode, const P& p, GLCallOverrides& hooks) {
  glBegin(mode);
  for (const auto& v : p.v) {
    glColor4fv(&v.c.r);
    glNormal3fv(&v.n.x);
    hooks.texCoord2fv(&v.t.x);
    glVertexPosition(v.p);
  }
  glEnd();
}

// The drawing of points and lines: a set draws its clusters, then blends its
// transparent primitives one by one from back to front, each through
// Drawing::drawTransparent(primitive, properties, previous properties or
// null, state).
// After a point or line cluster is drawn from client arrays: lighting back
// on where the program uses it, a list being recorded closed.
template <typename Cluster>
void endClientArrayDraw(Cluster& c, RenderState& state) {
  if (coreUseLighting()) glEnable(GL_LIGHTING);
  if (c.useDisplayList) glEndList();
  state.textureStateChanged = true;
}

template <typename Drawing>
struct CoreBlendedDrawing {
  template <typename Set>
  static void drawSet(Set& set, RenderState& state) {
    for (auto& c : set.clusters) c->renderGL(state);
    set.sortTransparent(state);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const typename Set::Cluster::Properties* previous = nullptr;
    for (auto it = set.drawOrder.rbegin(); it != set.drawOrder.rend(); ++it) {
      const auto& props = set.getTransparentProperties(*it);
      Drawing::drawTransparent(set.getTransparentPrimitive(*it), props, previous, state);
      previous = &props;
    }
    glDisable(GL_BLEND);
    if (!set.drawOrder.empty()) state.textureStateChanged = true;
  }
};

}  // namespace dadozur
