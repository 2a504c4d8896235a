/*
 * Keeps OpenGL copies of meshes and textures in step with their CPU data. A request looks for a
 * handle stored in the object, makes one if it is absent or belongs to another object or backend,
 * and uploads when the object's revision differs from the one last sent. Handles reach the shared
 * Graveyard through a weak pointer: a dropped handle queues its GL names there, and CollectGarbage
 * deletes them. The GL calls need the context current on the calling thread.
 */
#include "engine/render/GlResources.h"

#include "engine/core/BlockPool.h"

#include <algorithm>
#include <cstddef>

namespace engine
{
namespace
{
// Owns GL objects made for one mesh or texture of one backend; gives them back when destroyed.
struct MeshHandle
{
    const Mesh* owner = nullptr;
    std::weak_ptr<GlResources::Graveyard> graveyard;
    GlMeshBuffers buffers;

    // A GL delete needs a current context, which a destructor cannot count on, so the names are
    // queued. The lock fails once the GlResources is gone or when no graveyard was set, and then
    // nothing is queued.
    ~MeshHandle()
    {
        if (auto grave = graveyard.lock())
        {
            grave->buffers.insert(grave->buffers.end(), {buffers.vertexBuffer, buffers.indexBuffer});
            grave->vertexArrays.push_back(buffers.vertexArray);
        }
    }
};

struct TextureHandle
{
    const Texture* owner = nullptr;
    std::weak_ptr<GlResources::Graveyard> graveyard;
    GLuint name = 0;

