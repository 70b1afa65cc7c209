#pragma once

// Shader bodies in the GLSL ES 3.00 subset, without a version line (gl::BuildProgram
// adds the flavour's). Attribute locations are shared by every vertex layout:
// 0 position, 1 normal, 2 uv, 3-6 instance matrix columns (or 3 centre + size),
// 7 colour, 8 emission.
namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Put before both mesh bodies: the variant for each TextureKind, in the enum's order.
extern const char* const kMeshPatternDefines[4];
extern const char* const kParticleVertex;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kSolidFragment;
extern const char* const kFullscreenVertex;
extern const char* const kPostFragment;

}  // namespace engine::shaders
