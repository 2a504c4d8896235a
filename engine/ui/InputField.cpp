/*
 * Edits a line of text while focused and mirrors it into the text component and the placeholder.
 * SetText and the keys handled in Update build a new string and hand it to ChangeTo, which stores
 * it and raises onValueChanged. Selection, clicks and direct calls meet in ActivateInputField;
 * Escape, deselection, disabling and loss of interactability end in EndEdit, which Return also
 * reaches with the submit flag. Refresh brings the display up to date after changes and in each
 * LateUpdate, which keeps the caret blinking.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void InputField::SetText(std::string_view text)
{
    std::string limited;
    Type(text, limited);
    ChangeTo(std::move(limited));
    Refresh();
}

void InputField::SetCharacterLimit(int limit)
{
    m_CharacterLimit = std::max(0, limit);
    // Running the present text through SetText cuts it to a lower limit at once, raising
    // onValueChanged if that shortens it.
    const std::string current = m_Text;
    SetText(current);
}

void InputField::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (!interactable)
    {
        DeactivateInputField();
    }
}

void InputField::ActivateInputField()
{
    if (m_Focused || !m_Interactable || !isActiveAndEnabled())
    {
        return;
    }
    // Set before the selection call, so that an OnSelect coming back from it stops at the guard
    // above.
    m_Focused = true;
    m_CaretStart = Time::unscaledTime();
    if (EventSystem* events = EventSystem::current())
    {
        events->SetSelectedGameObject(&gameObject());
    }
    Refresh();
}

void InputField::DeactivateInputField()
{
    if (m_Focused)
    {
        EndEdit(false);
    }
}

void InputField::OnSelect()
{
    ActivateInputField();
}

void InputField::OnDeselect()
{
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&)
{
    ActivateInputField();
}

void InputField::OnDisable()
{
    DeactivateInputField();
}

void InputField::Update()
{
    if (!m_Focused)
    {
        return;
    }
    // Typed text goes in before Backspace and Return are looked at, so an edit submitted this
    // frame includes it.
    if (!Input::inputString().empty())
    {
        std::string typed = m_Text;
        Type(Input::inputString(), typed);
        ChangeTo(std::move(typed));
    }
    if (Input::GetKeyDown(KeyCode::Backspace))
    {
        std::string shorter = m_Text;
        Utf8::PopBack(shorter);
        ChangeTo(std::move(shorter));
    }
    if (Input::GetKeyDown(KeyCode::Return))
    {
        EndEdit(true);
    }
    else if (Input::GetKeyDown(KeyCode::Escape))
    {
        EndEdit(false);
    }
}

void InputField::LateUpdate()
{
    Refresh();
}

// With limit 5, "abc" in `into` and "xyz" typed, two characters fit and the result is "abcxy".
void InputField::Type(std::string_view typed, std::string& into) const
{
    const std::string clean = Utf8::Printable(typed);
    int length = Utf8::Length(into);
    for (size_t at = 0; at < clean.size();)
    {
        if (m_CharacterLimit > 0 && length >= m_CharacterLimit)
        {
            break;
        }
        const size_t bytes = Utf8::SequenceLength(static_cast<unsigned char>(clean[at]));
        into.append(clean, at, bytes);
        at += bytes;
        ++length;
    }
}

void InputField::ChangeTo(std::string text)
{
    if (text == m_Text)
    {
        return;
    }
    m_Text = std::move(text);
    // Restarts the blink, so the caret of a focused field shows right after a change.
    m_CaretStart = Time::unscaledTime();
    m_OnValueChanged.Invoke(m_Text);
    Refresh();
}

void InputField::EndEdit(bool submitted)
{
    // Cleared before the events run, so a listener that calls DeactivateInputField does not end
    // the edit a second time.
    m_Focused = false;
    Refresh();
    // Copies: a listener may change or clear the field.
    const std::string text = m_Text;
    if (submitted)
    {
        m_OnSubmit.Invoke(text);
    }
    m_OnEndEdit.Invoke(text);
}

void InputField::Refresh()
{
    if (Text* shown = m_TextComponent.Get())
    {
        // Typed text is shown as typed: never read as colour tags.
        shown->SetRichText(false);
        shown->SetText(m_ContentType == InputContentType::Password
                           ? std::string(static_cast<size_t>(Utf8::Length(m_Text)), '*')
                           : m_Text);
        // The remainder over one second shows the caret in its first half: 0.3 s and 1.2 s after
        // the start it is visible, at 0.7 s hidden.
        const double since = Time::unscaledTime() - m_CaretStart;
        shown->SetCaretVisible(m_Focused &&
                               std::fmod(since, 2.0 * k_CaretBlinkSeconds) < k_CaretBlinkSeconds);
    }
    if (Graphic* placeholder = m_Placeholder.Get())
    {
        placeholder->SetEnabled(m_Text.empty());
    }
}

} // namespace engine
