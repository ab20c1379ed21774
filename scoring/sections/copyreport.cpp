#include "scoring/sections/copyreport.h"

#include "core/reports/reportfailure.h"

namespace principal {

void CopyReport::add(const std::string& what, const platform::Status& status)
{
    if (!status)
        problems.push_back(what + " : " + divers::reasonLine(status.error()));
}

void CopyReport::add(const std::string& what, const platform::Result<std::string>& result)
{
    if (!result)
        problems.push_back(what + " : " + divers::reasonLine(result.error()));
}

void CopyReport::add(const std::string& what)
{
    problems.push_back(what);
}

} // namespace principal
