#pragma once

#include "store/DrawStore.h"

#include <QList>
#include <QString>

class AppContext;
class QColor;
class Prompter;
class QStandardItem;
class QWidget;

// The winners lists' "Void…" and "Undo void": asks for the optional reason, runs the change
// and shows why it was refused; and how a voided row looks (grey, with its reason in the void
// column).
class WinnerVoidPrompt {
public:
    // Whether the winner was voided (false also when the operator cancelled).
    static bool voidWinner(AppContext &context, Prompter &prompter, QWidget *parent, PoolKind pool,
                           qint64 entryId);
    static bool undoVoid(AppContext &context, Prompter &prompter, QWidget *parent, PoolKind pool,
                         qint64 entryId);

    // The void column's text: empty for a valid winner.
    static QString voidText(bool voided, const QString &reason);
    // Greys a voided winner's row. No strike: a line through 二 reads as 三.
    static void markVoided(const QList<QStandardItem *> &row, bool voided);
    static QColor voidedColor();
};
