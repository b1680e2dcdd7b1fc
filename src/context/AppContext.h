#pragma once

#include "base/DrawMode.h"
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "store/DrawStore.h"

#include <optional>

// What the windows of one run share: the program folder, the draw database, the configuration
// file and the few values the stage and the options dialog both change.
class AppContext {
public:
    explicit AppContext(const ProgramFolder &folder);

    const ProgramFolder &folder() const { return m_folder; }
    DrawStore &store() { return m_store; }
    Settings &settings() { return m_settings; }

    // Opens the draw database beside the program (creating it when missing).
    StoreStatus openDatabase();

    // The skin choice every window applies when it is created or shown; it follows every write
    // of the choice to the configuration file.
    int skin() const { return m_skin; }
    void setSkin(int skin) { m_skin = skin; }
    QString currentSkinFile() const;

    // Values the stage loads and the options dialog updates.
    struct SharedOptions {
        int photoNumber = 1;
    };
    SharedOptions &shared() { return m_shared; }

    // Tests run stages side by side: they listen for the phone on a port of their own choosing
    // (0: any free port) instead of the configured one.
    std::optional<quint16> udpPortOverride() const { return m_udpPortOverride; }
    void setUdpPortOverride(std::optional<quint16> port) { m_udpPortOverride = port; }
    // The same for the browser remote's port.
    std::optional<quint16> webPortOverride() const { return m_webPortOverride; }
    void setWebPortOverride(std::optional<quint16> port) { m_webPortOverride = port; }

private:
    ProgramFolder m_folder;
    DrawStore m_store;
    Settings m_settings;
    int m_skin = 0;
    SharedOptions m_shared;
    std::optional<quint16> m_udpPortOverride;
    std::optional<quint16> m_webPortOverride;
};
