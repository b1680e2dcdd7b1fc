#include "reports/widgets/AuditSheetPreview.h"

#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "reports/AuditSheet.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

void AuditSheetPreview::show(AppContext &context, Prompter &prompter, QWidget *parent)
{
    const StoreResult<AuditSheet> sheet = AuditSheet::load(context);
    if (!sheet) {
        prompter.show(parent, Message::error(sheet.error().engineText));
        return;
    }
    QPrintPreviewDialog preview(parent);
    preview.setObjectName(QStringLiteral("auditSheetPreview"));
    preview.setWindowTitle(QCoreApplication::translate("AuditSheetPreview", "Audit sheet"));
    if (parent != nullptr)
        preview.resize(parent->size());
    // Saved as a PDF, the sheet keeps its text (Chinese names too) searchable.
    preview.printer()->setDocName(preview.windowTitle());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter *printer) { sheet.value().print(printer); });
    preview.exec();
}
