// The serial and TCP lines over Qt's SerialPort and Network modules: a
// loadable library of its own, loaded by line.cpp when a line is first
// opened (lines_p.h).
#include "platform/comm/lines_p.h"

#include <QSerialPort>
#include <QTcpSocket>

#include <utility>

namespace platform::comm {

namespace {

// Writes all the bytes and waits until they have left, within timeoutMs;
// the error is named by `label`.
Status writeAll(QIODevice& device, const std::string& bytes, const std::string& label, int timeoutMs)
{
    const auto written = device.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()) || !device.waitForBytesWritten(timeoutMs)) {
        return Error{Error::Code::WriteFailed, label + ": " + device.errorString().toStdString()};
    }
    return Status::success();
}

// What arrived, after waiting up to waitMs for a first byte when none is there.
std::string readSome(QIODevice& device, int waitMs)
{
    if (device.bytesAvailable() == 0) {
        device.waitForReadyRead(waitMs);
    }
    const QByteArray data = device.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

class SerialLine : public Line
{
public:
    explicit SerialLine(std::unique_ptr<QSerialPort> port)
        : m_port(std::move(port))
    {
    }
    ~SerialLine() override { close(); }

    Status write(const std::string& bytes) override { return writeAll(*m_port, bytes, m_label, 1000); }

    std::string read(int waitMs) override
    {
        std::string bytes = readSome(*m_port, waitMs);
        // Seven data bits: the eighth is the parity a real port has already checked.
        for (char& byte : bytes) {
            byte = static_cast<char>(static_cast<unsigned char>(byte) & 0x7F);
        }
        return bytes;
    }

    void close() override
    {
        if (m_port && m_port->isOpen()) {
            m_port->close();
        }
    }

    std::string m_label;

private:
    std::unique_ptr<QSerialPort> m_port;
};

class TcpLine : public Line
{
public:
    explicit TcpLine(std::unique_ptr<QTcpSocket> socket)
        : m_socket(std::move(socket))
    {
    }
    ~TcpLine() override { close(); }

    Status write(const std::string& bytes) override { return writeAll(*m_socket, bytes, "connexion", 5000); }

    // A closed connection waits for nothing.
    std::string read(int waitMs) override
    {
        return readSome(*m_socket, m_socket->state() == QAbstractSocket::ConnectedState ? waitMs : 0);
    }

    void close() override
    {
        if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState) {
            m_socket->disconnectFromHost();
            if (m_socket->state() != QAbstractSocket::UnconnectedState) {
                m_socket->waitForDisconnected(1000);
            }
        }
    }

private:
    std::unique_ptr<QTcpSocket> m_socket;
};

Result<std::unique_ptr<Line>> openSerial(const std::string& device, const std::string& label)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(QString::fromStdString(device));
    if (!port->open(QIODevice::ReadWrite)) {
        return Error{Error::Code::NotReady, label + ": " + port->errorString().toStdString()};
    }
    // A pseudo-terminal takes neither 7 data bits nor even parity: it is used
    // as it is, and the reads mask the eighth bit.
    port->setBaudRate(QSerialPort::Baud1200);
    port->setDataBits(QSerialPort::Data7);
    port->setParity(QSerialPort::EvenParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    port->setRequestToSend(true);
    port->clearError();
    auto line = std::make_unique<SerialLine>(std::move(port));
    line->m_label = label;
    return std::unique_ptr<Line>(std::move(line));
}

Result<std::unique_ptr<Line>> openTcp(const std::string& host, int port, int timeoutMs)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
    if (!socket->waitForConnected(timeoutMs)) {
        return Error{Error::Code::Refused, "connexion: " + socket->errorString().toStdString()};
    }
    return std::unique_ptr<Line>(std::make_unique<TcpLine>(std::move(socket)));
}

} // namespace

} // namespace platform::comm

extern "C" __attribute__((visibility("default"))) const platform::comm::detail::LineApi* bridgeclubLineApi()
{
    static const platform::comm::detail::LineApi api{platform::comm::openSerial, platform::comm::openTcp};
    return &api;
}
