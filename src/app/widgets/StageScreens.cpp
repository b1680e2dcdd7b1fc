#include "app/widgets/StageScreens.h"

#include "base/ScreenChooser.h"
#include "base/Settings.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

QScreen *StageScreens::chosen() const
{
    const int index =
        ScreenChooser::choose(ScreenChooser::connectedScreens(), m_settings.stageScreen());
    const QList<QScreen *> screens = QGuiApplication::screens();
    return index >= 0 && index < screens.size() ? screens.at(index) : nullptr;
}

void StageScreens::fillMenu(QMenu *menu, const std::function<void(const QString &)> &choose) const
{
    menu->clear();
    const QString saved = m_settings.stageScreen();
    for (const ScreenChooser::Choice &choice :
         ScreenChooser::choices(ScreenChooser::connectedScreens(), saved)) {
        const QString name = choice.name;
        QAction *item = menu->addAction(choice.caption, menu, [choose, name] { choose(name); });
        item->setCheckable(true);
        item->setChecked(name == saved);
        item->setEnabled(choice.connected);
    }
}

QString StageScreens::notice() const
{
    return ScreenChooser::missingNotice(ScreenChooser::connectedScreens(),
                                        m_settings.stageScreen());
}
