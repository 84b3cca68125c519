#pragma once

// A box of six textured faces drawn around the viewer before anything else
// of the world, so the scene stands in front of a sky or panorama. Faces (z
// up): 0 bottom, 1 the y = - side, 2 the x = + side, 3 the y = + side, 4 the
// x = - side, 5 top. Written to and read from a scene as "skyBox".

#include "Scene/FunctionObjects.h"
#include "Scene/ShapeInterface.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

namespace dadozur {

class SkyBox : public ShapeInterface, public Storable {
public:
    VEXA_CLASS_NAME(SkyBox)

    SkyBox();
    SkyBox(int32_t objectId, const Vec3f& center, const Vec3f& dim, bool flipVertical);
    SkyBox(int32_t objectId, const Vec3f& dim, bool flipVertical);

    // Sky boxes change by none of the per-id updates.
    void updateDiffuse(int32_t, const Color4f&) override {}
    void updateTexture(int32_t, CoreTexture*) override {}
    void updateTransparency(int32_t, double) override {}
    void updateCullingMode(int32_t, CullingMode) override {}
    // Distances are measured from the centre.
    double squaredDistance(const Vec3d& point) const override;
    double distance(const Vec3d& point) const override;
    void renderGL(RenderState& state) override;

    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;

    // Each takes a reference to the new texture (null allowed) and drops the old one.
    void setFace0(CoreTexture* texture) { m_faces[0] = texture; }
    void setFace1(CoreTexture* texture) { m_faces[1] = texture; }
    void setFace2(CoreTexture* texture) { m_faces[2] = texture; }
    void setFace3(CoreTexture* texture) { m_faces[3] = texture; }
    void setFace4(CoreTexture* texture) { m_faces[4] = texture; }
    void setFace5(CoreTexture* texture) { m_faces[5] = texture; }
    CoreTexture* getFace(int i) const { return i >= 0 && i < 6 ? m_faces[i].get() : nullptr; }
    void setFollowCamera(bool on) { m_followCamera = on; }
    void setFlipVertical(bool on) { m_flipVertical = on; }
    void setRenderPainters(bool on) { m_renderPainters = on; }
    // Half edges; a box of no size draws nothing.
    void setDim(const Vec3f& dim) { m_dim = dim; }
    bool getFollowCamera() const { return m_followCamera; }
    bool getFlipVertical() const { return m_flipVertical; }
    bool getRenderPainters() const { return m_renderPainters; }
    const Vec3f& getCenter() const { return m_center; }
    const Vec3f& getDim() const { return m_dim; }
    // The corners of the last frame, as offsets -/+ from the centre.
    const Vec3f& getCorner(int i) const { return m_corners[i]; }

    // Fills the six faces from a colour over directions, sampled at pixel
    // centres of faces of the given size.
    void createFacesFromFunction(Function<Color3f, Vec3f>& f, const Vec2i& size);
    // The same through spherical or cylindrical map coordinates.
    void createFacesFromSphericalMap(Function<Color3f, Vec2f>& f, const Vec2i& size);
    void createFacesFromCylindricalMap(Function<Color3f, Vec2f>& f, const Vec2i& size);

private:
    // Makes all six face textures before any face changes.
    template <class Mapping, typename Mid>
    void createFaces(Function<Color3f, Mid>& f, const Vec2i& size);

    Vec3f m_center{0.0f, 0.0f, 0.0f};
    Vec3f m_dim{1.0f, 1.0f, 1.0f};
    bool m_followCamera = true;
    bool m_renderPainters = false;
    Vec3f m_corners[8];
    Pointer<CoreTexture> m_faces[6];
    bool m_flipVertical = false;
};

} // namespace dadozur
