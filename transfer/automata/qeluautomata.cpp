/*
 * Answers the service's prompts for two dialogues, a login and the sending of a list of messages.
 * Each step tests the states in ascending order with separate ifs, so one call can pass through
 * several states. The local copy of the text is emptied after an answer that leads to another
 * prompt, so that an old prompt is not matched twice.
 */
#include "transfer/automata/qeluautomata.h"

#include <utility>

namespace minitel::automata {

namespace {

constexpr double loginDelay = 0.5;

bool holds(const std::string& text, const char* what)
{
    return text.find(what) != std::string::npos;
}

} // namespace

DirectLogin::DirectLogin(std::string address, std::string password)
    : m_address(std::move(address))
    , m_password(std::move(password))
{
}

Actions DirectLogin::step(const std::string& received)
{
    Actions out;
    std::string text = received;
    if (m_state == 1 && holds(text, "x/Fin")) {
        out.push_back(send(m_address + "*QELU", loginDelay));
        text.clear();
        m_state = 2;
    }
    // No prompt is awaited here: the address and the envoi key leave in the same step, as do the
    // password and its key below.
    if (m_state == 2) {
        out.push_back(send(envoi, loginDelay));
        text.clear();
        m_state = 3;
    }
    if (m_state == 3 && holds(text, "passe ")) {
        out.push_back(send(m_password, loginDelay));
        text.clear();
        m_state = 4;
    }
    if (m_state == 4) {
        out.push_back(send(envoi, loginDelay));
        m_state = 5;
    }
    return out;
}

std::string smsProgressText(int index, int count)
{
    return "Message : " + std::to_string(index) + " / " + std::to_string(count);
}

SmsSending::SmsSending(std::string account, std::vector<Sms> messages)
    : m_account(std::move(account))
    , m_messages(std::move(messages))
{
}

Actions SmsSending::step(const std::string& received)
{
    Actions out;
    if (m_ended)
        return out;
    std::string text = received;
    // Queues the last send of a state, forgets the text just answered and moves on.
    const auto answer = [&](std::string what, int next) {
        out.push_back(send(std::move(what), 0));
        text.clear();
        m_state = next;
    };
    if (m_state == 1 && holds(text, "Envoi"))
        answer(std::string("3615QELU*SMS") + envoi, 2);
    if (m_state == 2 && holds(text, "Envoi"))
        answer(std::string("2") + envoi, 3);
    if (m_state == 3 && holds(text, "Envoi"))
        answer(std::string("1") + envoi, 4);
    if (m_state == 4 && holds(text, "Envoi")) {
        out.push_back(send(std::string("3615QELU") + suite, 0));
        answer(m_account + suite, 5);
    }
    const int count = static_cast<int>(m_messages.size());
    // The index counts from 1, so message 1 is element 0; the bound keeps the access inside the
    // list.
    if (m_state == 5 && holds(text, "portable") && m_index <= count) {
        const Sms& sms = m_messages[static_cast<std::size_t>(m_index - 1)];
        out.push_back(send(sms.telephone + suite, 0));
        answer(sms.text + envoi, 6);
    }
    if (m_state == 6 && holds(text, "(O/N)")) {
        out.push_back(send(std::string("O") + envoi, 0));
        answer(sommaire, 7);
    }
    // Reached in the same step as the confirmation. With two messages, the first pass shows 1 / 2
    // and returns to state 2, whose test lies above, so the next "Envoi" is looked for in a later
    // step; the second shows 2 / 2 and ends.
    if (m_state == 7) {
        out.push_back(show(smsProgressText(m_index, count)));
        if (m_index < count) {
            ++m_index;
            m_state = 2;
        } else {
            m_ended = true;
            // An empty message ends the session without a message box.
            out.push_back(end(""));
        }
    }
    return out;
}

} // namespace minitel::automata
