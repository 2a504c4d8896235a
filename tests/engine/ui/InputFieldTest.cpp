/*
 * Drives a text input field with scripted touches, typed text and key presses, and checks its
 * text, its focus and the events it raises. The fixture builds the field with a label and a
 * placeholder and records each submit and end-of-edit event in a list. Input is first scheduled on
 * the scripted backend and takes effect when the frames are played, so a test plays it before
 * checking. Typed text counts only while the field has focus, which comes from a tap or a direct
 * activation.
 */
#include "engine/ui/InputField.h"
#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_testing::Placement;

class InputFieldTest : public ui_testing::UiTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before anything is made on the canvas.
        UiTest::SetUp();
        m_Events = MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        // A 200x200 image in the bottom-left corner, which gives the tests something other than
        // the field to tap.
        Make<Image>(*canvas, "elsewhere", {{200, 200}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        auto* background = Make<Image>(*canvas, "password", {{400, 80}});
        m_Field = background->gameObject().AddComponent<InputField>();
        m_Shown = Make<Text>(*background, "text", {{380, 70}});
        m_Placeholder = Make<Text>(*background, "placeholder", {{380, 70}});
        m_Placeholder->SetText("Password...");
        m_Field->SetTextComponent(m_Shown);
        m_Field->SetPlaceholder(m_Placeholder);
        // Submit and end of edit are recorded apart, because leaving the field must end the edit
        // without submitting.
        m_Field->onSubmit().AddListener([this](const std::string& text) { m_Submitted.push_back(text); });
        m_Field->onEndEdit().AddListener([this](const std::string& text) { m_Ended.push_back(text); });
    }

    // Schedules the text and plays it at once. Tests that need several inputs on set frames call
    // the backend themselves.
    void Type(ScriptedInputBackend& input, const std::string& text)
    {
        input.TypeText(text);
        PlayInput(input);
    }

    EventSystem* m_Events = nullptr;
    InputField* m_Field = nullptr;
    Text* m_Shown = nullptr;
    Text* m_Placeholder = nullptr;
    std::vector<std::string> m_Submitted;
    std::vector<std::string> m_Ended;
    // The middle of the 1080x1920 screen, where the 400x80 field is centred.
    const glm::vec2 m_OnField = FromTop(540, 960);
};

TEST_F(InputFieldTest, TypingAndBackspaceEditTheFocusedField)
{
    auto& input = ScriptInput();
    Type(input, "ignored");
    EXPECT_EQ(m_Field->text(), "") << "not focused yet";

    m_Field->ActivateInputField();
    Type(input, "héllo");
    EXPECT_EQ(m_Field->text(), "héllo");
    EXPECT_EQ(m_Shown->text(), "héllo");
    input.PressKey(KeyCode::Backspace);
    PlayInput(input);
    EXPECT_EQ(m_Field->text(), "héll");
    input.PressKey(KeyCode::Backspace);
    // The second press is scheduled for a later frame so that it counts as a press of its own.
    // Together the two take "héll" to "hé".
    input.PressKey(KeyCode::Backspace, 2);
    PlayInput(input);
    EXPECT_EQ(m_Field->text(), "hé");
    // The newline arrives as text, not as a Return key, so the edit goes on and the c after it is
    // kept.
    Type(input, "a\tb\nc");
    EXPECT_EQ(m_Field->text(), "héabc") << "control characters are dropped";
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsTheEdit)
{
    std::vector<std::string> changes;
    m_Field->onValueChanged().AddListener([&](const std::string& text) { changes.push_back(text); });
    m_Field->ActivateInputField();
    auto& input = ScriptInput();
    input.TypeText("ab");
    input.TypeText("c", 1);
    input.PressKey(KeyCode::Return, 2);
    PlayInput(input);
    EXPECT_EQ(m_Submitted, (std::vector<std::string>{"abc"}));
    EXPECT_EQ(m_Ended, (std::vector<std::string>{"abc"}));
    // Text that arrives in one frame is reported as one change, so "ab" gives a single entry. The
    // Return press adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc"}));
    EXPECT_FALSE(m_Field->isFocused());
    // Return took the focus away, so this text must not reach the field.
    Type(input, "more");
    EXPECT_EQ(m_Field->text(), "abc");
}

