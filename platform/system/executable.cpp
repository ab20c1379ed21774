#include "platform/system/executable.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace platform::system {

Result<basic::DateTime> fileModificationTime(const std::string& path)
{
    const QFileInfo info(QFile::decodeName(path.c_str()));
    if (!info.exists())
        return makeError(Error::Code::NotFound, path + " introuvable");
    const QDateTime when = info.lastModified().toLocalTime();
    const QDate date = when.date();
    const QTime time = when.time();
    return basic::DateTime{date.year(),   date.month(),  date.day(), time.hour(),
                           time.minute(), time.second(), time.msec()};
}

Result<basic::DateTime> executableModificationTime()
{
    // The link names the file the process was started from, whatever the
    // current folder or the name it was called by.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return fileModificationTime(QFile::encodeName(program).toStdString());
}

} // namespace platform::system
