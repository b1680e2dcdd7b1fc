#pragma once

#include "TestStage.h"

#include <QByteArray>
#include <functional>
#include <memory>

class AppContext;
class ScriptedPrompter;
class StageWindow;
class TempProgramFolder;

// What the window tests set up afresh for each case: a program folder with the case's prize.ini,
// a context on it whose ports are free ones of its own, a scripted prompter and, on request, the
// stage. Taken down stage first, folder last, so nothing outlives what it reads.
class StageFixture {
public:
    StageFixture();
    ~StageFixture();
    StageFixture(const StageFixture &) = delete;
    StageFixture &operator=(const StageFixture &) = delete;

    // Takes down what was there and starts again: a new folder with `ini` as its prize.ini (none
    // for a null one), files that `prepare` writes before the context reads the folder, the
    // context and the prompter. The database stays closed: tests open it where they need it.
    void setUp(const QByteArray &ini,
               const std::function<void(TempProgramFolder &)> &prepare = nullptr);
    void tearDown();

    // The stage on the context, shown and exposed (the test fails otherwise); the test owns it.
    std::unique_ptr<StageWindow> showStage(TestStage::Show how = TestStage::Show::Normal);

    TempProgramFolder &folder() const { return *m_folder; }
    AppContext &context() const { return *m_context; }
    ScriptedPrompter &prompter() const { return *m_prompter; }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};
