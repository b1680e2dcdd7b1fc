#pragma once

#include "base/DrawMode.h"
#include "base/Language.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The three free-standing titles of the stage.
enum class TitleId { Main = 0, Vice1 = 1, Vice2 = 2 };

// A title as the stage reads it.
struct StageTitleSettings {
    bool visible = true; // only the exact text "True" shows it
    int x = 0;           // a non-integer in x or y makes both 0
    int y = 0;
    QString fontName;
    int fontSize = 0;
    QColor fontColor;               // the default when not a whole number
    std::optional<QString> content; // nullopt: keep the label's current text
};

// Everything the stage loads when it is created and on each refresh.
struct StageSettings {
    QString background;              // path as stored ("None" when missing)
    QString scrollSound;             // BackGroundSound1
    QString resultSound;             // BackGroundSound2
    std::optional<QColor> fontColor; // nullopt: not a whole number, keep the previous colour
    QString fontName;
    int fontSize = 60;
    int skin = 0; // 0..5
    DrawMode mode = DrawMode::Photo;
    bool photoFullScreen = false;
    bool showWinner = true;
    bool showWinnerName = true;
    bool showWinnerClass = true;
    int photoNumber = 1; // 1..24
    // Names and phone numbers partly hidden on the stage and the phone pages.
    bool maskNames = false;
    std::array<StageTitleSettings, 3> titles;
    quint16 udpPort = 65135;
};

// A title as the options dialog shows it.
struct DialogTitleSettings {
    bool visible = false;
    QString content;
};

// Everything the options dialog loads and applies.
struct DialogSettings {
    DrawMode mode = DrawMode::Photo;
    int skin = 0;
    std::array<DialogTitleSettings, 3> titles;
    QString background;
    QString scrollSound;
    QString resultSound;
    // The list positions of the background picture and the two sounds: nullopt when missing or
    // not a whole number.
    std::optional<int> backgroundChoice;
    std::optional<int> scrollSoundChoice;
    std::optional<int> resultSoundChoice;
    // The positions as stored: a custom box is filled only when its text is exactly the custom
    // position ("40", "11", "23").
    QString backgroundChoiceText;
    QString scrollSoundChoiceText;
    QString resultSoundChoiceText;
    QString photoPath;
    bool photoFullScreen = false;
    int photoNumber = 1;
    bool showWinner = true;
    QString congratulationPre;
    bool showWinnerName = true;
    QString congratulationMiddle;
    bool showWinnerClass = true;
    QString fontName;
    int fontSize = 60;
    QColor fontColor;
    int udpPort = 65135;
    Language::Choice language = Language::Choice::System;
};

// How the last staff list imported was read, offered again for a list whose first row is the same.
struct StaffListMemory {
    QString headerRow; // the first row's cells as the import compares them
    QString columns;   // the mapping's short text, "name=B,id=A"
    bool header = true;
    QString shownAs; // the "Show as" pattern
};

// One key a write sets (defined in Settings.cpp).
struct SettingsWrite;

// prize.ini. One table in Settings.cpp declares every key once: its section and name, each
// reader's default and how a bad value falls back, and what Apply writes; the readers and writers
// below walk it, and nothing else reads or writes the file. Every read opens the file; every
// write replaces or appends its keys and keeps all other lines. Section and key names are compared
// without regard to case; values are compared exactly. Whoever writes, changed() tells everyone
// who listens, so no window has to wait for another to say it wrote.
class Settings : public QObject {
    Q_OBJECT

public:
    explicit Settings(const QString &iniFile, QObject *parent = nullptr);

    QString iniFile() const { return m_file; }
    bool exists() const;

    // Start screen: the skin choice, or nullopt when the file is missing.
    std::optional<int> startSkin() const;

