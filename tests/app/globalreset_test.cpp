#include "tests/support/sharedstate.h"

#include "platform/basic/resets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Every mutable global of the program outside the state structs is enrolled
// in the one reset the tests start from, and the reset gives each back its
// initial value.
namespace {

// The variables the symbol tables of the program's libraries show with data
// that may change (sections .data and .bss), by their qualified names; the
// guard variables of a function's statics and the state structs left out.
std::vector<std::string> mutableGlobals(const std::string& library)
{
    std::vector<std::string> names;
    const std::string command = "objdump -t -C '" + library + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::istringstream line(buffer);
        std::string address, binding, kind, section, size;
        line >> address >> binding >> kind >> section >> size;
        if (binding != "l" || kind != "O" || (section != ".data" && section != ".bss"))
            continue;
        std::string name;
        std::getline(line >> std::ws, name);
        // The compiler's own: guard variables of a function's statics, the
        // run-time's bookkeeping.
        if (name.rfind("guard variable", 0) == 0 || name.rfind("__", 0) == 0 || name.rfind("completed.", 0) == 0
            || name.rfind("DW.ref.", 0) == 0)
            continue;
        names.push_back(name);
    }
    ::pclose(pipe);
    return names;
}

// The variable's own name: what follows the last "::" outside brackets.
std::string lastPart(const std::string& qualified)
{
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        depth += (c == '(' || c == '<' || c == '[') - (c == ')' || c == '>' || c == ']');
        if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':')
            start = i + 2;
    }
    return qualified.substr(start);
}

// Globals that stay out of the reset, and why.
bool keptOutOfTheReset(const std::string& name)
{
    static const char* const kept[] = {
        // The screens: one form each, built on first use; a test shows and
        // unloads them as the program does.
        "Form()::form",
        // Tables and texts built once from constants, never changed.
        "::names",
        "::letters",
        "::relays",
        "::lists",
        "::none",
        "::nobody",
        "::text",
        "::table",
        "::one",
        "::two",
        "::three",
        "::lines",
        "::limits",
        "::record",
        "::nowhere",
        "::plain",
        "::preset",
        "::noList",
        "::separator",
        "::marge",
        "::glyphTable",
        "::secondBoardDown",
        "::leftMargin",
        // The seams a test installs and puts back by hand (see sharedstate.h):
        // the player, address and national files, the dialogs, the entry
        // points (the movement step among them), the failure handler, the recording
        // steps, the savers and readers.
        "Store",
        "::clubFile",
        "::nationalFile",
        "::mobileFile",
        "::addressFile",
        "::heldRecords",
        "::runFile()::file",
        "::current",
        "::consoleDialogs",
        "::slots",
        "::screen",
        "::reader",
        "::saver",
        "::observer",
        "::alert",
        "::run",
        "::settings",
        "::source",
        // The program's own start, wired once by main().
        "app::",
    };
    for (const char* part : kept)
        if (name.find(part) != std::string::npos)
            return true;
    return false;
}

// The flag each enrolment sets when its library loads (`xEnrolled =
// enrolGlobal(x, ...)`): a constant, but one a Debug build keeps in .bss
// because it is set by a call.
bool isEnrolmentFlag(const std::string& name)
{
    const std::string suffix = "Enrolled";
    const std::string own = lastPart(name);
    return own.size() > suffix.size() && own.compare(own.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// A global a file adds without enrolling it keeps what an earlier test left
// in it: this lists the program's mutable globals from its libraries and
// finds each in the reset.
TEST(GlobalReset, EveryMutableGlobalIsEnrolled)
{
    std::set<std::string> enrolled;
    for (const platform::basic::EnrolledGlobal& global : platform::basic::enrolledGlobals())
        enrolled.insert(global.name.substr(global.name.rfind(' ') + 1));
    std::istringstream libraries(BRIDGECLUB_DOMAIN_LIBRARIES);
    int seen = 0;
    for (std::string library; std::getline(libraries, library, ':');) {
        SCOPED_TRACE(library);
        for (const std::string& name : mutableGlobals(library)) {
            ++seen;
            if (name.rfind("state::", 0) == 0 || keptOutOfTheReset(name) || isEnrolmentFlag(name))
                continue;
            EXPECT_TRUE(enrolled.count(lastPart(name)))
                << name << " is not enrolled: enrol it with platform::basic::enrolGlobal";
        }
    }
    EXPECT_GT(seen, 0) << "objdump listed no variable";
}

// Each enrolled global, changed by the test, is back to its initial value
// after the reset.
TEST(GlobalReset, TheResetGivesEveryEnrolledGlobalItsInitialValue)
{
    const std::vector<platform::basic::EnrolledGlobal>& globals = platform::basic::enrolledGlobals();
    ASSERT_FALSE(globals.empty());
    sharedstate::resetAll();
    for (const platform::basic::EnrolledGlobal& global : globals) {
        SCOPED_TRACE(global.name);
        if (global.fresh) {
            EXPECT_TRUE(global.fresh());
        }
    }
}
