/*
 * Writes the multiplier and drives its text with tweens: one towards the new colour, and a looping
 * pulse of 2.0 + 0.2 seconds. The pulse sequence survives between calls, paused or restarted as
 * asked, until OnDestroy kills it.
 */
#include "game/ui/MultiplierPanel.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/ScreenWidgets.h"

#include <string>

void MultiplierPanel::OnEnable()
{
    if (const SaveManager* save = SaveManager::instance())
    {
        ScreenWidgets::SetText(bestScoreText, std::to_string(save->GetHighestScore()));
    }
}

void MultiplierPanel::ChangeMultiplierText(int multiplier, const glm::vec4& color, bool isAnimated)
{
    engine::Text* text = multiplierText.Get();
    if (text == nullptr)
    {
        return;
    }
    text->SetText("X" + std::to_string(multiplier));
    // Stops the previous colour tween so that two of them do not write the same text's colour
    // together.
    m_ColorTween.Kill();
    m_ColorTween =
        engine::Tweens::To<glm::vec4>([text] { return text->color(); },
                                      [text](glm::vec4 value) { text->SetColor(value); }, color, colorTime)
            .SetTarget(*text);
    engine::Transform& place = text->transform();
    if (!isAnimated)
    {
        engine::TransformTweens::ScaleLocal(place, 1.0f, scaleToNormalTime);
        m_Pulse.Pause();
        return;
    }
    if (!m_Pulse.isActive())
    {
        m_Pulse = engine::Tweens::CreateSequence();
        m_Pulse
            .Append(engine::TransformTweens::ScaleLocal(place, toScale, scaleTime)
                        .SetEase(engine::Ease::OutElastic))
            .Append(engine::TransformTweens::ScaleLocal(place, 1.0f, scaleToNormalTime)
                        .SetEase(engine::Ease::OutBack))
            .SetLoops(-1, engine::LoopType::Restart)
            .SetAutoKill(false)
            .SetTarget(*this);
        return;
    }
    // A pulse already running is left alone, so repeated animated calls do not throw it back to
    // its start.
    if (!m_Pulse.isPlaying())
    {
        m_Pulse.Restart();
    }
}

void MultiplierPanel::OnDestroy()
{
    m_Pulse.Kill();
}
