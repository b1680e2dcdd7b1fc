#pragma once

#include "store/AwardLevelStore.h"

#include <QDialog>
#include <optional>

class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// One level's prize (picture and description) and the rules for who may win it, as a form. It
// only collects them: whoever opened it writes settings() when it is accepted.
class PrizeAndRulesDialog : public QDialog {
    Q_OBJECT

public:
    // `groups`: the groups the candidates carry, offered to tick; groups the settings name
    // that no candidate carries (yet) are offered too.
    PrizeAndRulesDialog(const QString &level, const AwardLevelStore::LevelSettings &settings,
                        const QStringList &groups, Prompter &prompter, QWidget *parent = nullptr);

    AwardLevelStore::LevelSettings settings() const;
    // How many people are present now, beside "Only people who are present"; nullopt hides it.
    void setPresentNow(std::optional<qint64> count);

    // The picture's file chooser and its "Remove" button.
    void choosePicture();
    void removePicture();
    // Offers a group no candidate carries yet, ticked, in `list` (either group list).
    void addGroup(QListWidget *list, const QString &group);

    QLabel *thumbnail() const { return m_thumbnail; }
    QLineEdit *description() const { return m_description; }
    QListWidget *onlyGroups() const { return m_onlyGroups; }
    QListWidget *notGroups() const { return m_notGroups; }
    QPlainTextEdit *excluded() const { return m_excluded; }
    QCheckBox *repeatWinners() const { return m_repeatWinners; }
    QCheckBox *presentOnly() const { return m_presentOnly; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *prizeBox();
    QWidget *groupsBox(const QStringList &groups);
    QWidget *candidatesBox();
    QWidget *groupColumn(const QString &caption, QListWidget *list);
    void fillGroups(QListWidget *list, const QStringList &groups, const QStringList &ticked);
    void showPicture();

    Prompter &m_prompter;
    AwardLevelStore::LevelSettings m_initial;
    QString m_picture;
    QLabel *m_thumbnail = nullptr;
    QLabel *m_pictureName = nullptr;
    QLineEdit *m_description = nullptr;
    QListWidget *m_onlyGroups = nullptr;
    QListWidget *m_notGroups = nullptr;
    QPlainTextEdit *m_excluded = nullptr;
    QCheckBox *m_repeatWinners = nullptr;
    QCheckBox *m_presentOnly = nullptr;
    QLabel *m_presentNote = nullptr;
};
