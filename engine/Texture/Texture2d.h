#pragma once

// A 2D texture over an engine image; it makes its GL texture on the first
// enable in a context.

#include "DataStructures/Url.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

#include <GL/glew.h>

#include <cstdint>

namespace dadozur {

class VexaImage;

class Texture2d : public CoreTexture {
public:
    VEXA_CLASS_NAME(Texture2d)

    Texture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
              const float colorParameters[4], int32_t option);
    ~Texture2d() override;

    // With the runtime's useTextures on: creates the GL texture when there is
    // none yet, binds and enables it, and enables colour material.
    void enable(RenderState& state) override;
    void disable(RenderState& state) override;
    bool isTransparent() override;

    VexaImage* getImage() const { return m_image.get(); }
    const Url& getUrl() const { return m_url; }
    void setUrl(const Url& url) { m_url = url; }
    GLuint getGlTexture() const { return m_glTexture; }
    const float* getColorParameters() const { return m_colorParameters; }
    int32_t getOption() const { return m_option; }

private:
    void createGlTexture();

    Pointer<VexaImage> m_image;
    Url m_url;
    bool m_repeatS;
    bool m_repeatT;
    GLenum m_minFilter;
    GLenum m_magFilter;
    float m_colorParameters[4];
    int32_t m_option;
    GLuint m_glTexture = 0;
    int8_t m_transparent = -1; // not yet sampled
};

// A new 2D texture over the image (OutOfMemoryException when it cannot be made).
Texture2d* createTexture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                           float c0, float c1, float c2, float c3, int32_t option);

} // namespace dadozur
