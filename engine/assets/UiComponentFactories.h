#pragma once
// Factories for the engine's user-interface components, so a screen's layout is content:
// {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//  "size": [600, 160], "position": [0, -40]}, "Image" (colour, picture, fill), "Text" (literal text, size,
// alignment, colour), "Button" (bound to a named operation), "Canvas", "ScreenLayout" (a screen's root),
// "ScrollRect" (a scroll view of its content) and "RectMask" (clips to its rectangle).
namespace engine
{

class AssetReader;
class Button;
class GameObject;
class Text;

class UiComponentFactories
{
public:
    static void Register();
    // The fields of a "Text" description, for factories that extend it.
    static void ReadText(Text& text, const AssetReader& fields);
    // The fields of a "Button" description (interactable, operation), for factories of buttons that extend
    // it; the object becomes a widget if it is not one yet.
    static void ReadButton(GameObject& object, Button& button, AssetReader& fields);
};

} // namespace engine
