#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A listening socket on a free loopback port; -1 when none could be had.
inline int listenOnLoopback(int& port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) {
            ::close(listener);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// The one connection of a listener, without delay on small sends; -1 when
// `stop` was set first.
inline int acceptOne(int listener, const std::atomic<bool>& stop)
{
    pollfd waiting{listener, POLLIN, 0};
    while (!stop && poll(&waiting, 1, 20) <= 0) { }
    if (stop) {
        return -1;
    }
    const int client = accept(listener, nullptr, nullptr);
    if (client >= 0) {
        int one = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return client;
}

// A Minitel service on a free loopback port, for one connection: it sends
// each of its segments on its own (no coalescing, a pause between them), so
// that a prompt split across segments reaches the program in pieces, and it
// keeps every byte it receives.
class LoopbackService
{
public:
    explicit LoopbackService(std::vector<std::string> segments)
        : m_segments(std::move(segments))
    {
        m_listener = listenOnLoopback(m_port);
        if (m_listener < 0) {
            return;
        }
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackService()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_listener >= 0) {
            ::close(m_listener);
        }
    }
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    int port() const { return m_port; }
    std::string received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void run()
    {
        const int client = acceptOne(m_listener, m_stop);
        if (client < 0) {
            return;
        }
        for (const std::string& segment : m_segments) {
            ::send(client, segment.data(), segment.size(), MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        while (!m_stop) {
            pollfd reading{client, POLLIN, 0};
            if (poll(&reading, 1, 20) <= 0) {
                continue;
            }
            char buffer[256];
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            std::lock_guard lock(m_mutex);
            m_received.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(client);
    }

    std::vector<std::string> m_segments;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::string m_received;
    std::thread m_thread;
};
