#pragma once

#include <QTimer>
#include <functional>

class QWidget;

// Runs a check on the next modal window that opens while the watch lives; the check closes it.
// Modal windows block in their own event loop, so the watch polls from inside that loop.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget *)> check);

private:
    QTimer m_timer;
    std::function<void(QWidget *)> m_check;
};
