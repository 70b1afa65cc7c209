#include "engine/render/Shaders.h"

namespace engine::shaders {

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
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 linear = mat3(model);
    // For rotation times scale the inverse transpose is linear * scale^-2: three dot
    // products instead of a matrix inverse per vertex.
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                       dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(scale2, vec3(1e-12)));
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    float ndl = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uLightColor * ndl);
    fragColor = vec4(mix(lit, base.rgb, uUnlit) + vEmission, base.a);
}
)";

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
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Shared by particles, trails, 3D text and the screen UI. Font atlases keep coverage in
// the red channel (uAlphaTexture = 1).
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaTexture);
    fragColor = vColor * t;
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

// The sky's screen triangle. The unnormalised view direction is affine in the screen
// position, so it is made per vertex and interpolated exactly; a pixel only normalises it.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec2 vNdc;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    // White at and below the horizon, light cyan overhead; the screen's top half leans
    // toward cyan as well, so a camera looking down still shows a gradient.
    float t = smoothstep(-0.1, 0.6, dir.y) + 0.45 * smoothstep(0.0, 1.0, vNdc.y);
    fragColor = vec4(mix(uSkyBottom, uSkyTop, clamp(t, 0.0, 1.0)), 1.0);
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
