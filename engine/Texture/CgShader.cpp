#include "Texture/CgShader.h"

#include "Scene/RenderState.h"

#include <cmath>
#include <vector>

namespace dadozur {

namespace {

const char* const kSource = "Texture/CgShader";

std::string infoLog(GLuint object, bool program)
{
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum kind, const std::string& source, int32_t line)
{
    const GLuint shader = glCreateShader(kind);
    if (shader == 0)
        throw new CgException(kSource, line, "the driver makes no shader object");
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw new CgException(kSource, line, log.c_str());
    }
    return shader;
}

// The camera of a rigid model-view matrix (column-major): -R^T t.
void eyeOf(const float m[16], float eye[3])
{
    for (int i = 0; i < 3; ++i)
        eye[i] = -(m[4 * i] * m[12] + m[4 * i + 1] * m[13] + m[4 * i + 2] * m[14]);
}

} // namespace

CgShader::CgShader(const std::string& vertexSource, const std::string& fragmentSource)
    : m_vertexSource(vertexSource), m_fragmentSource(fragmentSource)
{
}

CgShader::~CgShader()
{
    unbind();
    if (m_program != 0)
        glDeleteProgram(m_program);
}

void CgShader::bind(RenderState&)
{
    if (m_failed)
        throw new CgException(kSource, __LINE__, "the program did not compile");
    if (m_program == 0) {
        if (!GLEW_VERSION_2_0) {
            m_failed = true;
            throw new CgException(kSource, __LINE__, "no programmable shading");
        }
        const GLuint vertex = compile(GL_VERTEX_SHADER, m_vertexSource, __LINE__);
        GLuint fragment = 0;
        try {
            fragment = compile(GL_FRAGMENT_SHADER, m_fragmentSource, __LINE__);
        } catch (CgException*) {
            glDeleteShader(vertex);
            m_failed = true;
            throw;
        }
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            const std::string log = infoLog(program, true);
            glDeleteProgram(program);
            m_failed = true;
            throw new CgException(kSource, __LINE__, log.c_str());
        }
        m_program = program;
    }
    glUseProgram(m_program);
    float clip[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (glIsEnabled(GL_CLIP_PLANE0)) {
        GLdouble plane[4];
        glGetClipPlane(GL_CLIP_PLANE0, plane);
        for (int i = 0; i < 4; ++i)
            clip[i] = static_cast<float>(plane[i]);
    }
    setFloat4("Clip0", clip);
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    float eye[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    eyeOf(modelView, eye);
    const GLint at = location("eye");
    if (at >= 0)
        glUniform3fv(at, 1, eye);
    float light[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, light);
    setFloat4("Light_Ambient", light);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, light);
    setFloat4("Light0_Diffuse", light);
}

void CgShader::unbind()
{
    if (m_program == 0)
        return;
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    if (static_cast<GLuint>(current) == m_program)
        glUseProgram(0);
}

GLint CgShader::location(const char* name) const
{
    return m_program != 0 ? glGetUniformLocation(m_program, name) : -1;
}

void CgShader::setFloat(const char* name, float value)
{
    const GLint at = location(name);
    if (at >= 0)
        glUniform1f(at, value);
}

void CgShader::setFloat3(const char* name, const float value[3])
{
    const GLint at = location(name);
    if (at >= 0)
        glUniform3fv(at, 1, value);
}

void CgShader::setFloatArray(const char* name, int count, const float* values)
{
    const GLint at = count > 0 ? location(name) : -1;
    if (at >= 0)
        glUniform1fv(at, count, values);
}

void CgShader::setFloat3Array(const char* name, int count, const float* values)
{
    const GLint at = count > 0 ? location(name) : -1;
    if (at >= 0)
        glUniform3fv(at, count, values);
}

void CgShader::setFloat4(const char* name, const float value[4])
{
    const GLint at = location(name);
    if (at >= 0)
        glUniform4fv(at, 1, value);
}

void CgShader::setSampler(const char* name, unsigned textureId, unsigned unit, GLenum target)
{
    const GLint at = location(name);
    if (at < 0)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, textureId);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(at, static_cast<GLint>(unit));
}

} // namespace dadozur
