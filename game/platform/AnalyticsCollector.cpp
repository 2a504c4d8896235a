/*
 * Buffers analytics lines in a queue and posts them from the front in batches, checked once per
 * BeginFrame. Sent lines stay queued until the request succeeds, so a failure needs no restoring,
 * only a delay before the next try. Lines dropped from a full queue during a request are counted,
 * so that its completion removes the right number.
 */
#include "game/platform/AnalyticsCollector.h"

#include "game/platform/SubsystemInstance.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace
{
double Now()
{
    return engine::Time::realtimeSinceStartup();
}
float BatchSeconds()
{
    return engine::Settings::GetFloat("analyticsBatchSeconds", 60.0f);
}
size_t BatchSize()
{
    // The floor of 1 keeps a setting of 0 from making empty batches and a negative one from
    // turning into a huge size_t.
    return static_cast<size_t>(std::max(1, engine::Settings::GetInt("analyticsBatchSize", 20)));
}
} // namespace

AnalyticsCollector& AnalyticsCollector::Instance()
{
    return SubsystemInstance<AnalyticsCollector>();
}

std::string AnalyticsCollector::address()
{
    return engine::Settings::GetString("analyticsCollectorUrl", "");
}

void AnalyticsCollector::Queue(engine::Json line)
{
    if (address().empty())
    {
        return;
    }
    if (m_Queued.empty())
    {
        // Only a line entering an empty queue starts the waiting time; later lines share it.
        m_OldestQueuedAt = Now();
    }
    m_Queued.push_back(std::move(line));
    if (m_Queued.size() > k_MaxQueued)
    {
        m_Queued.pop_front();
        // A batch in flight began at the front: what left the front was part of it.
        m_DroppedFromBatch += m_InFlight ? 1 : 0;
        if (!m_ReportedDrop)
        {
            engine::Log::Warning(
                "Analytics: the collector is not answering; the oldest queued lines are dropped");
            m_ReportedDrop = true;
        }
    }
}

void AnalyticsCollector::BeginFrame()
{
    if (!m_InFlight && BatchDue())
    {
        SendBatch();
    }
}

bool AnalyticsCollector::BatchDue() const
{
    // After a failure the retry time holds back even a full batch.
    if (m_Queued.empty() || Now() < m_RetryAt)
    {
        return false;
    }
    return m_Queued.size() >= BatchSize() || Now() - m_OldestQueuedAt >= BatchSeconds();
}

void AnalyticsCollector::SendBatch()
{
    const size_t count = std::min(m_Queued.size(), BatchSize());
    engine::Json events = engine::Json::array();
    for (size_t i = 0; i < count; ++i)
    {
        events.push_back(m_Queued[i]);
    }
    const engine::Json body = {{"events", std::move(events)}};
    m_InFlight =
        engine::WebRequest::Post(address(), body.dump(), "application/json", k_RequestTimeout,
                                 [this, count](const engine::WebRequest& done) { OnBatchDone(done, count); });
}

void AnalyticsCollector::OnBatchDone(const engine::WebRequest& request, size_t sent)
{
    m_InFlight.reset();
    // If 20 lines were sent and 3 of them dropped meanwhile, 17 are erased. With 25 dropped, the
    // min makes this 0 instead of letting the unsigned subtraction wrap, and lines that were never
    // sent stay queued.
    const size_t stillQueued = sent - std::min(sent, m_DroppedFromBatch);
    m_DroppedFromBatch = 0;
    if (request.result() != engine::WebRequestResult::Success)
    {
        engine::Log::Warning("Analytics: the collector did not take a batch (" + request.error() +
                             "); it is sent again later");
        m_RetryAt = Now() + BatchSeconds();
        return;
    }
    m_Queued.erase(m_Queued.begin(), m_Queued.begin() + static_cast<std::ptrdiff_t>(stillQueued));
    // Lines carry no queue time of their own, so those left over start a fresh wait from now,
    // unless they already fill a batch.
    m_OldestQueuedAt = Now();
    m_ReportedDrop = false;
}

void AnalyticsCollector::OnEngineReset()
{
    if (m_InFlight)
    {
        m_InFlight->Abort();
    }
    m_InFlight.reset();
    // m_OldestQueuedAt needs no reset, because the next line queued finds the queue empty and sets
    // it.
    m_Queued.clear();
    m_DroppedFromBatch = 0;
    m_RetryAt = 0.0;
    m_ReportedDrop = false;
}
