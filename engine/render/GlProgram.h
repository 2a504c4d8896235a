#pragma once
// A linked GLSL program. Build logs the compiler's message, naming the program, and answers null
// when a stage does not compile or link.
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace engine
{

class GlProgram
{
public:
    static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(m_Id); }
    // -1 for a uniform the program does not use (GL ignores writes to it).
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Id, name); }

private:
    explicit GlProgram(GLuint id) : m_Id(id) {}
    GLuint m_Id;
};

} // namespace engine
