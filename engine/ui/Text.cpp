#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine
{
namespace
{
constexpr int k_MaximumTexturePixels = 4096;
// The space every layout measures, and what counters, timers and ranks change to.
constexpr std::string_view k_AlwaysPrepared = " 0123456789";

int HorizontalIndex(TextAnchor alignment)
{
    return static_cast<int>(alignment) % 3;
}
int VerticalIndex(TextAnchor alignment)
{
    return static_cast<int>(alignment) / 3;
}

int LineOffset(int blockWidth, int lineWidth, int horizontal)
{
    return horizontal == 0 ? 0 : horizontal == 1 ? (blockWidth - lineWidth) / 2 : blockWidth - lineWidth;
}

int ToPixels(float units, float scale)
{
    return static_cast<int>(std::lround(units * scale));
}

struct Block
{
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    int lineSkip = 0;
    int lineHeight = 0;
};

// Lays the spans out into `block`, reusing its lines' room.
void LayOut(const FontFace& font, const std::vector<TextSpan>& spans, int wrapWidth, float lineSpacing,
            Block& block)
{
    const auto measure = [&font](std::string_view text) { return FontLibrary::MeasureWidth(font, text); };
    TextLayout::Break(spans, measure, wrapWidth, block.lines);
    block.lineHeight = FontLibrary::Height(font);
    block.lineSkip =
        static_cast<int>(std::lround(static_cast<float>(FontLibrary::LineSkip(font)) * lineSpacing));
    block.width = TextLayout::Width(block.lines);
    block.height = (static_cast<int>(block.lines.size()) - 1) * block.lineSkip + block.lineHeight;
}

// Transparent white, so the edges of the glyphs filter towards white rather than black. One pixel is written
// and then copied over ever longer runs, which the copy does in wide steps.
void ClearToTransparentWhite(std::vector<uint8_t>& pixels, size_t count)
{
    constexpr uint8_t k_Pixel[4] = {255u, 255u, 255u, 0u};
    const size_t total = count * 4u;
    pixels.resize(total);
    if (total == 0)
    {
        return;
    }
    uint8_t* out = pixels.data();
    std::memcpy(out, k_Pixel, sizeof(k_Pixel));
    for (size_t filled = sizeof(k_Pixel); filled < total;)
    {
        const size_t copied = std::min(filled, total - filled);
        std::memcpy(out + filled, out, copied);
        filled += copied;
    }
}

// The working room of every text's raster, kept between rasters: a score text changes every few frames.
struct RasterScratch
{
    std::vector<TextSpan> spans;
    Block block;
};

RasterScratch& Scratch()
{
    static RasterScratch scratch;
    return scratch;
}

// The largest size from low to high that fits, or low when none does; fitting is taken to hold up to
// some size and fail above it. A template, so the test takes no room on the heap.
template <class Fits> int LargestFitting(int low, int high, const Fits& fits)
{
    // Most texts fit at the largest size: then no other size is measured (each size is a face of its own).
    if (fits(high))
    {
        return high;
    }
    if (!fits(low))
    {
        return low;
    }
    --high;
    while (low < high)
    {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
        {
            low = middle;
        }
        else
        {
            high = middle - 1;
        }
    }
    return low;
}
} // namespace

void Text::SetBestFit(bool bestFit, int minSize, int maxSize)
{
    m_BestFit = bestFit;
    m_BestFitMin = std::max(1, std::min(minSize, maxSize));
    m_BestFitMax = std::max(m_BestFitMin, maxSize);
}

Text::Picture::Picture(const Picture& other)
{
    if (other.texture)
    {
        const std::vector<uint8_t>& pixels = other.texture->pixels();
        std::vector<uint8_t> copied;
        copied.reserve(pixels.capacity());
        copied.assign(pixels.begin(), pixels.end());
        texture =
            std::make_shared<Texture>(other.texture->width(), other.texture->height(), std::move(copied));
    }
}

void Text::Prepare(const UiRect& area, float canvasScale)
{
    if (canvasScale <= 0.0f)
    {
        return;
    }
    Refresh(area, canvasScale);
    // Both keys with room for what the text holds now, so the next change fills either in place.
    m_NextKey = m_Key;
    const int pixelSize = std::max(1, ToPixels(static_cast<float>(m_ResolvedFontSize), canvasScale));
    if (const FontFace* font = FontLibrary::Get(m_FontPath, pixelSize))
    {
        FontLibrary::Prepare(*font, k_AlwaysPrepared);
    }
    if (const std::shared_ptr<Texture>& texture = m_Picture.texture)
    {
        texture->Reserve(std::max(texture->width(), m_Key.rectPixels.x),
                         std::max(texture->height(), m_Key.rectPixels.y));
    }
}

glm::vec2 Text::preferredSize() const
{
    return m_HasRaster ? glm::vec2(m_BlockPixels) / m_Key.scale : glm::vec2(0.0f);
}

void Text::FillKey(RasterKey& key, const UiRect& area, float scale) const
{
    key.text = m_Text;
    key.fontPath = m_FontPath;
    key.fontSize = m_FontSize;
    key.bestFit = m_BestFit;
    key.bestFitMin = m_BestFitMin;
    key.bestFitMax = m_BestFitMax;
    key.wrap = m_Wrap;
    key.richText = m_RichText;
    key.alignment = HorizontalIndex(m_Alignment);
    key.lineSpacing = m_LineSpacing;
    key.scale = scale;
    if (m_Wrap || m_BestFit)
    {
        key.rectPixels = glm::ivec2(ToPixels(area.size.x, scale), ToPixels(area.size.y, scale));
    }
    else
    {
        key.rectPixels = glm::ivec2(0);
    }
    // Untagged text is drawn white and coloured when drawn, so a colour tween never re-rasterizes it.
    if (m_RichText && m_Text.find("<color=") != std::string::npos)
    {
        key.bakedColor = glm::vec3(color());
    }
    else
    {
        key.bakedColor = glm::vec3(1.0f);
    }
}

bool Text::FitsAt(const RasterKey& key, const std::vector<TextSpan>& spans, int size, bool wholeBox) const
{
    const FontFace* font =
        FontLibrary::Get(key.fontPath, std::max(1, ToPixels(static_cast<float>(size), key.scale)));
    if (font == nullptr)
    {
        return true;
    }
    Block& block = Scratch().block;
    LayOut(*font, spans, WrapWidth(key), key.lineSpacing, block);
    if (TextLayout::BreaksWord(block.lines))
    {
        return false;
    }
    return !wholeBox || (block.height <= key.rectPixels.y && (key.wrap || block.width <= key.rectPixels.x));
}

int Text::ChooseBestFitSize(const RasterKey& key, const std::vector<TextSpan>& spans) const
{
    return LargestFitting(key.bestFitMin, key.bestFitMax,
                          [&](int size) { return FitsAt(key, spans, size, true); });
}

int Text::ChooseWholeWordSize(const RasterKey& key, const std::vector<TextSpan>& spans, int largest) const
{
    return LargestFitting(1, std::max(1, largest), [&](int size) { return FitsAt(key, spans, size, false); });
}

int Text::WrapWidth(const RasterKey& key)
{
    return key.wrap && key.rectPixels.x > 0 ? key.rectPixels.x : 0;
}

void Text::Rasterize(const RasterKey& key, const std::vector<TextSpan>& spans)
{
    ++m_RasterCount;
    m_BlockPixels = glm::ivec2(0);
    m_LinePixels = 0;
    m_LineCount = 0;
    m_BrokeWord = false;
    m_ResolvedFontSize = key.bestFit ? ChooseBestFitSize(key, spans) : key.fontSize;
    const FontFace* font = nullptr;
    Block& block = Scratch().block;
    const auto layOut = [&]
    {
        const int pixelSize = std::max(1, ToPixels(static_cast<float>(m_ResolvedFontSize), key.scale));
        font = FontLibrary::Get(key.fontPath, pixelSize);
        if (font != nullptr)
        {
            LayOut(*font, spans, WrapWidth(key), key.lineSpacing, block);
        }
    };
    layOut();
    // A word wider than the box shrinks the whole text rather than being broken between letters.
    if (font != nullptr && TextLayout::BreaksWord(block.lines))
    {
        m_ResolvedFontSize = ChooseWholeWordSize(key, spans, m_ResolvedFontSize - 1);
        layOut();
    }
    if (font == nullptr)
    {
        m_Picture.texture.reset();
        return;
    }
    m_BrokeWord = TextLayout::BreaksWord(block.lines);
    const int width = std::min(block.width, k_MaximumTexturePixels);
    const int height = std::min(block.height, k_MaximumTexturePixels);
    m_BlockPixels = glm::ivec2(width, height);
    m_LinePixels = block.lineHeight;
    m_LineCount = static_cast<int>(block.lines.size());
    const TextLine& last = block.lines.back();
    m_CaretPixels = glm::ivec2(LineOffset(block.width, last.width, key.alignment) + last.width,
                               (m_LineCount - 1) * block.lineSkip);
    if (!m_Picture.texture)
    {
        m_Picture.texture =
            std::make_shared<Texture>(std::max(width, 0), std::max(height, 0), std::vector<uint8_t>());
    }
    // An empty picture keeps its room (a timer's label is empty until its first number).
    if (width <= 0 || height <= 0)
    {
        m_Picture.texture->Resize(0, 0);
        return;
    }

    m_ColorBaked = key.bakedColor != glm::vec3(1.0f) || RichText::HasColor(spans);
    // The picture is drawn again in place. One that changes size is a changing text (a counter gaining a
    // digit): its room then covers its rectangle, which a wrapped text does not outgrow, so the sizes to come
    // take nothing from the heap.
    if (m_Picture.texture->width() != width || m_Picture.texture->height() != height)
    {
        m_Picture.texture->Reserve(std::max(width, key.rectPixels.x), std::max(height, key.rectPixels.y));
        m_Picture.texture->Resize(width, height);
    }
    std::vector<uint8_t>& pixels = m_Picture.texture->MutablePixels();
    ClearToTransparentWhite(pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t index = 0; index < block.lines.size(); ++index)
    {
        const TextLine& line = block.lines[index];
        const int x = LineOffset(block.width, line.width, key.alignment);
        const int y = static_cast<int>(index) * block.lineSkip;
        for (const TextPiece& piece : line.pieces)
        {
            const glm::vec4 pieceColor = piece.hasColor ? piece.color : glm::vec4(key.bakedColor, 1.0f);
            FontLibrary::DrawRun(*font, piece.text, pieceColor, pixels, width, height, x + piece.x, y);
        }
    }
}

UiRect Text::BlockRect(const UiRect& area, float scale) const
{
    const glm::vec2 size = glm::vec2(m_BlockPixels) / scale;
    UiRect block{area.min, size};
    const int horizontal = HorizontalIndex(m_Alignment);
    const int vertical = VerticalIndex(m_Alignment);
    block.min.x = horizontal == 0   ? area.min.x
                  : horizontal == 1 ? area.center().x - size.x * 0.5f
                                    : area.max().x - size.x;
    block.min.y = vertical == 0   ? area.max().y - size.y
                  : vertical == 1 ? area.center().y - size.y * 0.5f
                                  : area.min.y;
    return block;
}

void Text::Refresh(const UiRect& area, float scale)
{
    // Filled in place and swapped, so comparing keys every frame copies no string into new room.
    FillKey(m_NextKey, area, scale);
    if (!m_HasRaster || m_NextKey != m_Key)
    {
        std::vector<TextSpan>& spans = Scratch().spans;
        RichText::Parse(m_Text, m_RichText, spans);
        Rasterize(m_NextKey, spans);
        std::swap(m_Key, m_NextKey);
        m_HasRaster = true;
    }
}

void Text::Draw(UiDrawList& list, const UiDrawContext& context)
{
    if (context.canvasScale <= 0.0f)
    {
        return;
    }
    const UiRect area = context.rect;
    Refresh(area, context.canvasScale);
    const UiRect block = BlockRect(area, context.canvasScale);
    UiDrawCommand command;
    if (m_Picture.texture && MakeQuad(block, context, command))
    {
        command.texture = m_Picture.texture;
        if (m_ColorBaked)
        {
            // The picture holds the real colours: only the tint and the alpha still apply.
            command.color = glm::vec4(glm::vec3(tint()), color().a * tint().a);
        }
        list.Add(command);
    }
    DrawCaret(list, context, block);
}

void Text::DrawCaret(UiDrawList& list, const UiDrawContext& context, const UiRect& block) const
{
    if (!m_CaretVisible || m_LinePixels <= 0)
    {
        return;
    }
    const float scale = context.canvasScale;
    const float width = std::max(2.0f, static_cast<float>(m_LinePixels) * 0.06f) / scale;
    const float height = static_cast<float>(m_LinePixels) / scale;
    const float left = block.min.x + static_cast<float>(m_CaretPixels.x) / scale;
    const float top = block.max().y - static_cast<float>(m_CaretPixels.y) / scale;
    UiDrawCommand command;
    if (MakeQuad(UiRect{{left, top - height}, {width, height}}, context, command))
    {
        list.Add(command);
    }
}

} // namespace engine
