#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Game::Headless {

// One ordered level as the bot played it.
struct ProvedLevel {
    int index = 0;  // position in the ordered list, -1 for a level played after it
    int number = 0; // the level number shown
    std::string templateName;
    bool won = false;
    int attempts = 0;      // 1 when won at the first try
    float seconds = 0.0f;  // from the first touch to the end of the winning (or last) attempt
    int soldiers = 0;      // squad soldiers when it ended
    int dollarsEarned = 0; // during the level, before spending
    int diamondsEarned = 0;
    int dollars = 0; // balances when it ended
    int diamonds = 0;
    int prizeIndex = 0; // the stored prize index when it ended
    int wallValue = 0;  // the level-end wall's blocks added up, when the run started
    // Bought on this level's start screen: shop steps and Diamond soldiers.
    int rateBought = 0;
    int rangeBought = 0;
    int incomeBought = 0;
    int soldiersBought = 0;
    int dollarsSpent = 0;
    int diamondsSpent = 0;
    // The prices of the next Rate, Range and Income steps when the level ended.
    int ratePrice = 0;
    int rangePrice = 0;
    int incomePrice = 0;
};

struct ProveOptions {
    std::string contentDirectory = "content";
    float frameSeconds = 1.0f / 60.0f;
    // Game time one attempt may take before it counts as lost.
    float attemptSeconds = 90.0f;
    int attempts = 2;
};

// Plays every ordered level headless, in order, from a fresh in-memory save, with the autoplay bot
// giving all input; then, on the same save, every other level of the catalogue once (the random
// pool, boost levels and the remote alternative). Brings the runtime up and resets it afterwards.
class ProveRun {
public:
    // False, with the reason in `error`, when the game cannot start.
    bool Run(const ProveOptions& options, std::vector<ProvedLevel>& levels, std::string& error);

    // "level 3 Level3: won in 31.2 s, 7 soldiers, +120 $, +0 ◆, bought Rate 1" style line.
    static std::string Line(const ProvedLevel& level);
    static void WriteCsvHeader(std::ostream& out);
    static void WriteCsvRow(std::ostream& out, const ProvedLevel& level);
};

} // namespace Game::Headless
