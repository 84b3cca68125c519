#include "Texture/TextureCubeMap.h"

#include "APIs/TirkReporter.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Image/VexaImage.h"
#include "Scene/FunctionObjects.h"
#include "Scene/RenderState.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Texture/TextureManager.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstdlib>
#include <new>

namespace dadozur {

namespace {

const char* const source = "Texture/TextureCubeMap";

TextureCubeMap::SceneRenderer sceneRenderer = nullptr;

// Where face i looks from the camera point, and its up vector.
const float faceDirection[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
const float faceUp[6][3] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};

VexaImage* newFaceImage(int32_t side)
{
    try {
        return new VexaImage(ColorType::rgba_4x8bit, Vec2i(side, side));
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(source, __LINE__);
    }
}

} // namespace

void TextureCubeMap::setSceneRenderer(SceneRenderer renderer)
{
    sceneRenderer = renderer;
}

TextureCubeMap::TextureCubeMap() = default;

TextureCubeMap::TextureCubeMap(const Vec3f& camPos, int32_t edge, bool repeatS, bool repeatT, GLenum minFilter,
                               GLenum magFilter, float borderR, float borderG, float borderB, float borderA,
                               int32_t border)
    : m_autoUpdate(true), m_camPos(camPos)
{
    for (auto& face : m_faces)
        face = createTexture2d(newFaceImage(edge + 2 * border), repeatS, repeatT, minFilter, magFilter, borderR,
                               borderG, borderB, borderA, border);
    setUpFaces();
    TextureManager::instance()->registerTexture(this);
}

TextureCubeMap::TextureCubeMap(VexaImage* const images[6], bool repeatS, bool repeatT, GLenum minFilter,
                               GLenum magFilter, float borderR, float borderG, float borderB, float borderA,
                               int32_t border)
{
    for (int i = 0; i < 6; ++i)
        m_faces[i] = createTexture2d(images[i], repeatS, repeatT, minFilter, magFilter, borderR, borderG, borderB,
                                     borderA, border);
    setUpFaces();
    TextureManager::instance()->registerTexture(this);
}

TextureCubeMap::~TextureCubeMap()
{
    if (TextureManager* manager = TextureManager::instance())
        manager->removeTexture(this);
}

TextureCubeMap* createTextureCubeMap()
{
    auto* map = new (std::nothrow) TextureCubeMap();
    if (!map)
        throw new OutOfMemoryException(source, __LINE__);
    return map;
}

Texture2d* TextureCubeMap::face(int i) const
{
    Texture2d* f = i >= 0 && i < 6 ? m_faces[i].get() : nullptr;
    if (!f)
        throw new NullPointerException("Vexa/Pointer", __LINE__);
    return f;
}

void TextureCubeMap::setUpFaces()
{
    for (int i = 0; i < 6; ++i)
        face(i)->makeCubeMapFace(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), i == 0);
}

void TextureCubeMap::prepareUpload()
{
    // Faces 1 to 5 hold face 0's name and would count as uploaded: whenever
    // face 0 has to make a name or any face changed, all six upload again.
    bool upload = face(0)->getId() == 0;
    for (int i = 0; i < 6 && !upload; ++i)
        upload = face(i)->getNeedsUpload();
    if (upload && face(0)->getImage())
        invalidate();
}

unsigned TextureCubeMap::getOpenGLId()
{
    prepareUpload();
    unsigned id = 0;
    for (int i = 0; i < 6; ++i) {
        face(i)->setId(face(0)->getId());
        id = face(i)->getOpenGLId();
    }
    return id;
}

void TextureCubeMap::enable(RenderState& state)
{
    prepareUpload();
    for (int i = 0; i < 6; ++i) {
        face(i)->setId(face(0)->getId());
        face(i)->enable(state);
    }
}

void TextureCubeMap::disable(RenderState& state)
{
    for (int i = 0; i < 6; ++i) {
        face(i)->setId(face(0)->getId());
        face(i)->disable(state);
    }
}

void TextureCubeMap::invalidate()
{
    for (int i = 0; i < 6; ++i)
        face(i)->invalidate();
}

bool TextureCubeMap::isTransparent()
{
    for (int i = 0; i < 6; ++i)
        if (face(i)->isTransparent())
            return true;
    return false;
}

