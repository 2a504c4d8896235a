#pragma once
// Components the engine core tests share: a recorder of lifecycle calls and a hook that runs
// code from inside a frame.
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core_tests
{

using CallList = std::vector<std::string>;

// Writes every lifecycle call it receives into a shared list as "label.Call", so a test can assert on
// the exact order of calls across several objects.
class CallRecorder : public engine::Component
{
public:
    CallRecorder(CallList* calls, std::string label) : m_Calls(calls), m_Label(std::move(label)) {}
    CallRecorder(const CallRecorder&) = default;

    const std::string& label() const { return m_Label; }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* call) { m_Calls->push_back(m_Label + "." + call); }

    CallList* m_Calls;
    std::string m_Label;
};

// Runs a callback once, from its next Update, to act while the frame is running.
class UpdateHook : public engine::Component
{
public:
    explicit UpdateHook(std::function<void()> hook) : m_Hook(std::move(hook)) {}

protected:
    void Update() override
    {
        if (m_Hook)
        {
            std::exchange(m_Hook, {})();
        }
    }

private:
    std::function<void()> m_Hook;
};

} // namespace core_tests
