// A screen's texts are prepared when its canvas is shown: a timer label that a template holds, copied ahead
// as a pool would and shown for the first time in the middle of the screen's life, takes nothing from the
// heap (counted at malloc, so the font renderer's work counts too).
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/counting/AllocationCounter.h"

#include <string>

using namespace engine;

namespace
{
class PreparedTextTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
    }

    // A screen with a score, holding an inactive icon template with an empty timer label. Built as a screen
    // is, inactive and then shown; or shown first, its texts added after.
    void BuildScreen(bool shownWhenBuilt)
    {
        RectTransform* screen = RectTransform::Create("screen");
        screen->gameObject().SetActive(!shownWhenBuilt);
        screen->gameObject().AddComponent<Canvas>();
        RectTransform* score = RectTransform::Create("score", &screen->transform());
        score->SetSizeDelta(glm::vec2(460.0f, 120.0f));
        score->gameObject().AddComponent<Text>()->SetText("Score 1024");
        RectTransform* icon = RectTransform::Create("icon", &screen->transform());
        icon->SetSizeDelta(glm::vec2(110.0f, 64.0f));
        icon->gameObject().SetActive(false);
        RectTransform* label = RectTransform::Create("label", &icon->transform());
        label->SetSizeDelta(glm::vec2(110.0f, 64.0f));
        auto* text = label->gameObject().AddComponent<Text>();
        text->SetFontSize(52);
        text->SetBestFit(true, 17, 52);
        m_Template = &icon->gameObject();
        screen->gameObject().SetActive(true);
    }

    // The icon copied ahead, then shown with a count-down; the heap blocks the showing took.
    int ShowCopy(Text*& shownText)
    {
        GameObject* copy = Instantiate(*m_Template, m_Template->transform().parent());
        Step(2);
        int allocations = 0;
        {
            testing_support::AllocationCounter counter;
            copy->SetActive(true);
            shownText = copy->GetComponentInChildren<Text>(true);
            for (const char* seconds : {"4", "3", "2", "1"})
            {
                shownText->SetText(seconds);
                Step(1);
            }
            allocations = counter.count();
        }
        return allocations;
    }

    GameObject* m_Template = nullptr;
};
} // namespace

TEST_F(PreparedTextTest, ATemplatesTimerShownMidScreenTakesNothingFromTheHeap)
{
    BuildScreen(true);
    Step(2);
    Text* shown = nullptr;
    EXPECT_EQ(ShowCopy(shown), 0);
    // It was drawn, into a picture of its own.
    ASSERT_NE(shown->texture(), nullptr);
    EXPECT_GT(shown->texture()->width(), 0);
    EXPECT_NE(shown->texture(), m_Template->GetComponentInChildren<Text>(true)->texture());
}

TEST_F(PreparedTextTest, AScreenShownBeforeItsTextsExistedLeavesTheFirstShowingToPay)
{
    // Nothing was prepared: the count sees the font renderer's work.
    BuildScreen(false);
    Step(2);
    Text* shown = nullptr;
    EXPECT_GT(ShowCopy(shown), 0);
}
