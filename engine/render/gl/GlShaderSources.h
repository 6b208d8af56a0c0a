#pragma once
// Shader sources. They are written for GLSL 3.30 core and stay valid GLSL ES 3.00: no version
// line (GlShader adds it), explicit attribute locations, no features outside the shared subset.
namespace engine::shaders {

/// Lit and flat meshes: world position, normal and vertex colour for the fragment stage.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

/// Toon light: two bands of the base colour, a rim highlight, then distance fog. Glass keeps
/// its alpha but lets the rim show solid, so edges read even on nearly clear glass. Built in
/// three variants, chosen per mesh, so that pixels pay only for the light they show: LIT and
/// RIM (a highlight colour with alpha), LIT alone (no highlight: the rim would add nothing),
/// and neither (flat colour with fog). Every pixel runs it, so on a phone-sized screen each
/// operation left out of the common variants counts.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uHighlight;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform float uShadow;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    vec3 color = base.rgb;
    float alpha = base.a;
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float distance = length(toCamera);
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    float band = smoothstep(0.0, 0.06, dot(n, uLightDirection));
    color *= mix(uShadow, 1.0, band);
#ifdef RIM
    vec3 v = toCamera / max(distance, 1e-4);
    float rim = smoothstep(0.55, 0.8, 1.0 - max(dot(n, v), 0.0)) * 0.8 * uHighlight.a;
    color = mix(color, uHighlight.rgb, rim);
    alpha = max(alpha, rim * 0.8 * step(alpha, 0.999));
#endif
#endif
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor.rgb, fog * uFogColor.a);
    fragColor = vec4(color, alpha);
}
)";

/// The defines that make each variant of kMeshFragment, in the order of MeshVariant.
inline constexpr const char* kMeshVariantDefines[] = {"#define LIT\n#define RIM\n", "#define LIT\n",
                                                      ""};

/// A full-viewport triangle from the vertex id alone; vHeight runs 0 at the bottom to 1 at the
/// top of the viewport.
inline constexpr const char* kSkyVertex = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

/// Particles arrive as world-space quads built facing the camera.
inline constexpr const char* kParticleVertex = R"(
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

/// A shard: a square with softened edges.
inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 edge = min(vUv, 1.0 - vUv);
    float soft = smoothstep(0.0, 0.12, min(edge.x, edge.y));
    fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

/// UI quads in screen pixels (origin bottom left).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// Sprites multiply their texture by the vertex colour; text reads the glyph atlas's signed
/// distances and keeps edges one screen pixel soft at any size.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uDistanceField;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uDistanceField == 1) {
        float distance = texel.r;
        float width = max(fwidth(distance) * 0.7, 1e-3);
        float coverage = smoothstep(0.5 - width, 0.5 + width, distance);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        fragColor = texel * vColor;
    }
}
)";

}  // namespace engine::shaders
