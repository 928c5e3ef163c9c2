#pragma once

#include <string>

namespace Game::Headless {

// The player's progress as a run reports it: levels won and failed since the start, the stored
// prize index, the bought upgrade steps and soldiers, the squad and the two balances.
struct RunProgress {
    int won = 0;
    int failed = 0;
    int prize = 0;
    int rate = 0;
    int range = 0;
    int income = 0;
    int soldiers = 0;       // in the current level's squad
    int boughtSoldiers = 0; // permanent soldiers bought with Diamonds
    int soldierLevel = 0;
    int dollars = 0;
    int diamonds = 0;
    // The prices of the next step of each shop track, 0 before the shop has priced them.
    int ratePrice = 0;
    int rangePrice = 0;
    int incomePrice = 0;

    static RunProgress Read();
    // "won":1,"failed":0,"prize":1,"upgrades":{"Rate":0,"Range":2,"Income":0},"soldiers":5,
    // "soldierLevel":2,"dollars":120,"diamonds":0
    std::string SummaryFields() const;
};

} // namespace Game::Headless
