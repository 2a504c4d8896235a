/*
 * Collects everything wrong with the screen layouts into one report. Run first takes the errors
 * logged while the bundle is read, then shows each layout once to collect its binding problems,
 * then shows them all again in each locale to measure the labels. One log capture spans the whole
 * run and is drained after each stage, so logged errors stand before that stage's own findings.
 * The locale and the window size are changed on the way and put back at the end.
 */
#include "game/gallery/ScreenContentCheck.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/ui/ScreenLayout.h"
#include "game/gallery/LabelFitCheck.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/ScreenAssets.h"

#include <array>
#include <string_view>

namespace
{
constexpr float k_Frame = 1.0f / 60.0f;
// One locale of each language the game speaks.
constexpr std::array<std::string_view, 8> k_Locales{"en_US", "it_IT", "de_DE", "es_ES",
                                                    "fr_FR", "pt_PT", "ms_MY", "id_ID"};

// Clearing discards the lines of other levels too, and keeps the next call from reporting the same
// error twice.
void TakeErrors(engine::LogCapture& capture, std::vector<std::string>& problems)
{
    for (const engine::LogCapture::Line& line : capture.Lines())
    {
        if (line.level == engine::LogLevel::Error)
        {
            problems.push_back(line.message);
        }
    }
    capture.Clear();
}

// Shows a copy of the layout for a frame, so its controller starts and binds its operations.
std::vector<std::string> CheckLayout(const std::string& name, const engine::GameObject& layout)
{
    engine::ScreenLayout* root = layout.GetComponent<engine::ScreenLayout>();
    if (root == nullptr)
    {
        return {"screen '" + name + "': its root has no {\"component\": \"ScreenLayout\"}"};
    }
    // Works on a copy so that the bundle's layout stays as loaded. Problems has to be read after
    // the step, when the controller has bound its operations, and before the copy is destroyed.
    engine::GameObject* copy = engine::Instantiate(layout);
    engine::Engine::Step(k_Frame);
    std::vector<std::string> problems = copy->GetComponent<engine::ScreenLayout>()->Problems();
    engine::DestroyImmediate(copy);
    return problems;
}

// The texts of `locale` from now on: the table is chosen when the instance is made.
void Speak(std::string_view locale)
{
    // The override must be set before the new instance is made, and the old instance must be gone
    // by then, or its table would stay in use.
    engine::DeviceLocale::SetOverride(locale);
    if (LocalizationController* localization = LocalizationController::Existing())
    {
        engine::DestroyImmediate(&localization->gameObject());
    }
    LocalizationController::Instance();
}

// Shows a copy of every layout in every language at the reference window size and checks its labels.
std::vector<std::string> CheckLabels(const engine::AssetBundle& bundle)
{
    // Kept as a string of its own, because the override changes in the loop and this value is
    // needed afterwards.
    const std::string locale = engine::DeviceLocale::Current();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    engine::Screen::SetSize(engine::Screen::k_DefaultWidth, engine::Screen::k_DefaultHeight);
    std::vector<std::string> problems;
    for (const std::string_view language : k_Locales)
    {
        // Languages form the outer loop, so the table is rebuilt once per language and not once
        // per layout. Ten layouts make 80 copies, each shown for two frames: one here and one in
        // LabelFitCheck.
        Speak(language);
        for (const std::string& name : bundle.GetAllAssetNames())
        {
            const engine::GameObject* layout = bundle.LoadAsset(name);
            // CheckLayout has already reported a missing ScreenLayout; reporting it here would
            // repeat it for each language.
            if (layout == nullptr || layout->GetComponent<engine::ScreenLayout>() == nullptr)
            {
                continue;
            }
            engine::GameObject* copy = engine::Instantiate(*layout);
            engine::Engine::Step(k_Frame);
            std::vector<std::string> found = LabelFitCheck::Check(name, std::string(language), *copy);
            problems.insert(problems.end(), found.begin(), found.end());
            engine::DestroyImmediate(copy);
        }
    }
    Speak(locale);
    engine::Screen::SetSize(width, height);
    return problems;
}
} // namespace

ScreenContentCheck::Report ScreenContentCheck::Run()
{
    Report report;
    // Must exist before the bundle is requested, so that errors logged while loading are captured.
    engine::LogCapture capture;
    const engine::AssetBundle& bundle = ScreenAssets::Bundle();
    TakeErrors(capture, report.problems);
    for (const std::string& name : bundle.GetAllAssetNames())
    {
        const engine::GameObject* layout = bundle.LoadAsset(name);
        if (layout == nullptr)
        {
            continue;
        }
        ++report.screens;
        std::vector<std::string> problems = CheckLayout(name, *layout);
        TakeErrors(capture, report.problems);
        report.problems.insert(report.problems.end(), problems.begin(), problems.end());
    }
    std::vector<std::string> labels = CheckLabels(bundle);
    TakeErrors(capture, report.problems);
    report.problems.insert(report.problems.end(), labels.begin(), labels.end());
    // Without this line an empty bundle could give a report with no problems.
    if (report.screens == 0)
    {
        report.problems.push_back("the bundle '" + std::string(ScreenAssets::k_Bundle) + "' holds no screen");
    }
    return report;
}
