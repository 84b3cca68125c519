#include "Core/CoreCell.h"

#include "APIs/TirkReporter.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "PhotonMapping/LightMapper.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/World.h"
#include "Vexa/Runtime.h"

#include <string>

namespace dadozur {

CoreCell::CoreCell(VexaObject* owner) : CellInterface(owner) {}

CoreCell::~CoreCell() { shapes.releaseAll(); }

// ------------------------------------------------------------------ adding

void CoreCell::addPoint(const CorePointClusterProperties& props, const CorePointF& p) { filled(pointsF).add(props, p); }
void CoreCell::addPoint(const CorePointClusterProperties& props, const CorePointD& p) { filled(pointsD).add(props, p); }
void CoreCell::addLine(const CoreLineClusterProperties& props, const CoreLineF& l) { filled(linesF).add(props, l); }
void CoreCell::addLine(const CoreLineClusterProperties& props, const CoreLineD& l) { filled(linesD).add(props, l); }
void CoreCell::addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleF& t) {
  filled(trianglesF).add(props, t);
}
void CoreCell::addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleD& t) {
  filled(trianglesD).add(props, t);
}
void CoreCell::addPointCluster(const CorePointClusterF& c) { filled(pointsF).addCluster(c); }
void CoreCell::addPointCluster(const CorePointClusterD& c) { filled(pointsD).addCluster(c); }
void CoreCell::addLineCluster(const CoreLineClusterF& c) { filled(linesF).addCluster(c); }
void CoreCell::addLineCluster(const CoreLineClusterD& c) { filled(linesD).addCluster(c); }
void CoreCell::addTriangleCluster(const CoreTriangleClusterF& c) { filled(trianglesF).addCluster(c); }
void CoreCell::addTriangleCluster(const CoreTriangleClusterD& c) { filled(trianglesD).addCluster(c); }
void CoreCell::addPointClusterSet(const CorePointClusterSetF& s) { filled(pointsF).addClusterSet(s); }
void CoreCell::addPointClusterSet(const CorePointClusterSetD& s) { filled(pointsD).addClusterSet(s); }
void CoreCell::addLineClusterSet(const CoreLineClusterSetF& s) { filled(linesF).addClusterSet(s); }
void CoreCell::addLineClusterSet(const CoreLineClusterSetD& s) { filled(linesD).addClusterSet(s); }
void CoreCell::addTriangleClusterSet(const CoreTriangleClusterSetF& s) { filled(trianglesF).addClusterSet(s); }
void CoreCell::addTriangleClusterSet(const CoreTriangleClusterSetD& s) { filled(trianglesD).addClusterSet(s); }

void CoreCell::addShape(ShapeInterface* shape) {
  if (!shape) return;
  empty = false;
  shapes.push(shape);
  shape->addRef();
}

void CoreCell::addCell(const CoreCell& other) {
  empty = false;
  forEachSetWith(other, [](auto& set, const auto& from) { set.addClusterSet(from); });
  for (ShapeInterface* shape : other.shapes) addShape(shape);
}

// ----------------------------------------------------------------- editing

void CoreCell::deleteObject(int32_t id) {
  forEachSet([id](auto& set) { set.deleteObject(id); });
  for (int32_t i = 0; i < shapes.size();) {
    if (shapes[i]->getObjectId() == id) {
      ShapeInterface* shape = shapes[i];
      shapes.removeAndFillWithLast(i);
      shape->release();
    } else {
      ++i;
    }
  }
}

void CoreCell::updateDiffuse(int32_t id, float r, float g, float b, float a) {
  const Vec3f colour(r, g, b);
  forEachSet([&](auto& set) { set.updateDiffuse(id, colour); });
  for (ShapeInterface* shape : shapes) shape->updateDiffuse(id, Color4f(r, g, b, a));
}

void CoreCell::updateTransparency(int32_t id, float transparency) {
  const double t = transparency;
  forEachSet([&](auto& set) { set.updateTransparency(id, t); });
  for (ShapeInterface* shape : shapes) shape->updateTransparency(id, t);
}

void CoreCell::updateTexture(int32_t id, CoreTexture* texture) {
  trianglesF.updateTexture(id, texture);
  trianglesD.updateTexture(id, texture);
  for (ShapeInterface* shape : shapes) shape->updateTexture(id, texture);
}

