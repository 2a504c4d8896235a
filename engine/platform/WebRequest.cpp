/*
 * Builds GET and POST requests and passes them to the shared WebRequestQueue, which performs the
 * transfer and later runs the callback. Both kinds go through one sending step that checks the
 * address first. The queue writes the outcome back into the request, and the request counts as
 * done once its result is no longer InProgress.
 */
#include "engine/platform/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequestQueue.h"

namespace engine
{

WebRequest::WebRequest(std::string url, float timeoutSeconds, Callback onComplete)
    : m_Url(std::move(url)), m_Timeout(timeoutSeconds > 0.0f ? timeoutSeconds : k_DefaultTimeout),
      m_OnComplete(std::move(onComplete))
{
}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, float timeoutSeconds, Callback onComplete)
{
    return Send(std::make_shared<WebRequest>(url, timeoutSeconds, std::move(onComplete)));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body,
                                             std::string contentType, float timeoutSeconds,
                                             Callback onComplete)
{
    auto request = std::make_shared<WebRequest>(url, timeoutSeconds, std::move(onComplete));
    request->m_Body = std::move(body);
    // isPost() tells a POST by its non-empty content type, so an empty one must be replaced or the
    // request would go out as a GET.
    request->m_ContentType = contentType.empty() ? "application/octet-stream" : std::move(contentType);
    return Send(std::move(request));
}

std::shared_ptr<WebRequest> WebRequest::Send(std::shared_ptr<WebRequest> request)
{
    if (!WebAddress::IsHttpOrHttps(request->m_Url))
    {
        Log::Error("WebRequest: refused '" + request->m_Url + "': only http and https addresses are fetched");
        // Marked done here but still handed to the queue, which starts no transfer for it and runs
        // its callback at a frame's start like the others.
        request->Finish(WebRequestResult::Refused, 0, "Refused: only http and https addresses are fetched");
    }
    WebRequestQueue::Instance().Start(request);
    return request;
}

void WebRequest::Abort()
{
    // A request that is already done keeps its result.
    if (!isDone())
    {
        WebRequestQueue::Instance().Abort(*this);
    }
}

void WebRequest::SetResponder(Responder responder)
{
    WebRequestQueue::Instance().SetResponder(std::move(responder));
}

void WebRequest::Finish(WebRequestResult result, long responseCode, std::string error)
{
    m_Result = result;
    m_ResponseCode = responseCode;
    m_Error = result == WebRequestResult::Success ? std::string() : std::move(error);
}

} // namespace engine