    ~TextureHandle()
    {
        if (auto grave = graveyard.lock())
        {
            grave->textures.push_back(name);
        }
    }
};

// Hands out blocks of the frame thread's pool (BlockPool).
template <class T> struct PoolAllocator
{
    using value_type = T;
    PoolAllocator() = default;
    // allocate_shared rebinds the allocator to its own internal block type, which takes this
    // conversion; there is no state to carry over.
    template <class U> explicit PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { BlockPool::Give(block, count * sizeof(T)); }
    bool operator==(const PoolAllocator&) const = default;
};

// A texture's handle comes from the pool: stocked ahead, a picture drawn for the first time in a frame
// (a pop-up's text, a new sky) takes nothing from the heap but the driver's own.
constexpr int k_TextureHandleStock = 64;

// The reference counts and the handle share one block, so stocked and later handles ask the pool
// for the same size and can reuse each other's blocks.
std::shared_ptr<TextureHandle> MakeTextureHandle()
{
    return std::allocate_shared<TextureHandle>(PoolAllocator<TextureHandle>());
}

// The handle of `object` if this backend made it for this very object (a copied mesh or texture
// carries its original's handle, which is not its own).
template <class Handle, class Owner>
Handle* OwnHandle(const std::shared_ptr<void>& data, const Owner& object,
                  const std::shared_ptr<GlResources::Graveyard>& graveyard)
{
    // The stored pointer is untyped, so Handle has to match the kind of object: MeshHandle for a
    // mesh, TextureHandle for a texture. The graveyard comparison turns away handles made by
    // another GlResources or by one already destroyed.
    auto* handle = static_cast<Handle*>(data.get());
    if (handle == nullptr || handle->owner != &object || handle->graveyard.lock() != graveyard)
    {
        return nullptr;
    }
    return handle;
}

} // namespace

GlResources::GlResources()
    : m_Graveyard(std::make_shared<Graveyard>()), m_White(1, 1, std::vector<uint8_t>{255, 255, 255, 255})
{
    // The 64 handles are alive together, so the pool has to provide 64 separate blocks; making and
    // dropping them one at a time could reuse a single block. They are released with the vector
    // and, having no graveyard, queue no texture name.
    std::vector<std::shared_ptr<TextureHandle>> stock(k_TextureHandleStock);
    std::ranges::generate(stock, MakeTextureHandle);
}

GlResources::~GlResources()
{
    CollectGarbage();
}

void GlFloatAttribute(GLuint index, GLint components, size_t stride, size_t offset)
{
    glEnableVertexAttribArray(index);
    // The last argument is a byte offset because a buffer is bound. The call records the current
    // GL_ARRAY_BUFFER in the current vertex array, so both must be bound beforehand.
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

GLuint GlMakeSampler(bool mipmaps, GLint wrapS, GLint wrapT)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    // Mipmaps play a part in minifying alone, so the magnifying filter is linear either way. While
    // a sampler is bound to a unit, its settings replace those of the texture there.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapS);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapT);
    return sampler;
}

void GlResources::DescribeVertexLayout()
{
    GlFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    GlFloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    GlFloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    GlFloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
}

// The returned reference points into the mesh's handle and holds while the mesh keeps that handle.
// A call that creates or uploads leaves this mesh's vertex array bound, so callers bind the one
// they need afterwards.
const GlMeshBuffers& GlResources::Buffers(const Mesh& mesh)
{
    auto* handle = OwnHandle<MeshHandle>(mesh.backendData, mesh, m_Graveyard);
    if (handle == nullptr)
    {
        auto made = std::make_shared<MeshHandle>();
        made->owner = &mesh;
        made->graveyard = m_Graveyard;
        glGenVertexArrays(1, &made->buffers.vertexArray);
        glGenBuffers(1, &made->buffers.vertexBuffer);
        glGenBuffers(1, &made->buffers.indexBuffer);
        glBindVertexArray(made->buffers.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, made->buffers.vertexBuffer);
        // The index buffer binding is stored in the vertex array, so the array must be bound
        // first, and the upload below gets the index buffer back with it. The GL_ARRAY_BUFFER
        // binding is not stored there and is made again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->buffers.indexBuffer);
        DescribeVertexLayout();
        handle = made.get();
        mesh.backendData = std::move(made);
        // Zero stops a revision recorded for other buffers from passing as uploaded into these
        // new, empty ones.
        mesh.uploadedRevision = 0;
    }
    if (mesh.uploadedRevision != mesh.revision())
    {
        glBindVertexArray(handle->buffers.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, handle->buffers.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(),
                     GL_STATIC_DRAW);
        handle->buffers.indexCount = static_cast<GLsizei>(mesh.indices().size());
        mesh.uploadedRevision = mesh.revision();
    }
    return handle->buffers;
}

GLuint GlResources::TextureName(Texture& texture)
{
    auto* handle = OwnHandle<TextureHandle>(texture.backendData, texture, m_Graveyard);
    if (handle == nullptr)
    {
        auto made = MakeTextureHandle();
        made->owner = &texture;
        made->graveyard = m_Graveyard;
        glGenTextures(1, &made->name);
        handle = made.get();
        texture.backendData = std::move(made);
        texture.backendId = handle->name;
        texture.uploadedRevision = 0;
    }
    if (texture.uploadedRevision != texture.revision())
    {
        // Rows go up top first, so texture coordinate v = 0 is the picture's top row.
        glBindTexture(GL_TEXTURE_2D, handle->name);
        // Rows follow each other without padding. This is context state and stays set after the
        // call.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
        // The world and interface samplers filter between mipmaps, so the chain is rebuilt from
        // the new pixels; without it the texture would be incomplete and sample as black.
        glGenerateMipmap(GL_TEXTURE_2D);
        texture.uploadedRevision = texture.revision();
    }
    return handle->name;
}

GLuint GlResources::WhiteTexture()
{
    return TextureName(m_White);
}

// A list is cleared right after its names are deleted: GL may give a freed name to a new object,
// which a second delete would destroy.
void GlResources::CollectGarbage()
{
    Graveyard& grave = *m_Graveyard;
    if (!grave.textures.empty())
    {
        glDeleteTextures(static_cast<GLsizei>(grave.textures.size()), grave.textures.data());
        grave.textures.clear();
    }
    if (!grave.buffers.empty())
    {
        glDeleteBuffers(static_cast<GLsizei>(grave.buffers.size()), grave.buffers.data());
        grave.buffers.clear();
    }
    if (!grave.vertexArrays.empty())
    {
        glDeleteVertexArrays(static_cast<GLsizei>(grave.vertexArrays.size()), grave.vertexArrays.data());
        grave.vertexArrays.clear();
    }
}

} // namespace engine
