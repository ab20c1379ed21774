#include "platform/comm/dialup.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform::comm {

namespace {

// How long NetworkManager may take to bring a connection up.
constexpr int connectTimeoutMs = 90000;

std::function<int()>& counter()
{
    static std::function<int()> installed;
    return installed;
}

// Runs nmcli with its arguments (never through a shell); the error names
// the connection and nmcli's own message.
Status runNmcli(const QStringList& arguments, const std::string& connection)
{
    QProcess process;
    process.start(QStringLiteral("nmcli"), arguments);
    if (!process.waitForStarted() || !process.waitForFinished(connectTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return makeError(Error::Code::NotReady, "nmcli: connexion \"" + connection + "\" : " +
                                                    process.errorString().toStdString());
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const std::string reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
        return makeError(Error::Code::Refused, "nmcli: connexion \"" + connection + "\" : " + reason);
    }
    return {};
}

// The system's connection: NetworkManager's, or the line as it stands.
class SystemDialUp : public DialUpService
{
public:
    std::vector<DialDevice> devices() override { return {}; }

    Status writeEntry(const std::string&, const std::string&, const DialDevice&) override { return {}; }

    Status dial(const DialRequest& request) override
    {
        if (request.systemConnection.empty())
            return {};
        const QString name = QString::fromStdString(request.systemConnection);
        Status up = runNmcli({QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("id"), name},
                             request.systemConnection);
        if (up)
            m_broughtUp = request.systemConnection;
        return up;
    }

    void hangUp() override
    {
        if (m_broughtUp.empty())
            return;
        const QString name = QString::fromStdString(m_broughtUp);
        (void)runNmcli({QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"), name},
                       m_broughtUp);
        m_broughtUp.clear();
    }

    void deleteEntry(const std::string&) override {}

    int activeConnections() override { return counter() ? counter()() : (m_broughtUp.empty() ? 0 : 1); }

private:
    std::string m_broughtUp;
};

DialUpService*& installed()
{
    static DialUpService* service = nullptr;
    return service;
}

} // namespace

DialUpService& dialUpService()
{
    static SystemDialUp system;
    return installed() ? *installed() : system;
}

void installDialUpService(DialUpService* service)
{
    installed() = service;
}

int activeDialUpConnections()
{
    return dialUpService().activeConnections();
}

void setDialUpCounter(std::function<int()> replacement)
{
    counter() = std::move(replacement);
}

} // namespace platform::comm
