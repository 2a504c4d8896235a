/*
 * Moves collectable placeholders out of their lanes and into the "children" of the walkable
 * beneath them, on a copy of the parsed document. Adjust runs one Adjustment: FindSegments checks
 * the shape of every segment and records where its rows lie, then AdjustSegment visits rows and
 * lanes in order. AdjustLane asks FindWalkable for the carrier and MoveUnder for the re-parenting,
 * and erases the moved entries only after the whole lane was read. A bad shape stops everything
 * before the first move, while a single placeholder that can't move only adds a note.
 */
#include "game/track/loading/CollectableAdjuster.h"

#include "engine/core/Log.h"
#include "game/track/run/Lanes.h"
#include "game/track/run/SegmentController.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>

namespace
{
using engine::Json;

// Every named place of a row; a walkable is looked for in the lane of the same name rows back.
constexpr const auto& k_LaneNames = Lanes::k_RowPlaces;

// A lane holds one object or a list of them.
size_t EntryCount(const Json& lane)
{
    // An object's size() would count its keys, so a lane written as one object is answered as 1
    // here.
    return lane.is_object() ? 1 : lane.size();
}

// For a lane that is one object the index is ignored, so loops over EntryCount work for both
// forms. The template keeps constness: a const lane gives a const entry.
template <class J> J& Entry(J& lane, size_t index)
{
    return lane.is_object() ? lane : lane[index];
}

// Index of the first component of that type. An entry without a "components" list gives nullopt,
// and items that aren't objects are skipped.
std::optional<size_t> ComponentIndex(const Json& entry, std::string_view type)
{
    const auto components = entry.find("components");
    if (components == entry.end() || !components->is_array())
    {
        return std::nullopt;
    }
    for (size_t i = 0; i < components->size(); ++i)
    {
        const Json& item = (*components)[i];
        if (item.is_object() && item.value("component", "") == type)
        {
            return i;
        }
    }
    return std::nullopt;
}

// A kind can be written as a shorthand key on the entry or as a full component in its list; either
// counts.
bool Places(const Json& entry, std::string_view shorthand, std::string_view component)
{
    return entry.contains(shorthand) || ComponentIndex(entry, component).has_value();
}

bool IsWalkable(const Json& entry)
{
    return Places(entry, "walkable", "WalkableController");
}

// An entry that is both is treated as the walkable, so it is never moved under itself or another.
bool IsCollectable(const Json& entry)
{
    return Places(entry, "collectable", "CollectableController") && !IsWalkable(entry);
}

// The kind as written; a component without a type is a ramp, as the loader reads it.
std::string WalkableKind(const Json& entry)
{
    // Needs an entry that passed IsWalkable: without the shorthand, the component index is
    // dereferenced unchecked. The shorthand wins when both forms are present.
    const Json* value = nullptr;
    if (entry.contains("walkable"))
    {
        value = &entry["walkable"];
    }
    else
    {
        const Json& component = entry["components"][*ComponentIndex(entry, "WalkableController")];
        if (!component.contains("type"))
        {
            return "Ramp";
        }
        value = &component["type"];
    }
    // A value that isn't a string is kept as its JSON text, 3 becoming "3", so that FindWalkable
    // can quote it in its note about unknown kinds.
    return value->is_string() ? value->get<std::string>() : value->dump();
}

struct Segment
{
    std::string name;
    std::string rowsPointer; // JSON pointer of its "rows"
};

// Where a placeholder goes: the walkable entry and how high and how far forward it stands on it.
struct Target
{
    size_t row = 0;
    size_t entry = 0;
    std::string kind;
    glm::dvec3 baseLine{0.0};
};

// One pass over one document. It keeps a reference to the input, which must outlive it, and Run
// moves the result out, so an instance serves for a single Run.
class Adjustment
{
public:
    explicit Adjustment(const Json& document) : m_Document(document) {}

