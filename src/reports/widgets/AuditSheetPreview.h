#pragma once

class AppContext;
class Prompter;
class QWidget;

// The winners lists' "Audit sheet…": the sheet in a print preview, from which the organiser
// prints it or saves it as a PDF.
class AuditSheetPreview {
public:
    static void show(AppContext &context, Prompter &prompter, QWidget *parent);
};