    // Stage: every setting, with the stage's defaults (the complete default set when the file
    // is missing).
    StageSettings readStageSettings() const;
    // Stage, at the moment of the congratulation: pre and middle texts.
    QString congratulationPre() const;
    QString congratulationMiddle() const;
    // Stage clear step: whether a title shows again (a missing key hides it).
    bool titleVisibleOnRestore(TitleId title) const;
    // A title's text before any setting is read, in the program's language; also the options
    // dialog's text for a title the file does not set.
    static QString designTitle(TitleId title);

    // Stage title edits, written at once.
    bool saveTitlePosition(TitleId title, int x, int y, QString *error = nullptr);
    bool saveTitleContent(TitleId title, const QString &content, QString *error = nullptr);
    bool saveTitleVisible(TitleId title, bool visible, QString *error = nullptr);
    bool saveTitleFont(TitleId title, const QString &family, int pointSize, const QColor &color,
                       QString *error = nullptr);

    // Options dialog: read with the dialog's defaults; apply writes every key in the fixed order.
    DialogSettings readDialogSettings() const;
    bool applyDialogSettings(const DialogSettings &settings, QString *error = nullptr);

    // Phone port: the pairing text reads it ("65135" when missing); the port edit writes it.
    QString pairingPortText() const;
    // Phone control: addresses or CIDR ranges, comma-separated, heard besides the machine's own
    // networks (empty when missing).
    QString allowedSenders() const;
    bool saveUdpPort(int port, QString *error = nullptr);
    bool saveAllowedSenders(const QString &text, QString *error = nullptr);
    // The setting as messages name it for an operator who edits the file: "[UDP] AllowedSenders".
    static QString allowedSendersName();
    // Whether the phone app's channel listens at all ([UDP] enabled; on unless "0").
    bool udpEnabled() const;
    bool saveUdpEnabled(bool enabled, QString *error = nullptr);
    // "[UDP] enabled", as changed() names it.
    static QString udpEnabledName();

    // Browser remote: its port (65136 unless set) and whether it runs (on unless "0").
    quint16 remotePort() const;
    bool remoteEnabled() const;
    bool saveRemoteEnabled(bool enabled, QString *error = nullptr);
    // "[Remote] port", as messages name it.
    static QString remotePortName();
    // Whether a guest's check-in page checks in one guest only (on unless "0").
    bool checkinOneGuestPerDevice() const;
    bool saveCheckinOneGuestPerDevice(bool oneGuest, QString *error = nullptr);

    // The interface language ([prize] Language; System unless set). It is read once at start.
    Language::Choice language() const;
    bool saveLanguage(Language::Choice choice, QString *error = nullptr);

    // A voided winner goes back to the pool ([prize] VoidedReturnToPool; off unless "1").
    bool voidedReturnToPool() const;

    // The screen the stage is shown on, by its name ([prize] StageScreen); empty for
    // "Automatic".
    QString stageScreen() const;
    bool saveStageScreen(const QString &name, QString *error = nullptr);

    // The staff list import's memory ([StaffList]; empty columns when nothing is remembered).
    StaffListMemory staffListMemory() const;
    bool saveStaffListMemory(const StaffListMemory &memory, QString *error = nullptr);
    // Names and phone numbers partly hidden where the audience reads them, the stage and the
    // phone pages ([prize] MaskNames; off unless "1").
    bool maskNames() const;
    bool saveMaskNames(bool on, QString *error = nullptr);

    // The skin choice as changed() names it: "[prize] Skin".
    static QString skinName();

    // Skins: the choice's caption and its skin file relative to the program folder. Any value
    // outside 0..5 means 0.
    static QStringList skinNames();
    static QString skinFile(int skin);
    static int skinCount() { return 6; }

    // Colours are stored as the decimal value of 0x00BBGGRR.
    static QColor colorFromIni(qint64 value);
    static qint64 colorToIni(const QColor &color);

Q_SIGNALS:
    // A write changed the value of `key`, named as messages name it ("[prize] Skin",
    // "[MainTitle] X"): once per key whose text in the file is new, after the file is saved.
    void changed(const QString &key);

private:
    bool write(const QList<SettingsWrite> &writes, QString *error);

    QString m_file;
};
