#pragma once

// Shader sources of the GL back end (the GLSL 3.30 / ES 3.00 common subset;
// precision qualifiers are there for ES and ignored by desktop GL).
namespace Engine::GlShaders {

// The lit mesh program comes in variants, chosen per batch by #defines, so
// that a pixel runs only the work its material and the scene ask for (a
// software rasterizer skips a branch only where no pixel of a block takes
// it): LIT, SHADOWS (the sun's shadow map; only lit), RIM (a rim colour;
// only lit), TEXTURED, FOG.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Placements are translation, rotation and scale: dividing by each axis's
    // squared scale gives the inverse transpose without inverting per vertex.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / scale2));
    vUv = aUv;
    vColor = aColor;
    vWorld = world.xyz;
#ifdef SHADOWS
    // Looked up a little off the surface, so that it does not shadow itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Lit: wrapped diffuse from the sun (soft on round bodies), times the shadow
// map's filtered look-up, over a hemisphere ambient from the sky and the
// ground, plus a rim light along silhouettes. Then emission and fog.
inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec3 uCameraPosition;
out vec4 fragColor;

#ifdef TEXTURED
uniform sampler2D uTexture;
uniform int uWorldUv;
uniform vec2 uTextureScale;
#endif
#ifdef LIT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uWrap;
#endif
#ifdef RIM
uniform vec3 uRimColor;
uniform float uRimPower;
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif

#ifdef SHADOWS
in vec3 vShadow;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform highp sampler2DShadow uShadowMap;

float Sunlight() {
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
    // Four filtered taps, each itself a 2 x 2 comparison: a soft edge.
    vec2 d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vec3(vShadow.xy + vec2(-d.x, -d.y), vShadow.z));
    sum += texture(uShadowMap, vec3(vShadow.xy + vec2(d.x, -d.y), vShadow.z));
    sum += texture(uShadowMap, vec3(vShadow.xy + vec2(-d.x, d.y), vShadow.z));
    sum += texture(uShadowMap, vec3(vShadow.xy + vec2(d.x, d.y), vShadow.z));
    return 1.0 - uShadowStrength * (1.0 - sum * 0.25);
}
#endif

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, (uWorldUv == 1 ? vWorld.xz : vUv) * uTextureScale);
#endif
    vec3 color = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    float diffuse = max((dot(n, -uLightDirection) + uWrap) / (1.0 + uWrap), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef SHADOWS
    // Faces turned from the sun need no shadow look-up.
    float sunlight = diffuse > 0.0 ? diffuse * Sunlight() : 0.0;
#else
    float sunlight = diffuse;
#endif
    color = color * (ambient + uLightColor * sunlight);
#ifdef RIM
    float facing = max(dot(n, normalize(uCameraPosition - vWorld)), 0.0);
    color += uRimColor * pow(1.0 - facing, uRimPower);
#endif
#endif
    color += uEmissive;
#ifdef FOG
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog);
#endif
    fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* ShadowFragment = R"(
void main() {}
)";

// The view ray of each corner is made per vertex: at a fixed clip depth the
// world point is affine in screen position, so the interpolated ray is the
// pixel's own and the sky's pixels only normalise it.
inline constexpr const char* SkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(
in vec3 vDirection;
uniform vec4 uZenith;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vDirection);
    float up = clamp(direction.y, 0.0, 1.0);
    vec4 below = uHorizon * vec4(0.8, 0.8, 0.8, 1.0);
    fragColor = direction.y >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6))
                                   : mix(uHorizon, below, clamp(-direction.y * 4.0, 0.0, 1.0));
}
)";

inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* QuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Anti-aliasing as a pass over the drawn scene, for drivers where
// multisampling costs too much: where the luminance of a pixel's diagonal
// neighbours shows an edge, it blends along the edge's direction.
inline constexpr const char* EdgeBlendVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* EdgeBlendFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform ivec2 uOrigin;  // the game screen's corner in the window
uniform ivec2 uLast;    // the scene's last texel
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// Whole texels are fetched unfiltered (a filtered look-up at a texel's centre
// gives the texel, at several times the cost on a software rasterizer);
// the edge clamps as the filtered look-ups do.
vec3 Texel(ivec2 at) { return texelFetch(uScene, clamp(at, ivec2(0), uLast), 0).rgb; }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy) - uOrigin;
    vec3 centre = Texel(at);
    float nw = Luma(Texel(at + ivec2(-1, -1)));
    float ne = Luma(Texel(at + ivec2(1, -1)));
    float sw = Luma(Texel(at + ivec2(-1, 1)));
    float se = Luma(Texel(at + ivec2(1, 1)));
    float m = Luma(centre);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(0.05, highest * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 inner = 0.5 * (texture(uScene, vUv - along / 6.0).rgb + texture(uScene, vUv + along / 6.0).rgb);
    vec3 outer = inner * 0.5 + 0.25 * (texture(uScene, vUv - along * 0.5).rgb + texture(uScene, vUv + along * 0.5).rgb);
    float l = Luma(outer);
    fragColor = vec4(l < lowest || l > highest ? inner : outer, 1.0);
}
)";

}  // namespace Engine::GlShaders
