#pragma once

#include <QDebug>
#include <QObject>

#include <exception>
#include <functional>
#include <utility>

// Errors are caught where a handler is entered, never let through Qt's event loop: a handler
// that can fail runs guarded, and what it raises goes to the program's error handler (the
// message box and going on), which the application object installs.
namespace Guarded {

using Handler = std::function<void(const std::exception &error)>;

inline Handler &handler()
{
    static Handler installed;
    return installed;
}

// The program's error handler; without one an error is only logged.
inline void setHandler(Handler errorHandler)
{
    handler() = std::move(errorHandler);
}

// Hands an error to the program's error handler.
inline void report(const std::exception &error)
{
    if (handler())
        handler()(error);
    else
        qWarning().noquote() << "error:" << error.what();
}

// Runs `action`; an error it raises ends it and is reported.
template <typename Action>
void run(Action &&action)
{
    try {
        std::forward<Action>(action)();
    } catch (const std::exception &error) {
        report(error);
    }
}

// Connects a signal to a slot of `receiver` (a member function taking the signal's arguments, or
// its first ones, or none) that runs guarded. The call is written so that Qt finds how many of
// the signal's arguments the slot takes.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connect(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, slot](auto &&...args)
                                -> decltype(std::invoke(slot, receiver, std::forward<decltype(args)>(args)...), void()) {
                                run([&] { std::invoke(slot, receiver, std::forward<decltype(args)>(args)...); });
                            });
}

} // namespace Guarded
