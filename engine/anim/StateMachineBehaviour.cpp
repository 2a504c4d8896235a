/*
 * Keeps a process-wide table from type names to factories, which Register fills and Create looks
 * up to make a new behaviour on each call.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine
{
namespace
{
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories()
{
    // Built on first use, so it exists however early a Register call comes. The std::less<>
    // comparison lets Create search by string_view without making a string.
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}
} // namespace

bool StateMachineBehaviour::Load(const nlohmann::json& fields, std::string& error)
{
    // A derived type with fields of its own must override this, or they are refused here.
    for (const auto& item : fields.items())
    {
        if (item.key() != "type")
        {
            error = "unknown field '" + item.key() + "'";
            return false;
        }
    }
    return true;
}

void StateMachineBehaviour::Register(std::string type, Factory factory)
{
    Factories()[std::move(type)] = std::move(factory);
}

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view type)
{
    const auto found = Factories().find(type);
    return found != Factories().end() ? found->second() : nullptr;
}

} // namespace engine
