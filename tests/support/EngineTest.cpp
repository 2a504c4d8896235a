#include "support/EngineTest.h"

#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

namespace testing_support
{

TempDir::TempDir()
{
    // The counter keeps names apart within one process, the process id between processes running
    // at once.
    static std::atomic<int> counter{0};
    std::random_device device;
    m_Path =
        std::filesystem::temp_directory_path() / ("vroomly-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(device()));
    std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir()
{
    // The overload with an error code doesn't throw on a failed removal; an exception leaving a
    // destructor would end the test run.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

void EngineTest::SetUp()
{
    engine::Engine::Reset();
    // GoogleTest builds a new fixture object for each test, so a static carries the previous
    // test's folder over to here, where it is deleted.
    static TempDir* current = nullptr;
    delete current;
    current = new TempDir();
    m_DataDir = current->path() / "data";
    std::filesystem::create_directories(m_DataDir);
    // Saves, preferences and user settings of a test never reach the real user's folders.
    engine::Application::SetPersistentDataPath(m_DataDir.string());
    engine::Application::SetConfigPath((current->path() / "config").string());
    m_OpenedUrls.clear();
    engine::Application::SetUrlOpener(
        [urls = &m_OpenedUrls](const std::string& url)
        {
            urls->push_back(url);
            return true;
        });
    // No test reaches the network: requests fail as offline unless a test installs its own responder.
    engine::WebRequest::SetResponder(
        [](const std::string&) -> std::optional<engine::WebRequest::Response> {
            return engine::WebRequest::Response{0, "", "No network in tests"};
        });
}

void EngineTest::TearDown()
{
    engine::Engine::Reset();
    // The opener holds a pointer to this fixture's m_OpenedUrls, so it has to go before the
    // fixture is destroyed.
    engine::Application::SetUrlOpener({});
}

void EngineTest::Step(int frames, float delta)
{
    for (int i = 0; i < frames; ++i)
    {
        engine::Engine::Step(delta);
    }
}

} // namespace testing_support
