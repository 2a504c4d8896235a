#pragma once
// Sends the recorded analytics lines to the collector named by the setting "analyticsCollectorUrl", and only
// then: without an address nothing is kept or sent. Lines go in batches as one POST of
// {"events": [line, ...]} once "analyticsBatchSize" lines wait or the oldest has waited
// "analyticsBatchSeconds"; one batch is in flight at a time. A failed batch stays queued and is tried again
// after "analyticsBatchSeconds"; past k_MaxQueued lines the oldest are dropped (logged once per drop run).
#include "engine/assets/Json.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/WebRequest.h"

#include <deque>
#include <memory>
#include <string>

class AnalyticsCollector final : public engine::Subsystem
{
public:
    static constexpr size_t k_MaxQueued = 1000;
    static constexpr float k_RequestTimeout = 20.0f;

    static AnalyticsCollector& Instance();
    static std::string address();

    void Queue(engine::Json line);
    size_t queuedCount() const { return m_Queued.size(); }

    void BeginFrame() override;
    void OnEngineReset() override;

    // Made by SubsystemInstance only.
    AnalyticsCollector() = default;

private:
    bool BatchDue() const;
    void SendBatch();
    void OnBatchDone(const engine::WebRequest& request, size_t sent);

    std::deque<engine::Json> m_Queued;
    double m_OldestQueuedAt = 0.0;
    double m_RetryAt = 0.0;
    size_t m_DroppedFromBatch = 0;
    bool m_ReportedDrop = false;
    std::shared_ptr<engine::WebRequest> m_InFlight;
};
