/*
 * Prints the stored coin balance. Gains and spends share one handler, which ignores the amount and
 * reads the wallet again; this works because the wallet stores a change before announcing it.
 */
#include "gameplay/WalletUI.h"

#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/Wallet.h"

namespace Zipwell::Scripts {

void WalletUI::OnCreate() {
    if (GameplayEvents* hub = GameplayEvents::ForJoining("WalletUI")) {
        hub->OnCoinCollected.Add(engine::Bind(this, &WalletUI::OnCoinsChanged));
        hub->OnCoinConsumed.Add(engine::Bind(this, &WalletUI::OnCoinsChanged));
    }
    Refresh();
}

void WalletUI::OnCoinsChanged(int /*amount*/) {
    Refresh();
}

void WalletUI::Refresh() {
    if (coinsText != nullptr && wallet != nullptr) {
        coinsText->SetText(engine::FormatInt(wallet->EnergyCoins()));
    }
}

}  // namespace Zipwell::Scripts
