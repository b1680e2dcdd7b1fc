#include "reports/widgets/AuditSheetPreview.h"

#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "reports/AuditSheet.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

void AuditSheetPreview::show(AppContext &context, Prompter &prompter, QWidget *parent)
{
    const StoreResult<AuditSheet> sheet = AuditSheet::load(context);
    if (!sheet) {
        prompter.show(parent, Message::error(sheet.error().reason));
        return;
    }
    QPrintPreviewDialog preview(parent);
    preview.setObjectName(QStringLiteral("auditSheetPreview"));
    preview.setWindowTitle(QCoreApplication::translate("AuditSheetPreview", "Audit sheet"));
    if (parent != nullptr)
        preview.resize(parent->size());
    // The toolbar ends with Print: narrower than the toolbar, the preview would hide it behind
    // the toolbar's overflow button.
    if (const QToolBar *bar = preview.findChild<QToolBar *>()) {
        const QMargins margins =
            preview.layout() ? preview.layout()->contentsMargins() : QMargins();
        int needed = bar->sizeHint().width() + margins.left() + margins.right();
        if (const QScreen *screen = parent ? parent->screen() : preview.screen())
            needed = std::min(needed, screen->availableGeometry().width());
        preview.resize(std::max(preview.width(), needed), preview.height());
    }
    // Saved as a PDF, the sheet keeps its text (Chinese names too) searchable.
    preview.printer()->setDocName(preview.windowTitle());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter *printer) { sheet.value().print(printer); });
    preview.exec();
}
