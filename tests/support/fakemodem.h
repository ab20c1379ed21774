#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A modem played on the master side of a pseudo-terminal pair: the program
// opens the slave as its serial port. It answers "ATZ" with "OK" and a dial
// command with "CONNECT 1200" followed by the page it was given, and keeps
// every command it heard ("+++" is heard as a command of its own). A modem
// made silent hears everything and answers nothing.
class FakeModem
{
public:
    explicit FakeModem(std::string page = {}, bool answers = true)
        : m_page(std::move(page))
        , m_answers(answers)
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            return;
        }
        m_device = name;
        termios raw{};
        tcgetattr(m_slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
        m_thread = std::thread([this] { run(); });
    }
    ~FakeModem()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_master >= 0) {
            ::close(m_master);
        }
        if (m_slave >= 0) {
            ::close(m_slave);
        }
    }
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    // The slave's path, for the serial port's naming.
    const std::string& device() const { return m_device; }

    // The commands heard so far, each without its CR.
    std::vector<std::string> commands()
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

    // Every byte heard so far, as it came.
    std::string heardBytes()
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }

    // Waits up to two seconds for the bytes heard to end with `tail`.
    bool waitForTail(const std::string& tail)
    {
        for (int slice = 0; slice < 100; ++slice) {
            const std::string bytes = heardBytes();
            if (bytes.size() >= tail.size() && bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // With no carrier, a dial command gets no answer at all.
    void dropCarrier() { m_carrier = false; }

    // Sends bytes to the program as the service would.
    void send(const std::string& bytes) { writeAll(bytes); }

private:
    void run()
    {
        std::string pending;
        while (!m_stop) {
            pollfd poller{m_master, POLLIN, 0};
            if (poll(&poller, 1, 20) <= 0) {
                continue;
            }
            char buffer[256];
            const auto got = ::read(m_master, buffer, sizeof buffer);
            if (got <= 0) {
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            {
                std::lock_guard lock(m_mutex);
                m_heard.append(buffer, static_cast<std::size_t>(got));
            }
            heard(pending);
        }
    }

    void heard(std::string& pending)
    {
        for (;;) {
            if (pending.rfind("+++", 0) == 0) {
                record("+++");
                pending.erase(0, 3);
                continue;
            }
            const auto end = pending.find('\r');
            if (end == std::string::npos) {
                return;
            }
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            record(command);
            if (!m_answers) {
                continue;
            }
            if (command == "ATZ") {
                writeAll("\r\nOK\r\n");
            } else if (command.rfind("ATDT", 0) == 0 && m_carrier) {
                writeAll("\r\nCONNECT 1200\r\n" + m_page);
            }
        }
    }

    void record(const std::string& command)
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(command);
    }

    void writeAll(const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto put = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (put <= 0) {
                return;
            }
            done += static_cast<std::size_t>(put);
        }
    }

    std::string m_page;
    bool m_answers = true;
    int m_master = -1;
    int m_slave = -1;
    std::string m_device;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_carrier{true};
    std::mutex m_mutex;
    std::vector<std::string> m_commands;
    std::string m_heard;
    std::thread m_thread;
};
