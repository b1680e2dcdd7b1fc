#include "reports/widgets/WinnerVoidPrompt.h"

#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "context/VoidMessages.h"
#include "store/WinnerVoids.h"

#include <QColor>
#include <QCoreApplication>
#include <QStandardItem>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("WinnerVoidPrompt", text);
}
} // namespace

bool WinnerVoidPrompt::voidWinner(AppContext &context, Prompter &prompter, QWidget *parent,
                                  PoolKind pool, qint64 entryId)
{
    const std::optional<QString> reason = prompter.inputText(
        parent, tr("Void"),
        // The offered reasons are named in the sentence, so that Chinese offers Chinese words;
        // whatever is typed is kept as it is.
        tr("Reason (absent, ineligible, declined or your own words; may be left empty):"),
        QString());
    if (!reason)
        return false;
    const WinnerVoids::Result done =
        WinnerVoids(context.store())
            .voidWinner(pool, entryId, *reason, context.settings().voidedReturnToPool());
    for (const Message &message : VoidMessages::of(done))
        prompter.show(parent, message);
    return done.ok();
}

bool WinnerVoidPrompt::undoVoid(AppContext &context, Prompter &prompter, QWidget *parent,
                                PoolKind pool, qint64 entryId)
{
    const WinnerVoids::Result done = WinnerVoids(context.store()).undoVoid(pool, entryId);
    for (const Message &message : VoidMessages::of(done))
        prompter.show(parent, message);
    return done.ok();
}

QString WinnerVoidPrompt::voidText(bool voided, const QString &reason)
{
    if (!voided)
        return QString();
    return reason.isEmpty() ? tr("voided") : tr("voided: %1").arg(reason);
}

void WinnerVoidPrompt::markVoided(const QList<QStandardItem *> &row, bool voided)
{
    if (!voided)
        return;
    for (QStandardItem *item : row)
        item->setForeground(voidedColor());
}

QColor WinnerVoidPrompt::voidedColor()
{
    return QColor(0x80, 0x80, 0x80);
}
