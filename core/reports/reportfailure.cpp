#include "core/reports/reportfailure.h"

#include "platform/ui/messagebox.h"

namespace divers {

namespace {

FailureHandler& handler()
{
    static FailureHandler current;
    return current;
}

} // namespace

std::string failureText(std::string_view what, const platform::Error& error)
{
    std::string text(what);
    if (!error.message.empty())
        text += "\n" + error.message;
    return text;
}

void reportFailure(std::string_view what, const platform::Error& error)
{
    const std::string text = failureText(what, error);
    if (handler()) {
        handler()(text);
        return;
    }
    platform::ui::msgBox(text, platform::ui::msgbox::OkOnly | platform::ui::msgbox::Critical);
}

void setFailureHandler(FailureHandler handler_)
{
    handler() = std::move(handler_);
}

} // namespace divers
