#pragma once

#include <csignal>

#include <sys/resource.h>

// A lower limit on the size of the files the process writes, for the length
// of a scope: a write past it fails as on a full disk, whoever runs the test.
// SIGXFSZ, which would end the process at that write, is ignored meanwhile.
// On the way out the previous limit and the signal's handler are restored.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes)
        : m_saved(::getrlimit(RLIMIT_FSIZE, &m_previous) == 0)
        , m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        rlimit limited = m_previous;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        m_lowered = m_saved && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }

    ~FileSizeLimit()
    {
        if (m_saved)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit is in force: the previous one read and the new one set.
    bool lowered() const { return m_lowered; }

private:
    using SignalHandler = void (*)(int);

    rlimit m_previous{};
    bool m_saved = false;
    SignalHandler m_previousHandler = nullptr;
    bool m_lowered = false;
};
