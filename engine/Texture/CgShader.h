#pragma once

// The engine's programmable-shader layer: one vertex and one fragment
// program compiled from source text (GLSL of the compatibility profile) and
// linked into one program object, bound for drawing together with the
// state the programs ask for. Every compile, link or binding failure raises
// a CgException (Status/Exception.h), after which the caller draws by the fixed-function path.

#include "Status/Exception.h"
#include "Vexa/Object.h"

#include <GL/glew.h>

#include <cstdint>
#include <string>

namespace dadozur {

struct RenderState;

class CgShader : public virtual VexaObject {
public:
    VEXA_CLASS_NAME(CgShader)

    CgShader(const std::string& vertexSource, const std::string& fragmentSource);
    ~CgShader() override;
    CgShader(const CgShader&) = delete;
    CgShader& operator=(const CgShader&) = delete;

    // Compiles and links on the first call, then makes the program current
    // and sets the state uniforms: "Clip0" (the user clip plane 0 in eye
    // coordinates, or one that keeps everything), "eye" (the camera in world
    // coordinates), "Light_Ambient" and "Light0_Diffuse" (light 0).
    void bind(RenderState& state);
    // Leaves the program; nothing before anything was loaded.
    void unbind();
    bool isLoaded() const { return m_program != 0; }

    // Uniform setters of the bound program; a name the program does not
    // declare is skipped.
    void setFloat(const char* name, float value);
    void setFloat3(const char* name, const float value[3]);
    void setFloat4(const char* name, const float value[4]);
    // count floats (or count triples) from the array's first element.
    void setFloatArray(const char* name, int count, const float* values);
    void setFloat3Array(const char* name, int count, const float* values);
    // Binds the GL texture (of the target, a 2D one unless told) to the unit
    // and points the sampler at it.
    void setSampler(const char* name, unsigned textureId, unsigned unit, GLenum target = GL_TEXTURE_2D);

private:
    GLint location(const char* name) const;

    std::string m_vertexSource;
    std::string m_fragmentSource;
    GLuint m_program = 0;
    bool m_failed = false;
};

} // namespace dadozur
