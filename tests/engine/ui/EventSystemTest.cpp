/*
 * Plays scripted touches, and once a mouse, against a small interface and checks which objects
 * hear about them. SetUp() makes an event system and a canvas; a test then adds graphics and
 * listeners, queues touches on the scripted input and runs the frames with PlayInput(), or with
 * Step() when it wants to look at the state in the middle of a press. Listeners write to counters
 * and lists in the test, and the checks read those afterwards. Points are given through FromTop(),
 * with (540, 960) as the centre of a 1080x1920 screen.
 */
#include "UiTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using ui_testing::Placement;

namespace
{
// Counts the clicks a button gets.
struct ClickCounter
{
    int clicks = 0;
    void Watch(Button& button)
    {
        // The listener keeps a pointer to this counter, so the counter must stay in place and
        // outlive the clicks of the button.
        button.onClick().AddListener([this] { ++clicks; });
    }
};

// A component that records the pointer events it hears.
class PointerProbe : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler
{
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

// Records the phases of a drag and the last position it was told.
class DragProbe : public Component, public DragHandler
{
public:
    std::vector<std::string> events;
    glm::vec2 lastPosition{0.0f};
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& data) override
    {
        // Folds repeated moves into one entry, so that begin, drag, drag, drag, end is recorded as
        // begin, drag, end. A test then needn't know how many frames the drag took. The position
        // is still updated on each move.
        if (events.empty() || events.back() != "drag")
        {
            events.push_back("drag");
        }
        lastPosition = data.position;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};
} // namespace

class EventSystemTest : public ui_testing::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_Events = MakeEventSystem();
        m_Canvas = MakeCanvas();
    }

    // A 200x100 button centred at the screen's centre unless placed.
    Button* MakeButton(Component& parent, const std::string& name, const Placement& placement = {{200, 100}})
    {
        // The Image comes first so that the button's object has a graphic to be hit and tinted.
        auto* image = Make<Image>(parent, name, placement);
        return image->gameObject().AddComponent<Button>();
    }

    EventSystem* m_Events = nullptr;
    Canvas* m_Canvas = nullptr;
    const glm::vec2 m_Centre = FromTop(540, 960);
};

TEST_F(EventSystemTest, ATapClicksTheButtonUnderIt)
{
    ClickCounter counter;
    counter.Watch(*MakeButton(*m_Canvas, "play"));
    auto& input = ScriptInput();
    input.Tap(m_Centre);
    // Starts at frame 3, after the first tap with the same finger is over. The button covers x 440
    // to 640 and y 910 to 1010 from the top, so this one misses it.
    input.Tap(FromTop(100, 100), 0, 3);
    PlayInput(input);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, OnlyTheTopMostButtonIsClicked)
{
    ClickCounter below;
    ClickCounter above;
    ClickCounter otherCanvas;
    below.Watch(*MakeButton(*m_Canvas, "below"));
    above.Watch(*MakeButton(*m_Canvas, "above"));
    // This button is made last, yet its canvas has the lower order of -1. Within one canvas the
    // later sibling lies on top; between canvases the order decides first.
    Canvas* lowCanvas = MakeCanvas("low", -1);
    otherCanvas.Watch(*MakeButton(*lowCanvas, "underneath"));
    auto& input = ScriptInput();
    input.Tap(m_Centre);
    PlayInput(input);
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    EXPECT_EQ(otherCanvas.clicks, 0);
}

TEST_F(EventSystemTest, ANonInteractableButtonIgnoresTapsAndStillCoversWhatIsBelow)
{
    ClickCounter below;
    ClickCounter disabled;
    below.Watch(*MakeButton(*m_Canvas, "below"));
    Button* locked = MakeButton(*m_Canvas, "locked");
    disabled.Watch(*locked);
    locked->SetInteractable(false);
    // The tint changes with the call itself; no frame has run since.
    EXPECT_EQ(locked->targetGraphic()->tint(), locked->colors().disabledColor);
    EXPECT_FALSE(locked->Press());

    auto& input = ScriptInput();
    input.Tap(m_Centre);
    PlayInput(input);
    EXPECT_EQ(disabled.clicks, 0);
    // The locked button still takes the hit and drops it. Passing it on would click a button that
    // the player sees as covered.
    EXPECT_EQ(below.clicks, 0);

    locked->SetInteractable(true);
    input.Tap(m_Centre);
    PlayInput(input);
    EXPECT_EQ(disabled.clicks, 1);
}

