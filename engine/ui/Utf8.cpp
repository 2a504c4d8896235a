/*
 * Reads a character's length from its lead byte and recognises continuation bytes by their top two
 * bits. Counting and cutting look only for continuation bytes, while decoding goes by the lead
 * byte. Printable alone checks both before it keeps a character.
 */
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine
{
namespace
{
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}
} // namespace

// C0, C1 and F5 upwards never start a valid sequence, so they get 1 like ASCII; Printable then
// drops them as single bytes of 0x80 or more.
size_t Utf8::SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0u && lead <= 0xF4u)
    {
        return 4;
    }
    if (lead >= 0xE0u && lead < 0xF0u)
    {
        return 3;
    }
    if (lead >= 0xC2u && lead < 0xE0u)
    {
        return 2;
    }
    return 1;
}

int Utf8::Length(std::string_view text)
{
    int count = 0;
    for (const char byte : text)
    {
        if (!IsContinuation(static_cast<unsigned char>(byte)))
        {
            ++count;
        }
    }
    return count;
}

uint32_t Utf8::Next(std::string_view text, size_t& at)
{
    // `at` must be below the text's size, as this byte is read without a check.
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = std::min(SequenceLength(lead), text.size() - at);
    // The mask strips the length marker from the lead. For C3 A9 the length is 2, the mask is 0xFF
    // >> 3 = 0x1F and the lead gives 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t codepoint = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (size_t next = 1; next < length; ++next)
    {
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3Fu);
    }
    at += length;
    return codepoint;
}

bool Utf8::PopBack(std::string& text)
{
    if (text.empty())
    {
        return false;
    }
    size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end])))
    {
        --end;
    }
    text.erase(end);
    return true;
}

std::string Utf8::Printable(std::string_view text)
{
    std::string clean;
    for (size_t at = 0; at < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = SequenceLength(lead);
        bool wellFormed = at + length <= text.size() && (length > 1 || lead < 0x80u);
        for (size_t next = 1; wellFormed && next < length; ++next)
        {
            wellFormed = IsContinuation(static_cast<unsigned char>(text[at + next]));
        }
        if (!wellFormed)
        {
            // Skips one byte rather than the promised length, so a good character after a broken
            // lead survives: C3 41 loses C3 and keeps "A".
            ++at;
            continue;
        }
        if (length > 1 || (lead >= 0x20u && lead != 0x7Fu))
        {
            clean.append(text.substr(at, length));
        }
        at += length;
    }
    return clean;
}

} // namespace engine
