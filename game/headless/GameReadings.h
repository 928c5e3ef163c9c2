#pragma once

namespace Game::Headless {

// What a designer reads off a run: the squad, the balances, the bought steps and the prize, taken
// from the live game and the stores. Shared by the bot, the prove run, dumps and the exit line.
struct GameReadings {
    int soldiers = 0;
    int dollars = 0;
    int diamonds = 0;
    int rateStep = 0;
    int rangeStep = 0;
    int incomeStep = 0;
    int boughtSoldiers = 0; // permanent soldiers bought with Diamonds
    int soldierLevel = 0;
    int prizeIndex = 0;
    // The prices of the next step of each shop track.
    int ratePrice = 0;
    int rangePrice = 0;
    int incomePrice = 0;

    static GameReadings Take();
};

} // namespace Game::Headless
