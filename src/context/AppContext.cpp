#include "context/AppContext.h"

AppContext::AppContext(const ProgramFolder &folder) : m_folder(folder), m_settings(folder.iniFile())
{
    // Whoever writes the skin choice, the windows that apply the skin afterwards find it.
    QObject::connect(&m_settings, &Settings::changed, &m_settings, [this](const QString &key) {
        if (key == Settings::skinName())
            m_skin = m_settings.startSkin().value_or(m_skin);
    });
}

StoreStatus AppContext::openDatabase()
{
    return m_store.open(m_folder.databaseFile());
}

QString AppContext::currentSkinFile() const
{
    return m_folder.filePath(Settings::skinFile(m_skin));
}
