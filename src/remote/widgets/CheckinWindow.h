#pragma once

#include "remote/LocalAddresses.h"
#include "store/CheckinStore.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class CheckinDesk;
class CheckinRosterModel;
class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;

// The operator's side of check-in at the door, beside the running draw: who of the mode's
// candidates is present (searched by employee id or name), the operator's own check-ins,
// check-outs and undos, the latest arrivals, the page's QR code with its key, and the switch
// for one guest per phone. It follows the desk's arrivals row by row; every change it makes
// itself it announces by changed(), so that the console counts along.
class CheckinWindow : public QWidget {
    Q_OBJECT

public:
    // How many of the latest arrivals the list shows.
    static constexpr int latestArrivals = 10;

    // desk is null and port 0 when the browser pages are off (or could not start): the lists and
    // the operator's buttons work without them, the code is not shown. port: where the pages'
    // server listens. addresses replaces the machine's address list (tests).
    CheckinWindow(AppContext &context, Prompter &prompter, PoolKind pool, CheckinDesk *desk,
                  quint16 port, AddressSource addresses = {}, QWidget *parent = nullptr);

    // Reads the whole roster again.
    void reload();
    // The operator's actions on the person selected in the table.
    void checkInSelected();
    void checkOutSelected();
    void undoSelected();
    // Asks, then makes a new key for the page: every code shown or printed so far stops working.
    void renewKey();
    void printPoster();

    QLabel *countLabel() const { return m_count; }
    QLineEdit *searchField() const { return m_search; }
    QTableView *table() const { return m_table; }
    CheckinRosterModel *roster() const { return m_roster; }
    QPushButton *checkInButton() const { return m_checkIn; }
    QPushButton *checkOutButton() const { return m_checkOut; }
    QPushButton *undoButton() const { return m_undo; }
    QListWidget *arrivalsList() const { return m_arrivals; }
    QCheckBox *oneGuestBox() const { return m_oneGuest; }
    QPushButton *newKeyButton() const { return m_newKey; }
    QPushButton *posterButton() const { return m_poster; }
    // The page's addresses the codes show.
    QStringList shownUrls() const { return m_urls; }

Q_SIGNALS:
    // The window checked someone in or out, or took an arrival back.
    void changed();

private:
    QWidget *makeList();
    QWidget *makeDoor();
    void showCodes();
    void clearCodes();
    // The store changed one person: their row, the count and the latest arrivals follow.
    void personChanged(qint64 entryId);
    void arrived(const CheckinPerson &person);
    void showFigures();
    void showButtons();
    std::optional<CheckinPerson> selected() const;
    // One of the store's changes on the selected person, by the operator.
    using Change = std::function<StoreResult<bool>(CheckinStore &, qint64)>;
    void changeSelected(const Change &change);
    void oneGuestSwitched(bool on);
    void report(const SqlError &error);

    AppContext &m_context;
    Prompter &m_prompter;
    PoolKind m_pool;
    CheckinStore m_store;
    QPointer<CheckinDesk> m_desk;
    quint16 m_port;
    AddressSource m_addresses;
    QStringList m_urls;

    CheckinRosterModel *m_roster = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_table = nullptr;
    QPushButton *m_checkIn = nullptr;
    QPushButton *m_checkOut = nullptr;
    QPushButton *m_undo = nullptr;
    QListWidget *m_arrivals = nullptr;
    QCheckBox *m_oneGuest = nullptr;
    QVBoxLayout *m_codes = nullptr;
    QPushButton *m_newKey = nullptr;
    QPushButton *m_poster = nullptr;
};
