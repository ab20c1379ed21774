#pragma once

#include "platform/basic/result.h"

#include <string>
#include <vector>

namespace principal {

// What went wrong during a floppy copy, collected as it goes and told once
// at its end: one line each, what was being copied and why it failed.
struct CopyReport
{
    std::vector<std::string> problems;

    // Nothing is added for a success.
    void add(const std::string& what, const platform::Status& status);
    void add(const std::string& what, const platform::Result<std::string>& result);
    void add(const std::string& what);
};

} // namespace principal
