#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace Zipwell::Scripts {

class Wallet;

// Shows the coin balance on the screen, refreshed at every gain and spend.
class WalletUI : public engine::Behaviour {
public:
    // Set by the level designer.
    engine::Text* coinsText = nullptr;
    Wallet* wallet = nullptr;

    void OnCreate() override;

private:
    void OnCoinsChanged(int amount);
    void Refresh();
};

}  // namespace Zipwell::Scripts