TEST_F(EventSystemTest, AGraphicThatIsNoRaycastTargetLetsTapsThrough)
{
    ClickCounter counter;
    counter.Watch(*MakeButton(*m_Canvas, "button"));
    // Made after the button, so it lies above it and would take the tap if it were a raycast
    // target.
    auto* overlay = Make<Image>(*m_Canvas, "decoration", {{1080, 1920}});
    overlay->SetRaycastTarget(false);
    auto& input = ScriptInput();
    input.Tap(m_Centre);
    PlayInput(input);
    EXPECT_EQ(counter.clicks, 1);

    // A full-screen blocker that catches the pointer stops it.
    Make<Image>(*m_Canvas, "blocker", {{1080, 1920}});
    input.Tap(m_Centre);
    PlayInput(input);
    // The blocker has no handler of its own, but being the topmost hit is enough to keep the
    // button from hearing the tap.
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, ReleasingOutsideThePressedButtonIsNoClick)
{
    ClickCounter counter;
    Button* button = MakeButton(*m_Canvas, "button");
    counter.Watch(*button);
    auto& input = ScriptInput();
    input.TouchDown(m_Centre);
    // Runs the press alone, so that the pressed state and its tint can be read before the release
    // is queued.
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().pressedColor);
    // 440 below the centre, while the button reaches only 50 below it. The release follows one
    // frame later, once the move has been seen.
    input.TouchMove(FromTop(540, 1400));
    input.TouchUp(0, 1);
    PlayInput(input);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().normalColor);
    EXPECT_EQ(counter.clicks, 0);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHit)
{
    auto* panel = Make<Image>(*m_Canvas, "panel", {{600, 600}});
    auto* probe = panel->gameObject().AddComponent<PointerProbe>();
    // Covers the middle of the panel and is what the tap hits. It has no pointer handler, so the
    // events have to climb to its parent.
    auto* icon = Make<Image>(*panel, "icon", {{100, 100}});
    (void)icon;
    auto& input = ScriptInput();
    input.Tap(m_Centre);
    PlayInput(input);
    // The release is reported before the click.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, EventTriggerEntriesRunForTheirEvent)
{
    auto* image = Make<Image>(*m_Canvas, "scenery", {{300, 300}});
    auto* trigger = image->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->AddEntry(EventTriggerType::PointerDown)
        .callback.AddListener(
            [&](const PointerEventData& data)
            {
                heard.push_back("down");
                // The press position is in the same coordinates as the scripted touch.
                EXPECT_EQ(data.pressPosition, m_Centre);
            });
    trigger->AddEntry(EventTriggerType::PointerClick)
        .callback.AddListener([&](const PointerEventData&) { heard.push_back("click"); });
    // The first entry is the touch-down one; more listeners can join it.
    trigger->triggers()[0].callback.AddListener([&](const PointerEventData&)
                                                { heard.push_back("down again"); });

    auto& input = ScriptInput();
    input.TouchDown(m_Centre);
    Step();
    // Listeners of one entry run in the order they were added, and the click entry stays silent
    // until the release.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "down again"}));
    input.TouchUp();
    PlayInput(input);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "down again", "click"}));
}

