/*
 * Polls the pet cost every frame, rewriting the label only on a change.
 */
#include "pets/ShopPrice.h"

#include "engine/base/Format.h"
#include "gameplay/GlobalVariables.h"

void ShopPrice::OnFirstFrame() {
    OnFrame();
}

void ShopPrice::OnFrame() {
    const int price = Zipwell::Scripts::GlobalVariables::buyPetCost;
    if (label == nullptr || price == shown) {
        return;
    }
    // Not reached without a label, so one set later still gets the price.
    shown = price;
    label->SetText(engine::Format(PRICE, price));
}
