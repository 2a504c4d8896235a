/*
 * Scans a text once from left to right and cuts it into spans of one colour. Parse looks for '<',
 * checks whether an opening or closing tag starts there, and keeps a stack of open colours whose
 * top applies to the literal text. SpanWriter takes each literal piece, merges neighbours of equal
 * colour and overwrites the caller's spans from the front, so Finish has to run last.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine
{
namespace
{
constexpr std::string_view k_OpenPrefix = "<color=#";
constexpr std::string_view k_Close = "</color>";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// The colour of an opening tag at the start of `text`, and the tag's length.
std::optional<std::pair<glm::vec4, size_t>> ReadOpenTag(std::string_view text)
{
    if (!text.starts_with(k_OpenPrefix))
    {
        return std::nullopt;
    }
    const size_t end = text.find('>', k_OpenPrefix.size());
    if (end == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::string_view hex = text.substr(k_OpenPrefix.size(), end - k_OpenPrefix.size());
    if (hex.size() != 6 && hex.size() != 8)
    {
        return std::nullopt;
    }
    // Six digits leave alpha at 1. Two digits make one channel: "80" gives 8 * 16 + 0 = 128,
    // stored as 128 / 255, about 0.502.
    glm::vec4 color(1.0f);
    for (size_t channel = 0; channel < hex.size() / 2; ++channel)
    {
        const int high = HexValue(hex[channel * 2]);
        const int low = HexValue(hex[channel * 2 + 1]);
        if (high < 0 || low < 0)
        {
            return std::nullopt;
        }
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // `end` counts from the tag's '<', so end + 1 is the whole tag: 15 characters for six digits.
    return std::make_pair(color, end + 1);
}

// Spans are refilled in place: `count` of them are in use, and those past it keep their room for the next
// parse, so parsing a text again takes no room for it.
// The open tags' colours, innermost last; kept from parse to parse.
std::vector<glm::vec4>& ColorStack()
{
    // Shared by all calls, so parses must not overlap. Parse clears it before use; a tag left open
    // would otherwise colour the next text.
    static std::vector<glm::vec4> s_Colors;
    return s_Colors;
}

struct SpanWriter
{
    std::vector<TextSpan>& spans;
    size_t count = 0;

    void Append(const std::vector<glm::vec4>& colors, std::string_view text)
    {
        if (text.empty())
        {
            return;
        }
        const bool hasColor = !colors.empty();
        const glm::vec4 color = hasColor ? colors.back() : glm::vec4(1.0f);
        // Uncoloured text carries white as a filler, so hasColor is compared as well to keep it
        // apart from text tagged white.
        if (count > 0 && spans[count - 1].hasColor == hasColor && spans[count - 1].color == color)
        {
            spans[count - 1].text.append(text);
            return;
        }
        if (count == spans.size())
        {
            spans.emplace_back();
        }
        TextSpan& span = spans[count++];
        span.text.assign(text);
        span.hasColor = hasColor;
        span.color = color;
    }

    // Drops spans left from a longer earlier parse; the vector keeps its capacity.
    void Finish() { spans.erase(spans.begin() + static_cast<ptrdiff_t>(count), spans.end()); }
};
} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text, bool tags)
{
    std::vector<TextSpan> spans;
    Parse(text, tags, spans);
    return spans;
}

// `text` must not point into `spans`, whose strings are overwritten on the way.
void RichText::Parse(std::string_view text, bool tags, std::vector<TextSpan>& spans)
{
    SpanWriter writer{spans};
    if (!tags)
    {
        writer.Append({}, text);
        writer.Finish();
        return;
    }
    std::vector<glm::vec4>& colors = ColorStack();
    colors.clear();
    size_t literalStart = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        const std::string_view rest = text.substr(at);
        size_t tagLength = 0;
        if (auto open = ReadOpenTag(rest))
        {
            writer.Append(colors, text.substr(literalStart, at - literalStart));
            colors.push_back(open->first);
            tagLength = open->second;
        }
        else if (rest.starts_with(k_Close) && !colors.empty())
        {
            writer.Append(colors, text.substr(literalStart, at - literalStart));
            colors.pop_back();
            tagLength = k_Close.size();
        }
        else
        {
            // Not a tag: only the search moves on. literalStart stays, so the '<' of "1 < 2" comes
            // out with the text around it.
            ++at;
            continue;
        }
        at += tagLength;
        literalStart = at;
    }
    writer.Append(colors, text.substr(literalStart));
    writer.Finish();
}

bool RichText::HasColor(const std::vector<TextSpan>& spans)
{
    for (const TextSpan& span : spans)
    {
        if (span.hasColor)
        {
            return true;
        }
    }
    return false;
}

} // namespace engine
