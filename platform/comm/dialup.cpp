#include "platform/comm/dialup.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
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
        return makeError(Error::Code::NotReady,
                         "nmcli: connexion \"" + connection + "\" : " + process.errorString().toStdString());
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const std::string reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
        return makeError(Error::Code::Refused, "nmcli: connexion \"" + connection + "\" : " + reason);
    }
    return {};
}

// How long NetworkManager may take to list its connections.
constexpr int listTimeoutMs = 10000;

// The names of NetworkManager's connections. In its terse output a colon
// or a backslash of a name comes escaped by a backslash.
std::vector<std::string> knownConnections()
{
    QProcess process;
    process.start(QStringLiteral("nmcli"),
                  {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME"), QStringLiteral("connection"),
                   QStringLiteral("show")});
    if (!process.waitForStarted() || !process.waitForFinished(listTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    std::vector<std::string> names;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        std::string name;
        const std::string escaped = line.toStdString();
        for (std::size_t i = 0; i < escaped.size(); ++i)
            name += escaped[i] == '\\' && i + 1 < escaped.size() ? escaped[++i] : escaped[i];
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

bool isKnownConnection(const std::string& name)
{
    const std::vector<std::string> names = knownConnections();
    return std::find(names.begin(), names.end(), name) != names.end();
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
        // Only the name of one of NetworkManager's connections goes on
        // nmcli's command line, which every user of the PC may read: a
        // setting that holds anything else (a password taken by a damaged
        // line) is refused without being named.
        if (!isKnownConnection(request.systemConnection))
            return makeError(Error::Code::NotFound, "nmcli: connexion inconnue");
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
        // Hanging up is done as far as it goes: the line is forgotten either way.
        (void)runNmcli({QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"), name}, m_broughtUp);
        m_broughtUp.clear();
    }

    void deleteEntry(const std::string&) override { }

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
