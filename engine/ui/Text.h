#pragma once
// A label drawn with a TrueType font (the font stack's main font unless told otherwise, FontStack): UTF-8,
// aligned in its rectangle, wrapped at its width between words, optionally shrunk to fit, with
// "<color=#RRGGBB>" tags. A word wider than the rectangle is never broken while a smaller size keeps it
// whole: the text shrinks. The text is rasterized into a texture at the canvas's pixel scale only when what
// it shows changes; colour and alpha changes of untagged text only recolour the cached picture. A missing
// font logs an error and the text draws nothing.
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontStack.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic
{
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    // In canvas units.
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    // Wrap at the rectangle's width (on by default); off, lines run past the rectangle.
    bool wrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { m_Wrap = wrap; }
    // With best fit the size is the largest from min to max at which the text fits the rectangle.
    bool bestFit() const { return m_BestFit; }
    void SetBestFit(bool bestFit, int minSize = 10, int maxSize = 80);
    bool richText() const { return m_RichText; }
    void SetRichText(bool richText) { m_RichText = richText; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    const std::string& fontPath() const { return m_FontPath; }
    void SetFontPath(std::string path) { m_FontPath = std::move(path); }
    // A caret after the last character, in the text's colour (input fields).
    void SetCaretVisible(bool visible) { m_CaretVisible = visible; }
    bool caretVisible() const { return m_CaretVisible; }

    // The font size used by the last raster (best fit's choice), canvas units.
    int resolvedFontSize() const { return m_ResolvedFontSize; }
    // Whether the last raster broke a word between characters (a word wider than the rectangle even at
    // the smallest size).
    bool brokeWord() const { return m_BrokeWord; }
    // The laid-out text's size in canvas units as last rasterized.
    glm::vec2 preferredSize() const;
    // How many times the text was rasterized; unchanged while the text shows the same thing.
    int rasterCount() const { return m_RasterCount; }
    const std::shared_ptr<Texture>& texture() const { return m_Picture.texture; }

    void Draw(UiDrawList& list, const UiDrawContext& context) override;
    // Draws the text's picture for that rectangle and scale as Draw would, with room for its whole
    // rectangle, and the glyphs of a space and the ten digits in its face, so that showing it, or a number
    // in it, later takes nothing from the heap. Its canvas calls it when it is shown, for inactive texts and
    // templates too; a copy of the text (an instance of a template) starts with a picture of its own.
    void Prepare(const UiRect& area, float canvasScale);

private:
    // Everything the picture depends on.
    struct RasterKey
    {
        std::string text;
        std::string fontPath;
        int fontSize = 0;
        bool bestFit = false;
        int bestFitMin = 0;
        int bestFitMax = 0;
        bool wrap = true;
        bool richText = true;
        int alignment = 0;
        float lineSpacing = 1.0f;
        float scale = 1.0f;
        glm::ivec2 rectPixels{0};
        glm::vec3 bakedColor{1.0f}; // only for tagged text, which is drawn in its real colours
        bool operator==(const RasterKey&) const = default;
    };

    // A copy of a text draws into a picture of its own, with the original's pixels and room, never into
    // the original's.
    struct Picture
    {
        std::shared_ptr<Texture> texture;
        Picture() = default;
        Picture(const Picture& other);
        Picture& operator=(const Picture&) = delete;
    };

    // Rasterizes when what the text shows has changed.
    void Refresh(const UiRect& area, float scale);
    void FillKey(RasterKey& key, const UiRect& area, float scale) const;
    void Rasterize(const RasterKey& key, const std::vector<TextSpan>& spans);
    // Whether the text laid out at `size` keeps every word whole and, with wholeBox, fits the rectangle.
    bool FitsAt(const RasterKey& key, const std::vector<TextSpan>& spans, int size, bool wholeBox) const;
    int ChooseBestFitSize(const RasterKey& key, const std::vector<TextSpan>& spans) const;
    // The largest size up to `largest` that keeps every word whole, or 1.
    int ChooseWholeWordSize(const RasterKey& key, const std::vector<TextSpan>& spans, int largest) const;
    static int WrapWidth(const RasterKey& key);
    UiRect BlockRect(const UiRect& area, float scale) const;
    void DrawCaret(UiDrawList& list, const UiDrawContext& context, const UiRect& block) const;

    std::string m_Text;
    int m_FontSize = 40;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_Wrap = true;
    bool m_BestFit = false;
    int m_BestFitMin = 10;
    int m_BestFitMax = 80;
    bool m_RichText = true;
    float m_LineSpacing = 1.0f;
    std::string m_FontPath{FontStack::DefaultPath()};
    bool m_CaretVisible = false;

    bool m_HasRaster = false;
    RasterKey m_Key;
    RasterKey m_NextKey;
    bool m_ColorBaked = false;
    Picture m_Picture;
    glm::ivec2 m_BlockPixels{0};
    int m_LinePixels = 0;
    int m_LineCount = 0;
    glm::ivec2 m_CaretPixels{0}; // end of the last line, from the block's top-left
    int m_ResolvedFontSize = 0;
    bool m_BrokeWord = false;
    int m_RasterCount = 0;
};

} // namespace engine
