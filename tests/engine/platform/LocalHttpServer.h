/*
 * The constructor does all the socket setup on the caller's thread, so the port is known and
 * clients can connect as soon as it returns; the exchange itself runs on a second thread. The two
 * threads share two atomic flags: m_Stop asks the server thread to finish, and m_Received hands
 * the request text over to the test.
 */
#pragma once
// A one-connection HTTP server on 127.0.0.1 for the web request tests: it accepts one client, reads its
// request and answers one canned response (or, when told to stay silent, holds the connection until stopped).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace platform_tests
{

class LocalHttpServer
{
public:
    explicit LocalHttpServer(std::string response, bool silent = false)
        : m_Response(std::move(response)), m_Silent(silent)
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests can't collide on a fixed one;
        // getsockname below reads back which it was.
        address.sin_port = 0;
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_Listener, 1);
        socklen_t length = sizeof(address);
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener from its first line.
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer()
    {
        // The order matters: the flag ends the thread's waits, join waits for it to leave, and
        // only then may the listener it polls be closed.
        m_Stop = true;
        m_Thread.join();
        ::close(m_Listener);
    }
    // The thread holds this pointer and the object owns a socket, so a copy would close the same
    // descriptor twice.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The path is appended as it is, so it has to start with "/".
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    // The request as received; complete once the response was sent.
    std::string ReceivedRequest() const { return m_Received.load() ? m_Request : std::string(); }

    static std::string Answer(int status, const std::string& reason, const std::string& body)
    {
        // Content-Length counts bytes, so the body "hi" gives 2; the empty line marks the end of
        // the headers.
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort()
    {
        // The probe is bound to get a port from the system but does not listen, and it is closed
        // before the number is returned.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    // Waits in short slices so the destructor can always stop the thread.
    bool WaitReadable(int descriptor)
    {
        pollfd entry{descriptor, POLLIN, 0};
        while (!m_Stop)
        {
            // A timeout after 20 ms gives 0 and an error gives -1; both go round again and look at
            // m_Stop.
            if (::poll(&entry, 1, 20) > 0)
            {
                return true;
            }
        }
        return false;
    }

    void Serve()
    {
        if (!WaitReadable(m_Listener))
        {
            return;
        }
        const int client = ::accept(m_Listener, nullptr, nullptr);
        char buffer[4096];
        // Reads until the blank line that ends the headers, however many pieces they arrive in. A
        // request body is not waited for.
        while (m_Request.find("\r\n\r\n") == std::string::npos && WaitReadable(client))
        {
            const ssize_t got = ::read(client, buffer, sizeof(buffer));
            if (got <= 0)
            {
                break;
            }
            m_Request.append(buffer, static_cast<size_t>(got));
        }
        if (!m_Silent)
        {
            ::send(client, m_Response.data(), m_Response.size(), MSG_NOSIGNAL);
            // Set after the last change to m_Request: once a reader sees true, the text is
            // complete and no longer written to.
            m_Received = true;
        }
        else
        {
            m_Received = true;
            // Keeps the connection open without an answer, so the client has to run into its own
            // timeout.
            while (!m_Stop)
            {
                ::usleep(10000);
            }
        }
        ::close(client);
    }

    std::string m_Response;
    bool m_Silent;
    int m_Listener = -1;
    int m_Port = 0;
    // Written by the server thread alone; other threads get it through ReceivedRequest, which
    // gives an empty string until m_Received is set.
    std::string m_Request;
    std::atomic<bool> m_Received{false};
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

} // namespace platform_tests
