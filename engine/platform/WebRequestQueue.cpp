/*
 * Drives the requests through libcurl's multi interface, or through a responder function when one
 * is set. A started request waits in m_Pending; BeginFrame advances the transfers, asks the
 * responder, moves what is done to m_Finished and then runs the callbacks. The two lists share
 * ownership of the requests, which keeps the raw pointers held by libcurl valid while a transfer
 * runs. A request's m_Transfer is non-null just while its easy handle belongs to the multi handle.
 */
#include "engine/platform/WebRequestQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine
{
namespace
{
CURLM* Multi(void* handle)
{
    return static_cast<CURLM*>(handle);
}

const std::string& UserAgent()
{
    static const std::string agent = "Vroomly/" + Application::version();
    return agent;
}
} // namespace

WebRequestQueue& WebRequestQueue::Instance()
{
    static WebRequestQueue instance;
    return instance;
}

WebRequestQueue::WebRequestQueue()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Multi = curl_multi_init();
}

WebRequestQueue::~WebRequestQueue()
{
    // The easy handles are removed and freed before the multi handle they belong to.
    for (const auto& request : m_Pending)
    {
        EndTransfer(*request);
    }
    curl_multi_cleanup(Multi(m_Multi));
}

// libcurl calls this for each piece of the body that arrives, with the request given as
// CURLOPT_WRITEDATA. The data has no terminating zero, so its length is passed on. Returning any
// other number than the bytes received would make libcurl fail the transfer.
size_t WebRequestQueue::ReceiveBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<WebRequest*>(user)->m_Text.append(data, size * count);
    return size * count;
}

void WebRequestQueue::Start(const std::shared_ptr<WebRequest>& request)
{
    if (!m_Registered)
    {
        Engine::AddSubsystem(*this);
        m_Registered = true;
    }
    // An address refused by WebRequest::Send arrives here already done. Queuing it, instead of
    // calling back now, keeps the callback out of Get and Post.
    if (request->isDone())
    {
        m_Finished.push_back(request);
        return;
    }
    request->m_StartedAt = Time::realtimeSinceStartup();
    // With a responder set no transfer begins; m_Transfer stays null and BeginFrame asks the
    // responder instead. The start time serves the time-out of such requests, since libcurl times
    // its own.
    if (!m_Responder && !BeginTransfer(*request))
    {
        request->Finish(WebRequestResult::ConnectionError, 0, "The request could not be set up");
        m_Finished.push_back(request);
        return;
    }
    m_Pending.push_back(request);
}

bool WebRequestQueue::BeginTransfer(WebRequest& request)
{
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
    {
        Log::Error("WebRequest: can't set up the request for " + request.m_Url);
        return false;
    }
    // libcurl writes its error text into this buffer, so the string needs its full size up front
    // and must not be resized during the transfer.
    request.m_TransferError.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, request.m_Url.c_str());
    // Redirects must not lead anywhere the address itself could not.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Seconds become whole milliseconds: 30.0 gives 30000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.m_Timeout * 1000.0f));
    // Stops libcurl from using signals, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent().c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestQueue::ReceiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.m_TransferError.data());
    // Lets CollectNetworkResults get from a finished easy handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    if (request.isPost())
    {
        const std::string contentType = "Content-Type: " + request.m_ContentType;
        curl_slist* headers = curl_slist_append(nullptr, contentType.c_str());
        // libcurl does not copy the header list, so the request keeps it until EndTransfer frees
        // it.
        request.m_Headers = headers;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // The explicit size lets the body contain zero bytes. libcurl reads m_Body in place, so it
        // must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.m_Body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.m_Body.data());
    }
    // m_Transfer is not set yet, so EndTransfer would do nothing here; the handle and headers are
    // freed by hand.
    if (curl_multi_add_handle(Multi(m_Multi), easy) != CURLM_OK)
    {
        Log::Error("WebRequest: can't start the request for " + request.m_Url);
        curl_easy_cleanup(easy);
        curl_slist_free_all(static_cast<curl_slist*>(request.m_Headers));
        request.m_Headers = nullptr;
        return false;
    }
    request.m_Transfer = easy;
    return true;
}

