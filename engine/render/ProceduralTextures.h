#pragma once

#include "engine/render/Material.h"
#include "engine/ui/UiPainter.h"

namespace engine {

// The few textures the look needs, made on the CPU once (RGBA8, rows bottom-up) so the
// GL renderer and the screen-space particles share the same pixels. None is 1x1 white.
class ProceduralTextures {
public:
    static const UiTexture& Get(TextureKind kind);
};

}  // namespace engine
