#pragma once
// The designers' adjustment of a segment file: every collectable placeholder standing in a lane over a ramp
// or a platform moves under that walkable, so its coins float on top and slide with it. Works on the parsed
// JSON only; running it again on its own result changes nothing.
#include "engine/assets/Json.h"

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

class CollectableAdjuster
{
public:
    // One placeholder that moved: from a lane of `row` to the walkable in the same lane of `walkableRow`.
    struct Move
    {
        std::string segment;
        size_t row = 0;
        std::string lane;
        size_t walkableRow = 0;
        std::string walkable;     // the walkable's kind
        glm::vec3 baseLine{0.0f}; // the placeholder's PositionBaseLine under the walkable
        glm::vec3 position{0.0f}; // its local position under the walkable
    };

    struct Result
    {
        bool ok = false;
        engine::Json document; // the adjusted document; the input unchanged when !ok
        std::vector<Move> moves;
        std::vector<std::string> notes;    // placeholders left alone, and why
        std::set<std::string> changedRows; // JSON pointers of the rows that differ from the input
        std::string error;                 // why nothing was done, when !ok
    };

    static constexpr float k_PlatformTop = 2.5f;

    // `document` is a bundle file ({"assets": {...}}) or one segment object. A document without segments, or
    // a segment without rows, is refused with a logged error naming it.
    static Result Adjust(const engine::Json& document);

    // "Easy_Ramp row 2 center: collectable moved onto WalkableLenght2 of row 1, PositionBaseLine (0, 2.5,
    // 4)".
    static std::string Describe(const Move& move);
};
