#pragma once

#include <memory>
#include <string>

#include "autopilot/Autopilot.h"

namespace content {

// The autopilot for this game: the map it plays on (the lobby, then every world of the table
// of world plans) and the pet catalogue it judges pets by, and the runner steered as a script's
// walk steers it.
autopilot::AutopilotMap AutopilotMapOfGame();
std::shared_ptr<autopilot::Autopilot> MakeAutopilot(autopilot::Autopilot::Options options);

}  // namespace content
