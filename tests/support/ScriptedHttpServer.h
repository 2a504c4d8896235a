#pragma once
// An HTTP server on 127.0.0.1 for the service tests: it listens on a free port for as long as it lives, takes
// any number of connections one after another, and answers each request with the answer scripted for its
// path (status, body, and a delay before answering). Every request is recorded with its method, path and
// body.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support
{

class ScriptedHttpServer
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        // Seconds to wait before answering; a delay longer than the client's time-out makes it time out.
        double delaySeconds = 0.0;
    };

    struct Request
    {
        std::string method;
        std::string path;
        // The request line and header lines as sent.
        std::string head;
        std::string body;
    };

    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;
    // The answer for requests to this path (without the query); unscripted paths answer 404.
    void Script(const std::string& path, Answer answer);

    std::vector<Request> Requests() const;
    int RequestCount(const std::string& path) const;

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    void Serve();
    void HandleConnection(int client);
    bool WaitReadable(int descriptor) const;
    void SleepUnlessStopped(double seconds) const;
    Answer AnswerFor(const std::string& path) const;

    int m_Listener = -1;
    int m_Port = 0;
    mutable std::mutex m_Mutex;
    std::map<std::string, Answer> m_Answers;
    std::vector<Request> m_Requests;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

} // namespace testing_support
