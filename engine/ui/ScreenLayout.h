#pragma once
// The root of a screen built from a content layout. Its controller finds widgets by path from the root and
// registers handlers for the named operations that the layout's buttons carry (OperationBinding). A binding
// without a handler, or a handler that no button carries, is a fault of the layout or of its controller:
// Problems() names each one, with the file and field where the layout was written.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h" // Button.h needs it whole
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class OperationBinding;

class ScreenLayout final : public Component
{
public:
    // Where the layout was written: "<file>: asset '<asset>'".
    std::string source;

    // The object at a path of child names from the root ("Notice/Title"), or null.
    GameObject* FindObject(std::string_view path) const;
    template <class T> T* Find(std::string_view path) const
    {
        GameObject* object = FindObject(path);
        return object != nullptr ? object->template GetComponent<T>() : nullptr;
    }

    // Runs `handler` when any button bound to `operation` is clicked, hidden ones included; answers how many
    // buttons it reached. The handler stays until Unbind or until the layout is destroyed.
    int Bind(const std::string& operation, std::function<void()> handler);
    void Unbind(const std::string& operation);
    bool IsBound(std::string_view operation) const;

    // Every operation that a button carries and no handler answers, and every handler that no button carries.
    std::vector<std::string> Problems() const;

private:
    struct Handler
    {
        std::string operation;
        int buttons = 0;
        std::vector<std::pair<Ref<Button>, UiEvent<>::ListenerId>> listeners;
    };

    std::vector<OperationBinding*> Bindings() const;

    std::vector<Handler> m_Handlers;
};

} // namespace engine
