#pragma once
// Small helpers over the game's enumerations: a member's name and the text its StringValue attaches.
// A value that is no listed member answers its number.
#include "game/util/StringValue.h"

#include <string>
#include <type_traits>

class ExtensionMethods
{
public:
    // The member's StringValue, or its name when it carries none.
    template <class E> static std::string GetStringValue(E value);
    // The member's name as written in the enumeration.
    template <class E> static std::string GetName(E value);

private:
    template <class E> static const EnumMember<E>* FindMember(E value);
    template <class E> static std::string NumberOf(E value);
};

template <class E> const EnumMember<E>* ExtensionMethods::FindMember(E value)
{
    for (const EnumMember<E>& entry : EnumMembers<E>::list)
    {
        if (entry.member == value)
        {
            return &entry;
        }
    }
    return nullptr;
}

template <class E> std::string ExtensionMethods::NumberOf(E value)
{
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <class E> std::string ExtensionMethods::GetStringValue(E value)
{
    const EnumMember<E>* entry = FindMember(value);
    if (entry == nullptr)
    {
        return NumberOf(value);
    }
    return std::string(entry->stringValue ? entry->stringValue->Value : entry->name);
}

template <class E> std::string ExtensionMethods::GetName(E value)
{
    const EnumMember<E>* entry = FindMember(value);
    return entry != nullptr ? std::string(entry->name) : NumberOf(value);
}
