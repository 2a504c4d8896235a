/*
 * Connects named operations to the buttons below a layout's object. Bind goes through the
 * OperationBindings, adds the handler to each matching button's click event and keeps the listener
 * ids in m_Handlers; Unbind uses those ids to take the listeners off again. Problems compares the
 * bindings with m_Handlers in both directions, so it is meaningful once the controller has made
 * its Bind calls.
 */
#include "engine/ui/ScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/OperationBinding.h"

#include <algorithm>

namespace engine
{

GameObject* ScreenLayout::FindObject(std::string_view path) const
{
    return path.empty() ? &gameObject() : gameObject().Find(path);
}

std::vector<OperationBinding*> ScreenLayout::Bindings() const
{
    return gameObject().GetComponentsInChildren<OperationBinding>(true);
}

int ScreenLayout::Bind(const std::string& operation, std::function<void()> handler)
{
    // Replaces an earlier handler of the same operation; without this, one click would run both.
    Unbind(operation);
    Handler& bound = m_Handlers.emplace_back();
    bound.operation = operation;
    for (OperationBinding* binding : Bindings())
    {
        Button* button = binding->GetComponent<Button>();
        if (binding->operation != operation || button == nullptr)
        {
            continue;
        }
        bound.listeners.emplace_back(Ref<Button>(button), button->onClick().AddListener(handler));
        ++bound.buttons;
    }
    // With no matching button the result is 0, but the entry stays in m_Handlers, where Problems
    // finds it.
    return bound.buttons;
}

void ScreenLayout::Unbind(const std::string& operation)
{
    for (Handler& handler : m_Handlers)
    {
        if (handler.operation != operation)
        {
            continue;
        }
        for (auto& [button, id] : handler.listeners)
        {
            // The button may be gone since Bind, and then there is nothing to remove.
            if (Button* alive = button.Get())
            {
                alive->onClick().RemoveListener(id);
            }
        }
    }
    std::erase_if(m_Handlers, [&](const Handler& handler) { return handler.operation == operation; });
}

bool ScreenLayout::IsBound(std::string_view operation) const
{
    return std::any_of(m_Handlers.begin(), m_Handlers.end(),
                       [&](const Handler& handler) { return handler.operation == operation; });
}

std::vector<std::string> ScreenLayout::Problems() const
{
    std::vector<std::string> problems;
    for (const OperationBinding* binding : Bindings())
    {
        if (binding->GetComponent<Button>() == nullptr)
        {
            problems.push_back(binding->source + ": operation '" + binding->operation +
                               "' is not on a button");
        }
        else if (!IsBound(binding->operation))
        {
            problems.push_back(binding->source + ": no handler for operation '" + binding->operation + "'");
        }
    }
    for (const Handler& handler : m_Handlers)
    {
        // The count was taken when Bind ran, not now.
        if (handler.buttons == 0)
        {
            problems.push_back(source + ": no button carries the operation '" + handler.operation +
                               "' that the screen's controller handles");
        }
    }
    return problems;
}

} // namespace engine
