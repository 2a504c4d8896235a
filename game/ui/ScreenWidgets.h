#pragma once
// What controllers do to the widgets of their layout; a widget the layout lacks (reported when it was read)
// is left alone.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class ScreenWidgets
{
public:
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
    {
        if (engine::Text* label = text.Get())
        {
            label->SetText(value);
        }
    }

    static void Enable(const engine::Ref<engine::Button>& button, bool shown, bool pressable)
    {
        if (engine::Button* control = button.Get())
        {
            control->gameObject().SetActive(shown);
            control->SetInteractable(pressable);
        }
    }

    static void Show(const engine::Ref<engine::GameObject>& object, bool shown)
    {
        if (engine::GameObject* target = object.Get())
        {
            target->SetActive(shown);
        }
    }
};
