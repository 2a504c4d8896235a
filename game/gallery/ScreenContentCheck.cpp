#include "game/gallery/ScreenContentCheck.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ui/ScreenAssets.h"

namespace
{
constexpr float k_Frame = 1.0f / 60.0f;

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
    engine::GameObject* copy = engine::Instantiate(layout);
    engine::Engine::Step(k_Frame);
    std::vector<std::string> problems = copy->GetComponent<engine::ScreenLayout>()->Problems();
    engine::DestroyImmediate(copy);
    return problems;
}
} // namespace

ScreenContentCheck::Report ScreenContentCheck::Run()
{
    Report report;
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
    if (report.screens == 0)
    {
        report.problems.push_back("the bundle '" + std::string(ScreenAssets::k_Bundle) + "' holds no screen");
    }
    return report;
}
