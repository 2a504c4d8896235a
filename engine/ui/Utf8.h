#pragma once
// Character-wise work on UTF-8 text: lengths in characters, cutting, and cleaning typed input.
#include <cstddef>
#include <cstdint>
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
    // The code point of the character at `at`, and moves `at` past it; a sequence cut short by the end of
    // the text reads as what its bytes give.
    static uint32_t Next(std::string_view text, size_t& at);
    // Removes the last character; answers false on an empty text.
    static bool PopBack(std::string& text);
    // Well-formed printable characters only: control characters and broken sequences are dropped.
    static std::string Printable(std::string_view text);
};

} // namespace engine
