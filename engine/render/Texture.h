#pragma once
// An RGBA8 picture held on the CPU. The rendering backend uploads it on first use and again after
// MarkChanged(); the null backend never does. Shared by sprites, text and sky pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Texture
{
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // Loads a PNG; answers null and logs an error naming the file when it can't. A file loaded again while
    // its picture is still in use answers that same picture: its pixels are never to be changed.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::vector<uint8_t>& pixels() const { return m_Pixels; }
    std::vector<uint8_t>& MutablePixels()
    {
        MarkChanged();
        return m_Pixels;
    }
    void MarkChanged() { ++m_Revision; }
    // Room for the pixels of a picture of that size, so that resizing up to it takes nothing from the heap.
    void Reserve(int width, int height);
    // Changes the size in place; the pixels are to be drawn again.
    void Resize(int width, int height);
    uint64_t revision() const { return m_Revision; }

    // Backend bookkeeping: which revision is on the GPU and under which name. backendData belongs to
    // the backend that uploaded the picture and frees its copy when the texture goes.
    uint32_t backendId = 0;
    uint64_t uploadedRevision = 0;
    std::shared_ptr<void> backendData;

private:
    static std::shared_ptr<Texture> ReadPng(const std::string& path);

    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
    uint64_t m_Revision = 1;
};

} // namespace engine
