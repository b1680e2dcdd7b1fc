/*
 * Builds the set-up the window tests share. context gives an AppContext over the temporary program
 * folder, with both port overrides set to 0. show gives a StageWindow shown in one of three ways
 * and waited on until it is exposed.
 */
#include "TestStage.h"

#include "TempProgramFolder.h"
#include "app/widgets/StageWindow.h"
#include "context/AppContext.h"

#include <QTest>

std::unique_ptr<AppContext> TestStage::context(const TempProgramFolder &folder)
{
    auto context = std::make_unique<AppContext>(folder.folder());
    context->setUdpPortOverride(0);
    context->setWebPortOverride(0);
    return context;
}

std::unique_ptr<StageWindow> TestStage::show(AppContext &context, Prompter &prompter, Show how)
{
    auto stage = std::make_unique<StageWindow>(context, prompter);
    // With delete-on-close off, closing the window leaves its deletion to the returned unique_ptr.
    stage->setAttribute(Qt::WA_DeleteOnClose, false);
    switch (how) {
    case Show::Normal:
        stage->show();
        break;
    case Show::Maximized:
        stage->showMaximized();
        break;
    case Show::OnChosenScreen:
        stage->showOnChosenScreen();
        break;
    }
    if (!QTest::qWaitForWindowExposed(stage.get()))
        QTest::qFail("the stage never got exposed", __FILE__, __LINE__);
    return stage;
}