void CoreCell::updateCullingMode(int32_t id, CullingMode mode) {
  trianglesF.updateCullingMode(id, mode);
  trianglesD.updateCullingMode(id, mode);
  for (ShapeInterface* shape : shapes) shape->updateCullingMode(id, mode);
}

void CoreCell::updateTriangleProperties(int32_t id, CoreTriangleClusterProperties props) {
  trianglesF.updateProperties(id, props);
  trianglesD.updateProperties(id, props);
  for (ShapeInterface* shape : shapes) shape->updateTexture(id, props.getTexture());
}

void CoreCell::createVertexBufferObjects() {
  forEachSet([](auto& set) { set.createVertexBufferObjects(); });
}

void CoreCell::deleteVertexBufferObjects() {
  forEachSet([](auto& set) { set.deleteVertexBufferObjects(); });
}

void CoreCell::moveObjectTo(int32_t id, CellInterface* target) {
  CoreCell* to = target->getCoreCell();
  if (to == this) return;
  forEachSetWith(*to, [id](auto& set, auto& into) { set.moveObjectTo(id, into); });
  for (int32_t i = 0; i < shapes.size();) {
    if (shapes[i]->getObjectId() == id) {
      to->shapes.push(shapes[i]);  // the reference moves with the shape
      shapes.removeAndFillWithLast(i);
    } else {
      ++i;
    }
  }
}

void CoreCell::moveAllTo(CellInterface* target) {
  CoreCell* to = target->getCoreCell();
  if (to == this) return;
  forEachSetWith(*to, [](auto& set, auto& into) { set.moveAllTo(into); });
  for (ShapeInterface* shape : shapes) to->shapes.push(shape);
  shapes.clear();
}

void CoreCell::clear() {
  forEachSet([](auto& set) { set.clear(); });
  shapes.releaseAll();
  shapes.clear();
  empty = true;
}

// ---------------------------------------------------------- drawing, counts

void CoreCell::renderGL(RenderState& state) {
  if (coreDrawShapes())
    for (ShapeInterface* shape : shapes) shape->renderGL(state);
  if (coreDrawPoints()) {
    pointsF.renderGL(state);
    pointsD.renderGL(state);
  }
  if (coreDrawLines()) {
    linesF.renderGL(state);
    linesD.renderGL(state);
  }
  if (coreDrawTriangles()) {
    trianglesF.renderGL(state);
    trianglesD.renderGL(state);
  }
}

GeometryStatistics& CoreCell::addStatistics(GeometryStatistics& stats) {
  forEachSet([&](auto& set) { set.addStatistics(stats); });
  stats.shapeCount += shapes.size();
  return stats;
}

// ------------------------------------------------------------- scene file

void CoreCell::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->writeLine("<corecell ");
  file->writeAttribute("visible", visible);
  file->writeAttribute("empty", empty);
  file->writeLine(">");
  writeElement("trianglesF", &trianglesF, context);
  writeElement("trianglesD", &trianglesD, context);
  writeElement("linesF", &linesF, context);
  writeElement("linesD", &linesD, context);
  writeElement("pointsF", &pointsF, context);
  writeElement("pointsD", &pointsD, context);
  if (shapes.size() > 0) {
    file->writeLine("<shapes>");
    for (ShapeInterface* shape : shapes) saveIfStorable(shape, context);
    file->writeLine("</shapes>");
  }
  file->writeLine("</corecell>");
}

void CoreCell::initFromXml(SaveContext& context) {
  XmlNode* node = TirkReporter::loadStep(context, "corecell");
  if (!node) return;
  clear();
  visible = node->getAttributeInt("visible", 0);
  XmlAttributeNode* emptyAttribute = node->getAttribute("empty");
  empty = !emptyAttribute || emptyAttribute->asString() == "true";
  const struct {
    const char* path;
    Storable* set;
  } sets[] = {
      {"trianglesF/[0]", &trianglesF}, {"trianglesD/[0]", &trianglesD}, {"linesF/[0]", &linesF},
      {"linesD/[0]", &linesD},         {"pointsF/[0]", &pointsF},       {"pointsD/[0]", &pointsD},
  };
  for (const auto& s : sets) {
    context.node = node->find(s.path);
    s.set->initFromXml(context);
  }
  if (XmlNode* list = node->getChild("shapes")) {
    for (int32_t i = 0;; ++i) {
      XmlNode* child = list->getChild(childStep(i).c_str());
      if (!child) break;
      // The new shape's one reference passes to the list.
      if (ShapeInterface* shape = shapeFromElement(child)) shapes.push(shape);
    }
  }
  context.node = node;
}

