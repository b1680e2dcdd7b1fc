#pragma once

#include <QStringList>

// The scroll's tick when the chosen level has a rule for who may win it: a text pool of
// 1,000,000 candidates with their fields in 8 groups (`--quick` 20,000), the rule "only 3 of the
// 8 groups". Beside the tick without a rule in the same run: the ticks of a scroll under the
// rule, and the first tick after a level with a rule was chosen (the rule alternates between two
// levels of 3 groups each), once the stage has read that level's pool in the background as it
// does when the level is chosen. Ten lines a tick. The goals: a tick under the rule p99 <= 1 ms,
// and the first tick after choosing the level p99 <= 2 ms. Returns 0 when it could measure and
// the goals were met.
int runRuleTickBench(const QStringList &args);
