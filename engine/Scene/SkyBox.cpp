#include "Scene/SkyBox.h"

#include "APIs/TirkReporter.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Texture/Texture2d.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <cmath>
#include <new>

namespace dadozur {

namespace {

const char* const source = "Scene/SkyBox";

// Corner indices of each face's quad, in drawing order.
const int faceCorners[6][4] = {{2, 3, 0, 1}, {1, 0, 4, 5}, {2, 1, 5, 6}, {3, 2, 6, 7}, {0, 3, 7, 4}, {5, 4, 7, 6}};
// Signs of the corners' offsets.
const float cornerSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
const float texCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const float flippedTexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// Mapping type of block k, and the face it fills.
const int blockFace[6] = {1, 2, 3, 4, 5, 0};

} // namespace

SkyBox::SkyBox() : ShapeInterface(0)
{
    for (auto& face : m_faces)
        face = coreDefaultTexture();
}

SkyBox::SkyBox(int32_t objectId, const Vec3f& center, const Vec3f& dim, bool flipVertical)
    : ShapeInterface(objectId), m_center(center), m_dim(dim), m_flipVertical(flipVertical)
{
    for (auto& face : m_faces)
        face = coreDefaultTexture();
}

SkyBox::SkyBox(int32_t objectId, const Vec3f& dim, bool flipVertical)
    : SkyBox(objectId, Vec3f(0.0f, 0.0f, 0.0f), dim, flipVertical)
{
}

double SkyBox::squaredDistance(const Vec3d& point) const
{
    const Vec3d d = point - Vec3d(m_center.x, m_center.y, m_center.z);
    return d.length2();
}

double SkyBox::distance(const Vec3d& point) const
{
    return std::sqrt(squaredDistance(point));
}

void SkyBox::renderGL(RenderState& state)
{
    if (!(m_dim.x > 0.0f) && !(m_dim.y > 0.0f) && !(m_dim.z > 0.0f))
        return;
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    const Vec3f c = m_followCamera ? Vec3f(static_cast<float>(state.eye[0]), static_cast<float>(state.eye[1]),
                                           static_cast<float>(state.eye[2]))
                                   : m_center;
    for (int i = 0; i < 8; ++i)
        m_corners[i] = Vec3f(c.x + cornerSigns[i][0] * m_dim.x, c.y + cornerSigns[i][1] * m_dim.y,
                             c.z + cornerSigns[i][2] * m_dim.z);
    const float(*coords)[2] = m_flipVertical ? flippedTexCoords : texCoords;
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    if (m_renderPainters) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    GLCallOverrides& hooks = *state.glCallOverrides;
    for (int f = 0; f < 6; ++f) {
        CoreTexture* texture = m_faces[f].get();
        if (!texture)
            continue;
        texture->enable(state);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            hooks.texCoord2fv(coords[k]);
            glVertex3fv(&m_corners[faceCorners[f][k]].x);
        }
        glEnd();
        texture->disable(state);
    }
    if (lighting)
        glEnable(GL_LIGHTING);
    if (m_renderPainters) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    if (culling)
        glEnable(GL_CULL_FACE);
}

template <class Mapping, typename Mid>
void SkyBox::createFaces(Function<Color3f, Mid>& f, const Vec2i& size)
{
    Pointer<CoreTexture> made[6];
    for (int block = 0; block < 6; ++block) {
        Mapping mapping(block);
        FunctionChain<Color3f, Mid, Vec2f> chain(&f, &mapping, false, false);
        Pointer<VexaImage> image;
        try {
            image = new VexaImage(ColorType::rgb_3x8bit, size);
        } catch (const std::bad_alloc&) {
            throw new OutOfMemoryException(source, __LINE__);
        }
        image->fill(chain, Vec2f(-1.0f, -1.0f), Vec2f(1.0f, 1.0f));
        Texture2d* texture = new (std::nothrow)
            Texture2d(image.get(), false, false, GL_LINEAR, GL_LINEAR, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        if (!texture)
            throw new OutOfMemoryException(source, __LINE__);
        made[blockFace[block]] = texture;
    }
    for (int face : {0, 5, 1, 3, 2, 4})
        m_faces[face] = made[face].get();
}

void SkyBox::createFacesFromFunction(Function<Color3f, Vec3f>& f, const Vec2i& size)
{
    createFaces<CubicToVector<float, float>, Vec3f>(f, size);
}

void SkyBox::createFacesFromSphericalMap(Function<Color3f, Vec2f>& f, const Vec2i& size)
{
    createFaces<CubicToSpherical<float, float>, Vec2f>(f, size);
}

void SkyBox::createFacesFromCylindricalMap(Function<Color3f, Vec2f>& f, const Vec2i& size)
{
    createFaces<CubicToCylindrical<float, float>, Vec2f>(f, size);
}

void SkyBox::save(SaveContext& context)
{
    File* file = TirkReporter::saveStep(context);
    if (!file)
        return;
    file->writeLine("<skyBox ");
    file->writeAttribute("id", getObjectId());
    file->writeAttribute("center", m_center);
    file->writeAttribute("dim", m_dim);
    file->writeAttribute("followCamera", m_followCamera);
    file->writeAttribute("flipVertical", m_flipVertical);
    file->writeAttribute("renderPainters", m_renderPainters);
    file->writeLine(">");
    for (const auto& face : m_faces)
        writeTexRef(context, face.get());
    file->writeLine("</skyBox>");
}

void SkyBox::initFromXml(SaveContext& context)
{
    XmlNode* element = context.node;
    if (!element || element->getName() != "skyBox")
        return;
    setObjectId(element->getAttributeInt("id", 0));
    m_center = element->getAttributeVec3f("center", Vec3f(0.0f, 0.0f, 0.0f));
    m_dim = element->getAttributeVec3f("dim", Vec3f(1.0f, 1.0f, 1.0f));
    m_followCamera = element->getAttributeString("followCamera", "true") == String("true");
    m_flipVertical = element->getAttributeString("flipVertical", "") == String("true");
    m_renderPainters = element->getAttributeString("renderPainters", "") == String("true");
    for (int i = 0; i < 6; ++i)
        m_faces[i] = readTexRef(element->getChild(("texRef" + childStep(i)).c_str()));
}

} // namespace dadozur