// --------------------------------------------------------------- iterators

namespace {

template <typename Element, typename P, typename Props>
void fillElement(Element& e, const P& p, const Props& props, float transparency) {
  for (int k = 0; k < P::vertexCount; ++k) {
    const auto& v = p.v[k];
    e.positions[k] = Vec3d(v.p.x, v.p.y, v.p.z);
    e.normals[k] = v.n;
    e.colors[k] = Color3f(v.c.r, v.c.g, v.c.b);
    e.texCoords[k] = v.t;
    e.texCoords2[k] = v.t2;
  }
  e.properties = props;
  e.objectId = p.v[0].id;
  e.reflectivity = 0.0f;
  e.transparency = transparency;
}

// One step of an iterator through a set: the transparent primitives while
// cluster is -1, then the clusters' one by one. 1: an element was found
// (found(primitive) is told), 0: keep stepping in this stage, -1: stage done.
template <typename Element, typename Set, typename Found>
int stepThroughSet(Set& set, int32_t mask, int32_t opaqueBit, int32_t transparentBit, int32_t& cluster,
                   int32_t& primitive, Element& current, Found found) {
  if (!(mask & (opaqueBit | transparentBit))) return -1;
  if (cluster == -1) {
    if (primitive < set.getTransparentCount() && (mask & transparentBit)) {
      const auto& p = set.getStoredPrimitive(primitive);
      current = Element();
      fillElement(current, p, set.getStoredProperties(primitive), 1.0f - p.v[0].c.a);
      found(p);
      return 1;
    }
    cluster = 0;
    primitive = -1;
    return 0;
  }
  if (cluster < set.getClusterCount() && (mask & opaqueBit)) {
    auto& c = set.getCluster(cluster);
    if (primitive < c.getPrimitiveCount()) {
      const auto& p = c.getPrimitive(primitive);
      current = Element();
      fillElement(current, p, c.properties, 0.0f);
      found(p);
      return 1;
    }
    ++cluster;
    primitive = -1;
    return 0;
  }
  return -1;
}

bool pairwiseDifferent(const Vec3d& a, const Vec3d& b, const Vec3d& c) { return a != b && a != c && b != c; }

Triangle mirrorTriangle(const PerfectMirrorQuad& quad, int i0, int i1, int i2) {
  Triangle t;
  t.source = &quad;
  t.sourceKind = 2;
  const int idx[3] = {i0, i1, i2};
  for (int k = 0; k < 3; ++k) {
    t.quadCorners[k] = idx[k];
    t.positions[k] = quad.p[idx[k]];
    const Vec3d& n = quad.n[idx[k]];
    t.normals[k] = Vec3f(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z));
    t.colors[k] = Color3f(quad.color.r, quad.color.g, quad.color.b);
    t.texCoords[k] = quad.t[idx[k]];
    t.texCoords2[k] = Vec2f(0.0f, 0.0f);
  }
  t.properties = CoreTriangleClusterProperties(quad.texture.get(), quad.cullingMode);
  t.objectId = quad.getObjectId();
  t.reflectivity = quad.reflectivity;
  t.transparency = 1.0f - quad.color.a;
  return t;
}

}  // namespace

template <typename Element, typename SetF, typename SetD>
CoreCellPrimitiveIterator<Element, SetF, SetD>::CoreCellPrimitiveIterator(CoreCell* cell, int32_t mask,
                                                                          SetF CoreCell::*setF, SetD CoreCell::*setD)
    : m_mask(mask), m_setF(setF), m_setD(setD) {
  m_stack.push(cell);
}

template <typename Element, typename SetF, typename SetD>
void CoreCellPrimitiveIterator<Element, SetF, SetD>::reset() {
  m_stage = 0;
  m_cluster = -1;
  m_primitive = -1;
  m_valid = false;
  m_stack.truncate(1);
}

