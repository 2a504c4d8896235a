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
    return std::make_pair(color, end + 1);
}

void Append(std::vector<TextSpan>& spans, const std::vector<glm::vec4>& colors, std::string_view text)
{
    const bool hasColor = !colors.empty();
    const glm::vec4 color = hasColor ? colors.back() : glm::vec4(1.0f);
    if (!spans.empty() && spans.back().hasColor == hasColor && spans.back().color == color)
    {
        spans.back().text.append(text);
        return;
    }
    spans.push_back(TextSpan{std::string(text), hasColor, color});
}
} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text, bool tags)
{
    std::vector<TextSpan> spans;
    Parse(text, tags, spans);
    return spans;
}

void RichText::Parse(std::string_view text, bool tags, std::vector<TextSpan>& spans)
{
    spans.clear();
    if (!tags)
    {
        spans.push_back(TextSpan{std::string(text)});
        return;
    }
    std::vector<glm::vec4> colors;
    size_t literalStart = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        const std::string_view rest = text.substr(at);
        size_t tagLength = 0;
        if (auto open = ReadOpenTag(rest))
        {
            Append(spans, colors, text.substr(literalStart, at - literalStart));
            colors.push_back(open->first);
            tagLength = open->second;
        }
        else if (rest.starts_with(k_Close) && !colors.empty())
        {
            Append(spans, colors, text.substr(literalStart, at - literalStart));
            colors.pop_back();
            tagLength = k_Close.size();
        }
        else
        {
            ++at;
            continue;
        }
        at += tagLength;
        literalStart = at;
    }
    Append(spans, colors, text.substr(literalStart));
    std::erase_if(spans, [](const TextSpan& span) { return span.text.empty(); });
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
