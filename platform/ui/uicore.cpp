#include "platform/ui/uicore.h"

#include "platform/ui/screenwindow.h"

#include "platform/basic/clock.h"
#include "platform/system/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"
#include "platform/ui/timer.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace platform::ui::detail {

namespace {

// A fault that escaped one of the program's handlers (a key, a click, a
// timer): the director is told which screen failed, and the program ends
// as it ends on Alt+F4. Every screen writes its files through as it goes, so
// they stay as last written; nothing here writes any.
[[noreturn]] void endOnInternalError(const std::string& screen, const char* what)
{
    std::fprintf(stderr, "bridgeclub: erreur interne sur l'écran %s : %s\n", screen.c_str(), what);
    msgBox("ERREUR INTERNE SUR L'ECRAN " + screen + " : " + what, msgbox::OkOnly | msgbox::Critical);
    endProgram(internalErrorExitCode);
}

// Runs a handler of the screen `screen`. The end of a script is no fault: it
// goes on up to the runner or the test that waits for it.
template<class Handler>
void runGuarded(const std::string& screen, Handler&& handler)
{
    try {
        handler();
    } catch (const ScriptExhausted&) {
        throw;
    } catch (const std::exception& fault) {
        endOnInternalError(screen, fault.what());
    }
}

} // namespace

struct UiCore::QtPart
{
    int argc = 1;
    char name[16] = "bridgeclub";
    char* argv[2] = {name, nullptr};
    // Never deleted: the application object must outlive every Qt object
    // that static destructors free at exit.
    QApplication* app = nullptr;
    std::unique_ptr<ScreenWindow> window;
    std::unique_ptr<InputFilter> filter;
    std::unique_ptr<QTimer> timer;
    std::unique_ptr<platform::basic::ManualClock> clock;
};

UiCore& UiCore::get()
{
    // Never destroyed, like the application object: forms held in statics
    // still reach it while the program exits.
    static UiCore* core = new UiCore;
    return *core;
}

UiCore::UiCore()
    : m_qt(std::make_unique<QtPart>())
{
}

UiCore::~UiCore() = default;

void UiCore::start(int* argc, char** argv, const UiOptions& options)
{
    if (m_started) {
        stop();
    }
    m_options = options;
    if (!QCoreApplication::instance()) {
        m_qt->app = argc ? new QApplication(*argc, argv) : new QApplication(m_qt->argc, m_qt->argv);
    }
    QRect screen(0, 0, options.width, options.height);
    if (options.width <= 0 || options.height <= 0) {
        screen
            = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    }
    // Keep the 4:3 shape the screens were drawn for, centred on a wider screen.
    m_width = std::min(screen.width(), screen.height() * 4 / 3);
    m_height = std::min(screen.height(), screen.width() * 3 / 4);
    m_started = true;
    m_quitting = false;

    if (options.scripted) {
        if (!dynamic_cast<platform::basic::ManualClock*>(&platform::basic::clock())) {
            m_qt->clock = std::make_unique<platform::basic::ManualClock>(platform::basic::clock().now());
            platform::basic::installClock(m_qt->clock.get());
        }
        return;
    }
    m_qt->timer = std::make_unique<QTimer>();
    m_qt->timer->setSingleShot(true);
    QObject::connect(m_qt->timer.get(), &QTimer::timeout, [this] {
        fireDueTimers();
        timersChanged();
    });
    m_qt->window = std::make_unique<ScreenWindow>();
    m_qt->window->setWindowTitle(QString::fromStdString(options.title));
    m_qt->window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_qt->window->setFocusPolicy(Qt::StrongFocus);
    m_qt->window->setMouseTracking(true);
    m_qt->window->setGeometry(screen);
    m_qt->window->origin = QPoint((screen.width() - m_width) / 2, (screen.height() - m_height) / 2);
    m_qt->filter = std::make_unique<InputFilter>(m_qt->window.get());
    qApp->installEventFilter(m_qt->filter.get());
    m_qt->window->show();
    m_qt->window->activateWindow();
    m_qt->window->setFocus();
}

