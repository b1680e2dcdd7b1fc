#pragma once

#include <memory>

class AppContext;
class Prompter;
class StageWindow;
class TempProgramFolder;

// The set-up the window tests share: a context whose phone and browser ports are free ones of
// its own (stages of parallel tests must not share a port), and a stage shown and exposed.
class TestStage {
public:
    enum class Show { Normal, Maximized, OnChosenScreen };

    static std::unique_ptr<AppContext> context(const TempProgramFolder &folder);
    // Not deleted on close, so the test owns it; the test fails when it never got exposed.
    static std::unique_ptr<StageWindow> show(AppContext &context, Prompter &prompter,
                                             Show how = Show::Normal);
};
