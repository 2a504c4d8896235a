#pragma once
// Runs the web requests in flight: one libcurl multi handle driven without blocking at the start of each
// frame, then the completion callbacks of the requests that finished. Registers itself on first use; an
// engine reset abandons every request without calling back.
#include "engine/core/Subsystem.h"
#include "engine/platform/WebRequest.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

class WebRequestQueue final : public Subsystem
{
public:
    static WebRequestQueue& Instance();

    void Start(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest& request);
    void SetResponder(WebRequest::Responder responder) { m_Responder = std::move(responder); }
    int pendingCount() const { return static_cast<int>(m_Pending.size()); }

    void BeginFrame() override;
    void OnEngineReset() override;

    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;
    ~WebRequestQueue() override;

private:
    WebRequestQueue();

    bool BeginTransfer(WebRequest& request);
    void EndTransfer(WebRequest& request);
    void CollectNetworkResults();
    void AnswerFromResponder(WebRequest& request);
    void RunCallbacks();
    static size_t ReceiveBody(char* data, size_t size, size_t count, void* user);

    void* m_Multi = nullptr;
    bool m_Registered = false;
    WebRequest::Responder m_Responder;
    std::vector<std::shared_ptr<WebRequest>> m_Pending;
    std::vector<std::shared_ptr<WebRequest>> m_Finished;
};

} // namespace engine
