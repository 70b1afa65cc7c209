#pragma once

#include "engine/scene/Template.h"

namespace content {

// The gameplay effects, played through the effects pool (which keys its pools by template name,
// so every name here is distinct). Each plays once from its activation.
class EffectTemplates {
public:
    // Cyan sparks where an orb was, and a rising "+n" with the current orb yield.
    static engine::Template OrbBurst();
    // Purple swirl at the portal the player leaves.
    static engine::Template WarpBurst();
    // Gold sparkles at the portal the player arrives in.
    static engine::Template ArrivalBurst();
    // Green and gold burst at the player on a level-up.
    static engine::Template LevelUpBurst();
    // The floating "LEVEL UP!" (the platform scales and lifts it).
    static engine::Template LevelUpText();
    // Gold and pink sparkles round a shop's figure as it is bought.
    static engine::Template PetBuyBurst();
    // A big white, gold and purple burst on a pet made by a merge.
    static engine::Template MergeBurst();
};

}  // namespace content
