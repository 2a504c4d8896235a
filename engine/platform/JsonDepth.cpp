/*
 * Walks the text once with a counter that rises at each opening bracket and falls at each closing
 * one, and stops at the first bracket too deep. Strings and allowed comments are jumped over
 * whole, so brackets inside them don't count. It uses no recursion, so the text's depth can't
 * strain its own stack.
 */
#include "engine/platform/JsonDepth.h"

namespace engine
{
namespace
{
// The index just past the string that opens at `at`, or the end of the text.
size_t SkipString(std::string_view text, size_t at)
{
    for (size_t i = at + 1; i < text.size(); ++i)
    {
        if (text[i] == '\\')
        {
            ++i;
        }
        else if (text[i] == '"')
        {
            return i + 1;
        }
    }
    return text.size();
}

// The index just past the comment that opens at `at`, or `at` itself when none opens there.
size_t SkipComment(std::string_view text, size_t at)
{
    if (at + 1 >= text.size() || text[at] != '/')
    {
        return at;
    }
    if (text[at + 1] == '/')
    {
        const size_t end = text.find('\n', at + 2);
        return end == std::string_view::npos ? text.size() : end + 1;
    }
    if (text[at + 1] == '*')
    {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return at;
}
} // namespace

bool JsonDepth::Within(std::string_view text, bool allowComments, std::string& error, int maxDepth)
{
    int depth = 0;
    int line = 1;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"')
        {
            i = SkipString(text, i);
            continue;
        }
        if (allowComments && c == '/')
        {
            const size_t next = SkipComment(text, i);
            if (next != i)
            {
                // The jump passes over line breaks, which are counted here to keep the reported
                // line right.
                for (size_t j = i; j < next; ++j)
                {
                    line += text[j] == '\n' ? 1 : 0;
                }
                i = next;
                continue;
            }
        }
        if (c == '{' || c == '[')
        {
            // With maxDepth 2, "[[" passes and the third '[' fails.
            if (++depth > maxDepth)
            {
                error = "nested deeper than " + std::to_string(maxDepth) + " levels (line " +
                        std::to_string(line) + ")";
                return false;
            }
        }
        else if ((c == '}' || c == ']') && depth > 0)
        {
            // A closing bracket with no partner is ignored, so the depth can't go negative and
            // hide later nesting.
            --depth;
        }
        else if (c == '\n')
        {
            ++line;
        }
        ++i;
    }
    return true;
}

} // namespace engine
