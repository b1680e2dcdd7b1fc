/*
 * Polls every 10 ms and hands the first visible active modal widget to the check, stopping the
 * timer first so that the check runs only once.
 */
#include "support/ModalWatch.h"

#include <QApplication>
#include <QWidget>

ModalWatch::ModalWatch(std::function<void(QWidget *)> check) : m_check(std::move(check))
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        m_timer.stop();
        m_check(modal);
    });
    m_timer.start();
}