// Frees what BeginTransfer set up: the easy handle leaves the multi handle before its cleanup, and
// the headers go last because the handle refers to them. Clearing both pointers makes a second
// call do nothing.
void WebRequestQueue::EndTransfer(WebRequest& request)
{
    if (request.m_Transfer == nullptr)
    {
        return;
    }
    CURL* easy = static_cast<CURL*>(request.m_Transfer);
    curl_multi_remove_handle(Multi(m_Multi), easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(static_cast<curl_slist*>(request.m_Headers));
    request.m_Transfer = nullptr;
    request.m_Headers = nullptr;
}

void WebRequestQueue::Abort(WebRequest& request)
{
    const auto found = std::find_if(m_Pending.begin(), m_Pending.end(),
                                    [&request](const auto& pending) { return pending.get() == &request; });
    EndTransfer(request);
    request.Finish(WebRequestResult::Aborted, 0, "Request aborted");
    // Erasing comes last because the list may hold the last reference to the request. It is not
    // added to m_Finished, so no callback follows.
    if (found != m_Pending.end())
    {
        m_Pending.erase(found);
    }
}

void WebRequestQueue::BeginFrame()
{
    if (m_Pending.empty() && m_Finished.empty())
    {
        return;
    }
    CollectNetworkResults();
    // Walks a copy, because a responder may start or abort requests and so change m_Pending during
    // the loop.
    for (const auto& request : std::vector<std::shared_ptr<WebRequest>>(m_Pending))
    {
        if (request->m_Transfer == nullptr)
        {
            AnswerFromResponder(*request);
        }
    }
    // Done requests leave m_Pending before the callbacks run, so pendingCount() no longer includes
    // them there; m_Finished keeps them alive.
    std::erase_if(m_Pending, [](const auto& request) { return request->isDone(); });
    RunCallbacks();
}

void WebRequestQueue::CollectNetworkResults()
{
    int running = 0;
    // Does the reading and writing that is possible now and returns without waiting for the
    // network.
    curl_multi_perform(Multi(m_Multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_Multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<WebRequest*>(owner);
        // The result and status are read before EndTransfer, which invalidates both the message
        // and the easy handle.
        const CURLcode code = message->data.result;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        // c_str() cuts the buffer at its first zero, so when libcurl wrote nothing the detail is
        // empty and the general text for the code is used.
        const std::string detail = request->m_TransferError.c_str();
        EndTransfer(*request);
        if (code != CURLE_OK)
        {
            // The status can be non-zero here, for example 200 when the time runs out halfway
            // through the body.
            request->Finish(WebRequestResult::ConnectionError, status,
                            detail.empty() ? std::string(curl_easy_strerror(code)) : detail);
        }
        else if (status >= 400)
        {
            // A 404 gives "HTTP error 404", and the body received stays readable through text().
            request->Finish(WebRequestResult::ProtocolError, status, "HTTP error " + std::to_string(status));
        }
        else
        {
            request->Finish(WebRequestResult::Success, status, {});
        }
        const auto found = std::find_if(m_Pending.begin(), m_Pending.end(),
                                        [request](const auto& pending) { return pending.get() == request; });
        if (found != m_Pending.end())
        {
            m_Finished.push_back(*found);
        }
    }
}

void WebRequestQueue::AnswerFromResponder(WebRequest& request)
{
    if (!request.m_Answered && m_Responder)
    {
        // Set before the call, so each request is put to the responder at most once; without an
        // answer it waits for the time-out below.
        request.m_Answered = true;
        if (std::optional<WebRequest::Response> response = m_Responder(request.m_Url))
        {
            request.m_Text = std::move(response->body);
            if (!response->error.empty())
            {
                request.Finish(WebRequestResult::ConnectionError, 0, std::move(response->error));
            }
            else if (response->statusCode >= 400)
            {
                request.Finish(WebRequestResult::ProtocolError, response->statusCode,
                               "HTTP error " + std::to_string(response->statusCode));
            }
            else
            {
                request.Finish(WebRequestResult::Success, response->statusCode, {});
            }
        }
    }
    // Started at 10.0 with a time-out of 30, a request fails in the first frame at or after 40.0.
    if (!request.isDone() && Time::realtimeSinceStartup() - request.m_StartedAt >= request.m_Timeout)
    {
        request.Finish(WebRequestResult::ConnectionError, 0, "Request timeout");
    }
    if (request.isDone())
    {
        // m_Finished needs shared ownership, so the owning pointer is looked up by address.
        for (const auto& pending : m_Pending)
        {
            if (pending.get() == &request)
            {
                m_Finished.push_back(pending);
            }
        }
    }
}

void WebRequestQueue::RunCallbacks()
{
    // Callbacks may start new requests; those finish on a later frame.
    std::vector<std::shared_ptr<WebRequest>> finished;
    // Swapping leaves m_Finished empty for whatever the callbacks add, and the local list keeps
    // the requests alive while they run.
    finished.swap(m_Finished);
    for (const auto& request : finished)
    {
        // Taking the callback out first makes it run at most once, even if the request is listed
        // twice, and releases what it captured afterwards.
        WebRequest::Callback callback = std::move(request->m_OnComplete);
        request->m_OnComplete = nullptr;
        if (callback && request->result() != WebRequestResult::Aborted)
        {
            callback(*request);
        }
    }
}

void WebRequestQueue::OnEngineReset()
{
    for (const auto& request : m_Pending)
    {
        EndTransfer(*request);
        request->Finish(WebRequestResult::Aborted, 0, "Request aborted");
    }
    m_Pending.clear();
    // Requests that were done but not yet called back keep their result and lose their callback.
    m_Finished.clear();
    m_Responder = nullptr;
}

} // namespace engine
