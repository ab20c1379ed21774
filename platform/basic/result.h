#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// Why an operation failed: a code for tests and callers, and a message that
// names the file or port and the system's reason, for the domain to show.
struct Error
{
    enum class Code
    {
        NotFound, // missing
        AlreadyExists,
        AccessDenied, // no permission
        ReadOnly,     // the file or its disk takes no writes
        DiskFull,
        NotAFile, // a folder (or a device) stands where a file was expected
        ReadFailed,
        WriteFailed,
        RenameFailed,
        NotReady,
        BadFormat,
        OutOfRange,
        ValueTooLarge, // a number its field cannot hold
        Timeout,
        Refused,
        Cancelled,
        Other,
    };

    Code code = Code::Other;
    std::string message;
    // The file the error is about, as the program named it (empty when the
    // error is about no file): what a French message names after its reason.
    std::string file = {};
};

// Either a value or an Error: what platform operations that can fail return.
// Nothing throws across a library boundary.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_state(std::move(value))
    {
    }
    Result(Error error)
        : m_state(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const&
    {
        assert(ok());
        return std::get<T>(m_state);
    }
    T& value() &
    {
        assert(ok());
        return std::get<T>(m_state);
    }
    T&& value() &&
    {
        assert(ok());
        return std::get<T>(std::move(m_state));
    }
    T valueOr(T fallback) const { return ok() ? std::get<T>(m_state) : std::move(fallback); }

    const Error& error() const
    {
        assert(!ok());
        return std::get<Error>(m_state);
    }

private:
    std::variant<T, Error> m_state;
};

// The result of an operation that gives nothing back but may fail.
class [[nodiscard]] Status
{
public:
    Status() = default;
    Status(Error error)
        : m_error(std::move(error))
        , m_failed(true)
    {
    }

    static Status success() { return Status(); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const
    {
        assert(m_failed);
        return m_error;
    }

private:
    Error m_error;
    bool m_failed = false;
};

Error makeError(Error::Code code, std::string message);

} // namespace platform
