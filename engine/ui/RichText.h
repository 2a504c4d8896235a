#pragma once
// Splits a text with "<color=#RRGGBB>…</color>" tags (also #RRGGBBAA) into coloured spans. Tags nest;
// a tag left open colours the rest of the text; anything that is not a well-formed tag, like a bad
// colour or a stray closing tag, stays in the text as written.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct TextSpan
{
    std::string text;
    bool hasColor = false; // false: the text component's own colour
    glm::vec4 color{1.0f};
    bool operator==(const TextSpan&) const = default;
};

class RichText
{
public:
    // With tags off the whole text is one uncoloured span.
    static std::vector<TextSpan> Parse(std::string_view text, bool tags = true);
    // The same into `spans`, reusing its room.
    static void Parse(std::string_view text, bool tags, std::vector<TextSpan>& spans);
    // True when any span carries its own colour.
    static bool HasColor(const std::vector<TextSpan>& spans);
};

} // namespace engine
