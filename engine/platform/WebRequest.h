#pragma once
// One asynchronous HTTP GET or POST. Only http and https addresses are fetched; anything else is refused
// (logged). Requests advance once per frame, when the engine's frame begins; the outcome is stored on the
// request and its completion callback runs there, on the main thread, never inside Get. Without frames
// nothing completes. A request runs until done even if its handle is dropped: whoever goes away first aborts
// it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

enum class WebRequestResult
{
    InProgress,
    Success,
    ConnectionError, // no answer: unreachable, refused connection, time-out, TLS failure
    ProtocolError,   // the server answered with a status of 400 or more
    Refused,         // not an http or https address: never sent
    Aborted,
};

class WebRequest
{
public:
    using Callback = std::function<void(const WebRequest&)>;

    static constexpr float k_DefaultTimeout = 30.0f;

    // Starts the request; a timeout of 0 or less means k_DefaultTimeout.
    static std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = k_DefaultTimeout,
                                           Callback onComplete = {});

    // Sends `body` with the given content type.
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, std::string contentType,
                                            float timeoutSeconds = k_DefaultTimeout,
                                            Callback onComplete = {});

    const std::string& url() const { return m_Url; }
    bool isPost() const { return !m_ContentType.empty(); }
    const std::string& body() const { return m_Body; }
    bool isDone() const { return m_Result != WebRequestResult::InProgress; }
    WebRequestResult result() const { return m_Result; }
    // The HTTP status, or 0 when no answer came.
    long responseCode() const { return m_ResponseCode; }
    const std::string& text() const { return m_Text; }
    // Empty exactly when the result is Success.
    const std::string& error() const { return m_Error; }
    float timeout() const { return m_Timeout; }

    // Done at once as Aborted; the completion callback does not run.
    void Abort();

    // Tests and offline modes answer requests here instead of the network. A response with a non-empty
    // error is a connection error; no response leaves the request waiting until it times out (real time).
    struct Response
    {
        long statusCode = 200;
        std::string body;
        std::string error;
    };
    using Responder = std::function<std::optional<Response>(const std::string& url)>;
    // An empty function goes back to the network. Reset by an engine reset.
    static void SetResponder(Responder responder);

    WebRequest(std::string url, float timeoutSeconds, Callback onComplete);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend class WebRequestQueue;

    static std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);
    // Stores the outcome; the queue runs the callback afterwards.
    void Finish(WebRequestResult result, long responseCode, std::string error);

    std::string m_Url;
    float m_Timeout;
    Callback m_OnComplete;
    // A POST has a content type; a GET has none.
    std::string m_Body;
    std::string m_ContentType;
    WebRequestResult m_Result = WebRequestResult::InProgress;
    long m_ResponseCode = 0;
    std::string m_Text;
    std::string m_Error;
    // The transfer while it runs (a libcurl easy handle), owned by the queue.
    void* m_Transfer = nullptr;
    // Its header list (a libcurl slist), when it sends a body.
    void* m_Headers = nullptr;
    std::string m_TransferError;
    double m_StartedAt = 0.0;
    bool m_Answered = false;
};

} // namespace engine
