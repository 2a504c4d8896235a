/*
 * Records where each value of a JSON text begins and ends, so that chosen values can be replaced
 * while the rest of the text, spacing and comments included, stays as it was. Scan descends
 * recursively: Value picks a reader by the first character, and Object and Array share the loop in
 * Items and call Value again for their members. The readers share m_Pos, advance it past what they
 * accept and return false on text they can't follow. Replace works only from the recorded spans.
 */
#include "JsonTextLayout.h"

#include "engine/assets/Json.h"

#include <cctype>

std::optional<JsonTextLayout> JsonTextLayout::Scan(std::string_view text)
{
    JsonTextLayout layout(text);
    if (!layout.Value(Pointer()))
    {
        return std::nullopt;
    }
    // Space and comments may follow the root value, but anything else there makes the scan fail.
    layout.SkipSpace();
    if (layout.m_Pos != text.size())
    {
        return std::nullopt;
    }
    return layout;
}

std::optional<std::string> JsonTextLayout::Replace(const std::map<std::string, std::string>& replacements,
                                                   std::string& whyNot) const
{
    // Keyed by position, because the replacements arrive sorted by pointer text, which needn't be
    // their order in the file.
    std::map<size_t, std::pair<Span, const std::string*>> ordered;
    for (const auto& [pointer, replacement] : replacements)
    {
        const auto found = m_Values.find(pointer);
        if (found == m_Values.end())
        {
            whyNot = "no value at " + pointer;
            return std::nullopt;
        }
        const Span span = found->second;
        for (const Span& comment : m_Comments)
        {
            // Only comments inside the value matter; those before or after it lie outside the span
            // and are copied unchanged.
            if (comment.begin >= span.begin && comment.end <= span.end)
            {
                whyNot = "the value at " + pointer + " holds a comment, which rewriting it would lose";
                return std::nullopt;
            }
        }
        ordered[span.begin] = {span, &replacement};
    }
    std::string text;
    size_t copied = 0;
    for (const auto& [begin, item] : ordered)
    {
        // Happens when one pointer lies inside another's value: if "/a" covers 5 to 20 and "/a/b"
        // begins at 10, then 10 < 20 and the call fails.
        if (begin < copied)
        {
            whyNot = "values to replace overlap";
            return std::nullopt;
        }
        // Copies the untouched text up to the value, then continues after its old end. In {"a": 1,
        // "b": 2}, replacing "/b" with 30 copies the first 14 characters, adds 30 and resumes at
        // 15 with the closing brace.
        text.append(m_Text.substr(copied, begin - copied));
        text += *item.second;
        copied = item.first.end;
    }
    text.append(m_Text.substr(copied));
    return text;
}

void JsonTextLayout::SkipSpace()
{
    while (m_Pos < m_Text.size())
    {
        const char c = m_Text[m_Pos];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++m_Pos;
            continue;
        }
        if (c != '/' || m_Pos + 1 >= m_Text.size())
        {
            return;
        }
        const size_t begin = m_Pos;
        if (m_Text[m_Pos + 1] == '/')
        {
            const size_t newline = m_Text.find('\n', m_Pos);
            // Stops at the newline itself, which the next round skips as space, so the comment's
            // span doesn't include it.
            m_Pos = newline == std::string_view::npos ? m_Text.size() : newline;
        }
        else if (m_Text[m_Pos + 1] == '*')
        {
            const size_t close = m_Text.find("*/", m_Pos + 2);
            m_Pos = close == std::string_view::npos ? m_Text.size() : close + 2;
        }
        else
        {
            return;
        }
        m_Comments.push_back({begin, m_Pos});
    }
}

bool JsonTextLayout::Value(const Pointer& pointer)
{
    SkipSpace();
    if (m_Pos >= m_Text.size())
    {
        return false;
    }
    // Taken after SkipSpace, so the span starts at the value's first character.
    const size_t begin = m_Pos;
    const char c = m_Text[m_Pos];
    const bool ok = c == '{' ? Object(pointer) : c == '[' ? Array(pointer) : c == '"' ? String() : Literal();
    if (ok)
    {
        // Stored once the value is read to its end, so containers are entered after their members.
        // When a key repeats, the later value's span replaces the earlier one.
        m_Values[pointer.to_string()] = {begin, m_Pos};
    }
    return ok;
}

// Expects m_Pos on the opening bracket and leaves it after the closing one. The item callback must
// consume exactly one element. A trailing comma is refused, since after it the callback meets the
// closing bracket instead of an element.
bool JsonTextLayout::Items(char close, const std::function<bool(size_t)>& item)
{
    ++m_Pos;
    SkipSpace();
    if (m_Pos < m_Text.size() && m_Text[m_Pos] == close)
    {
        ++m_Pos;
        return true;
    }
    for (size_t index = 0;; ++index)
    {
        if (!item(index))
        {
            return false;
        }
        SkipSpace();
        if (m_Pos >= m_Text.size())
        {
            return false;
        }
        const char next = m_Text[m_Pos++];
        if (next == close)
        {
            return true;
        }
        if (next != ',')
        {
            return false;
        }
    }
}

bool JsonTextLayout::Object(const Pointer& pointer)
{
    return Items('}',
                 [&](size_t)
                 {
                     SkipSpace();
                     // The key's opening quote; String leaves m_Pos after the closing one, so the
                     // slice parsed below includes both quotes.
                     const size_t keyBegin = m_Pos;
                     if (m_Pos >= m_Text.size() || m_Text[m_Pos] != '"' || !String())
                     {
                         return false;
                     }
                     // The key with its escapes decoded as the parser decodes them.
                     const engine::Json key =
                         engine::Json::parse(m_Text.substr(keyBegin, m_Pos - keyBegin), nullptr, false);
                     SkipSpace();
                     // With exceptions turned off, a key with a bad escape parses to a discarded
                     // value, which is not a string and fails here.
                     if (!key.is_string() || m_Pos >= m_Text.size() || m_Text[m_Pos] != ':')
                     {
                         return false;
                     }
                     ++m_Pos;
                     return Value(pointer / key.get<std::string>());
                 });
}

bool JsonTextLayout::Array(const Pointer& pointer)
{
    return Items(']', [&](size_t index) { return Value(pointer / index); });
}

bool JsonTextLayout::String()
{
    for (++m_Pos; m_Pos < m_Text.size(); ++m_Pos)
    {
        if (m_Text[m_Pos] == '\\')
        {
            ++m_Pos;
        }
        else if (m_Text[m_Pos] == '"')
        {
            ++m_Pos;
            return true;
        }
    }
    return false;
}

// Takes numbers, true, false and null as one run of characters without checking their spelling. An
// empty run fails, which is how a stray comma or bracket in a value's place is caught.
bool JsonTextLayout::Literal()
{
    const size_t begin = m_Pos;
    while (m_Pos < m_Text.size() && (std::isalnum(static_cast<unsigned char>(m_Text[m_Pos])) ||
                                     m_Text[m_Pos] == '-' || m_Text[m_Pos] == '+' || m_Text[m_Pos] == '.'))
    {
        ++m_Pos;
    }
    return m_Pos > begin;
}
