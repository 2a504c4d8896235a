/*
 * Runs a small HTTP server on a background thread, while the test thread scripts answers and reads
 * what was recorded. Serve accepts one connection at a time and HandleConnection reads one
 * request, records it, waits out the scripted delay, answers and returns for the close. m_Mutex
 * guards the answers and requests that both threads touch. Waits are cut into short slices that
 * check m_Stop, so the destructor can end the thread soon.
 */
#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace testing_support
{
namespace
{
// Port 0 asks the system to pick a free port on bind; BoundPort then reads back which one it
// chose.
sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

int BoundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Returns 0 when neither spelling is present, so a request without the header counts as complete
// once its head has ended. strtoul skips the space after the colon and stops at the line's end.
size_t ContentLength(const std::string& head)
{
    for (const char* name : {"Content-Length:", "content-length:"})
    {
        if (const size_t at = head.find(name); at != std::string::npos)
        {
            return std::strtoul(head.c_str() + at + std::char_traits<char>::length(name), nullptr, 10);
        }
    }
    return 0;
}

std::string Reason(int status)
{
    return status < 400 ? "OK" : "Error";
}
} // namespace

ScriptedHttpServer::ScriptedHttpServer()
{
    m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(0);
    if (m_Listener < 0 ||
        ::bind(m_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Listener, 16) != 0)
    {
        throw std::runtime_error("ScriptedHttpServer: can't listen on 127.0.0.1");
    }
    m_Port = BoundPort(m_Listener);
    // Started last, because Serve uses the listener at once. The socket is already listening by
    // now, so a client may connect before the thread reaches accept.
    m_Thread = std::thread([this] { Serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // The flag has to be set before the join, or Serve would keep waiting for connections and the
    // join would never return. The listener is closed only after the thread has stopped using it.
    m_Stop = true;
    m_Thread.join();
    ::close(m_Listener);
}

std::string ScriptedHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void ScriptedHttpServer::Script(const std::string& path, Answer answer)
{
    const std::lock_guard lock(m_Mutex);
    m_Answers[path] = std::move(answer);
}

std::vector<ScriptedHttpServer::Request> ScriptedHttpServer::Requests() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Requests;
}

int ScriptedHttpServer::RequestCount(const std::string& path) const
{
    const std::lock_guard lock(m_Mutex);
    int count = 0;
    for (const Request& request : m_Requests)
    {
        count += request.path == path ? 1 : 0;
    }
    return count;
}

int ScriptedHttpServer::ClosedPort()
{
    // The probe is bound but never put into listening, and closing it gives the port back.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(0);
    ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int port = BoundPort(probe);
    ::close(probe);
    return port;
}

bool ScriptedHttpServer::WaitReadable(int descriptor) const
{
    pollfd entry{descriptor, POLLIN, 0};
    while (!m_Stop)
    {
        // Waits at most 20 ms per round, so a stop is noticed quickly even when no data comes. A
        // hang-up also counts as readable; the read that follows then reports it.
        if (::poll(&entry, 1, 20) > 0)
        {
            return true;
        }
    }
    return false;
}

void ScriptedHttpServer::SleepUnlessStopped(double seconds) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!m_Stop && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ScriptedHttpServer::Answer ScriptedHttpServer::AnswerFor(const std::string& path) const
{
    // Returns a copy, so the lock is free again during the delay and the test can go on scripting
    // and counting.
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Answers.find(path);
    return found != m_Answers.end() ? found->second : Answer{404, "not scripted", 0.0};
}

void ScriptedHttpServer::Serve()
{
    while (WaitReadable(m_Listener))
    {
        const int client = ::accept(m_Listener, nullptr, nullptr);
        if (client >= 0)
        {
            HandleConnection(client);
            ::close(client);
        }
    }
}

void ScriptedHttpServer::HandleConnection(int client)
{
    std::string received;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    // Reads until the head, its four-byte blank-line marker and the announced body are all in.
    // With a head of 60 bytes and a Content-Length of 10, that is 60 + 4 + 10 = 74 bytes. The
    // length is looked up only once headEnd is known, and only in the head, so body text can't be
    // taken for a header.
    while ((headEnd == std::string::npos ||
            received.size() < headEnd + 4 + ContentLength(received.substr(0, headEnd))) &&
           WaitReadable(client))
    {
        const ssize_t got = ::read(client, buffer, sizeof(buffer));
        if (got <= 0)
        {
            // The client left before its request was complete, so nothing is recorded or answered.
            return;
        }
        received.append(buffer, static_cast<size_t>(got));
        headEnd = received.find("\r\n\r\n");
    }
    if (headEnd == std::string::npos)
    {
        return;
    }
    // For "POST /a?x=1 HTTP/1.1" the spaces are at 4 and 11, which gives the method "POST", the
    // target "/a?x=1" and the path "/a". Without a '?', find returns npos and substr keeps the
    // whole target.
    const size_t methodEnd = received.find(' ');
    const size_t targetEnd = received.find(' ', methodEnd + 1);
    const std::string target = received.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    Request request{received.substr(0, methodEnd), target.substr(0, target.find('?')),
                    received.substr(0, headEnd), received.substr(headEnd + 4)};
    {
        // Recorded before the delay, so a request whose client times out is still counted. The
        // block ends the lock before AnswerFor takes the same mutex, which can't be locked twice
        // by one thread.
        const std::lock_guard lock(m_Mutex);
        m_Requests.push_back(request);
    }
    const Answer answer = AnswerFor(request.path);
    SleepUnlessStopped(answer.delaySeconds);
    // Each connection serves one request, hence "Connection: close". MSG_NOSIGNAL keeps a client
    // that has already gone from killing the test process with SIGPIPE.
    const std::string response =
        "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
        "\r\nConnection: close\r\n\r\n" + answer.body;
    ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
}

} // namespace testing_support
