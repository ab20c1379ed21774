#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// A real FTP server for the upload tests: Debian's pyftpdlib, started on a
// free port of the loopback interface (never any other address) with one
// user and password and access to a folder (write access unless refused);
// its debug log gives the commands it received, in order.
class FtpServer
{
public:
    FtpServer(std::string folder, std::string user, std::string password, bool writable = true)
        : m_folder(std::move(folder))
        , m_log(m_folder + ".log")
    {
        // The free port found may be taken by another process before the
        // server binds it: the server then ends, and another port is tried.
        for (int attempt = 0; attempt < 5 && !m_listening; ++attempt)
            start(user, password, writable);
    }
    ~FtpServer() { stop(); }
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    bool running() const { return m_pid != 0 && m_listening; }
    std::string url() const { return "ftp://127.0.0.1:" + std::to_string(m_port) + "/"; }

    void stop()
    {
        if (m_pid == 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
    }

private:
    void start(std::string user, std::string password, bool writable)
    {
        m_port = freeLoopbackPort();
        std::vector<std::string> args
            = {"/usr/bin/python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(m_port), "-d",
               m_folder,           "-u", user,        "-P", password,    "-D"};
        if (writable)
            args.push_back("-w");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        waitUntilListening();
    }

public:
    // The file commands the server received, in order ("DELE 123A15",
    // "SIZE 123PW", "RETR 123PW", "STOR 123A25", "QUIT"); a fetch asks the
    // size first and asks no more when the file is missing.
    std::vector<std::string> commands() const
    {
        std::ifstream in(m_log);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find("] <- ");
            if (at == std::string::npos)
                continue;
            const std::string command = line.substr(at + 5);
            for (const char* kind : {"DELE ", "SIZE ", "RETR ", "STOR ", "QUIT"})
                if (command.rfind(kind, 0) == 0)
                    found.push_back(command);
        }
        return found;
    }

    // The whole log, to look for a secret that must not be there.
    std::string log() const
    {
        std::ifstream in(m_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static int freeLoopbackPort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

    // Waits for the server's own word that it listens on its port (logged
    // once its socket is bound), or for its end. There is no deadline: a
    // loaded machine only makes the wait longer, and the test's timeout
    // still bounds it.
    void waitUntilListening()
    {
        const std::string started = "starting FTP server on 127.0.0.1:" + std::to_string(m_port) + ",";
        while (m_pid != 0) {
            if (log().find(started) != std::string::npos) {
                m_listening = true;
                return;
            }
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string m_folder;
    std::string m_log;
    int m_port = 0;
    pid_t m_pid = 0;
    bool m_listening = false;
};
