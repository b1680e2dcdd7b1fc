#include "remote/CheckinRosterModel.h"

#include <QDateTime>

CheckinRosterModel::CheckinRosterModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void CheckinRosterModel::setPeople(QList<CheckinPerson> people)
{
    beginResetModel();
    m_people = std::move(people);
    m_rowOf.clear();
    m_rowOf.reserve(m_people.size());
    for (int row = 0; row < m_people.size(); ++row)
        m_rowOf.insert(m_people.at(row).entryId, row);
    endResetModel();
}

bool CheckinRosterModel::update(const CheckinPerson &person)
{
    const int row = rowOf(person.entryId);
    if (row < 0)
        return false;
    m_people[row] = person;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

std::optional<CheckinPerson> CheckinRosterModel::personAt(int row) const
{
    if (row < 0 || row >= m_people.size())
        return std::nullopt;
    return m_people.at(row);
}

int CheckinRosterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_people.size());
}

int CheckinRosterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CheckinRosterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_people.size())
        return {};
    const CheckinPerson &person = m_people.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == IdColumn)
            return person.staffId;
        if (index.column() == NameColumn)
            return person.name;
        return presentText(person);
    case searchRole:
        // Joined by a line break, so that a search never matches across the two.
        return person.staffId + QLatin1Char('\n') + person.name;
    case entryIdRole:
        return person.entryId;
    default:
        return {};
    }
}

QVariant CheckinRosterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case IdColumn:
        return tr("Employee ID");
    case NameColumn:
        return tr("Name");
    default:
        return tr("Present since");
    }
}

QString CheckinRosterModel::countText(qint64 present, qint64 candidates)
{
    return tr("Present: %1 of %2").arg(QString::number(present), QString::number(candidates));
}

QString CheckinRosterModel::viaText(const QString &via)
{
    if (via == CheckinStore::byPage)
        return tr("page");
    if (via == CheckinStore::byOperator)
        return tr("operator");
    if (via == CheckinStore::byCommandLine)
        return tr("command line");
    return via;
}

QString CheckinRosterModel::localTime(const QString &utc)
{
    const QDateTime time = QDateTime::fromString(utc, Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString CheckinRosterModel::presentText(const CheckinPerson &person)
{
    if (!person.present)
        return {};
    return QStringLiteral("%1, %2").arg(localTime(person.since), viaText(person.via));
}

QString CheckinRosterModel::arrivalLine(const CheckinPerson &person)
{
    const QString who = person.staffId.isEmpty()
                            ? person.name
                            : QStringLiteral("%1 (%2)").arg(person.name, person.staffId);
    return QStringLiteral("%1  %2").arg(localTime(person.since), who);
}
