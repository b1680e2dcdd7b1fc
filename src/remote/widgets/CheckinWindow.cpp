#include "remote/widgets/CheckinWindow.h"

#include "base/Settings.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"
#include "remote/CheckinDesk.h"
#include "remote/CheckinPoster.h"
#include "remote/CheckinProtocol.h"
#include "remote/CheckinRosterModel.h"
#include "remote/widgets/AddressCodes.h"
#include "store/PairingKeyStore.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

CheckinWindow::CheckinWindow(AppContext &context, Prompter &prompter, PoolKind pool,
                             CheckinDesk *desk, quint16 port, AddressSource addresses,
                             QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_prompter(prompter), m_pool(pool),
      m_store(context.store()), m_desk(desk), m_port(port),
      m_addresses(addresses ? std::move(addresses) : AddressSource(&LocalAddresses::list))
{
    setObjectName(QStringLiteral("checkinWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcon::icon());
    setWindowTitle(tr("Check-in"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(makeList(), 3);
    layout->addWidget(makeDoor(), 2);
    if (m_desk)
        connect(m_desk, &CheckinDesk::checkedIn, this, &CheckinWindow::arrived);
    reload();
    resize(900, 600);
}

QWidget *CheckinWindow::makeList()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_count = new QLabel(column);
    m_count->setObjectName(QStringLiteral("checkinCount"));
    QFont bold = m_count->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_count->setFont(bold);
    layout->addWidget(m_count);

    m_search = new QLineEdit(column);
    m_search->setObjectName(QStringLiteral("checkinSearch"));
    m_search->setPlaceholderText(tr("Search by employee ID or name"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    m_roster = new CheckinRosterModel(this);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_roster);
    m_filter->setFilterRole(CheckinRosterModel::searchRole);
    m_filter->setFilterKeyColumn(CheckinRosterModel::IdColumn);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(m_search, &QLineEdit::textChanged, m_filter,
            [this](const QString &text) { m_filter->setFilterFixedString(text.trimmed()); });

    m_table = new QTableView(column);
    m_table->setObjectName(QStringLiteral("checkinTable"));
    m_table->setModel(m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // In the order they were added until the operator sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->verticalHeader()->hide();
    // Fixed heights: thousands of rows are not measured one by one.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(CheckinRosterModel::NameColumn,
                                                      QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(CheckinRosterModel::PresentColumn,
                                                      QHeaderView::Stretch);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CheckinWindow::showButtons);
    layout->addWidget(m_table, 1);

    auto *buttons = new QHBoxLayout;
    m_checkIn = new QPushButton(tr("Check in"), column);
    m_checkIn->setObjectName(QStringLiteral("checkinIn"));
    m_checkOut = new QPushButton(tr("Check out"), column);
    m_checkOut->setObjectName(QStringLiteral("checkinOut"));
    m_undo = new QPushButton(tr("Undo check-in"), column);
    m_undo->setObjectName(QStringLiteral("checkinUndo"));
    m_undo->setToolTip(tr("Takes back a mistaken arrival: the person is absent again, and the "
                          "phone that checked them in may check in someone else."));
    connect(m_checkIn, &QPushButton::clicked, this, &CheckinWindow::checkInSelected);
    connect(m_checkOut, &QPushButton::clicked, this, &CheckinWindow::checkOutSelected);
    connect(m_undo, &QPushButton::clicked, this, &CheckinWindow::undoSelected);
    buttons->addWidget(m_checkIn);
    buttons->addWidget(m_checkOut);
    buttons->addWidget(m_undo);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return column;
}

QWidget *CheckinWindow::makeDoor()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *door = new QGroupBox(tr("Check-in page"), column);
    auto *doorLayout = new QVBoxLayout(door);
    m_codes = new QVBoxLayout;
    doorLayout->addLayout(m_codes, 1);
    auto *keyRow = new QHBoxLayout;
    m_newKey = new QPushButton(tr("New key"), door);
    m_newKey->setObjectName(QStringLiteral("checkinNewKey"));
    m_newKey->setToolTip(tr("The codes shown or printed so far stop working."));
    connect(m_newKey, &QPushButton::clicked, this, &CheckinWindow::renewKey);
    m_poster = new QPushButton(tr("Print poster…"), door);
    m_poster->setObjectName(QStringLiteral("checkinPoster"));
    connect(m_poster, &QPushButton::clicked, this, &CheckinWindow::printPoster);
    keyRow->addWidget(m_newKey);
    keyRow->addWidget(m_poster);
    keyRow->addStretch(1);
    doorLayout->addLayout(keyRow);
    m_oneGuest = new QCheckBox(tr("One guest per phone"), door);
    m_oneGuest->setObjectName(QStringLiteral("checkinOneGuest"));
    m_oneGuest->setToolTip(
        tr("Switch off for a helper who checks guests in at the door on one phone."));
    m_oneGuest->setChecked(m_context.settings().checkinOneGuestPerDevice());
    connect(m_oneGuest, &QCheckBox::toggled, this, &CheckinWindow::oneGuestSwitched);
    doorLayout->addWidget(m_oneGuest);
    layout->addWidget(door, 3);

    auto *latest = new QGroupBox(tr("Latest arrivals"), column);
    auto *latestLayout = new QVBoxLayout(latest);
    m_arrivals = new QListWidget(latest);
    m_arrivals->setObjectName(QStringLiteral("checkinArrivals"));
    latestLayout->addWidget(m_arrivals);
    layout->addWidget(latest, 2);

    showCodes();
    return column;
}

void CheckinWindow::clearCodes()
{
    AddressCodes::clear(m_codes);
    m_urls.clear();
}

void CheckinWindow::showCodes()
{
    clearCodes();
    const bool listening = m_desk && m_port != 0;
    m_newKey->setEnabled(listening);
    if (!listening) {
        auto *off = new QLabel(tr("The check-in page is off: it needs the browser remote. "
                                  "Switch it on on the phone tab of Options, then open the "
                                  "stage again."),
                               this);
        off->setObjectName(QStringLiteral("checkinPageOff"));
        off->setWordWrap(true);
        m_codes->addWidget(off);
        return;
    }
    const StoreResult<QString> key = m_context.store().pairing().checkinKey();
    if (!key) {
        m_codes->addWidget(new QLabel(key.error().reason, this));
        return;
    }
    const QStringList addresses = m_addresses();
    if (addresses.isEmpty())
        m_codes->addWidget(new QLabel(tr("This machine has no network address."), this));
    for (const QString &address : addresses)
        m_urls.append(CheckinProtocol::pageUrl(address, m_port, key.value()));
    AddressCodes::add(m_codes, this, m_urls, QStringLiteral("checkin"),
                      AddressCodes::Letters::Wrapped);
}

void CheckinWindow::reload()
{
    const StoreResult<QList<CheckinPerson>> people = m_store.roster(m_pool);
    if (!people) {
        report(people.error());
        return;
    }
    m_roster->setPeople(people.value());
    showFigures();
    showButtons();
}

void CheckinWindow::report(const SqlError &error)
{
    m_prompter.showAll(this, StoreMessages::direct(error));
}

void CheckinWindow::showFigures()
{
    // A failed read keeps what was shown: the window asks again on the next change.
    const StoreResult<qint64> present = m_store.presentCount(m_pool);
    if (present)
        m_count->setText(CheckinRosterModel::countText(present.value(), m_roster->rowCount()));
    const StoreResult<QList<CheckinPerson>> latest = m_store.arrivals(m_pool, latestArrivals);
    if (!latest)
        return;
    m_arrivals->clear();
    for (const CheckinPerson &person : latest.value())
        m_arrivals->addItem(CheckinRosterModel::arrivalLine(person));
}

std::optional<CheckinPerson> CheckinWindow::selected() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return m_roster->personAt(m_filter->mapToSource(rows.first()).row());
}

void CheckinWindow::showButtons()
{
    const std::optional<CheckinPerson> person = selected();
    m_checkIn->setEnabled(person && !person->present);
    m_checkOut->setEnabled(person && person->present);
    m_undo->setEnabled(person && person->present);
}

void CheckinWindow::changeSelected(const Change &change)
{
    const std::optional<CheckinPerson> person = selected();
    if (!person)
        return;
    const StoreResult<bool> done = change(m_store, person->entryId);
    if (!done) {
        report(done.error());
        return;
    }
    if (!done.value())
        return;
    personChanged(person->entryId);
    Q_EMIT changed();
}

void CheckinWindow::checkInSelected()
{
    changeSelected([this](CheckinStore &store, qint64 id) {
        return store.checkIn(m_pool, id, CheckinStore::byOperator);
    });
}

void CheckinWindow::checkOutSelected()
{
    changeSelected([this](CheckinStore &store, qint64 id) {
        return store.checkOut(m_pool, id, CheckinStore::byOperator);
    });
}

void CheckinWindow::undoSelected()
{
    changeSelected([this](CheckinStore &store, qint64 id) {
        return store.undo(m_pool, id, CheckinStore::byOperator);
    });
}

void CheckinWindow::arrived(const CheckinPerson &person)
{
    personChanged(person.entryId);
}

void CheckinWindow::personChanged(qint64 entryId)
{
    const StoreResult<std::optional<CheckinPerson>> person = m_store.person(m_pool, entryId);
    if (!person) {
        report(person.error());
        return;
    }
    // One row changes, not the whole roster: arrivals come in bursts at the door.
    if (person.value())
        m_roster->update(*person.value());
    showFigures();
    showButtons();
}

void CheckinWindow::oneGuestSwitched(bool on)
{
    QString error;
    if (m_context.settings().saveCheckinOneGuestPerDevice(on, &error))
        return;
    m_prompter.show(this, Message::error(error));
    const QSignalBlocker quiet(m_oneGuest);
    m_oneGuest->setChecked(!on);
}

void CheckinWindow::renewKey()
{
    if (!m_desk || !m_prompter.confirm(this, tr("Make a new key for the check-in page? The "
                                                "codes shown or printed so far stop working.")))
        return;
    const StoreResult<QString> key = m_context.store().pairing().renewCheckinKey();
    if (!key) {
        report(key.error());
        return;
    }
    m_desk->setKey(key.value());
    showCodes();
}

void CheckinWindow::printPoster()
{
    if (m_urls.isEmpty())
        return;
    // The first address is the machine's first network: the one guests' phones most likely share.
    const QString url = m_urls.constFirst();
    const QString title =
        m_context.settings().readStageSettings().titles[size_t(TitleId::Main)].content.value_or(
            QString());
    const std::optional<QString> file =
        m_prompter.saveFileName(this, tr("Print poster…"),
                                QDir(m_context.folder().path()).filePath(tr("check-in poster.pdf")),
                                tr("PDF files (*.pdf)"));
    if (!file)
        return;
    const QString target =
        file->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? *file : *file + ".pdf";
    if (const Failure failed = CheckinPoster({title, url, url}).writePdf(target)) {
        m_prompter.showAll(this, {Message::error(failed.text())});
        return;
    }
    // Printed from the PDF viewer, which knows the printers and the paper.
    m_prompter.openUrl(QUrl::fromLocalFile(target));
}
