/*
 * Binds a button that closes the popup, and disables it on the first press so the exit transition
 * is not restarted.
 */
#include "core/ui/TapToStartPopup.h"

#include "engine/base/Callback.h"
#include "engine/ui/Button.h"

void TapToStartPopup::Open() {
    IPopUp::Open();
    if (tapAnywhereButton != nullptr) {
        tapAnywhereButton->OnClick().Add(engine::Bind(this, &TapToStartPopup::OnClickNext));
    }
}

void TapToStartPopup::OnClickNext() {
    if (tapAnywhereButton != nullptr) {
        tapAnywhereButton->SetInteractable(false);
    }
    Close();
}
