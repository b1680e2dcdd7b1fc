/*
 * Picks an installed face able to show Chinese, trying four known families first and otherwise the
 * first family the font database lists for Simplified Chinese. It registers that face as the
 * substitute for each design face the system lacks.
 */
#include "base/widgets/FontFallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {
// Faces the stage's titles and the settings' defaults name.
const QStringList designFaces{QStringLiteral("华文行楷"), QStringLiteral("STXingkai"),
                              QStringLiteral("宋体"), QStringLiteral("SimSun")};
} // namespace

QString FontFallback::chineseFace()
{
    const QStringList preferred{
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
    const QStringList installed = QFontDatabase::families();
    for (const QString &face : preferred) {
        if (installed.contains(face))
            return face;
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    // An empty name means no Chinese face is installed; install() then does nothing.
    return chinese.isEmpty() ? QString() : chinese.first();
}

void FontFallback::install()
{
    const QString face = chineseFace();
    if (face.isEmpty())
        return;
    const QStringList families = QFontDatabase::families();
    for (const QString &design : designFaces) {
        // Only missing faces get a substitute; an installed design face is drawn as itself.
        if (!families.contains(design))
            QFont::insertSubstitution(design, face);
    }
}