void UiCore::stop()
{
    const std::vector<Form*> loaded = m_loaded;
    for (Form* form : loaded) {
        form->unload();
    }
    m_stack.clear();
    m_loaded.clear();
    m_queue.clear();
    m_pendingAnswers.clear();
    m_timers.clear();
    m_script.clear();
    m_endHandler = nullptr;
    m_scriptEndHandler = nullptr;
    m_quitting = false;
    m_beeps = 0;
    if (m_qt->filter) {
        qApp->removeEventFilter(m_qt->filter.get());
    }
    m_qt->filter.reset();
    m_qt->window.reset();
    m_qt->timer.reset();
    if (m_qt->clock) {
        platform::basic::installClock(nullptr);
        m_qt->clock.reset();
    }
    m_started = false;
}

void UiCore::formLoaded(Form& form)
{
    if (std::find(m_loaded.begin(), m_loaded.end(), &form) == m_loaded.end()) {
        m_loaded.push_back(&form);
    }
}

void UiCore::formUnloaded(Form& form)
{
    std::erase(m_loaded, &form);
}

void UiCore::formShown(Form& form)
{
    std::erase(m_stack, &form);
    m_stack.push_back(&form);
    requestRepaint();
}

void UiCore::formHidden(Form& form)
{
    std::erase(m_stack, &form);
    requestRepaint();
}

void UiCore::formDestroyed(Form& form)
{
    std::erase(m_stack, &form);
    std::erase(m_loaded, &form);
    removeTimersOf(form);
}

Form* UiCore::top() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

void UiCore::requestRepaint()
{
    if (m_qt->window) {
        m_qt->window->update();
    }
}

void UiCore::runModal(Form& form)
{
    const std::uint64_t hides = form.m_hideCount;
    const std::uint64_t loads = form.m_loadCount;
    InputEvent answer;
    if (form.isDialog() && takePendingAnswer(answer)) {
        dispatch(answer);
    }
    while (form.m_visible && form.m_hideCount == hides && form.m_loadCount == loads && !m_quitting) {
        pumpOnce(&form);
    }
}

int UiCore::runLoop()
{
    m_quitting = false;
    while (!m_quitting) {
        pumpOnce(nullptr);
    }
    m_quitting = false;
    return m_quitCode;
}

void UiCore::quit(int code)
{
    m_quitCode = code;
    m_quitting = true;
    if (!scripted() && QCoreApplication::instance()) {
        QTimer::singleShot(0, [] {});
    }
}

void UiCore::enqueue(InputEvent event)
{
    // Pointer moves only matter where the pointer ends up.
    if (event.kind == InputEvent::Kind::MouseMove && !m_queue.empty()
        && m_queue.back().kind == InputEvent::Kind::MouseMove) {
        m_queue.back() = event;
        return;
    }
    m_queue.push_back(std::move(event));
}

