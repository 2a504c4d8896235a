#pragma once
// A one-line text entry. A press on it gives it the focus (the event system's selection); while
// focused it takes the text typed this frame, Backspace removes the last character, and Return ends
// the edit: onSubmit and then onEndEdit run with the text. Losing the focus another way (a press
// elsewhere, Escape) runs only onEndEdit. Its Text shows the text (as '*'s for a password) with a
// blinking caret; the placeholder shows while the text is empty. The limit counts characters, not bytes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine
{

class Text;
class Graphic;

enum class InputContentType
{
    Standard,
    Password,
};

class InputField final : public Component, public SelectHandler, public PointerClickHandler
{
public:
    static constexpr float k_CaretBlinkSeconds = 0.5f;

    const std::string& text() const { return m_Text; }
    // Sets the text, cut to the limit and cleaned of control characters; raises onValueChanged if it changed.
    void SetText(std::string_view text);
    int characterLimit() const { return m_CharacterLimit; }
    // 0: no limit.
    void SetCharacterLimit(int limit);
    InputContentType contentType() const { return m_ContentType; }
    void SetContentType(InputContentType type) { m_ContentType = type; }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* text) { m_TextComponent = text; }
    Graphic* placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder) { m_Placeholder = placeholder; }

    bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<const std::string&>& onValueChanged() { return m_OnValueChanged; }
    UiEvent<const std::string&>& onSubmit() { return m_OnSubmit; }
    UiEvent<const std::string&>& onEndEdit() { return m_OnEndEdit; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Appends what fits under the limit.
    void Type(std::string_view typed, std::string& into) const;
    void ChangeTo(std::string text);
    void EndEdit(bool submitted);
    void Refresh();

    std::string m_Text;
    int m_CharacterLimit = 0;
    InputContentType m_ContentType = InputContentType::Standard;
    bool m_Interactable = true;
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    UiEvent<const std::string&> m_OnValueChanged;
    UiEvent<const std::string&> m_OnSubmit;
    UiEvent<const std::string&> m_OnEndEdit;

    bool m_Focused = false;
    double m_CaretStart = 0.0;
};

} // namespace engine
