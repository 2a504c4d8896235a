#pragma once
// Where each value of a JSON text with comments lies, so that a tool can replace a few values and keep the
// rest of the file, comments and layout included, byte for byte.
#include "engine/assets/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonTextLayout
{
public:
    struct Span
    {
        size_t begin = 0;
        size_t end = 0; // one past the value's last character
    };

    // Every value by its JSON pointer, and every comment; none when the text is not well-formed JSON.
    static std::optional<JsonTextLayout> Scan(std::string_view text);

    // The text with the values at those pointers replaced. Refuses (answers none and says why) a pointer
    // that is not in the text and a value holding a comment, which the replacement would lose.
    std::optional<std::string> Replace(const std::map<std::string, std::string>& replacements,
                                       std::string& whyNot) const;

private:
    using Pointer = engine::Json::json_pointer;

    explicit JsonTextLayout(std::string_view text) : m_Text(text) {}

    void SkipSpace();
    bool Value(const Pointer& pointer);
    // "item, item, ... close" after the opening bracket; `item` reads the one of that index.
    bool Items(char close, const std::function<bool(size_t)>& item);
    bool Object(const Pointer& pointer);
    bool Array(const Pointer& pointer);
    bool String();
    bool Literal();

    std::string_view m_Text;
    size_t m_Pos = 0;
    std::map<std::string, Span> m_Values;
    std::vector<Span> m_Comments;
};
