#pragma once

#include "base/Message.h"
#include "base/Refusal.h"
#include "remote/RemoteProtocol.h"
#include "stage/ConsoleModel.h"
#include "stage/DrawController.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <functional>

class AppContext;
class CheckinDesk;
class RemoteControl;
class SenderFilter;
class WebRemote;
struct WebStageState;

// The stage's remotes: the phone app's datagrams and the browser pages. It starts and stops
// them, lets in the senders the settings allow, answers the pages with the stage's state (the
// photos just revealed as thumbnails), turns their commands into the stage's own operations,
// and knows who was heard last, for the console.
class StageRemotes : public QObject {
    Q_OBJECT

public:
    // The photo shown in a slot, for the pages' thumbnails.
    using SlotPicture = std::function<QPixmap(int slot)>;

    StageRemotes(AppContext &context, DrawController &controller, SlotPicture slotPicture,
                 QObject *parent = nullptr);
    ~StageRemotes() override;

    // The step a press takes now: a phone and a page name it alike.
    static RemoteProtocol::StageStep nextStep(DrawController::State state);

    // Starts the phone control at the configured port (or the test's) and the browser remote,
    // each when it is switched on; what could not start, for the operator. The stage runs either
    // way. The phone control follows its switch from then on.
    Messages start(quint16 phonePort);
    void stop();
    // The configured phone port: replies follow it at once, the listeners keep theirs until the
    // next start.
    void setPhonePort(quint16 port);
    quint16 phonePort() const { return m_phonePort; }

    RemoteControl *remoteControl() const { return m_remote; }
    // Null when the browser remote is switched off.
    WebRemote *webRemote() const { return m_web; }
    // The check-in page's desk: null when the browser pages' server is switched off.
    CheckinDesk *checkinDesk() const { return m_checkin; }
    // The browser remote while it listens, for the pairing window; null otherwise.
    WebRemote *listeningWebRemote() const;
    ConsoleModel::Pairing pairing() const;
    // The stage changed in a way its signals do not say (settings applied): the pages hear it.
    void stageChanged();

Q_SIGNALS:
    // A phone was heard or a page paired or left.
    void pairingChanged();
    // Something the operator should know, said once (a mistyped sender).
    void notice(const QString &text);
    // The answer to a phone's or a page's press, said each time: each answers someone's press.
    void answered(const QString &text);

private:
    void makePhone();
    // Listens at the configured port (or the test's); what went wrong goes to messages.
    void listenForPhone(Messages &messages);
    // [UDP] enabled was written: the listeners follow it.
    void phoneSwitched();
    void startBrowser(Messages &messages);
    void connectBrowser();
    void startCheckin();
    SenderFilter senderFilter();
    QString answer(const Messages &messages);
    WebStageState webState();
    QList<QByteArray> revealedThumbnails();
    Refusal pressFromPage(RemoteProtocol::StageStep step);

    AppContext &m_context;
    DrawController &m_controller;
    SlotPicture m_slotPicture;
    quint16 m_phonePort = 0;
    RemoteControl *m_remote = nullptr;
    WebRemote *m_web = nullptr;
    CheckinDesk *m_checkin = nullptr;
    QString m_phoneSender; // the last phone app heard
    QDateTime m_phoneSeenAt;
    QList<QByteArray> m_thumbnails; // of the revealed winners, made once per reveal
    bool m_reportedBadSenders = false;
    bool m_stopped = false; // the stage is closing: no switch starts a listener again
};