uint32_t TextureCubeMap::hash() const
{
    uint32_t sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += face(i)->hash();
    return sum;
}

void TextureCubeMap::update(RenderState& state)
{
    if (!m_autoUpdate)
        return;
    RenderState inner = state;
    ++inner.nestingDepth;
    inner.camera = nullptr;
    inner.eye[0] = m_camPos.x;
    inner.eye[1] = m_camPos.y;
    inner.eye[2] = m_camPos.z;
    VexaImage* first = face(0)->getImage();
    if (!first)
        return;
    const int32_t c = first->getSize().x;
    // The view's size is that of the current viewport.
    GLint view[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, view);
    const int32_t a = view[2] < view[3] ? view[2] : view[3];
    if (a <= 0 || c <= 0)
        return;
    int32_t d = c;
    while (a < d)
        d /= 2;
    Pointer<VexaImage> scratch;
    if (d != c)
        scratch = newFaceImage(d);
    for (int i = 0; i < 6; ++i) {
        VexaImage* image = face(i)->getImage();
        if (!image)
            continue;
        glViewport(0, 0, d, d);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double n = static_cast<double>(0.1f);
        glFrustum(-n, n, -n, n, n, 100000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(m_camPos.x, m_camPos.y, m_camPos.z, m_camPos.x + faceDirection[i][0],
                  m_camPos.y + faceDirection[i][1], m_camPos.z + faceDirection[i][2], faceUp[i][0], faceUp[i][1],
                  faceUp[i][2]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (sceneRenderer)
            sceneRenderer(inner);
        else if (inner.sceneRoot)
            inner.sceneRoot->renderGL(inner);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glReadBuffer(GL_BACK);
        if (d == c && image->getColorType() == ColorType::rgba_4x8bit && image->getSize().y == c) {
            glReadPixels(0, 0, d, d, GL_RGBA, GL_UNSIGNED_BYTE, image->getData());
        } else {
            VexaImage* target = scratch.get() ? scratch.get() : newFaceImage(d);
            if (!scratch.get())
                scratch = target;
            glReadPixels(0, 0, d, d, GL_RGBA, GL_UNSIGNED_BYTE, target->getData());
            ImageSampleFunction samples(target, Vec2f(0.0f, 0.0f), Vec2f(1.0f, 1.0f), 1, 0, 0);
            image->fill(samples, Vec2f(0.0f, 0.0f), Vec2f(1.0f, 1.0f));
        }
    }
    invalidate();
}

void TextureCubeMap::save(SaveContext& context)
{
    File* file = TirkReporter::saveStep(context);
    if (!file)
        return;
    file->write("<TextureCubeMap ");
    file->writeAttribute("autoUpdate", m_autoUpdate);
    file->writeAttribute("camPos", m_camPos);
    file->writeLine(">");
    for (int i = 0; i < 6; ++i) {
        file->write("<Face ");
        file->writeAttribute("i", static_cast<uint32_t>(i));
        file->writeLine(">");
        writeTexRef(context, m_faces[i].get());
        file->writeLine("</Face>");
    }
    file->writeLine("</TextureCubeMap>");
}

void TextureCubeMap::initFromXml(SaveContext& context)
{
    XmlNode* element = context.node;
    if (!element || element->getName() != "TextureCubeMap")
        return;
    m_autoUpdate = element->getAttributeString("autoUpdate", "") == String("true");
    m_camPos = element->getAttributeVec3f("camPos", Vec3f(0.0f, 0.0f, 0.0f));
    for (int k = 0; k < element->getChildCount(); ++k) {
        auto* child = dynamic_cast<XmlNode*>(element->getChildAt(k));
        if (!child || child->getName() != "Face")
            continue;
        const long i = child->getAttributeLong("i", 0);
        // Faces beyond the six are ignored.
        if (i < 0 || i > 5)
            continue;
        XmlNode* ref = child->getChildCount() > 0 ? dynamic_cast<XmlNode*>(child->getChildAt(0)) : nullptr;
        m_faces[i] = dynamic_cast<Texture2d*>(readTexRef(ref));
    }
    setUpFaces();
}

} // namespace dadozur