    CollectableAdjuster::Result Run()
    {
        std::vector<Segment> segments;
        // Copied before the checks, so a refused document is returned as it came. The segment
        // pointers found in the input fit this copy too.
        m_Result.document = m_Document;
        if (const std::string error = FindSegments(segments); !error.empty())
        {
            engine::Log::Error(error);
            m_Result.error = error;
            return std::move(m_Result);
        }
        for (const Segment& segment : segments)
        {
            AdjustSegment(segment);
        }
        m_Result.ok = true;
        return std::move(m_Result);
    }

private:
    // Fills the list of segments and answers the reason for a refusal, or an empty string. One
    // malformed segment refuses the whole file, even if the others are fine.
    std::string FindSegments(std::vector<Segment>& segments) const
    {
        if (!m_Document.is_object())
        {
            return "not a segment file: expected a JSON object";
        }
        if (!m_Document.contains("assets"))
        {
            if (!ComponentIndex(m_Document, "SegmentController"))
            {
                return "not a segment file: no \"assets\" and no SegmentController component";
            }
            // The document itself is the segment, so its pointer prefix is empty and its rows end
            // up at a path like "/components/0/rows".
            return AddSegment("segment", m_Document, "", segments);
        }
        const Json& assets = m_Document["assets"];
        if (!assets.is_object())
        {
            return "not a segment file: \"assets\" is not an object";
        }
        for (const auto& [name, asset] : assets.items())
        {
            if (asset.is_object() && ComponentIndex(asset, "SegmentController"))
            {
                // Building the path through json_pointer escapes the asset name: "a/b" becomes
                // "/assets/a~1b". Plain concatenation would split such a name into two steps.
                if (std::string error =
                        AddSegment(name, asset, (Json::json_pointer("/assets") / name).to_string(), segments);
                    !error.empty())
                {
                    return error;
                }
            }
        }
        if (segments.empty())
        {
            return "not a segment file: none of its " + std::to_string(assets.size()) +
                   " assets has a SegmentController component";
        }
        return {};
    }

    // Checks the shape the adjustment walks through, so that a bad file is refused before anything moves.
    static std::string AddSegment(const std::string& name, const Json& asset, const std::string& pointer,
                                  std::vector<Segment>& segments)
    {
        // The caller has already found a SegmentController, so the index exists.
        const size_t index = *ComponentIndex(asset, "SegmentController");
        const Json& controller = asset["components"][index];
        const std::string who = "segment '" + name + "'";
        if (!controller.contains("rows"))
        {
            return who +
                   ": its SegmentController has no \"rows\"; only segments written as rows can be adjusted";
        }
        const Json& rows = controller["rows"];
        if (!rows.is_array())
        {
            return who + ": \"rows\" is not a list";
        }
        for (size_t r = 0; r < rows.size(); ++r)
        {
            const std::string where = who + " row " + std::to_string(r);
            if (!rows[r].is_object())
            {
                return where + ": expected an object {...}";
            }
            for (std::string_view laneName : k_LaneNames)
            {
                const auto lane = rows[r].find(laneName);
                if (lane == rows[r].end())
                {
                    continue;
                }
                if (!lane->is_object() && !lane->is_array())
                {
                    return where + " " + std::string(laneName) + ": expected an object or a list of objects";
                }
                for (size_t e = 0; e < EntryCount(*lane); ++e)
                {
                    if (!Entry(*lane, e).is_object())
                    {
                        return where + " " + std::string(laneName) + "[" + std::to_string(e) +
                               "]: expected an object";
                    }
                }
            }
        }
        segments.push_back({name, pointer + "/components/" + std::to_string(index) + "/rows"});
        return {};
    }

    // The pointer stays valid throughout, because adjusting changes what rows hold but never adds
    // or removes a row.
    void AdjustSegment(const Segment& segment)
    {
        Json& rows = m_Result.document.at(Json::json_pointer(segment.rowsPointer));
        for (size_t r = 0; r < rows.size(); ++r)
        {
            for (std::string_view laneName : k_LaneNames)
            {
                if (rows[r].contains(laneName))
                {
                    AdjustLane(segment, rows, r, std::string(laneName));
                }
            }
        }
    }

