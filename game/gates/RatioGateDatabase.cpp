/*
 * Maps a squad's damage to a ratio gate's total and multipliers through an ordered table of bands,
 * and registers the table with a check on its authored entries.
 */
#include "game/gates/RatioGateDatabase.h"

#include "engine/core/Log.h"

#include <string>

namespace Game::Scripts::Gorvane::Gates {

void RatioGateInfo::Declare(engine::TypeBuilder<RatioGateInfo>& type) {
    type.Field("damageRange", &RatioGateInfo::damageRange)
        .Field("maxValue", &RatioGateInfo::maxValue)
        .Field("fireRateMultiply", &RatioGateInfo::fireRateMultiply)
        .Field("rangeMultiply", &RatioGateInfo::rangeMultiply);
}

void RatioGateDatabase::Declare(engine::TypeBuilder<RatioGateDatabase>& type) {
    type.Field("ratioGateInfos", &RatioGateDatabase::ratioGateInfos,
               [](const std::vector<RatioGateInfo>& infos) {
                   if (infos.empty()) {
                       return std::string("needs at least one entry");
                   }
                   for (size_t i = 0; i < infos.size(); ++i) {
                       // A gate splits maxValue between its two sides, so a total of 0 or less
                       // would leave nothing to share out.
                       if (infos[i].maxValue <= 0) {
                           return "entry " + std::to_string(i) + ": maxValue must be above 0, not " +
                                  std::to_string(infos[i].maxValue);
                       }
                   }
                   return std::string();
               });
}

std::tuple<int, float, float> RatioGateDatabase::GetRateGateInfo(float damage) const {
    if (ratioGateInfos.empty()) {
        engine::Log::Error("Game.Scripts.Gorvane.Gates.RatioGateDatabase",
                           Name() + " has no entries: ratio gates keep a total of 100 and give nothing.");
        return {100, 0.0f, 0.0f};
    }
    // Starting from the last band makes it the answer for damage outside every band, below the
    // lowest one too.
    const RatioGateInfo* chosen = &ratioGateInfos.back();
    for (const RatioGateInfo& info : ratioGateInfos) {
        // The upper bound is exclusive: with bands 0 to 50 and 50 to 100, a damage of 50 takes the
        // second. Where bands overlap, the earlier entry wins.
        if (info.damageRange.x <= damage && damage < info.damageRange.y) {
            chosen = &info;
            break;
        }
    }
    return {chosen->maxValue, chosen->fireRateMultiply, chosen->rangeMultiply};
}

} // namespace Game::Scripts::Gorvane::Gates
