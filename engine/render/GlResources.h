#pragma once
// GPU copies of meshes and textures for the OpenGL backend: uploaded on first use and again after
// they change. Each copy is owned by a handle stored in the mesh or texture, so when that goes the
// GL objects are queued and deleted at the next CollectGarbage, on the thread of the context.
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

// Points vertex attribute `index` at `components` floats, `offset` bytes into each vertex of the
// bound buffer.
void GlFloatAttribute(GLuint index, GLint components, size_t stride, size_t offset);
// A sampler with linear filtering (trilinear when minifying with mipmaps) and the given wrapping.
GLuint GlMakeSampler(bool mipmaps, GLint wrapS, GLint wrapT);

struct GlMeshBuffers
{
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GlResources
{
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GlMeshBuffers& Buffers(const Mesh& mesh);
    GLuint TextureName(Texture& texture);
    // A 1 x 1 white picture for surfaces without one.
    GLuint WhiteTexture();
    void CollectGarbage();

    // Points the vertex array's attributes at Vertex fields: 0 position, 1 normal, 2 uv, 3 colour.
    static void DescribeVertexLayout();

    struct Graveyard
    {
        std::vector<GLuint> textures;
        std::vector<GLuint> buffers;
        std::vector<GLuint> vertexArrays;
    };

private:
    std::shared_ptr<Graveyard> m_Graveyard;
    Texture m_White;
};

} // namespace engine