    void AdjustLane(const Segment& segment, Json& rows, size_t r, const std::string& laneName)
    {
        Json& lane = rows[r][laneName];
        // Indices to erase later. Erasing inside the loop would shift the entries behind and make
        // the loop skip one.
        std::vector<size_t> moved;
        for (size_t e = 0; e < EntryCount(lane); ++e)
        {
            if (!IsCollectable(Entry(lane, e)))
            {
                continue;
            }
            const std::string where =
                "segment '" + segment.name + "' row " + std::to_string(r) + " " + laneName;
            const std::optional<Target> target = FindWalkable(rows, r, laneName, where);
            if (!target)
            {
                continue;
            }
            // This may be an entry of the very lane being read. MoveUnder only adds to the
            // walkable's children, so the lane's entries keep their places.
            Json& walkable = Entry(rows[target->row][laneName], target->entry);
            CollectableAdjuster::Move move;
            move.segment = segment.name;
            move.row = r;
            move.lane = laneName;
            move.walkableRow = target->row;
            move.walkable = target->kind;
            // On a refusal MoveUnder has changed nothing, so the entry can simply stay where it
            // is.
            if (const std::string whyNot = MoveUnder(Entry(lane, e), walkable, *target, move);
                !whyNot.empty())
            {
                m_Result.notes.push_back(where + ": " + whyNot + "; the collectable stays in its lane");
                continue;
            }
            moved.push_back(e);
            m_Result.moves.push_back(move);
            // Both the row left and the row of the walkable differ now. When they are the same
            // row, or several placeholders share one, the set keeps a single pointer.
            m_Result.changedRows.insert(segment.rowsPointer + "/" + std::to_string(r));
            m_Result.changedRows.insert(segment.rowsPointer + "/" + std::to_string(target->row));
        }
        // From the back, so the remaining indices stay right: for 0 and 2, entry 2 goes first and
        // entry 0 hasn't shifted.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        {
            if (lane.is_array())
            {
                lane.erase(*it);
            }
        }
        // A lane written as one object has lost its only entry, and an emptied list would be a
        // leftover, so the key goes as a whole. A lane that holds a walkable keeps at least that
        // entry. The lane reference is dead after this.
        if (!moved.empty() && (lane.is_object() || lane.empty()))
        {
            rows[r].erase(laneName);
        }
    }

    // The nearest walkable in this lane, one row back or two rows back decides; it carries the placeholder
    // only if it reaches this row.
    std::optional<Target> FindWalkable(const Json& rows, size_t r, const std::string& laneName,
                                       const std::string& where)
    {
        constexpr double k_Depth = SegmentController::laneTileDepth;
        // Two rows back is enough, since the longest walkable covers three rows counting its own.
        // The test against r keeps the unsigned subtraction from wrapping in the first rows.
        for (size_t back = 0; back <= 2 && back <= r; ++back)
        {
            const size_t row = r - back;
            if (!rows[row].contains(laneName))
            {
                continue;
            }
            const Json& lane = rows[row][laneName];
            for (size_t e = 0; e < EntryCount(lane); ++e)
            {
                if (!IsWalkable(Entry(lane, e)))
                {
                    continue;
                }
                const std::string kind = WalkableKind(Entry(lane, e));
                const bool ramp = kind == "Ramp" || kind == "MovableRamp";
                const int length = kind == "WalkableLenght1"   ? 1
                                   : kind == "WalkableLenght2" ? 2
                                   : kind == "WalkableLenght3" ? 3
                                                               : 0;
                // An unknown kind ends the search instead of looking further back, as its length
                // can't be told.
                if (!ramp && length == 0)
                {
                    m_Result.notes.push_back(where + ": the walkable of row " + std::to_string(row) +
                                             " has no known kind ('" + kind +
                                             "'); the collectable stays in its lane");
                    return std::nullopt;
                }
                // A ramp carries only what stands in its own row, with a zero base line, so the
                // placeholder ends at the ramp's own height.
                if (back == 0 && ramp)
                {
                    return Target{row, e, kind, glm::dvec3(0.0)};
                }
                // A platform of length n covers its own row and the n - 1 after it.
                // WalkableLenght2 reaches a placeholder one row back (2 > 1) but not two rows back
                // (2 <= 2). Falling short ends the search, even if a longer walkable stands
                // behind.
                if (ramp || length <= static_cast<int>(back))
                {
                    return std::nullopt;
                }
                return Target{
                    row, e, kind,
                    glm::dvec3(0.0, CollectableAdjuster::k_PlatformTop, static_cast<double>(back) * k_Depth)};
            }
        }
        return std::nullopt;
    }

