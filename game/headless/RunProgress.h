#pragma once

#include <string>

namespace Game::Headless {

// The player's progress as a run reports it: levels won and failed since the start, the stored
// prize index and the bought upgrade steps.
struct RunProgress {
    int won = 0;
    int failed = 0;
    int prize = 0;
    int rate = 0;
    int range = 0;
    int income = 0;

    static RunProgress Read();
    // "won":1,"failed":0,"prize":1,"upgrades":{"Rate":0,"Range":2,"Income":0}
    std::string SummaryFields() const;
};

} // namespace Game::Headless
