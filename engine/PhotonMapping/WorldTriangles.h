#pragma once

// Every triangle of the current world as one kind of record, whatever
// cluster or mirror shape it comes from: the light mapper's view of the
// scene. Getters read a copy made when the walk reached the triangle;
// setters write into the triangle itself.

#include "Core/CoreCell.h"

#include <cstdint>
#include <memory>

namespace dadozur {

class ITriangle {
public:
    virtual ~ITriangle() = default;
    // The wrapped triangle's address and its kind (0 float cluster
    // triangle, 1 double, 2 a mirror quad's triangle).
    virtual void getReference(const void*& address, int32_t& kind) const = 0;
    virtual int32_t getObjectId() const = 0;
    virtual Vec3d getPosition(int i) const = 0;
    virtual Vec3f getNormal(int i) const = 0;
    virtual Color3f getColor(int i) const = 0;
    // Set 0 or 1; another set raises IndexOutOfRangeException.
    virtual Vec2f getTexCoord(int i, int set) const = 0;
    virtual CoreTexture* getTexture() const = 0;
    virtual float getReflectivity() const = 0;
    virtual float getTransparency() const = 0;
    virtual CullingMode getCulling() const = 0;
    virtual void setPosition(int i, const Vec3d& point) = 0;
    virtual void setNormal(int i, const Vec3f& normal) = 0;
    virtual void setColor(int i, const Color3f& colour) = 0;
    // An unknown set is ignored.
    virtual void setTexCoord(int i, int set, const Vec2f& uv) = 0;
    // Mirror triangles only; InvalidOperationException for the others.
    virtual void setTexture(CoreTexture* texture) = 0;
    virtual void setReflectivity(float value) = 0;
    // Never supported: InvalidOperationException.
    virtual void setTransparency(float value) = 0;
    virtual void setCulling(CullingMode mode) = 0;
};

class WrapperCoreTriangle : public ITriangle {
public:
    explicit WrapperCoreTriangle(const Triangle& copy) : m_copy(copy) {}

    void getReference(const void*& address, int32_t& kind) const override;
    int32_t getObjectId() const override { return m_copy.objectId; }
    Vec3d getPosition(int i) const override { return m_copy.positions[i]; }
    Vec3f getNormal(int i) const override { return m_copy.normals[i]; }
    Color3f getColor(int i) const override { return m_copy.colors[i]; }
    Vec2f getTexCoord(int i, int set) const override;
    CoreTexture* getTexture() const override { return m_copy.properties.texture.get(); }
    float getReflectivity() const override { return m_copy.reflectivity; }
    float getTransparency() const override { return m_copy.transparency; }
    CullingMode getCulling() const override { return m_copy.properties.cullingMode; }
    void setPosition(int i, const Vec3d& point) override;
    void setNormal(int i, const Vec3f& normal) override;
    void setColor(int i, const Color3f& colour) override;
    void setTexCoord(int i, int set, const Vec2f& uv) override;
    void setTexture(CoreTexture* texture) override;
    void setReflectivity(float value) override;
    void setTransparency(float value) override;
    void setCulling(CullingMode mode) override;

private:
    Triangle m_copy;
};

class WorldTriangles {
public:
    // Over the current world's cell, every kind of triangle.
    WorldTriangles();
    ~WorldTriangles();
    WorldTriangles(const WorldTriangles&) = delete;
    WorldTriangles& operator=(const WorldTriangles&) = delete;

    // To the next triangle; false when there is none.
    bool next();
    // The current triangle; NullPointerException before the first or after the last.
    ITriangle& current();
    // All triangles of the world (a walk of its own).
    int32_t count() const;
    void reset();

private:
    std::unique_ptr<WrapperCoreTriangle> m_current;
    std::unique_ptr<CoreCell::TriangleIterator> m_iterator;
    bool m_found = false;
};

} // namespace dadozur
