#include "core/look/ScrollTexture.h"

#include <cmath>

#include "engine/time/Time.h"

namespace look {

void ScrollTexture::OnFrame() {
    offset += speed * engine::Time::DeltaTime();
    // Whole repeats change nothing; keeping the offset small keeps it precise.
    offset.x -= std::floor(offset.x);
    offset.y -= std::floor(offset.y);
    renderer->MaterialInstance(materialIndex).SetTextureOffset(offset);
}

}  // namespace look
