/*
 * Compiles a vertex and a fragment shader and links them into a program owned by a GlProgram
 * object. A failure at any stage is logged with the driver's message, frees what was created so
 * far and gives null. Building and destroying both need the GL context to be current.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine
{
namespace
{
std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating zero and is 0 when there is no log; one zero character at
    // least keeps text.data() a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        Log::Error("Can't compile the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage of the shader '" + name + "': " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource)
{
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is skipped if the vertex stage failed, so 0 here stands for either
    // failure.
    const GLuint fragment = vertex != 0 ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (fragment == 0)
    {
        // glDeleteShader ignores 0, so this also fits a failed vertex stage.
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so both outcomes
    // of the link are covered.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        Log::Error("Can't link the shader '" + name + "': " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram()
{
    glDeleteProgram(m_Id);
}

} // namespace engine