template <typename Element, typename SetF, typename SetD>
template <typename Set>
int CoreCellPrimitiveIterator<Element, SetF, SetD>::stepSet(Set& set, int32_t opaqueBit, int32_t transparentBit) {
  return stepThroughSet(set, m_mask, opaqueBit, transparentBit, m_cluster, m_primitive, m_current,
                        [&](const auto& p) { found(&p, m_stage); });
}

template <typename Element, typename SetF, typename SetD>
bool CoreCellPrimitiveIterator<Element, SetF, SetD>::next() {
  while (true) {
    if (m_stack.size() == 0 || m_mask == 0) return false;
    CoreCell* cell = m_stack.last();
    ++m_primitive;
    const int r = m_stage == 0   ? stepSet(cell->*m_setF, CoreCell::kOpaqueF, CoreCell::kTransparentF)
                  : m_stage == 1 ? stepSet(cell->*m_setD, CoreCell::kOpaqueD, CoreCell::kTransparentD)
                                 : stepShapes(*cell);
    if (r == 1) return true;
    if (r == -1) {
      m_cluster = -1;
      m_primitive = -1;
      if (m_stage < 2) {
        ++m_stage;
      } else {
        m_stage = 0;
        m_stack.pop();
      }
    }
  }
}

void CoreCell::TriangleIterator::reset() {
  CoreCellPrimitiveIterator::reset();
  m_pending.clear();
}

void CoreCell::TriangleIterator::found(const void* primitive, int32_t stage) {
  m_current.source = primitive;
  m_current.sourceKind = stage;
}

int CoreCell::TriangleIterator::stepShapes(CoreCell& cell) {
  if (m_primitive >= cell.shapes.size() || !(m_mask & kMirrorQuads)) return -1;
  const auto* quad = dynamic_cast<const PerfectMirrorQuad*>(cell.shapes[m_primitive]);
  if (!quad) return 0;
  const Vec3d* c = quad->p;
  const bool first = pairwiseDifferent(c[0], c[1], c[2]);
  const bool second = pairwiseDifferent(c[0], c[2], c[3]);
  if (first && second) m_pending.push(mirrorTriangle(*quad, 0, 2, 3));
  if (!first && !second) return 0;
  m_current = first ? mirrorTriangle(*quad, 0, 1, 2) : mirrorTriangle(*quad, 0, 2, 3);
  return 1;
}

// The second triangle of a mirror quad comes on the call after its first.
bool CoreCell::TriangleIterator::next() {
  if (m_pending.size() > 0) {
    m_current = m_pending.pop();
    return true;
  }
  return CoreCellPrimitiveIterator::next();
}

template class CoreCellPrimitiveIterator<Triangle, CoreTriangleClusterSetF, CoreTriangleClusterSetD>;
template class CoreCellPrimitiveIterator<Line, CoreLineClusterSetF, CoreLineClusterSetD>;
template class CoreCellPrimitiveIterator<Point, CorePointClusterSetF, CorePointClusterSetD>;

// ------------------------------------------------------------ light mapper

void feedCellTriangles(CoreCell* cell, LightMapper* lightMapper) {
  int32_t count = 0;
  {
    CoreCell::TriangleIterator it(cell, -1);
    while (it.next()) ++count;
  }
  lightMapper->setTriangleCount(count);
  CoreCell::TriangleIterator it(cell, -1);
  InputTriangle record;
  for (int32_t index = 0; it.next(); ++index) {
    const Triangle t = it.current();
    record.source = t.source;
    record.sourceKind = t.sourceKind;
    record.objectId = t.objectId;
    record.texture = t.properties.getTexture();
    record.transparency = t.transparency;
    record.reflectivity = t.reflectivity;
    record.cullingMode = t.properties.cullingMode;
    for (int k = 0; k < 3; ++k) {
      record.positions[k] = Vec3f(static_cast<float>(t.positions[k].x), static_cast<float>(t.positions[k].y),
                                  static_cast<float>(t.positions[k].z));
      record.normals[k] = t.normals[k];
      record.colors[k] = t.colors[k];
      record.texCoords[k] = t.texCoords[k];
    }
    lightMapper->setTriangle(index, record);
  }
}

void feedWorldTriangles(LightMapper* lightMapper) {
  if (!runtimeInstance || !runtimeInstance->currentWorld) {
    lightMapper->setTriangleCount(0);
    return;
  }
  feedCellTriangles(runtimeInstance->currentWorld->getCell(), lightMapper);
}

}  // namespace dadozur
