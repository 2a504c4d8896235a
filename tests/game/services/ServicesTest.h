#pragma once
// Fixture for the online services: requests go to a scripted server on 127.0.0.1 (never the internet), the
// test's own settings name its addresses, and the device reports a network unless a test says otherwise.
#include "engine/assets/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"
#include "support/EngineTest.h"
#include "support/ScriptedHttpServer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace services_tests
{

template <class Base> class ServicesTestOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        engine::WebRequest::SetResponder({});
        for (const char* variable :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        {
            m_Environment.Set(variable, std::nullopt);
        }
        engine::Application::SetInternetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Settings::Reload();
    }

    void TearDown() override
    {
        Base::TearDown();
        engine::Application::SetInternetReachabilityOverride(std::nullopt);
        engine::Settings::Reload();
    }

    // The test's settings over the shipped ones.
    void WriteSettings(const engine::Json& settings)
    {
        const std::string path = engine::Settings::userFilePath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << settings.dump();
        engine::Settings::Reload();
    }

    // Steps frames (giving the server a moment between them) until the condition holds; false when it never
    // did within the bound, which only keeps a broken service from hanging the run.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000, float delta = 1.0f / 60.0f)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
            {
                return true;
            }
            this->Step(1, delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // Steps frames covering `seconds` of engine time, letting requests in flight complete meanwhile.
    void StepSeconds(float seconds, float delta = 1.0f / 60.0f)
    {
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += delta)
        {
            this->Step(1, delta);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    std::vector<engine::Json> ReadLines(const std::string& path)
    {
        std::vector<engine::Json> lines;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);)
        {
            lines.push_back(engine::Json::parse(line));
        }
        return lines;
    }

    testing_support::ScriptedHttpServer server;

private:
    platform_tests::ScopedEnvironment m_Environment;
};

using ServicesTest = ServicesTestOn<testing_support::EngineTest>;

} // namespace services_tests
