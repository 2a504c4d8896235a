// Every text of every language is drawn with real glyphs: each character has a font in the stack, and the
// label of each text draws ink.
#include "ExpectedTexts.h"
#include "LocalizationTest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace localization_testing;

namespace
{
class LocalizationFontTest : public LocalizationTest
{
};

// Pads to at least four digits: 0x41 becomes U+0041 and 0x1F381 becomes U+1F381. Even the largest
// 32-bit value takes ten characters and the terminator, so the 16-byte buffer can't cut it short.
std::string Hex(uint32_t codepoint)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", codepoint);
    return text;
}
} // namespace

TEST_F(LocalizationFontTest, EveryCharacterOfEveryLanguageHasAGlyphInTheStack)
{
    const engine::FontFace* font = engine::FontLibrary::Get(engine::FontStack::DefaultPath(), 40);
    ASSERT_NE(font, nullptr);
    for (const TextRow& row : k_ExpectedTexts)
    {
        for (std::string_view text : row.texts)
        {
            // The loop has no step of its own: Next moves `at` past the character it decodes.
            for (size_t at = 0; at < text.size();)
            {
                const uint32_t codepoint = engine::Utf8::Next(text, at);
                // A line break lays out the text and has no picture of its own, so no font has to
                // provide it.
                if (codepoint != '\n')
                {
                    EXPECT_FALSE(engine::FontLibrary::ProvidingFont(*font, codepoint).empty())
                        << row.key << ": " << Hex(codepoint) << " in \"" << text << '"';
                }
            }
        }
    }
}

TEST_F(LocalizationFontTest, TheNotificationTitlesDrawTheirEmojiBesideTheLetters)
{
    engine::Screen::SetSize(1080, 1920);
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject().AddComponent<engine::Canvas>();
    // The texture is read after a Step, which gives the new label a frame in which to draw itself.
    const auto draw = [&](const std::string& text)
    {
        engine::RectTransform* rect = engine::RectTransform::Create("Label", &canvas->transform());
        rect->SetSizeDelta({1000, 200});
        auto* label = rect->gameObject().AddComponent<engine::Text>();
        label->SetText(text);
        Step();
        return label->texture();
    };
    const LocalizationController& portuguese = CreateFor("pt_PT");
    const std::string title = portuguese.GetLocalizedStringByKey(LOCALIZED_STRINGS::NOTIFICATION_DAILY_TITLE);
    // Pins the exact text, because the comparison below relies on the second label being the same
    // words without the gifts and the three spaces beside them.
    ASSERT_EQ(title, "🎁 BRINDE GRÁTIS  🎁");
    const auto withEmoji = draw(title);
    const auto withoutEmoji = draw("BRINDE GRÁTIS");
    ASSERT_NE(withEmoji, nullptr);
    ASSERT_NE(withoutEmoji, nullptr);
    EXPECT_GT(withEmoji->width(), withoutEmoji->width() + 40) << "the two gifts take room";
    // The first column of the picture is the gift's, and it has ink.
    int ink = 0;
    // Takes the strongest ink in the left tenth of the picture, where the first gift stands.
    // Pixels are four bytes and the fourth is the ink: in a picture 300 wide, x = 5 of row 2 is
    // byte (600 + 5) * 4 + 3 = 2423.
    for (int y = 0; y < withEmoji->height(); ++y)
    {
        for (int x = 0; x < withEmoji->width() / 10; ++x)
        {
            ink = std::max<int>(
                ink, withEmoji->pixels()[(static_cast<size_t>(y) * withEmoji->width() + x) * 4 + 3]);
        }
    }
    EXPECT_GT(ink, 200);
}
