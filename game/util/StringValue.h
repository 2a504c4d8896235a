#pragma once
// Attaches a text to an enumeration member, read with ExtensionMethods::GetStringValue. An enumeration
// lists its members once, in a specialisation of EnumMembers:
//   template <> struct EnumMembers<Scenes> { static constexpr EnumMember<Scenes> list[] = {...}; };
// A member without a StringValue answers its own name.
#include <optional>
#include <string_view>

struct StringValue
{
    std::string_view Value;
};

template <class E> struct EnumMember
{
    E member;
    std::string_view name;
    std::optional<StringValue> stringValue = std::nullopt;
};

// Specialised per enumeration with a static `list` of EnumMember<E>.
template <class E> struct EnumMembers;
