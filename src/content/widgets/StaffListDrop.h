#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

// Makes a grid take a staff list dropped on it: one local .xlsx, .xls, .ods, .csv or .txt file.
// The drop ends first, so the file manager is not kept waiting; then dropped() names the file.
class StaffListDrop : public QObject {
    Q_OBJECT

public:
    // Watches `target` (a grid's viewport) and accepts drops on it.
    explicit StaffListDrop(QWidget *target);

    // The one local file dropped that the import window reads; empty for anything else. A
    // dropped .txt counts too: the window shows how it splits before anything is added.
    static QString listIn(const QMimeData *data);
    // A list with columns: the line import would take each whole line, or a workbook's bytes, as
    // a candidate.
    static bool hasColumns(const QString &path);

signals:
    void dropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
};
