#pragma once

#include "store/CheckinStore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <optional>

// The check-in window's table: every candidate of the mode with whether and since when they are
// present. A change to one person replaces their row alone, so that an arrival among thousands
// of candidates redraws one line instead of the whole list. Each row also offers the text a
// search matches (employee id and name) under searchRole, for a filter model over it.
class CheckinRosterModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { IdColumn, NameColumn, PresentColumn, ColumnCount };
    static constexpr int searchRole = Qt::UserRole + 1;
    static constexpr int entryIdRole = Qt::UserRole + 2;

    explicit CheckinRosterModel(QObject *parent = nullptr);

    void setPeople(QList<CheckinPerson> people);
    // Replaces the row of the same entry; false when the entry is not in the list.
    bool update(const CheckinPerson &person);
    std::optional<CheckinPerson> personAt(int row) const;
    // -1 when the entry is not in the list.
    int rowOf(qint64 entryId) const { return m_rowOf.value(entryId, -1); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "Present: 12 of 300".
    static QString countText(qint64 present, qint64 candidates);
    // How an arrival came, in the operator's words.
    static QString viaText(const QString &via);
    // A stored UTC time as the local clock shows it: "18:02:11"; empty when it is no time.
    static QString localTime(const QString &utc);
    // The present column: "18:02:11, page"; empty while absent.
    static QString presentText(const CheckinPerson &person);
    // A line of the latest arrivals: "18:02:11  Ann Lee (E001)".
    static QString arrivalLine(const CheckinPerson &person);

private:
    QList<CheckinPerson> m_people;
    QHash<qint64, int> m_rowOf; // entry id -> row
};
