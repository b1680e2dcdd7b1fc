#include "stage/DrawCommands.h"

#include "context/AppContext.h"
#include "stage/DrawBatch.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "store/CandidateStore.h"
#include "store/DrawJournal.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <algorithm>

namespace {

const QString drawUsage = QStringLiteral("--level NAME [--count N] [--mode text|photo]");

// What the command line asks for.
struct DrawRequest {
    QString level;
    int count = 1;
    DrawMode mode = DrawMode::Text;
};

int usageError(QTextStream &err, const QString &text)
{
    err << text << '\n' << DrawCommands::tr("usage: morvestalinque draw %1").arg(drawUsage) << '\n';
    return 2;
}

int refused(QTextStream &err, const Messages &messages)
{
    for (const Message &message : messages)
        err << message.text << '\n';
    return 1;
}

// The request, or the usage error's line.
std::optional<DrawRequest> parseRequest(const QStringList &arguments, AppContext &context,
                                        QString *error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption level(QStringLiteral("level"), {}, QStringLiteral("NAME"));
    const QCommandLineOption count(QStringLiteral("count"), {}, QStringLiteral("N"));
    const QCommandLineOption mode(QStringLiteral("mode"), {}, QStringLiteral("MODE"));
    parser.addOptions({level, count, mode});
    if (!parser.parse(QStringList{QStringLiteral("draw")} + arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty() || !parser.isSet(level)) {
        *error = DrawCommands::tr("--level NAME is needed, and nothing else");
        return std::nullopt;
    }
    DrawRequest request;
    request.level = parser.value(level).trimmed();
    // Without --mode the configured mode decides, as the stage's button does.
    request.mode = context.settings().readStageSettings().mode;
    const QString modeText = parser.value(mode);
    if (modeText == QLatin1String("text")) {
        request.mode = DrawMode::Text;
    } else if (modeText == QLatin1String("photo")) {
        request.mode = DrawMode::Photo;
    } else if (!modeText.isEmpty()) {
        *error = DrawCommands::tr("unknown mode %1: use text or photo").arg(modeText);
        return std::nullopt;
    }
    const int most = request.mode == DrawMode::Text ? DrawBatch::mostTexts : DrawBatch::mostPhotos;
    if (parser.isSet(count)) {
        bool ok = false;
        request.count = parser.value(count).toInt(&ok);
        if (!ok || request.count < 1 || request.count > most) {
            *error = DrawCommands::tr("--count wants a number from 1 to %1").arg(most);
            return std::nullopt;
        }
    }
    return request;
}

// The level's name as stored: names compare without regard to case, as the level editor has it.
std::optional<QString> storedLevelName(const OperatorChoices &choices, const QString &name)
{
    const QStringList names = choices.levelNames();
    const auto found = std::find_if(names.cbegin(), names.cend(), [&name](const QString &stored) {
        return stored.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == names.cend())
        return std::nullopt;
    return *found;
}

// The winner's entry: a preset text is recorded by its text, so its entry is looked up as the
// journal does; 0 when there is none.
qint64 entryOf(DrawStore &store, DrawMode mode, const CandidateDraw::Winner &winner,
               const QString &level)
{
    if (winner.id != 0 || mode != DrawMode::Text)
        return winner.id;
    return DrawJournal(store).textWinnerIds(winner.name, level).valueOr({}).value(0);
}

// One winner a line: entry id, name or text, employee id, group (empty where there are none).
int printWinners(DrawStore &store, DrawMode mode, const QString &level,
                 const QList<CandidateDraw::Winner> &winners, QTextStream &out, QTextStream &err)
{
    const StoreResult<QHash<qint64, CandidateFields>> fields = CandidateStore(store).winnerFields(
        mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos);
    // The draw is recorded: a failed read of the fields only shortens the lines.
    if (!fields)
        err << fields.error().reason << '\n';
    for (const CandidateDraw::Winner &winner : winners) {
        const qint64 entry = entryOf(store, mode, winner, level);
        const CandidateFields found = fields ? fields.value().value(entry) : CandidateFields();
        out << (entry != 0 ? QString::number(entry) : QString()) << '\t' << winner.name << '\t'
            << found.id << '\t' << found.group << '\n';
    }
    return 0;
}

// The level and the batch as the operator would choose them on the stage; the refusal when the
// level is not there.
std::optional<Messages> choose(OperatorChoices &choices, const DrawRequest &request,
                               QTextStream &out)
{
    if (const Messages failed = choices.reload(); !failed.isEmpty())
        return failed;
    const std::optional<QString> level = storedLevelName(choices, request.level);
    if (!level)
        return Messages{
            Message::plain(DrawCommands::tr("There is no award level \"%1\".").arg(request.level))};
    choices.chooseLevel(*level);
    choices.setPerDraw(request.count);
    // Where the stage asks whether to draw only the places left, the command line does so.
    if (const std::optional<qint64> left = choices.placesShort()) {
        choices.setPerDraw(int(*left));
        out << DrawCommands::tr("Only %1 of %2 places are left at %3: drawing %1.")
                   .arg(QString::number(*left), QString::number(request.count), *level)
            << '\n';
    }
    return std::nullopt;
}

int runDraw(const QStringList &arguments, AppContext &context, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<DrawRequest> request = parseRequest(arguments, context, &error);
    if (!request)
        return usageError(err, error);

    // The stage's draw cycle without its window, sounds or congratulation.
    DrawStore &store = context.store();
    DrawController controller(store);
    SystemRandom random;
    TextDraw texts(store, controller.model(), random);
    PhotoDraw photos(store, controller.model(), random);
    controller.setTextDraw(&texts);
    controller.setPhotoDraw(&photos);
    controller.setRandomSourceName(random.name());
    controller.setShowWinner(false);
    // The start checks what the stage checks before it: the level's quota.
    controller.setQuotaCheck([&controller] { return controller.choices().checkQuota(); });
    controller.setMode(request->mode);
    Messages notices;
    QObject::connect(&controller, &DrawController::notice,
                     [&notices](const QString &text) { notices.append(Message::plain(text)); });

    if (const std::optional<Messages> refusal = choose(controller.choices(), *request, out))
        return refused(err, *refusal);

    const DrawController::Outcome started = controller.pressDrawButton();
    if (!started.acted)
        return refused(err, started.messages);
    const DrawController::Outcome stopped = controller.pressDrawButton();
    if (!stopped.acted) {
        const Messages why = notices + stopped.messages;
        return refused(err, why.isEmpty()
                                ? Messages{Message::plain(DrawCommands::tr("Nothing was drawn."))}
                                : why);
    }
    for (const Message &message : started.messages + stopped.messages)
        err << message.text << '\n';
    return printWinners(store, request->mode, controller.revealedLevel(),
                        controller.revealedWinners(), out, err);
}

} // namespace

QList<CliCommand> DrawCommands::all()
{
    return {CliCommand{
        QStringLiteral("draw"), drawUsage,
        tr("draw N winners (1 by default) of the award level as the stage does, with its quota, "
           "rules and presets, in the configured mode by default; prints the winners one per "
           "line: entry id, name or text, employee id, group (tab-separated)"),
        runDraw}};
}
