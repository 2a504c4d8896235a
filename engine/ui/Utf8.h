#pragma once
// Character-wise work on UTF-8 text: lengths in characters, cutting, and cleaning typed input.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

class Utf8
{
public:
    // Bytes of the character that starts with this byte (1 for a stray continuation byte).
    static size_t SequenceLength(unsigned char lead);
    static int Length(std::string_view text);
    // Removes the last character; answers false on an empty text.
    static bool PopBack(std::string& text);
    // Well-formed printable characters only: control characters and broken sequences are dropped.
    static std::string Printable(std::string_view text);
};

} // namespace engine
