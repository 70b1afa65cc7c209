#pragma once

#include "core/ui/IPopUp.h"

// A hint popup that shows the swipe directions; it opens and closes like any popup and has
// no logic of its own.
class DirectionalSwipePopup : public IPopUp {};