    // A missing key counts as the zero vector and succeeds; false means the key is there but isn't
    // three numbers.
    static bool ReadVec3(const Json& object, const char* key, glm::dvec3& value)
    {
        value = glm::dvec3(0.0);
        if (!object.contains(key))
        {
            return true;
        }
        const Json& v = object[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        {
            return false;
        }
        value = glm::dvec3(v[0].get<double>(), v[1].get<double>(), v[2].get<double>());
        return true;
    }

    // Whole numbers are written as integers, 4.0 as 4, while 2.5 stays a fraction. The bound keeps
    // the cast well inside int64_t.
    static Json Number(double value)
    {
        if (std::floor(value) == value && std::abs(value) < 1e9)
        {
            return Json(static_cast<int64_t>(value));
        }
        return Json(value);
    }

    static Json Vec3Json(const glm::dvec3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

    // Parents the placeholder under the walkable where it stood, raised onto the top. Answers why not, or "".
    static std::string MoveUnder(const Json& placeholder, Json& walkable, const Target& target,
                                 CollectableAdjuster::Move& move)
    {
        // The local position is found by subtraction alone, which holds only while the walkable's
        // axes and scale match the lane's. The mere presence of either key refuses, whatever its
        // value.
        if (walkable.contains("rotation") || walkable.contains("scale"))
        {
            return "the " + target.kind + " of row " + std::to_string(target.row) + " is rotated or scaled";
        }
        if (walkable.contains("children") && !walkable["children"].is_array())
        {
            return "the " + target.kind + " of row " + std::to_string(target.row) +
                   " has \"children\" that are not a list";
        }
        glm::dvec3 own;
        glm::dvec3 walkablePosition;
        if (!ReadVec3(placeholder, "position", own) || !ReadVec3(walkable, "position", walkablePosition))
        {
            return "a \"position\" is not [x, y, z]";
        }
        // Rows lie one laneTileDepth apart and lanes of one name at the same x, so the walkable's origin is
        // the base line's rows back. Across and along the track the placeholder keeps its offset from its
        // lane; its height is the walkable's top, also for one an author had already raised by hand.
        glm::dvec3 position = own - walkablePosition + target.baseLine;
        // For a platform one row back, an own position of (0, 1, 1) and a walkable at (0, 0, 0.5),
        // the base line (0, 2.5, d) gives (0, 2.5, d + 0.5), where d is laneTileDepth; the 1 of
        // height is dropped.
        position.y = target.baseLine.y;
        Json moved = placeholder;
        // The base line belongs where the placeholder's other fields are: beside the shorthand
        // key, or inside the component. IsCollectable has made sure that one of the two exists.
        Json& fields = moved.contains("collectable")
                           ? moved
                           : moved["components"][*ComponentIndex(moved, "CollectableController")];
        fields["PositionBaseLine"] = Vec3Json(target.baseLine);
        // No key is added for a zero position that wasn't written before, but an existing one is
        // always updated, since the old value was relative to the lane.
        if (moved.contains("position") || position != glm::dvec3(0.0))
        {
            moved["position"] = Vec3Json(position);
        }
        // Creates the list when the walkable had none. `fields` points into `moved`, so it has to
        // be filled before this line.
        walkable["children"].push_back(std::move(moved));
        move.baseLine = glm::vec3(target.baseLine);
        move.position = glm::vec3(position);
        return {};
    }

    const Json& m_Document;
    CollectableAdjuster::Result m_Result;
};

// Default stream formatting drops trailing zeros, giving "(0, 2.5, 4)".
std::string Format(const glm::vec3& v)
{
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}
} // namespace

CollectableAdjuster::Result CollectableAdjuster::Adjust(const engine::Json& document)
{
    return Adjustment(document).Run();
}

// The walkable's row is named only when it differs from the placeholder's, so a move within one
// row reads "moved onto the Ramp, PositionBaseLine (0, 0, 0)".
std::string CollectableAdjuster::Describe(const Move& move)
{
    std::string text = move.segment + " row " + std::to_string(move.row) + " " + move.lane +
                       ": collectable moved onto the " + move.walkable;
    if (move.walkableRow != move.row)
    {
        text += " of row " + std::to_string(move.walkableRow);
    }
    return text + ", PositionBaseLine " + Format(move.baseLine);
}
