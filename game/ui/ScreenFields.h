#pragma once
// Reads a controller's widget field from its screen layout: the field holds the path of an object of the
// layout, which must carry a component of the field's kind. A missing field, a path that leads nowhere and an
// object without that component are reported with the file, the asset and the field.
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

class ScreenFields
{
public:
    static engine::GameObject* Object(const engine::AssetReader& fields, std::string_view key)
    {
        return fields.Require(key) ? fields.ObjectAt(key) : nullptr;
    }

    template <class T>
    static T* Widget(const engine::AssetReader& fields, std::string_view key, std::string_view kind)
    {
        engine::GameObject* object = Object(fields, key);
        if (object == nullptr)
        {
            return nullptr;
        }
        T* widget = object->GetComponent<T>();
        if (widget == nullptr)
        {
            fields.Error(key, "the object '" + object->name() + "' has no " + std::string(kind));
        }
        return widget;
    }

    static engine::Text* TextAt(const engine::AssetReader& fields, std::string_view key)
    {
        return Widget<engine::Text>(fields, key, "Text");
    }
    static engine::Image* ImageAt(const engine::AssetReader& fields, std::string_view key)
    {
        return Widget<engine::Image>(fields, key, "Image");
    }
    static engine::Button* ButtonAt(const engine::AssetReader& fields, std::string_view key)
    {
        return Widget<engine::Button>(fields, key, "Button");
    }
};
