#include "content/TextEntries.h"

#include "content/TextFileDecoder.h"
#include "context/StoreMessages.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"

#include <QFile>
#include <QFileInfo>

TextEntries::TextEntries(DrawStore &store) : m_store(store)
{
}

TextEntries::Outcome TextEntries::generateTexts(const QString &prefix, qint64 from, qint64 to)
{
    Outcome outcome;
    // The difference taken unsigned cannot overflow, whatever the two ends.
    const quint64 span = to >= from ? quint64(to) - quint64(from) : 0;
    if (span > quint64(maxSpan)) {
        outcome.ok = false;
        outcome.message =
            tr("The span between start and stop numbers is too large, which will take too much "
               "time. Please reduce the span generated each time.");
        return outcome;
    }
    QStringList texts;
    if (to >= from) {
        texts.reserve(qsizetype(span) + 1);
        for (quint64 step = 0; step <= span; ++step)
            texts.append(prefix + QString::number(from + qint64(step)));
    }
    addNew(texts, tr("finished!"), outcome, DrawJournal::generate);
    return outcome;
}

TextEntries::Outcome TextEntries::importTextFile(const QString &path)
{
    Outcome outcome;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        outcome.ok = false;
        outcome.message = tr("file does not exist!");
        return outcome;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.ok = false;
        outcome.message = file.errorString();
        return outcome;
    }
    const TextFileDecoder::Decoded decoded = TextFileDecoder::decode(file.readAll());
    if (decoded.refusal != TextFileDecoder::Refusal::None) {
        outcome.ok = false;
        outcome.message =
            TextFileDecoder::refusalMessage(decoded.refusal, QFileInfo(path).fileName());
        return outcome;
    }
    outcome.encoding = decoded.encoding;
    addNew(decoded.lines, tr("Import completed!"), outcome, DrawJournal::import);
    return outcome;
}

TextEntries::Outcome TextEntries::emptyTexts()
{
    Outcome outcome;
    // A failure is reported, and the operation still ends with its own message.
    DrawStore::Transaction transaction(m_store);
    StoreStatus status = m_store.texts().deleteAllTexts();
    if (status)
        status = DrawJournal(m_store).appendPoolChange(DrawJournal::empty, PoolKind::Texts);
    if (status)
        status = transaction.commit();
    if (!status) {
        outcome.ok = false;
        outcome.problems = StoreMessages::runStatement(status.error());
    }
    outcome.message = tr("Empty finished!");
    return outcome;
}

void TextEntries::addNew(const QStringList &texts, const QString &finished, Outcome &outcome,
                         const QString &journalKind)
{
    // One transaction: thousands of separate commits would take seconds. The first statement
    // that fails undoes the whole operation; nothing after it is added on its own.
    DrawStore::Transaction transaction(m_store);
    int added = 0;
    Messages problems;
    for (const QString &text : texts) {
        if (!transaction.active())
            break;
        const StoreResult<qint64> present = m_store.texts().countTexts(text);
        if (!present) {
            problems = StoreMessages::runQuery(present.error());
            break;
        }
        if (present.value() > 0)
            continue;
        if (const StoreStatus inserted = m_store.texts().insertText(text); !inserted) {
            problems = StoreMessages::direct(inserted.error());
            break;
        }
        ++added;
    }
    if (added > 0 && transaction.active()) {
        if (const StoreStatus journaled =
                DrawJournal(m_store).appendPoolChange(journalKind, PoolKind::Texts);
            !journaled)
            problems = StoreMessages::direct(journaled.error());
    }
    if (const StoreStatus committed = transaction.commit(); !committed) {
        outcome.ok = false;
        outcome.problems = problems.isEmpty() ? StoreMessages::direct(committed.error()) : problems;
        outcome.message = tr("No entries were added.");
        return;
    }
    outcome.added = added;
    outcome.skipped = int(texts.size()) - added;
    outcome.message = finished;
}

QString TextEntries::Outcome::counts() const
{
    if (encoding.isEmpty())
        return TextEntries::tr("Entries added: %1, skipped (already present): %2.")
            .arg(added)
            .arg(skipped);
    return TextEntries::tr("Entries added: %1, skipped (already present): %2. Read as %3.")
        .arg(added)
        .arg(skipped)
        .arg(encoding);
}
