#pragma once

#include "engine/render/TextLabel3D.h"
#include "engine/scene/Behaviour.h"

// A shop's price tag: "${0}" with the price of a pet (GlobalVariables::buyPetCost), kept up to
// date when the tuning changes it, so a player sees the cost before stepping on the platform.
//
// Content: on the shop, with label = a 3D label under the shop's sign.
class ShopPrice : public engine::Behaviour {
public:
    static constexpr const char* PRICE = "${0}";

    engine::TextLabel3D* label = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    int shown = -1;
};
