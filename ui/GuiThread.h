#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace ui
{

// Runs `function` on the thread of `context` and returns when it has run: directly when called
// there, else as a blocking queued call, so a worker's progress reaches the widgets in order
// and never touches them from its own thread. The GUI thread must not be waiting for the caller.
template <class Function> void RunOnObjectThread(QObject* context, Function&& function)
{
    if (QThread::currentThread() == context->thread())
        function();
    else
        QMetaObject::invokeMethod(context, std::forward<Function>(function), Qt::BlockingQueuedConnection);
}

} // namespace ui