TEST_F(EventSystemTest, APressThatMovesFarBecomesADragForTheDragHandler)
{
    auto* list = Make<Image>(*m_Canvas, "list", {{800, 800}});
    auto* drag = list->gameObject().AddComponent<DragProbe>();
    // The button lies inside the list, so a press hits the button while the drag handler sits on
    // its parent. The two compete for the same finger.
    Button* cell = MakeButton(*list, "cell");
    ClickCounter counter;
    counter.Watch(*cell);

    auto& input = ScriptInput();
    // A wobble under the threshold is still a tap.
    input.TouchDown(m_Centre);
    input.TouchMove(m_Centre + glm::vec2(5, 0), 0, 1);
    input.TouchUp(0, 2);
    PlayInput(input);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(drag->events.empty());

    // 60 units is past the drag threshold, where the 5 above were not. The list then takes over
    // and the cell loses its press, so the release over it is no click.
    input.Drag(m_Centre, m_Centre + glm::vec2(60, 0), 4);
    PlayInput(input);
    EXPECT_EQ(counter.clicks, 1) << "the drag took the press over";
    EXPECT_FALSE(cell->isPressed());
    EXPECT_EQ(drag->events, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(drag->lastPosition, m_Centre + glm::vec2(60, 0));
}

TEST_F(EventSystemTest, ThePointerIsOverTheInterfaceOnlyAboveARaycastTarget)
{
    auto* image = Make<Image>(*m_Canvas, "hud", {{200, 200}});
    auto& input = ScriptInput();
    input.TouchDown(m_Centre, 0);
    // The second finger is down at the same time but far from the image, which covers x 440 to 640
    // and y 860 to 1060 from the top.
    input.TouchDown(FromTop(50, 50), 1);
    Step();
    EXPECT_TRUE(m_Events->IsPointerOverGameObject(0));
    EXPECT_FALSE(m_Events->IsPointerOverGameObject(1));
    EXPECT_FALSE(m_Events->IsPointerOverGameObject(7)) << "no such finger";
    EXPECT_TRUE(m_Events->IsPointerOverGameObject()) << "the mouse is the first finger here";
    EXPECT_EQ(EventSystem::ObjectUnderPoint(m_Centre), &image->gameObject());

    image->SetRaycastTarget(false);
    // No frame runs between the change and the question, so the answer must come from the present
    // state of the graphic and not from the last dispatch.
    EXPECT_FALSE(m_Events->IsPointerOverGameObject(0));
    // Turned on again so that the next result can be due only to the object being inactive.
    image->SetRaycastTarget(true);
    image->gameObject().SetActive(false);
    EXPECT_FALSE(m_Events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, MaskedGraphicsCatchThePointerOnlyInsideTheMask)
{
    RectTransform* viewport = MakeRect(*m_Canvas, "viewport", {{200, 200}});
    viewport->gameObject().AddComponent<RectMask>();
    ClickCounter counter;
    counter.Watch(*MakeButton(*viewport, "wide", {{1000, 100}}));
    auto& input = ScriptInput();
    // The button spans x 40 to 1040, but the mask only 440 to 640. The point at 900 is on the
    // button and outside the mask, so it must not count.
    input.Tap(FromTop(900, 960));
    PlayInput(input);
    EXPECT_EQ(counter.clicks, 0);
    input.Tap(m_Centre);
    PlayInput(input);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemDispatches)
{
    EventSystem* second = MakeEventSystem();
    // The newest enabled system is the current one.
    EXPECT_EQ(EventSystem::current(), second);
    ClickCounter counter;
    counter.Watch(*MakeButton(*m_Canvas, "button"));
    auto& input = ScriptInput();
    input.Tap(m_Centre);
    PlayInput(input);
    // Both systems are enabled here; if each dispatched the tap, the count would be 2.
    EXPECT_EQ(counter.clicks, 1);

    second->SetEnabled(false);
    // Disabling the current system hands the role back to the earlier one.
    EXPECT_EQ(EventSystem::current(), m_Events);
    m_Events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    input.Tap(m_Centre);
    PlayInput(input);
    // With no current system the tap reaches nobody and the count stays as it was.
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, AMouseWithoutTouchesClicksToo)
{
    // Plays one click of a mouse resting at a fixed point: the first poll reports the button going
    // down, the second reports it going up, and later polls report just the position.
    class MouseBackend final : public InputBackend
    {
    public:
        explicit MouseBackend(glm::vec2 at) : m_At(at) {}
        void Poll(InputFrame& frame) override
        {
            frame.pointerPresent = true;
            frame.pointerPosition = m_At;
            frame.pointerButtonsDown = m_Frame == 0 ? 1u : 0u;
            // Held is set in the press frame as well and is clear in the release frame.
            frame.pointerButtonsHeld = m_Frame == 0 ? 1u : 0u;
            frame.pointerButtonsUp = m_Frame == 1 ? 1u : 0u;
            ++m_Frame;
        }

    private:
        glm::vec2 m_At;
        int m_Frame = 0;
    };
    ClickCounter counter;
    counter.Watch(*MakeButton(*m_Canvas, "button"));
    Input::SetBackend(std::make_unique<MouseBackend>(m_Centre));
    Step(3);
    EXPECT_EQ(counter.clicks, 1);
    // The id -1 asks about the mouse, which still rests on the button after the click.
    EXPECT_TRUE(m_Events->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, ACopyOfATemplateButtonDrawsAndClicksOnItsOwn)
{
    auto row = GameObject::CreateTemplate("row");
    RectTransform& rowRect = RectTransform::Require(*row);
    Place(&rowRect, {{300, 100}, {0, -50}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}});
    auto* background = row->AddComponent<Image>();
    auto* button = row->AddComponent<Button>();
    button->SetTargetGraphic(background);
    int clicks = 0;

    RectTransform* list = MakeRect(*m_Canvas, "list", {{300, 1000}});
    std::vector<Button*> copies;
    for (int index = 0; index < 3; ++index)
    {
        GameObject* copy = Instantiate(*row, &list->transform());
        // The copies go down in steps of 100: -50, -150 and -250. Without this they would all lie
        // where the template was placed.
        copy->GetComponent<RectTransform>()->SetAnchoredPosition(
            {0.0f, -50.0f - 100.0f * static_cast<float>(index)});
        copies.push_back(copy->GetComponent<Button>());
    }
    // Only the second copy gets a listener. If the copies shared one click event, taps on its
    // neighbours would be counted too.
    copies[1]->onClick().AddListener([&] { ++clicks; });
    EXPECT_EQ(copies[1]->targetGraphic(), copies[1]->GetComponent<Image>())
        << "the link points into the copy";
    // One draw for each copy: the template itself is not drawn, and the list has no graphic.
    EXPECT_EQ(DrawFrame().size(), 3u);

    // The list's top is at 460 from the top; the second row covers 560..660.
    auto& input = ScriptInput();
    input.Tap(FromTop(540, 610));
    // 100 higher, off the second row, so it must leave the count alone.
    input.Tap(FromTop(540, 510), 0, 3);
    PlayInput(input);
    EXPECT_EQ(clicks, 1);
}
