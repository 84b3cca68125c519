#include "PhotonMapping/WorldTriangles.h"

#include "Core/CoreTriangleData.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Vexa/Runtime.h"

namespace dadozur {
namespace {

constexpr const char* kWrapper = ".\\UnifiedView\\WrapperCoreTriangle";
constexpr int32_t kEveryKind = CoreCell::kOpaqueF | CoreCell::kOpaqueD | CoreCell::kTransparentF |
                               CoreCell::kTransparentD | CoreCell::kMirrorQuads;

CoreCell* worldCell()
{
    World* world = runtimeInstance ? runtimeInstance->currentWorld : nullptr;
    return world ? world->getCell() : nullptr;
}

template <typename P>
P& stored(const void* address)
{
    return *const_cast<P*>(static_cast<const P*>(address));
}

PerfectMirrorQuad& mirror(const void* address)
{
    return *const_cast<PerfectMirrorQuad*>(static_cast<const PerfectMirrorQuad*>(address));
}

} // namespace

void WrapperCoreTriangle::getReference(const void*& address, int32_t& kind) const
{
    address = m_copy.source;
    kind = m_copy.sourceKind;
}

Vec2f WrapperCoreTriangle::getTexCoord(int i, int set) const
{
    if (set == 0)
        return m_copy.texCoords[i];
    if (set == 1)
        return m_copy.texCoords2[i];
    throw new IndexOutOfRangeException(kWrapper, 64, set);
}

void WrapperCoreTriangle::setPosition(int i, const Vec3d& point)
{
    switch (m_copy.sourceKind) {
    case 0:
        stored<CoreTriangleF>(m_copy.source).v[i].p = Vec3f(static_cast<float>(point.x), static_cast<float>(point.y),
                                                            static_cast<float>(point.z));
        break;
    case 1:
        stored<CoreTriangleD>(m_copy.source).v[i].p = point;
        break;
    default:
        mirror(m_copy.source).p[m_copy.quadCorners[i]] = point;
        mirror(m_copy.source).updatePlane();
    }
}

void WrapperCoreTriangle::setNormal(int i, const Vec3f& normal)
{
    switch (m_copy.sourceKind) {
    case 0:
        stored<CoreTriangleF>(m_copy.source).v[i].n = normal;
        break;
    case 1:
        stored<CoreTriangleD>(m_copy.source).v[i].n = normal;
        break;
    default:
        mirror(m_copy.source).n[m_copy.quadCorners[i]] = Vec3d(normal.x, normal.y, normal.z);
    }
}

void WrapperCoreTriangle::setColor(int i, const Color3f& colour)
{
    switch (m_copy.sourceKind) {
    case 0: {
        Color4f& c = stored<CoreTriangleF>(m_copy.source).v[i].c;
        c = Color4f(colour.x, colour.y, colour.z, c.a);
        break;
    }
    case 1: {
        Color4f& c = stored<CoreTriangleD>(m_copy.source).v[i].c;
        c = Color4f(colour.x, colour.y, colour.z, c.a);
        break;
    }
    default:
        // A mirror has one colour, opaque.
        mirror(m_copy.source).color = Color4f(colour.x, colour.y, colour.z, 1.0f);
    }
}

void WrapperCoreTriangle::setTexCoord(int i, int set, const Vec2f& uv)
{
    if (set != 0 && set != 1)
        return;
    switch (m_copy.sourceKind) {
    case 0:
        (set == 0 ? stored<CoreTriangleF>(m_copy.source).v[i].t : stored<CoreTriangleF>(m_copy.source).v[i].t2) = uv;
        break;
    case 1:
        (set == 0 ? stored<CoreTriangleD>(m_copy.source).v[i].t : stored<CoreTriangleD>(m_copy.source).v[i].t2) = uv;
        break;
    default:
        if (set == 0)
            mirror(m_copy.source).t[m_copy.quadCorners[i]] = uv;
    }
}

void WrapperCoreTriangle::setTexture(CoreTexture* texture)
{
    if (m_copy.sourceKind != 2)
        throw new InvalidOperationException(kWrapper, m_copy.sourceKind == 0 ? 194 : 197);
    mirror(m_copy.source).texture = texture;
}

void WrapperCoreTriangle::setReflectivity(float value)
{
    if (m_copy.sourceKind != 2)
        throw new InvalidOperationException(kWrapper, m_copy.sourceKind == 0 ? 211 : 214);
    mirror(m_copy.source).reflectivity = value;
}

void WrapperCoreTriangle::setTransparency(float) { throw new InvalidOperationException(kWrapper, 225); }

void WrapperCoreTriangle::setCulling(CullingMode mode)
{
    if (m_copy.sourceKind != 2)
        throw new InvalidOperationException(kWrapper, m_copy.sourceKind == 0 ? 233 : 236);
    mirror(m_copy.source).cullingMode = mode;
}

WorldTriangles::WorldTriangles()
{
    if (CoreCell* cell = worldCell())
        m_iterator = std::make_unique<CoreCell::TriangleIterator>(cell, kEveryKind);
}

WorldTriangles::~WorldTriangles() = default;

bool WorldTriangles::next()
{
    m_found = m_iterator && m_iterator->next();
    if (m_found)
        m_current = std::make_unique<WrapperCoreTriangle>(m_iterator->current());
    else
        m_current.reset();
    return m_found;
}

ITriangle& WorldTriangles::current()
{
    if (!m_current)
        throw new NullPointerException(".\\UnifiedView\\WorldTriangles", 42);
    return *m_current;
}

int32_t WorldTriangles::count() const
{
    CoreCell* cell = worldCell();
    if (!cell)
        return 0;
    CoreCell::TriangleIterator walk(cell, kEveryKind);
    int32_t n = 0;
    while (walk.next())
        ++n;
    return n;
}

void WorldTriangles::reset()
{
    m_current.reset();
    m_found = false;
    // A fresh walk: the cell iterator's own reset does not restart a finished walk.
    m_iterator.reset();
    if (CoreCell* cell = worldCell())
        m_iterator = std::make_unique<CoreCell::TriangleIterator>(cell, kEveryKind);
}

} // namespace dadozur
