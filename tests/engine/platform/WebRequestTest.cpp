/*
 * Checks the life of a WebRequest, over real sockets on the loopback and through a responder that
 * stands in for the network. A test starts a request with Get or Post, steps frames, and then
 * reads the result, status code, body and error. Callbacks run while a frame is stepped, not
 * inside Get, which is why tests check their counters both before and after a Step. The main
 * fixture opens the way to the local servers, while the small one at the end keeps the default of
 * having no network.
 */
#include "engine/platform/WebRequest.h"
#include "LocalHttpServer.h"
#include "ScopedEnvironment.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::WebRequest;
using engine::WebRequestResult;
using platform_tests::LocalHttpServer;

namespace
{
class WebRequestTest : public testing_support::EngineTest
{
protected:
    // Steps frames until the request is done; the bound only keeps a broken request from hanging the run.
    void StepUntilDone(const WebRequest& request)
    {
        // Giving up after 20000 frames, at least 20 seconds with the sleeps, does not fail by
        // itself; the caller's check of the result does that.
        for (int frame = 0; frame < 20000 && !request.isDone(); ++frame)
        {
            Step();
            // Frames alone could run through faster than the server thread and the sockets can
            // answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    void SetUp() override
    {
        EngineTest::SetUp();
        // An empty responder lets requests go out to the local servers. Under plain EngineTest
        // they end in "No network in tests", as the last test shows.
        engine::WebRequest::SetResponder({});
        // The test server is on the loopback; a proxy from the environment would stand in between.
        for (const char* variable :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        {
            // Both spellings are removed because HTTP libraries may read either one.
            m_Environment.Set(variable, std::nullopt);
        }
    }

    // A fixture object lives for one test, so the variables come back when that test ends.
    platform_tests::ScopedEnvironment m_Environment;
};
} // namespace

TEST_F(WebRequestTest, GetReturnsStatusAndBodyAndCallsBackOnThePoll)
{
    LocalHttpServer server(LocalHttpServer::Answer(200, "OK", "hello vroomly"));
    int calls = 0;
    std::string seenBody;
    auto request = WebRequest::Get(server.Url("/check"), 5.0f,
                                   [&](const WebRequest& done)
                                   {
                                       ++calls;
                                       seenBody = done.text();
                                   });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    StepUntilDone(*request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello vroomly");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenBody, "hello vroomly");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // on the request line.
    EXPECT_EQ(server.ReceivedRequest().rfind("GET /check HTTP/1.1\r\n", 0), 0u);
}

TEST_F(WebRequestTest, PostSendsItsBodyWithItsContentType)
{
    testing_support::ScriptedHttpServer server;
    server.Script("/collect", {201, "taken"});
    const std::string body = R"({"events": [{"event": "a"}, {"event": "b"}]})";
    auto request = WebRequest::Post(server.Url("/collect"), body, "application/json", 5.0f);
    EXPECT_TRUE(request->isPost());
    StepUntilDone(*request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    // Success is not tied to 200; this 201 counts too.
    EXPECT_EQ(request->responseCode(), 201);
    EXPECT_EQ(request->text(), "taken");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(server.Requests()[0].path, "/collect");
    EXPECT_EQ(server.Requests()[0].body, body);
    // The line breaks on both sides make the whole header line match, not a part of a longer one.
    EXPECT_NE(server.Requests()[0].head.find("\r\nContent-Type: application/json\r\n"), std::string::npos)
        << server.Requests()[0].head;
}

TEST_F(WebRequestTest, APostToAnotherSchemeIsRefused)
{
    auto request = WebRequest::Post("file:///tmp/x", "{}", "application/json");
    // No frame is stepped first: the refusal is already set when Post returns.
    EXPECT_EQ(request->result(), WebRequestResult::Refused);
}

TEST_F(WebRequestTest, AnErrorStatusIsAProtocolErrorWithTheBodyKept)
{
    LocalHttpServer server(LocalHttpServer::Answer(404, "Not Found", "no such page"));
    auto request = WebRequest::Get(server.Url("/missing"));
    StepUntilDone(*request);
    // The exchange itself worked, so this is kept apart from ConnectionError, and the code and
    // body stay readable.
    EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->text(), "no such page");
    EXPECT_EQ(request->error(), "HTTP error 404");
}

TEST_F(WebRequestTest, AClosedPortIsAConnectionError)
{
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/");
    StepUntilDone(*request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // No HTTP answer arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, ASilentServerTimesOut)
{
    LocalHttpServer server("", true);
    // The server accepts but says nothing, so the 0.2 second limit is what ends the request.
    auto request = WebRequest::Get(server.Url("/slow"), 0.2f);
    StepUntilDone(*request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // Leaving out the first letter accepts both "Timed out" and "timed out".
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreFetched)
{
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1", "",
                            "http://", "javascript:alert(1)"})
    {
        engine::LogCapture log;
        int calls = 0;
        auto request = WebRequest::Get(url, 1.0f, [&calls](const WebRequest&) { ++calls; });
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_EQ(request->result(), WebRequestResult::Refused) << url;
        EXPECT_FALSE(request->error().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "only http and https")) << url;
        // The request is done at once, yet its callback waits for the next frame, so the caller is
        // not called back from within Get.
        EXPECT_EQ(calls, 0);
        Step();
        EXPECT_EQ(calls, 1) << url;
    }
}

TEST_F(WebRequestTest, AnAbortedRequestNeverCallsBack)
{
    LocalHttpServer server("", true);
    int calls = 0;
    auto request = WebRequest::Get(server.Url("/"), 5.0f, [&calls](const WebRequest&) { ++calls; });
    // A few frames go by first, so that Abort meets a request already under way.
    Step(3);
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::Aborted);
    Step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, AnEngineResetAbandonsRequestsInFlight)
{
    LocalHttpServer server("", true);
    int calls = 0;
    auto request = WebRequest::Get(server.Url("/"), 5.0f, [&calls](const WebRequest&) { ++calls; });
    Step();
    engine::Engine::Reset();
    // The test's own pointer keeps the request readable after the reset, which marks it aborted
    // without calling back.
    EXPECT_EQ(request->result(), WebRequestResult::Aborted);
    Step(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, AResponderAnswersOnTheNextFrameWithoutTheNetwork)
{
    std::vector<std::string> asked;
    WebRequest::SetResponder(
        [&asked](const std::string& url) -> std::optional<WebRequest::Response>
        {
            asked.push_back(url);
            if (url.ends_with("/ok"))
            {
                return WebRequest::Response{200, "fine", ""};
            }
            if (url.ends_with("/gone"))
            {
                return WebRequest::Response{410, "", ""};
            }
            if (url.ends_with("/offline"))
            {
                // Code 0 with an error text plays a failed connection, and the text becomes the
                // request's error.
                return WebRequest::Response{0, "", "Could not resolve host"};
            }
            // No answer leaves the request pending until its own timeout ends it.
            return std::nullopt;
        });
    auto ok = WebRequest::Get("https://vroomly.example/ok");
    auto gone = WebRequest::Get("https://vroomly.example/gone");
    auto offline = WebRequest::Get("https://vroomly.example/offline");
    auto silent = WebRequest::Get("https://vroomly.example/silent", 1.0f);
    // Get does not ask the responder; the next frame does.
    EXPECT_TRUE(asked.empty());
    Step();
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(ok->result(), WebRequestResult::Success);
    EXPECT_EQ(ok->text(), "fine");
    EXPECT_EQ(gone->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(gone->responseCode(), 410);
    EXPECT_EQ(offline->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(offline->error(), "Could not resolve host");
    EXPECT_FALSE(silent->isDone());

    Step(30); // half a second of real time
    EXPECT_FALSE(silent->isDone());
    // With the frames before it this makes 1 + 30 + 31 = 62 frames, about 1.03 seconds at 60 a
    // second, just past the 1 second timeout.
    Step(31);
    EXPECT_EQ(silent->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(silent->error(), "Request timeout");
    // Still four: the silent address was asked once and not again on each waiting frame.
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(WebRequestTest, ACallbackMayStartTheNextRequest)
{
    WebRequest::SetResponder(
        [](const std::string& url) -> std::optional<WebRequest::Response> {
            return WebRequest::Response{200, url, ""};
        });
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get("https://vroomly.example/1", 1.0f,
                                 [&second](const WebRequest&)
                                 { second = WebRequest::Get("https://vroomly.example/2"); });
    Step();
    ASSERT_NE(second, nullptr);
    // A request started inside a callback is not answered in the same frame, although the
    // responder could do so at once. It waits for the next Step.
    EXPECT_FALSE(second->isDone());
    Step();
    EXPECT_EQ(second->text(), "https://vroomly.example/2");
}

namespace
{
// Leaves out WebRequestTest's SetUp, so the responder that EngineTest provides stays in place.
class OfflineByDefault : public testing_support::EngineTest
{
};
} // namespace

TEST_F(OfflineByDefault, EngineTestsNeverReachTheNetwork)
{
    auto request = engine::WebRequest::Get("https://www.example.com/");
    Step();
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "No network in tests");
}
