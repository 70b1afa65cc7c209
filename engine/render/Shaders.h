#pragma once

// Shader bodies in the GLSL ES 3.00 subset, without a version line (gl::BuildProgram
// adds the flavour's). Attribute locations are shared by every vertex layout:
// 0 position, 1 normal, 2 uv, 3-6 instance matrix columns (or 3 centre + size),
// 7 colour, 8 emission.
namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Put before both mesh bodies: the variant for each TextureKind, in the enum's order, then
// the plain one for faceted meshes (each triangle's corners share a normal, so its shade is
// taken whole from one corner instead of interpolated per pixel).
extern const char* const kMeshPatternDefines[5];
extern const char* const kParticleVertex;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kSolidFragment;
// Put before the sprite bodies for a colour taken whole from one corner of each triangle:
// quads of one colour (UI, glyphs) then skip interpolating it per pixel.
extern const char* const kFlatColorDefine;
extern const char* const kFullscreenVertex;
extern const char* const kPostFragment;

}  // namespace engine::shaders
