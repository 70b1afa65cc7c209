#include "engine/render/Shaders.h"

namespace engine::shaders {

// Lit per vertex: the meshes are low-poly, mostly flat-shaded, and a software rasteriser
// pays for every value a pixel computes. Without UV (see kMeshPatternDefines) a pixel
// only takes its interpolated colour.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uUnlit;
#ifdef UV
uniform vec4 uUvTransform;
out vec2 vUv;
out vec3 vEmission;
#endif
#ifdef FLAT_SHADE
flat out vec4 vShade;
#else
out vec4 vShade;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 linear = mat3(model);
    // For rotation times scale the inverse transpose is linear * scale^-2: three dot
    // products instead of a matrix inverse per vertex.
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                       dot(linear[2], linear[2]));
    vec3 n = normalize(linear * (aNormal / max(scale2, vec3(1e-12))));
    float ndl = max(dot(n, uToLight), 0.0);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * ndl;
    vec3 shade = iColor.rgb * mix(light, vec3(1.0), uUnlit);
#ifdef UV
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vEmission = iEmission.rgb;
    vShade = vec4(shade, iColor.a);
#else
    vShade = vec4(shade + iEmission.rgb, iColor.a);
#endif
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// The built-in checker and stripes are worked out per pixel rather than sampled: filtering
// a mipmapped texture costs a software rasteriser several times more. Each pattern is
// box-filtered over the pixel's footprint, and never sharper than the 64-texel image
// ProceduralTextures makes of it (same shades, same layout).
const char* const kMeshFragment = R"(
#ifdef FLAT_SHADE
flat in vec4 vShade;
#else
in vec4 vShade;
#endif
#ifdef UV
in vec2 vUv;
in vec3 vEmission;
#endif
#ifdef SAMPLED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#if defined(CHECKER)
    // Two squares per repeat each way; the box filter of a square wave, per axis.
    vec2 p = vUv * 2.0;
    vec2 w = max(max(abs(dFdx(p)), abs(dFdy(p))), vec2(1.0 / 32.0));
    vec2 i = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) -
                    abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
    vec4 t = vec4(vec3(mix(1.0, 0.86, 0.5 - 0.5 * i.x * i.y)), 1.0);
#elif defined(STRIPES)
    // Four diagonal bands per repeat, their soft edges widened to the footprint.
    float s = (vUv.x + vUv.y) * 4.0;
    float ramp = max(0.05, fwidth(s));
    float edge = clamp((abs(fract(s) - 0.5) - 0.245) / ramp + 0.5, 0.0, 1.0);
    vec4 t = vec4(vec3(1.0 - 0.3 * (1.0 - edge)), 1.0);
#elif defined(SAMPLED)
    vec4 t = texture(uTexture, vUv);
#endif
#ifdef UV
    fragColor = vec4(vShade.rgb * t.rgb + vEmission, vShade.a * t.a);
#else
    fragColor = vShade;
#endif
}
)";

const char* const kFlatColorDefine = "#define FLAT_COLOR\n";

const char* const kMeshPatternDefines[5] = {
    "", "#define UV\n#define CHECKER\n", "#define UV\n#define STRIPES\n",
    "#define UV\n#define SAMPLED\n", "#define FLAT_SHADE\n"};

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iCenterSize;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 corner = (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * iCenterSize.w;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProj * vec4(iCenterSize.xyz + corner, 1.0);
}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
#ifdef FLAT_COLOR
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Shared by particles, 3D text and the screen UI. Font atlases keep coverage in the red
// channel (uAlphaTexture = 1).
const char* const kSpriteFragment = R"(
in vec2 vUv;
#ifdef FLAT_COLOR
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
uniform sampler2D uTexture;
uniform float uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaTexture);
    fragColor = vColor * t;
}
)";

// Sprites with no texture (plain UI rectangles, trails, the sky): the colour alone.
const char* const kSolidFragment = R"(
#ifdef FLAT_COLOR
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// One triangle covering the screen, made from the vertex index alone.
const char* const kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kPostFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform float uSaturation;
uniform float uContrast;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vNdc * 0.5 + 0.5).rgb;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace engine::shaders
