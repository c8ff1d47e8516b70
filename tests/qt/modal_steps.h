#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vodogled::qt::test {

/// One step with a modal dialog: it looks at the dialog and answers it. A
/// step must not block: what would (a click that opens another dialog)
/// goes through later().
using ModalStep = std::function<void(QWidget& dialog)>;

/// Runs `fn` from the event loop once the step that asks for it has
/// returned.
inline void later(std::function<void()> fn)
{
    QTimer::singleShot(0, qApp, std::move(fn));
}

/// Runs `open`, which shows modal dialogs, one within another or one after
/// another, and gives each step in turn the modal dialog that is active once
/// the dialog of the step before is no longer: the print dialog, then its
/// message, then the print dialog again. Fails where a step is left over.
inline void inTurn(const std::function<void()>& open, std::vector<ModalStep> steps)
{
    std::size_t next = 0;
    const QWidget* last = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == last || next == steps.size()) {
            return;
        }
        last = dialog;
        steps[next++](*dialog);
    });
    poll.start(20);
    open();
    EXPECT_EQ(next, steps.size()) << "dialogs that did not open";
}

} // namespace vodogled::qt::test
