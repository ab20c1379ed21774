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
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(m_listener, 1) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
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
        pollfd waiting{m_listener, POLLIN, 0};
        while (!m_stop && poll(&waiting, 1, 20) <= 0) {
        }
        if (m_stop) {
            return;
        }
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        int one = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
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
