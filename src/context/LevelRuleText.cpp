/*
 * Builds a level's rule text by adding one phrase for each rule that is set, in a fixed order.
 */
#include "context/LevelRuleText.h"

#include <QStringList>

QString LevelRuleText::describe(const AwardLevelStore::LevelSettings &settings)
{
    const QString separator = QStringLiteral(", ");
    QStringList parts;
    if (!settings.onlyGroups.isEmpty())
        parts.append(QStringLiteral("only groups ") + settings.onlyGroups.join(separator));
    if (!settings.notGroups.isEmpty())
        parts.append(QStringLiteral("not groups ") + settings.notGroups.join(separator));
    if (!settings.excluded.isEmpty())
        parts.append(QStringLiteral("not ") + settings.excluded.join(separator));
    if (settings.repeatWinners)
        parts.append(QStringLiteral("repeat winners"));
    if (settings.presentOnly)
        parts.append(QStringLiteral("present only"));
    // For example, onlyGroups {A, B} with presentOnly set gives "only groups A, B; present only",
    // and a level with no rule set gives an empty string.
    return parts.join(QStringLiteral("; "));
}