void UiCore::pumpOnce(const Form* waiting)
{
    if (!m_queue.empty()) {
        const InputEvent event = m_queue.front();
        m_queue.pop_front();
        dispatch(event);
        return;
    }
    if (scripted()) {
        if (m_script.empty()) {
            scriptEnded(waiting);
            return;
        }
        runStep(m_script.takeNext());
        return;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void UiCore::dispatch(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    Form* form = top();
    if (event.kind == Kind::Press || event.kind == Kind::Answer) {
        if (!form || !form->isDialog()) {
            m_pendingAnswers.push_back(event);
            return;
        }
        const bool done = event.kind == Kind::Press ? form->pressAnswer(event.code) : form->enterAnswer(event.text);
        if (!done) {
            std::fprintf(stderr, "bridgeclub: la boîte \"%s\" n'a pas cette réponse\n", form->name().c_str());
        }
        return;
    }
    if (!form) {
        return;
    }
    runGuarded(form->name(), [&] {
        if (event.kind == Kind::Key) {
            Dispatcher::key(*form, event);
        } else {
            Dispatcher::mouse(*form, event);
        }
    });
    requestRepaint();
}

bool UiCore::takePendingAnswer(InputEvent& event)
{
    if (m_pendingAnswers.empty()) {
        return false;
    }
    event = m_pendingAnswers.front();
    m_pendingAnswers.pop_front();
    return true;
}

void UiCore::runStep(ScriptStep step)
{
    using K = ScriptStep::Kind;
    InputEvent event;
    switch (step.kind) {
    case K::Key:
        event.code = step.code;
        event.shift = step.shift;
        event.ascii = asciiForKey(step.code, step.shift);
        enqueue(event);
        break;
    case K::Text:
        for (unsigned char c : step.text) {
            InputEvent typed;
            typed.code = keyCodeForChar(c);
            typed.shift = c >= 'A' && c <= 'Z' ? shift::Shift : 0;
            typed.ascii = c;
            enqueue(typed);
        }
        break;
    case K::Click:
    case K::DoubleClick:
        event.kind = step.kind == K::Click ? InputEvent::Kind::Click : InputEvent::Kind::DoubleClick;
        event.button = step.button;
        event.x = step.x;
        event.y = step.y;
        enqueue(event);
        break;
    case K::Wheel:
        event.kind = InputEvent::Kind::Wheel;
        event.count = step.count;
        enqueue(event);
        break;
    case K::Wait:
        advanceTime(step.ms);
        break;
    case K::Answer:
        event.kind = InputEvent::Kind::Answer;
        event.text = step.text;
        enqueue(event);
        break;
    case K::Press:
        event.kind = InputEvent::Kind::Press;
        event.code = step.code;
        enqueue(event);
        break;
    case K::Now:
        if (auto* clock = dynamic_cast<platform::basic::ManualClock*>(&platform::basic::clock())) {
            clock->set(step.when);
        }
        break;
    case K::Call:
        if (step.call) {
            step.call();
        }
        break;
    }
}

void UiCore::scriptEnded(const Form* waiting)
{
    const Form* screen = waiting ? waiting : top();
    const std::string name = screen ? screen->name() : std::string("(aucun écran)");
    if (m_scriptEndHandler) {
        m_scriptEndHandler(name);
    }
    throw ScriptExhausted(name);
}

void UiCore::beep()
{
    ++m_beeps;
    if (!scripted()) {
        platform::system::beep();
    }
}

void UiCore::addTimer(const std::shared_ptr<Timer>& timer)
{
    m_timers.push_back(timer);
}

void UiCore::removeTimersOf(const Form& form)
{
    std::erase_if(m_timers, [&](const std::shared_ptr<Timer>& timer) { return &timer->form() == &form; });
    timersChanged();
}

void UiCore::timersChanged()
{
    if (!m_qt->timer) {
        return;
    }
    std::int64_t next = -1;
    for (const auto& timer : m_timers) {
        if (timer->active() && (next < 0 || timer->due() < next)) {
            next = timer->due();
        }
    }
    if (next < 0) {
        m_qt->timer->stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(0, next - platform::basic::monotonicMs());
    m_qt->timer->start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

void UiCore::fireDueTimers()
{
    for (;;) {
        const std::int64_t now = platform::basic::monotonicMs();
        std::shared_ptr<Timer> due;
        for (const auto& timer : m_timers) {
            if (timer->active() && timer->form().isLoaded() && timer->due() <= now
                && (!due || timer->due() < due->due())) {
                due = timer;
            }
        }
        if (!due) {
            return;
        }
        std::int64_t next = due->due() + due->interval();
        if (!scripted() && next <= now) {
            next = now + due->interval(); // a late real timer does not catch up
        }
        due->setDue(next);
        if (due->onTimer) {
            auto handler = due->onTimer;
            runGuarded(due->form().name(), handler);
        }
        requestRepaint();
    }
}

void UiCore::advanceTime(std::int64_t ms)
{
    auto* clock = dynamic_cast<platform::basic::ManualClock*>(&platform::basic::clock());
    if (!clock) {
        return;
    }
    const std::int64_t target = clock->monotonicMs() + ms;
    for (;;) {
        std::int64_t next = -1;
        for (const auto& timer : m_timers) {
            if (timer->active() && timer->form().isLoaded() && (next < 0 || timer->due() < next)) {
                next = timer->due();
            }
        }
        if (next < 0 || next > target) {
            break;
        }
        if (next > clock->monotonicMs()) {
            clock->advanceMs(next - clock->monotonicMs());
        }
        fireDueTimers();
    }
    if (target > clock->monotonicMs()) {
        clock->advanceMs(target - clock->monotonicMs());
    }
}

} // namespace platform::ui::detail