TEST_F(InputFieldTest, ATapFocusesAndATapElsewhereEndsTheEdit)
{
    auto& input = ScriptInput();
    input.Tap(m_OnField);
    PlayInput(input);
    EXPECT_TRUE(m_Field->isFocused());
    EXPECT_EQ(m_Events->currentSelectedGameObject(), &m_Field->gameObject());
    Type(input, "1234");

    // 50 units from the left and 1920 - 1870 = 50 from the bottom, which is on the other image.
    input.Tap(FromTop(50, 1870));
    PlayInput(input);
    EXPECT_FALSE(m_Field->isFocused());
    EXPECT_TRUE(m_Submitted.empty());
    EXPECT_EQ(m_Ended, (std::vector<std::string>{"1234"}));

    // Escape also ends the edit without submitting.
    input.Tap(m_OnField);
    // Comes on a later frame than the tap, when the field already has the focus that Escape is to
    // end.
    input.PressKey(KeyCode::Escape, 3);
    PlayInput(input);
    EXPECT_FALSE(m_Field->isFocused());
    EXPECT_EQ(m_Ended.size(), 2u);
    EXPECT_TRUE(m_Submitted.empty());
}

// The limit counts characters, not bytes: é takes two bytes in UTF-8, so five of them fill ten
// bytes and are all kept.
TEST_F(InputFieldTest, TheLimitCountsCharacters)
{
    m_Field->SetCharacterLimit(5);
    m_Field->ActivateInputField();
    auto& input = ScriptInput();
    Type(input, "abcdefgh");
    EXPECT_EQ(m_Field->text(), "abcde");
    m_Field->SetText("");
    Type(input, "ééééééé");
    EXPECT_EQ(m_Field->text(), "ééééé");
    m_Field->SetCharacterLimit(2);
    // Lowering the limit cuts the text already there, without waiting for the next edit.
    EXPECT_EQ(m_Field->text(), "éé");
    // Text set from code is cut to the limit just as typed text is.
    m_Field->SetText("xyz");
    EXPECT_EQ(m_Field->text(), "xy");
}

TEST_F(InputFieldTest, APasswordIsShownMaskedAndTagsAreShownAsTyped)
{
    m_Field->SetContentType(InputContentType::Password);
    m_Field->SetText("sécret");
    // One star for each character: "sécret" has six characters but seven bytes. The field's own
    // text is not what the label shows here.
    EXPECT_EQ(m_Shown->text(), "******");
    m_Field->SetContentType(InputContentType::Standard);
    m_Field->SetText("<color=#FF0000>x");
    Step();
    EXPECT_EQ(m_Shown->text(), "<color=#FF0000>x");
    // With rich text off, the label draws a typed tag as plain characters instead of turning the
    // rest red.
    EXPECT_FALSE(m_Shown->richText());
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmpty)
{
    Step();
    EXPECT_TRUE(m_Placeholder->enabled());
    // From here on the placeholder follows SetText directly, with no frame in between.
    m_Field->SetText("a");
    EXPECT_FALSE(m_Placeholder->enabled());
    m_Field->SetText("");
    EXPECT_TRUE(m_Placeholder->enabled());
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocused)
{
    Step();
    EXPECT_FALSE(m_Shown->caretVisible());
    m_Field->ActivateInputField();
    Step();
    EXPECT_TRUE(m_Shown->caretVisible());
    // The caret changes state within 30 frames, so it is off after the first wait and on again
    // after the second.
    Step(30);
    EXPECT_FALSE(m_Shown->caretVisible());
    Step(30);
    EXPECT_TRUE(m_Shown->caretVisible());
    m_Field->DeactivateInputField();
    // Losing focus hides the caret at once, whatever phase the blink was in, and ends the edit
    // exactly once.
    EXPECT_FALSE(m_Shown->caretVisible());
    EXPECT_EQ(m_Ended.size(), 1u);
}

// Covers both ways to gain focus, the tap and the call from code. Neither may get past the
// interactable setting.
TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus)
{
    m_Field->SetInteractable(false);
    auto& input = ScriptInput();
    input.Tap(m_OnField);
    PlayInput(input);
    EXPECT_FALSE(m_Field->isFocused());
    m_Field->ActivateInputField();
    EXPECT_FALSE(m_Field->isFocused());
}
