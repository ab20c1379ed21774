#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Arrays indexed from 0 up to an upper bound included, as the club program's
// shared arrays are declared ("0 to maxlignes"). Re-dimensioning clears every
// entry. Every index is checked, in every build: an index outside the bounds
// throws std::out_of_range naming the index and the bounds instead of reading
// or writing another array's memory, and the screens' guard tells it as any
// other fault. The check is one comparison; the throw is out of line.
//
// The inner loops of the results computation read and write whole rows: a
// row is handed out as a std::span, its first index checked once. The span
// checks its own indexes where the standard library's assertions are on
// (Debug and RelWithDebInfo builds: build/ and the sanitizer build) and
// costs a plain access in Release; such a loop checks the ids it indexes
// with against the bounds itself.
namespace platform::basic {

// Throws std::out_of_range: "array index INDEX outside 0..UPPER".
[[noreturn, gnu::cold]] void indexOutOfBounds(long index, long upper);

inline std::size_t checkedIndex(long index, long upper)
{
    if (index < 0 || index > upper) [[unlikely]] {
        indexOutOfBounds(index, upper);
    }
    return static_cast<std::size_t>(index);
}

template<typename T>
class Array1
{
public:
    Array1() = default;
    explicit Array1(long upper) { redim(upper); }

    // Sizes the array as 0..upper, every entry set to T{}.
    void redim(long upper)
    {
        m_upper = upper;
        m_data.assign(upper >= 0 ? static_cast<std::size_t>(upper + 1) : 0, T{});
    }
    long upper() const { return m_upper; }
    bool empty() const { return m_data.empty(); }

    T& operator()(long i) { return m_data[checkedIndex(i, m_upper)]; }
    const T& operator()(long i) const { return m_data[checkedIndex(i, m_upper)]; }

    std::vector<T>& data() { return m_data; }
    const std::vector<T>& data() const { return m_data; }
    // Entries 0..upper as one span.
    std::span<T> span() { return m_data; }
    std::span<const T> span() const { return m_data; }

private:
    long m_upper = -1;
    std::vector<T> m_data;
};

template<typename T>
class Array2
{
public:
    Array2() = default;
    Array2(long upper1, long upper2) { redim(upper1, upper2); }

    void redim(long upper1, long upper2)
    {
        m_upper1 = upper1;
        m_upper2 = upper2;
        const std::size_t n1 = upper1 >= 0 ? static_cast<std::size_t>(upper1 + 1) : 0;
        const std::size_t n2 = upper2 >= 0 ? static_cast<std::size_t>(upper2 + 1) : 0;
        m_data.assign(n1 * n2, T{});
    }
    long upper1() const { return m_upper1; }
    long upper2() const { return m_upper2; }

    T& operator()(long i, long j) { return m_data[offset(i, j)]; }
    const T& operator()(long i, long j) const { return m_data[offset(i, j)]; }

    // Entries (i, 0..upper2) as one span.
    std::span<T> row(long i) { return std::span<T>(m_data).subspan(rowStart(i), rowSize()); }
    std::span<const T> row(long i) const { return std::span<const T>(m_data).subspan(rowStart(i), rowSize()); }

private:
    std::size_t rowSize() const { return static_cast<std::size_t>(m_upper2 + 1); }
    std::size_t rowStart(long i) const { return checkedIndex(i, m_upper1) * rowSize(); }

    std::size_t offset(long i, long j) const
    {
        return checkedIndex(i, m_upper1) * static_cast<std::size_t>(m_upper2 + 1) + checkedIndex(j, m_upper2);
    }

    long m_upper1 = -1;
    long m_upper2 = -1;
    std::vector<T> m_data;
};

template<typename T>
class Array3
{
public:
    Array3() = default;
    Array3(long upper1, long upper2, long upper3) { redim(upper1, upper2, upper3); }

    void redim(long upper1, long upper2, long upper3)
    {
        m_upper1 = upper1;
        m_upper2 = upper2;
        m_upper3 = upper3;
        auto count = [](long upper) { return upper >= 0 ? static_cast<std::size_t>(upper + 1) : 0; };
        m_data.assign(count(upper1) * count(upper2) * count(upper3), T{});
    }
    long upper1() const { return m_upper1; }
    long upper2() const { return m_upper2; }
    long upper3() const { return m_upper3; }

    T& operator()(long i, long j, long k) { return m_data[offset(i, j, k)]; }
    const T& operator()(long i, long j, long k) const { return m_data[offset(i, j, k)]; }

    // Entries (i, 0..upper2, 0..upper3) as one span: (i, j, k) is at
    // j x (upper3 + 1) + k.
    std::span<const T> plane(long i) const
    {
        const std::size_t size = static_cast<std::size_t>(m_upper2 + 1) * static_cast<std::size_t>(m_upper3 + 1);
        return std::span<const T>(m_data).subspan(checkedIndex(i, m_upper1) * size, size);
    }

private:
    std::size_t offset(long i, long j, long k) const
    {
        const std::size_t n2 = static_cast<std::size_t>(m_upper2 + 1);
        const std::size_t n3 = static_cast<std::size_t>(m_upper3 + 1);
        return (checkedIndex(i, m_upper1) * n2 + checkedIndex(j, m_upper2)) * n3 + checkedIndex(k, m_upper3);
    }

    long m_upper1 = -1;
    long m_upper2 = -1;
    long m_upper3 = -1;
    std::vector<T> m_data;
};

} // namespace platform::basic
