#include "context/AppContext.h"

AppContext::AppContext(const ProgramFolder &folder) : m_folder(folder), m_settings(folder.iniFile())
{
}

StoreStatus AppContext::openDatabase()
{
    return m_store.open(m_folder.databaseFile());
}

QString AppContext::currentSkinFile() const
{
    return m_folder.filePath(Settings::skinFile(m_skin));
}
