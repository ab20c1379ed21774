#pragma once

#include "transfer/automata/dialogue.h"

#include <string>
#include <vector>

// The two dialogues with the QELU service: the direct login through the
// 3614 kiosk, and the sending of the result messages through its SMS
// service.
namespace minitel::automata {

// Logs in with the packet-network address and the password of the
// settings, then leaves the service to the director (state 5).
class DirectLogin : public Automaton
{
public:
    DirectLogin(std::string address, std::string password);

    Actions step(const std::string& received) override;
    bool awaiting() const override { return m_state < 5; }
    bool driven() const override { return m_state != 5; }
    int state() const override { return m_state; }

private:
    std::string m_address;
    std::string m_password;
    int m_state = 1;
};

// One result message.
struct Sms
{
    std::string telephone;
    std::string text;
};

// "Message : 2 / 3".
std::string smsProgressText(int index, int count);

// Sends every message through the service's menu, then ends the session.
class SmsSending : public Automaton
{
public:
    SmsSending(std::string account, std::vector<Sms> messages);

    Actions step(const std::string& received) override;
    bool awaiting() const override { return !m_ended; }
    bool driven() const override { return !m_ended; }
    // The window shows only the progress line of the messages.
    bool showsReceived() const override { return false; }
    int state() const override { return m_state; }
    int index() const { return m_index; }

private:
    std::string m_account;
    std::vector<Sms> m_messages;
    int m_state = 1;
    int m_index = 1;
    bool m_ended = false;
};

} // namespace minitel::automata
