/*
 * Measures the labels of a shown screen after one frame has been drawn. Check turns UI drawing on,
 * steps the engine, puts the drawing flag back and passes each visible label to Fault, where an
 * empty answer means that the label fits. The step has to come before the measuring, because
 * labels without a raster are skipped.
 */
#include "game/gallery/LabelFitCheck.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/gallery/ScreenObjectPath.h"

#include <cmath>

namespace
{
constexpr float k_Frame = 1.0f / 60.0f;

// "Safe/Play/Label" from the screen's root.
std::string Fault(const engine::Text& label)
{
    const engine::RectTransform* box = label.GetComponent<engine::RectTransform>();
    const glm::vec2 size = box->rect().size;
    const glm::vec2 text = label.preferredSize();
    // The tests run in order and the first hit is returned, so a label yields at most one problem.
    if (label.brokeWord())
    {
        return "breaks a word between letters";
    }
    // With a slack of 2, a box 40 high accepts text up to 42. Width counts only for unwrapped
    // labels.
    if (text.y > size.y + LabelFitCheck::k_Slack ||
        (!label.wrap() && text.x > size.x + LabelFitCheck::k_Slack))
    {
        return "runs out of its box (" + std::to_string(std::lround(text.x)) + "x" +
               std::to_string(std::lround(text.y)) + " in " + std::to_string(std::lround(size.x)) + "x" +
               std::to_string(std::lround(size.y)) + ")";
    }
    // Size 22 still passes; 21 is reported.
    if (label.resolvedFontSize() < LabelFitCheck::k_SmallestReadableSize)
    {
        return "shrinks to size " + std::to_string(label.resolvedFontSize()) + ", too small to read";
    }
    return {};
}
} // namespace

std::vector<std::string> LabelFitCheck::Check(const std::string& name, const std::string& language,
                                              const engine::GameObject& screen)
{
    engine::UiSystem& ui = engine::UiSystem::Get();
    const bool drawing = ui.drawing();
    ui.SetDrawing(true);
    engine::Engine::Step(k_Frame);
    ui.SetDrawing(drawing);
    std::vector<std::string> problems;
    for (const engine::Text* label : screen.GetComponentsInChildren<engine::Text>())
    {
        // Such a label has no drawn text to measure.
        if (!label->enabled() || label->text().empty() || label->rasterCount() == 0)
        {
            continue;
        }
        if (const std::string fault = Fault(*label); !fault.empty())
        {
            problems.push_back("screen '" + name + "' in '" + language + "': the label '" +
                               ScreenObjectPath::Of(label->gameObject(), screen) + "' (\"" + label->text() +
                               "\") " + fault);
        }
    }
    return problems;
}
