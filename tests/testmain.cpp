#include "platform/system/instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Every test program runs headless: screens draw offscreen unless the caller
// asked for a real display. Each test program takes its own single-instance
// lock, so that test programs run side by side never take one another for a
// second copy of the program.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path lock
        = std::filesystem::temp_directory_path() / ("bridgeclub-test-" + std::to_string(::getpid()) + ".lock");
    platform::system::setInstanceLockPath(lock.string());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove(lock, ignored);
    return result;
}
