/*
 * Implements the "level" command line command: runLevel sends the first argument to list, add, set
 * or remove, and each of these builds its own QCommandLineParser and checks it through parse().
 * Listing reads the levels in order, counts each level's winners in the chosen draw mode and, when
 * a counter was handed in, its eligible candidates, then prints tab-separated lines or compact
 * JSON objects. Add, set and remove find levels by name in any letter case and make every change
 * through AwardLevelEditor. Every path returns 0 on success, 2 for a malformed command and 1 when
 * the store or the editor refuses.
 */
#include "content/LevelCommands.h"

#include "content/AwardLevelEditor.h"
#include "context/AppContext.h"
#include "context/LevelRuleText.h"
#include "store/DrawStore.h"
#include "store/WinnerStore.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <utility>

namespace {

using Level = AwardLevelStore::Level;
using LevelSettings = AwardLevelStore::LevelSettings;

// The prize and rule options that SettingsOptions defines, shared by the add and set usage lines
// so that both show the same list.
const QString settingsUsage =
    QStringLiteral("[--picture FILE] [--description TEXT] [--groups G1,G2] [--not-groups G1,G2] "
                   "[--exclude ID,...] [--repeat-winners yes|no] [--present-only yes|no]");
const QString listUsage = QStringLiteral("list [--mode text|photo] [--json]");
const QString addUsage = QStringLiteral("add NAME [--quota N] ") + settingsUsage;
const QString setUsage =
    QStringLiteral("set NAME [--order K] [--quota N] [--rename NEW] ") + settingsUsage;
const QString removeUsage = QStringLiteral("remove NAME");

// Exit code 2 marks a command that is malformed, as opposed to refused(), whose 1 marks a
// well-formed request that the store or the editor turned down.
int usageError(QTextStream &err, const QString &text)
{
    err << text << '\n';
    return 2;
}

int refused(QTextStream &err, const QString &text)
{
    err << text << '\n';
    return 1;
}

// Every verb's usage line starts with the same program and command words; only the verb's own part
// varies.
QString usageLine(const QString &usage)
{
    return LevelCommands::tr("usage: morvestalinque level %1").arg(usage);
}

// A field of a tab-separated line: a tab or a line break in it would split the line.
QString field(const QString &text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\t'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return flat;
}

// G1,G2 as a list; an empty value clears it.
QStringList listValue(const QString &text)
{
    // Items are trimmed and blanks dropped: " a, ,b " gives ["a", "b"], and "" splits into one
    // blank item, which leaves an empty list.
    QStringList items;
    for (const QString &item : text.split(QLatin1Char(','))) {
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    }
    return items;
}

// Only the exact lowercase words count: "Yes" or "1" give nullopt, which apply() turns into a
// usage error.
std::optional<bool> yesNo(const QString &text)
{
    if (text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("no"))
        return false;
    return std::nullopt;
}

// A quota as the grid takes it: a whole number, 0 for no limit.
std::optional<qint64> quotaValue(const QString &text)
{
    // Text that is not a whole number, such as "3.5" or "", fails the conversion, and negatives
    // are refused; "0" passes.
    bool ok = false;
    const qint64 quota = text.toLongLong(&ok);
    if (!ok || quota < 0)
        return std::nullopt;
    return quota;
}

// The mode of --mode, or the configured one as the stage's button has it; nullopt for another
// word.
std::optional<DrawMode> modeValue(const QString &text, AppContext &context)
{
    // An unset --mode yields an empty value, so the command follows the stage settings unless the
    // operator names a mode.
    if (text.isEmpty())
        return context.settings().readStageSettings().mode;
    if (text == QLatin1String("text"))
        return DrawMode::Text;
    if (text == QLatin1String("photo"))
        return DrawMode::Photo;
    return std::nullopt;
}

QString unknownLevel(const QString &name)
{
    // The name is trimmed here so that the message shows it as it was searched for.
    return LevelCommands::tr("There is no award level \"%1\".").arg(name.trimmed());
}

// The level of this name in any letter case, as the editor tells names apart, and how many
// levels there are; otherwise `refusal` says why there is none.
std::optional<Level> namedLevel(DrawStore &store, const QString &name, QString &refusal,
                                qsizetype *count = nullptr)
{
    // If the store cannot be read, its reason becomes the refusal, and the count stays unwritten.
    const StoreResult<QList<Level>> levels = store.levels().levelsInOrder();
    if (!levels) {
        refusal = levels.error().reason;
        return std::nullopt;
    }
    // The count is written as soon as the read succeeds, before the search, and setLevel checks
    // --order against it.
    if (count)
        *count = levels.value().size();
    const auto found =
        std::find_if(levels.value().cbegin(), levels.value().cend(), [&name](const Level &level) {
            // Only the given name is trimmed, not the stored one, so "  gold " matches a level
            // stored as "Gold".
            return level.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
    if (found == levels.value().cend()) {
        refusal = unknownLevel(name);
        return std::nullopt;
    }
    return *found;
}

// The options of a level's prize and rules, shared by add and set.
struct SettingsOptions {
    // Long names only, with no short forms; the third argument is the value name shown in the help
    // text.
    QCommandLineOption picture{QStringLiteral("picture"), {}, QStringLiteral("FILE")};
    QCommandLineOption description{QStringLiteral("description"), {}, QStringLiteral("TEXT")};
    QCommandLineOption groups{QStringLiteral("groups"), {}, QStringLiteral("LIST")};
    QCommandLineOption notGroups{QStringLiteral("not-groups"), {}, QStringLiteral("LIST")};
    QCommandLineOption exclude{QStringLiteral("exclude"), {}, QStringLiteral("LIST")};
    QCommandLineOption repeatWinners{QStringLiteral("repeat-winners"), {}, QStringLiteral("YN")};
    QCommandLineOption presentOnly{QStringLiteral("present-only"), {}, QStringLiteral("YN")};

    QList<QCommandLineOption> all() const
    {
        return {picture, description, groups, notGroups, exclude, repeatWinners, presentOnly};
    }

    // Writes what the options set over `settings`; the usage error for a value they refuse.
    std::optional<QString> apply(const QCommandLineParser &parser, LevelSettings &settings) const
    {
        // Only options that were given overwrite a field, so set keeps whatever the level already
        // had, while add starts from a default LevelSettings. An empty --picture clears the
        // picture; any other value is made absolute against the working folder.
        if (parser.isSet(picture)) {
            const QString file = parser.value(picture);
            settings.picture = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
        }
        if (parser.isSet(description))
            settings.description = parser.value(description).trimmed();
        if (parser.isSet(groups))
            settings.onlyGroups = listValue(parser.value(groups));
        if (parser.isSet(notGroups))
            settings.notGroups = listValue(parser.value(notGroups));
        if (parser.isSet(exclude))
            settings.excluded = listValue(parser.value(exclude));
        // Both yes/no options are checked in one loop over pairs of option and target field. The
        // first bad value returns a message that names that option, such as "--present-only wants
        // yes or no", and every caller then drops the partly written settings.
        for (const auto &[option, value] : {std::pair{&repeatWinners, &settings.repeatWinners},
                                            std::pair{&presentOnly, &settings.presentOnly}}) {
            if (!parser.isSet(*option))
                continue;
            const std::optional<bool> on = yesNo(parser.value(*option));
            if (!on)
                return LevelCommands::tr("--%1 wants yes or no").arg(option->names().constFirst());
            *value = *on;
        }
        return std::nullopt;
    }
};

// A picture the level would show must be there now, not at the event.
std::optional<QString> missingPicture(const LevelSettings &settings)
{
    // An empty picture means none and passes. Any other path must name a regular file now, so a
    // folder or a missing path is refused.
    if (settings.picture.isEmpty() || QFileInfo(settings.picture).isFile())
        return std::nullopt;
    return LevelCommands::tr("The picture %1 does not exist.").arg(settings.picture);
}

// Parses `arguments` after the verb; false with the error line when they do not fit.
bool parse(QCommandLineParser &parser, const QStringList &arguments, int positionals,
           QString *error)
{
    // Single-dash words are read as long options, so -quota works like --quota.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser takes the first element as the program name, so "level" is put in front
    // of the arguments.
    if (!parser.parse(QStringList{QStringLiteral("level")} + arguments)) {
        *error = parser.errorText();
        return false;
    }
    // The count of positional arguments must match exactly: 0 for list and 1 (the level name) for
    // add, set and remove.
    if (parser.positionalArguments().size() != positionals) {
        *error = LevelCommands::tr("wrong number of arguments");
        return false;
    }
    return true;
}

struct ListRow {
    Level level;
    qint64 winners = 0;
    // nullopt when no counter was handed in, or when the counter could not count this level.
    std::optional<qint64> eligible;
};

QString listLine(const ListRow &row, bool withEligible)
{
    // The columns are name, quota, winners, then eligible (only with a counter), rule text and
    // description. A quota that is absent or 0 (no limit) leaves its field empty, so quota 0 and
    // no quota look the same.
    QStringList fields{field(row.level.name),
                       row.level.amount.value_or(0) > 0 ? QString::number(*row.level.amount)
                                                        : QString(),
                       QString::number(row.winners)};
    if (withEligible)
        fields.append(row.eligible ? QString::number(*row.eligible) : QString());
    fields.append(field(LevelRuleText::describe(row.level.settings)));
    fields.append(field(row.level.settings.description));
    return fields.join(QLatin1Char('\t'));
}

QJsonObject listObject(const ListRow &row, int place, bool withEligible)
{
    const Level &level = row.level;
    // "place" is the 1-based position in the draw order, and "quota" is null under the same rule
    // as the text line. Only the JSON object also carries the picture path.
    QJsonObject object{
        {QStringLiteral("place"), place},
        {QStringLiteral("name"), level.name},
        {QStringLiteral("quota"),
         level.amount.value_or(0) > 0 ? QJsonValue(*level.amount) : QJsonValue()},
        {QStringLiteral("winners"), row.winners},
        {QStringLiteral("rule"), LevelRuleText::describe(level.settings)},
        {QStringLiteral("description"), level.settings.description},
        {QStringLiteral("picture"), level.settings.picture},
    };
    // The key is present exactly when a counter was handed in, and it is null for a level the
    // counter could not count.
    if (withEligible)
        object.insert(QStringLiteral("eligible"),
                      row.eligible ? QJsonValue(*row.eligible) : QJsonValue());
    return object;
}

int listLevels(const QStringList &arguments, AppContext &context, QTextStream &out,
               QTextStream &err, const LevelCommands::EligibleCount &eligible)
{
    QCommandLineParser parser;
    const QCommandLineOption mode(QStringLiteral("mode"), {}, QStringLiteral("MODE"));
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOptions({mode, json});
    QString error;
    if (!parse(parser, arguments, 0, &error))
        return usageError(err, error + u'\n' + usageLine(listUsage));
    // modeValue falls back to the stage's configured mode when --mode is absent.
    const std::optional<DrawMode> drawMode = modeValue(parser.value(mode), context);
    if (!drawMode)
        return usageError(
            err, LevelCommands::tr("unknown mode %1: use text or photo").arg(parser.value(mode)));
    DrawStore &store = context.store();
    const StoreResult<QList<Level>> levels = store.levels().levelsInOrder();
    if (!levels)
        return refused(err, levels.error().reason);
    QList<ListRow> rows;
    // Winners are counted in the chosen mode only. The first count that fails ends the command
    // with 1 before any row has been printed, because output happens only after this loop.
    for (const Level &level : levels.value()) {
        const StoreResult<qint64> winners = *drawMode == DrawMode::Text
                                                ? store.winners().countTextWinners(level.name)
                                                : store.winners().countPhotoWinners(level.name);
        if (!winners)
            return refused(err, winners.error().reason);
        rows.append(
            {level, winners.value(), eligible ? eligible(store, *drawMode, level) : std::nullopt});
    }
    // The eligible column depends on whether a counter exists, not on each row's value, so every
    // row has the same number of fields.
    const bool withEligible = bool(eligible);
    for (int i = 0; i < rows.size(); ++i) {
        if (parser.isSet(json))
            out << QJsonDocument(listObject(rows.at(i), i + 1, withEligible))
                       .toJson(QJsonDocument::Compact)
                << '\n';
        else
            out << listLine(rows.at(i), withEligible) << '\n';
    }
    return 0;
}

int addLevel(const QStringList &arguments, AppContext &context, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    const QCommandLineOption quota(QStringLiteral("quota"), {}, QStringLiteral("N"));
    const SettingsOptions settingsOptions;
    parser.addOption(quota);
    parser.addOptions(settingsOptions.all());
    QString error;
    if (!parse(parser, arguments, 1, &error))
        return usageError(err, error + u'\n' + usageLine(addUsage));
    // Without --quota, a new level gets 0, which means no limit.
    const std::optional<qint64> quotaGiven =
        parser.isSet(quota) ? quotaValue(parser.value(quota)) : std::optional<qint64>(0);
    if (!quotaGiven)
        return usageError(err, LevelCommands::tr("--quota wants a whole number, 0 for no limit"));
    // Every option and the picture are checked before the store is touched, so a bad value adds
    // nothing.
    LevelSettings settings;
    if (const std::optional<QString> bad = settingsOptions.apply(parser, settings))
        return usageError(err, *bad);
    if (const std::optional<QString> missing = missingPicture(settings))
        return refused(err, *missing);

    const QString name = parser.positionalArguments().constFirst().trimmed();
    AwardLevelEditor editor(context.store());
    qint64 id = 0;
    // The level is created first because setPrizeAndRules needs the id that add writes back.
    if (const std::optional<Message> failed = editor.add(name, *quotaGiven, &id))
        return refused(err, failed->text);
    if (const std::optional<Message> failed = editor.setPrizeAndRules(id, settings))
        return refused(err, failed->text);
    out << LevelCommands::tr("Added the award level \"%1\".").arg(name) << '\n';
    return 0;
}

// Moves the level to the 1-based place `place` of the order.
std::optional<Message> moveTo(AwardLevelEditor &editor, DrawStore &store, qint64 id, int place)
{
    // The order is read again here, after the rename and the rule change, and `at` is the level's
    // current 0-based index. editor.move takes a relative step count: for a level at index 3 and
    // place 1, the step is 1 - 1 - 3 = -3, three places up.
    const StoreResult<QList<Level>> levels = store.levels().levelsInOrder();
    if (!levels)
        return Message::error(levels.error().reason);
    const auto at = std::find_if(levels.value().cbegin(), levels.value().cend(),
                                 [id](const Level &level) { return level.id == id; });
    return editor.move(id, place - 1 - int(at - levels.value().cbegin()));
}

int setLevel(const QStringList &arguments, AppContext &context, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    const QCommandLineOption order(QStringLiteral("order"), {}, QStringLiteral("K"));
    const QCommandLineOption quota(QStringLiteral("quota"), {}, QStringLiteral("N"));
    const QCommandLineOption rename(QStringLiteral("rename"), {}, QStringLiteral("NEW"));
    const SettingsOptions settingsOptions;
    parser.addOptions({order, quota, rename});
    parser.addOptions(settingsOptions.all());
    QString error;
    if (!parse(parser, arguments, 1, &error))
        return usageError(err, error + u'\n' + usageLine(setUsage));
    // "level set NAME" with no option at all is a usage error, not a change that does nothing.
    if (parser.optionNames().isEmpty())
        return usageError(err,
                          LevelCommands::tr("nothing to change") + u'\n' + usageLine(setUsage));

    DrawStore &store = context.store();
    QString refusal;
    qsizetype levelCount = 0;
    // levelCount sets the upper bound for --order.
    const std::optional<Level> level =
        namedLevel(store, parser.positionalArguments().constFirst(), refusal, &levelCount);
    if (!level)
        return refused(err, refusal);

    std::optional<qint64> newQuota;
    if (parser.isSet(quota)) {
        newQuota = quotaValue(parser.value(quota));
        if (!newQuota)
            return usageError(err,
                              LevelCommands::tr("--quota wants a whole number, 0 for no limit"));
    }
    std::optional<int> place;
    if (parser.isSet(order)) {
        bool ok = false;
        place = parser.value(order).toInt(&ok);
        // --order must be a whole number from 1 to the number of levels: with 5 levels, "--order
        // 6" or "--order 0" is refused.
        if (!ok || *place < 1 || *place > levelCount)
            return usageError(
                err, LevelCommands::tr("--order wants a place from 1 to %1").arg(levelCount));
    }
    // Starting from the level's current settings lets apply() change only the options that were
    // given.
    LevelSettings settings = level->settings;
    if (const std::optional<QString> bad = settingsOptions.apply(parser, settings))
        return usageError(err, *bad);
    if (const std::optional<QString> missing = missingPicture(settings))
        return refused(err, *missing);

    AwardLevelEditor editor(store);
    // When --quota is not given, the quota the editor shows for the level is passed back
    // unchanged. The rename and quota change come first, then the rules by id, which the rename
    // leaves as it is, and the move comes last.
    const AwardLevelEditor::Row before{level->id, level->name, level->amount};
    const QString newName = parser.isSet(rename) ? parser.value(rename) : level->name;
    if (const std::optional<Message> failed =
            editor.change(before, newName, newQuota.value_or(AwardLevelEditor::shownQuota(before))))
        return refused(err, failed->text);
    if (const std::optional<Message> failed = editor.setPrizeAndRules(level->id, settings))
        return refused(err, failed->text);
    if (place) {
        if (const std::optional<Message> failed = moveTo(editor, store, level->id, *place))
            return refused(err, failed->text);
    }
    // The new name is passed to the editor untrimmed but printed trimmed.
    out << LevelCommands::tr("Changed the award level \"%1\".").arg(newName.trimmed()) << '\n';
    return 0;
}

// Winners in either mode that still hold a place at the level.
StoreResult<qint64> winnersAt(DrawStore &store, const QString &level)
{
    // Text and photo winners are added up; the first count that fails gives its error instead of a
    // sum.
    const StoreResult<qint64> texts = store.winners().countTextWinners(level);
    if (!texts)
        return texts.error();
    const StoreResult<qint64> photos = store.winners().countPhotoWinners(level);
    if (!photos)
        return photos.error();
    return texts.value() + photos.value();
}

int removeLevel(const QStringList &arguments, AppContext &context, QTextStream &out,
                QTextStream &err)
{
    QCommandLineParser parser;
    QString error;
    // remove takes no options and exactly one name.
    if (!parse(parser, arguments, 1, &error))
        return usageError(err, error + u'\n' + usageLine(removeUsage));
    DrawStore &store = context.store();
    QString refusal;
    const std::optional<Level> level =
        namedLevel(store, parser.positionalArguments().constFirst(), refusal);
    if (!level)
        return refused(err, refusal);
    // Its winners would be left under a level nobody can choose, count or print.
    const StoreResult<qint64> winners = winnersAt(store, level->name);
    if (!winners)
        return refused(err, winners.error().reason);
    // A winner in either mode blocks removal, whatever mode the stage is set to.
    if (winners.value() > 0)
        return refused(err, LevelCommands::tr("The award level \"%1\" has winners and cannot be "
                                              "removed; void them first.")
                                .arg(level->name));
    // As in the grid, the level's pending presets stay and wait for a level of that name.
    if (const std::optional<Message> failed = AwardLevelEditor(store).remove(level->id))
        return refused(err, failed->text);
    out << LevelCommands::tr("Removed the award level \"%1\".").arg(level->name) << '\n';
    return 0;
}

int runLevel(const QStringList &arguments, AppContext &context, QTextStream &out, QTextStream &err,
             const LevelCommands::EligibleCount &eligible)
{
    // With no arguments the verb is empty, so the command prints the usage line for all four
    // verbs.
    const QString verb = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (verb == QLatin1String("list"))
        return listLevels(rest, context, out, err, eligible);
    if (verb == QLatin1String("add"))
        return addLevel(rest, context, out, err);
    if (verb == QLatin1String("set"))
        return setLevel(rest, context, out, err);
    if (verb == QLatin1String("remove"))
        return removeLevel(rest, context, out, err);
    return usageError(err, usageLine(QStringLiteral("list|add|set|remove ...")));
}

} // namespace

QList<CliCommand> LevelCommands::all(EligibleCount eligible)
{
    // One CliCommand is returned, and its usage joins the four verb usages with " | ". The
    // eligible counter is moved into the lambda, so every call of the command uses that same
    // counter.
    return {CliCommand{
        QStringLiteral("level"),
        QStringLiteral("%1 | %2 | %3 | %4").arg(listUsage, addUsage, setUsage, removeUsage),
        tr("list the award levels in the draw order (name, quota, winners in the mode, rule, "
           "description; tab-separated, or one JSON object per line), or add, change, move or "
           "remove one (names in any letter case; a level with winners is not removed)"),
        [eligible = std::move(eligible)](const QStringList &arguments, AppContext &context,
                                         QTextStream &out, QTextStream &err) {
            return runLevel(arguments, context, out, err, eligible);
        }}};
}
