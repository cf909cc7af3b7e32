#pragma once

// Shader sources of the GL back end (the GLSL 3.30 / ES 3.00 common subset).
namespace Engine::GlShaders {

inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    if (uLit == 1) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        base.rgb *= uAmbient + uLightColor * diffuse;
    }
    fragColor = base;
}
)";

inline constexpr const char* SkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uZenith;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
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

}  // namespace Engine::GlShaders
