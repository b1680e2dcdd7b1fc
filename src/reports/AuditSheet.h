#pragma once

#include "base/Failure.h"
#include "store/DrawJournal.h"
#include "store/StoreResult.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class AppContext;
class QFont;
class QPagedPaintDevice;

// The audit sheet: the draw journal as a page the organiser can sign. The event's title and
// date, the award levels in the operator's order with their prizes, every event in order (each draw
// with its time, level, winners, pool size and short pool digest; presets marked; winners voided
// later greyed with their reason; the voids themselves), then the chain's final hash, how to verify
// it, and lines to sign on. Everything on it comes from the journal, so it says what `audit
// --verify` checks.
class AuditSheet {
    Q_DECLARE_TR_FUNCTIONS(AuditSheet)

public:
    struct Level {
        QString name;
        QString description; // the prize; empty for none
    };
    struct Facts {
        QString title;       // the event's title; empty for none
        QList<Level> levels; // in the operator's order
        QList<JournalEntry> entries;
        QString verdict; // the verification's outcome when the sheet was made
        bool intact = false;
        QDateTime printed;
    };

    explicit AuditSheet(Facts facts);

    // The journal, its verification and, as the event's title, the stage's main title
    // ([MainTitle] Content in prize.ini).
    static StoreResult<AuditSheet> load(AppContext &context);

    const Facts &facts() const { return m_facts; }
    // The sheet as rich text, every value escaped.
    QString html() const;
    // Lays the sheet out on the device's pages and paints it there.
    void print(QPagedPaintDevice *device) const;
    // Writes the sheet as an A4 PDF; why not when the file cannot be written.
    Failure writePdf(const QString &file) const;

    // A face for the sheet that also holds Chinese, so names print (and are found) as text.
    static QFont sheetFont();

private:
    QString heading() const;
    QString levelList() const;
    QString eventRows() const;
    QString foot() const;

    Facts m_facts;
};
