#pragma once

// The engine's texture objects, as far as the geometry store and the runtime
// use them: the abstract texture, the "no texture" singleton drawn for
// primitives without a texture of their own, and 2D textures over an engine
// image. Triangle properties hold counted references to them and compare
// them by identity.

#include "Vexa/Object.h"

namespace dadozur {

struct RenderState;

class CoreTexture : public virtual VexaObject {
public:
    VEXA_CLASS_NAME(CoreTexture)

    // Makes the texture the current one for drawing, and undoes that.
    virtual void enable(RenderState& state) = 0;
    virtual void disable(RenderState& state) = 0;
    // Whether drawing with the texture needs second texture coordinates on unit 1.
    virtual bool usesSecondTexCoords() { return false; }
    // Whether some texel has an alpha strictly between 0 and 1.
    virtual bool isTransparent() { return false; }

protected:
    CoreTexture() = default;
    // Gives up the texture's handle (TextureManager).
    ~CoreTexture() override;
};

class NoTexture : public CoreTexture {
public:
    VEXA_CLASS_NAME(NoTexture)

    // The one NoTexture of the process, made on the first call.
    static NoTexture* getInstance();

    // glDisable(GL_TEXTURE_2D), glEnable(GL_COLOR_MATERIAL).
    void enable(RenderState& state) override;
    void disable(RenderState& state) override;

private:
    NoTexture() = default;
};

} // namespace dadozur
