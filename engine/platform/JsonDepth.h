#pragma once
// Measures how deeply JSON text nests, before any tree is built from it. Building (and copying) a tree
// recurses once per level, so text nested many thousands deep would overflow the stack; every reader of
// outside JSON refuses text deeper than k_MaxDepth. The scan skips strings and, where the reader allows
// them, comments; text that is not valid JSON is left for the parser to report.
#include <string>
#include <string_view>

namespace engine
{

class JsonDepth
{
public:
    // Far beyond any file the program writes or ships (the content nests about a dozen levels).
    static constexpr int k_MaxDepth = 100;

    // False, with "nested deeper than N levels (line L)" in `error`, when an object or array opens below
    // `maxDepth` levels.
    static bool Within(std::string_view text, bool allowComments, std::string& error,
                       int maxDepth = k_MaxDepth);
};

} // namespace engine
