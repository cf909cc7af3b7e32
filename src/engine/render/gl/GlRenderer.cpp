/*
 * Draws a frame with OpenGL. Render clears the window, sends each camera through RenderCamera,
 * resolves the edge blend if it is on, and paints the overlay last. RenderCamera builds the shared
 * draw list, which the shadow, batch and quad passes then read, so it must be built before them.
 * Mesh batches go through DrawBatches and DrawInstances, quads through DrawQuads, and both paths
 * add to the frame's draw call count. GL state is carried from pass to pass, so the order of the
 * passes and the state each one sets belong together.
 */
#include "engine/render/gl/GlRenderer.h"

#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlEdgeBlend.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"

namespace Engine {

GlRenderer::GlRenderer()
    : _sky(std::make_unique<GlProgram>(GlShaders::SkyVertex, GlShaders::SkyFragment)),
      _quad(std::make_unique<GlProgram>(GlShaders::QuadVertex, GlShaders::QuadFragment)),
      _shadow(std::make_unique<GlProgram>(GlShaders::ShadowVertex, GlShaders::ShadowFragment)),
      _meshes(std::make_unique<GlMeshCache>()),
      _textures(std::make_unique<GlTextureCache>()),
      _shadowMap(std::make_unique<GlShadowMap>(ShadowMapSize)) {
    glGenVertexArrays(1, &_emptyArray);
    glGenVertexArrays(1, &_quadArray);
    glGenBuffers(1, &_quadBuffer);
    glBindVertexArray(_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, color));
    glBindVertexArray(0);
}

// Makes or frees GL objects, so the context must be current. Turning it on twice keeps the
// existing object.
void GlRenderer::edgeBlend(bool on) {
    if (on && !_edgeBlend) _edgeBlend = std::make_unique<GlEdgeBlend>();
    if (!on) _edgeBlend.reset();
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &_emptyArray);
    glDeleteVertexArrays(1, &_quadArray);
    glDeleteBuffers(1, &_quadBuffer);
}

namespace {
// The first active light, or none.
const Light* Sun(World& world) {
    // The order of the search decides which light wins. DrawSunShadow and RenderCamera both ask
    // here, so that shadow and shading come from the same light.
    for (Light* candidate : world.FindObjectsOfType<Light>())
        if (candidate->isActiveAndEnabled()) return candidate;
    return nullptr;
}

// Clip space (-1..1) to texture space (0..1).
const glm::mat4 ClipToTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
// How far behind the view's slice things may stand and still cast into it (the sun's side).
constexpr float CasterReach = 30;
}  // namespace

void GlRenderer::Render(World& world, const Letterbox& box) {
    _drawCalls = 0;
    // Whatever is bound on entry is the target, so the window's framebuffer need not be 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_target);
    _sunShadow = {};
    glm::ivec4 v = box.viewport();
    // The bars around the game screen.
    glDisable(GL_SCISSOR_TEST);
    // The bars are taken as equal on both sides: x 160 and width 960 give a window 1280 wide.
    glViewport(0, 0, v.x * 2 + v.z, v.y * 2 + v.w);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the scissor box, hence the test is off until the bars are painted.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);

    // Cameras draw into the window, or into the edge blend's texture first.
    glm::ivec4 scene = v;
    _sceneTarget = _target;
    if (_edgeBlend) {
        _edgeBlend->BeginScene(box.size());
        // DrawShadowMap uses this name to return to the cameras' framebuffer when it is done.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_sceneTarget);
        scene = {0, 0, v.z, v.w};
    }
    for (Camera* camera : Camera::allCameras(world)) RenderCamera(world, *camera, scene);
    if (_edgeBlend) {
        _edgeBlend->Resolve(GLuint(_target), v);
        ++_drawCalls;
        // Over the blended scene without its depth: world canvases paint over what stands before them.
        glDisable(GL_DEPTH_TEST);
        // Areas are kept relative to the game screen; adding the viewport's corner moves them to
        // the window. With the corner at (160, 0), an area at x 20 starts at 180.
        for (const InterfacePass& pass : _interface) {
            glViewport(v.x + pass.area.x, v.y + pass.area.y, pass.area.z, pass.area.w);
            glScissor(v.x + pass.area.x, v.y + pass.area.y, pass.area.z, pass.area.w);
            DrawQuads(pass.quads, pass.viewProjection);
        }
        _interface.clear();
    }

    _overlay.Clear();
    for (IQuadSource* source : world.System<Graphics>().quadSources()) source->DrawQuads(_overlay, nullptr);
    if (!_overlay.empty()) {
        glViewport(v.x, v.y, v.z, v.w);
        glScissor(v.x, v.y, v.z, v.w);
        glDisable(GL_DEPTH_TEST);
        // One unit is one pixel, with the origin at the bottom left: on a 960 wide screen x 480
        // lands at clip 0.
        DrawQuads(_overlay, glm::orthoLH_NO(0.0f, float(v.z), 0.0f, float(v.w), -1.0f, 1.0f));
    }
    glDisable(GL_SCISSOR_TEST);
    world.System<Graphics>().drawCalls(_drawCalls);
}

void GlRenderer::RenderCamera(World& world, const Camera& camera, const glm::ivec4& scene) {
    _list.Build(world, camera);
    // The main camera's view decides the frame's shadow map; later cameras reuse it.
    if (camera.isMain()) _sunShadow = DrawSunShadow(world, camera);
    // Copies the shadow after a main camera has renewed it. Cameras that come before the main one
    // get the empty value set by Render, and draw without shadows.
    Lighting lighting{Sun(world), camera.transform().position(), _sunShadow};

    glm::vec4 r = camera.pixelRect();
    glm::ivec4 area(scene.x + int(r.x), scene.y + int(r.y), int(r.z), int(r.w));
    // Viewport, scissor, depth and culling are set after the shadow pass, so that what it changed
    // does not carry over.
    glViewport(area.x, area.y, area.z, area.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z, area.w);
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();

    // With depth writes off, glClear would leave the old depth in place.
    glDepthMask(GL_TRUE);
    const glm::vec4& background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, background.a);
    switch (camera.clearFlags()) {
        case ClearFlags::Skybox:
        // Skybox clears colour too, so the background shows when no sky material is set and
        // DrawSky returns at once.
        case ClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal rather than less lets the sky pass at exactly the cleared far depth.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind outward faces clockwise as seen through a left-handed view
    glDisable(GL_BLEND);
    DrawBatches(world, _list.opaque(), viewProjection, lighting);
    // The sky after opaque things, only where none stands: fewer pixels shaded.
    if (camera.clearFlags() == ClearFlags::Skybox) DrawSky(world, viewProjection);
    glEnable(GL_BLEND);
    // Blended surfaces are tested against the opaque depth but write none, so one does not hide
    // another drawn after it.
    glDepthMask(GL_FALSE);
    DrawBatches(world, _list.transparent(), viewProjection, lighting);
    glDisable(GL_CULL_FACE);
    DrawQuads(_list.quads(), viewProjection);
    if (_edgeBlend) {
        // Interface quads wait for the blend, so that text stays sharp.
        _interface.push_back({_list.interfaceQuads(), viewProjection, area - glm::ivec4(scene.x, scene.y, 0, 0)});
    } else {
        DrawQuads(_list.interfaceQuads(), viewProjection);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawInstances(const DrawList::Batch& batch) {
    GLsizei count = _meshes->Bind(*batch.mesh);
    // Bind may have uploaded and left the mesh's vertex buffer on this binding point; without the
    // rebind the matrices would overwrite it.
    glBindBuffer(GL_ARRAY_BUFFER, _meshes->instanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.instances.size() * sizeof(glm::mat4)), batch.instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(batch.instances.size()));
    ++_drawCalls;
}

// Normal blending over an opaque pixel gives alpha 1 again, as in 0.25 + 1 * 0.75; additive keeps
// the destination's alpha.
void GlRenderer::UseBlend(BlendMode blend) {
    // The screen's alpha stays opaque either way (read back as it is).
    if (blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawSky(World& world, const glm::mat4& viewProjection) {
    Material* sky = world.System<Graphics>().skybox();
    if (!sky) return;
    glEnable(GL_DEPTH_TEST);  // at the far plane: it passes where the depth is still clear
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _sky->Use();
    glm::mat4 inverse = glm::inverse(viewProjection);
    // A material of another shading gives one colour for both ends, a plain sky.
    const glm::vec4& horizon = sky->shading() == Shading::Sky ? sky->horizonColor() : sky->color();
    glUniformMatrix4fv(_sky->Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform4fv(_sky->Uniform("uZenith"), 1, glm::value_ptr(sky->color()));
    glUniform4fv(_sky->Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    glEnable(GL_CULL_FACE);
}

GlRenderer::SunShadow GlRenderer::DrawSunShadow(World& world, const Camera& camera) {
    const Light* light = Sun(world);
    const Shadows& shadows = world.System<Graphics>().shadows();
    // An empty result has `drawn` false, which makes DrawBatches pick programs without shadows.
    if (!light || !shadows.enabled || shadows.strength <= 0 || _list.opaque().empty()) return {};
    glm::mat4 lightViewProjection = FitShadow(camera, light->direction(), shadows.distance, ShadowMapSize, CasterReach);
    DrawShadowMap(lightViewProjection, _list.Casters(lightViewProjection));
    float texel = 2.0f / (glm::length(glm::vec3(lightViewProjection[0])) * ShadowMapSize);
    // ClipToTexture halves and shifts: clip -1, 0 and 1 become 0, 0.5 and 1, for depth as well.
    return {true, ClipToTexture * lightViewProjection, texel};
}

void GlRenderer::DrawShadowMap(const glm::mat4& lightViewProjection, const std::vector<DrawList::Batch>& casters) {
    _shadowMap->BeginDrawing();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on slanted faces, so that surfaces do not
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    // Thin floors and open meshes cast from either side; a closed body's faces
    // turned from the sun lie behind its others, so binning them is wasted.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    _shadow->Use();
    glUniformMatrix4fv(_shadow->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const auto& batch : casters) {
        if (batch.closed) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        DrawInstances(batch);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Render must have set this before the cameras run; otherwise the scene would go on into the
    // wrong framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_sceneTarget));
}

// The feature bits are the index: Lit and Textured give 1 + 8 = 9, compiled with LIT and TEXTURED.
// A new bit has to double MeshVariants, which sizes the array, and needs its own define in the
// list below.
GlProgram& GlRenderer::MeshProgram(int features) {
    std::unique_ptr<GlProgram>& program = _mesh[size_t(features)];
    if (!program) {
        std::string defines;
        for (auto [bit, name] : {std::pair{Lit, "LIT"}, {Shadowed, "SHADOWS"}, {Rim, "RIM"}, {Textured, "TEXTURED"},
                                 {Fogged, "FOG"}})
            if (features & bit) defines += std::string("#define ") + name + "\n";
        program = std::make_unique<GlProgram>(GlShaders::MeshVertex, GlShaders::MeshFragment, defines);
    }
    return *program;
}

// The program must already be in use, as glUniform writes to the current one. A variant may lack
// some of these uniforms.
void GlRenderer::SetSceneUniforms(World& world, const GlProgram& program, const glm::mat4& viewProjection,
                                  const Lighting& lighting) {
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uShadowMap"), 1);
    Graphics& graphics = world.System<Graphics>();
    glUniform3fv(program.Uniform("uAmbientSky"), 1, glm::value_ptr(glm::vec3(graphics.ambientLight())));
    glUniform3fv(program.Uniform("uAmbientGround"), 1, glm::value_ptr(glm::vec3(graphics.ambientGround())));
    const Light* light = lighting.light;
    glm::vec3 lightColor = light ? glm::vec3(light->color()) * light->intensity() : glm::vec3(0);
    glm::vec3 lightDirection = light ? light->direction() : glm::vec3(0, -1, 0);
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(lighting.cameraPosition));
    const Fog& fog = graphics.fog();
    // Holds the start and the inverse of the length: 10 to 60 gives (10, 0.02). The floor keeps
    // equal or reversed ends from dividing by zero or going negative.
    glm::vec2 fogRange(fog.start, 1.0f / glm::max(fog.end - fog.start, 1e-3f));
    glUniform2fv(program.Uniform("uFog"), 1, glm::value_ptr(fogRange));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(graphics.FogColor())));
    const SunShadow& shadow = lighting.shadow;
    glUniform1f(program.Uniform("uShadowStrength"), graphics.shadows().strength);
    glUniformMatrix4fv(program.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow.matrix));
    glUniform2f(program.Uniform("uShadowTexel"), 1.0f / ShadowMapSize, 1.0f / ShadowMapSize);
    glUniform1f(program.Uniform("uShadowNormalOffset"), shadow.texelWorld * 1.5f);
}

void GlRenderer::DrawBatches(World& world, const std::vector<DrawList::Batch>& batches,
                             const glm::mat4& viewProjection, const Lighting& lighting) {
    if (batches.empty()) return;
    const int scene = (world.System<Graphics>().fog().enabled ? Fogged : 0);
    // Unit 1 matches the uShadowMap value in SetSceneUniforms.
    if (lighting.shadow.drawn) _shadowMap->Bind(1);
    // No feature set is -1, so the first batch always picks a program.
    int current = -1;
    GlProgram* program = nullptr;
    for (const auto& batch : batches) {
        const Material& material = *batch.material;
        const bool lit = material.shading() == Shading::Lit;
        const bool rim = lit && glm::vec3(material.rimColor()) != glm::vec3(0);
        // A lit, textured material without a rim, in fog and with a drawn shadow, gives 16 + 1 + 2
        // + 8 = 27.
        const int features = scene | (lit ? Lit : 0) | (lit && lighting.shadow.drawn ? Shadowed : 0) |
                             (rim ? Rim : 0) | (material.image() ? Textured : 0);
        // Scene uniforms are sent once per change of program, so neighbouring batches with equal
        // features share them; the material's follow for each batch.
        if (features != current) {
            current = features;
            program = &MeshProgram(features);
            program->Use();
            SetSceneUniforms(world, *program, viewProjection, lighting);
        }
        glUniform4fv(program->Uniform("uColor"), 1, glm::value_ptr(material.color()));
        glUniform1f(program->Uniform("uWrap"), material.wrap());
        glUniform3fv(program->Uniform("uRimColor"), 1, glm::value_ptr(glm::vec3(material.rimColor())));
        glUniform1f(program->Uniform("uRimPower"), material.rimPower());
        glUniform3fv(program->Uniform("uEmissive"), 1, glm::value_ptr(glm::vec3(material.emissive())));
        glUniform1i(program->Uniform("uWorldUv"), material.worldUv() ? 1 : 0);
        glUniform2fv(program->Uniform("uTextureScale"), 1, glm::value_ptr(material.textureScale()));
        if (material.transparent()) UseBlend(material.blend());
        if (material.image()) _textures->Bind(material.image(), true);
        DrawInstances(batch);
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawQuads(const QuadBatch& quads, const glm::mat4& viewProjection) {
    if (quads.empty()) return;
    // Turned on here because the edge blend's Resolve leaves blending off.
    glEnable(GL_BLEND);
    _quad->Use();
    glUniformMatrix4fv(_quad->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_quad->Uniform("uTexture"), 0);
    glBindVertexArray(_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.vertices().size() * sizeof(QuadVertex)), quads.vertices().data(),
                 GL_STREAM_DRAW);
    // One upload serves all runs; they are drawn in stored order, so later quads paint over
    // earlier ones.
    for (const auto& run : quads.runs()) {
        UseBlend(run.blend);
        _textures->Bind(run.texture);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

// Reads the framebuffer bound at the time, so it belongs after Render and before another is bound.
// The rows start at the bottom.
std::unique_ptr<Image> GlRenderer::ReadPixels(const Letterbox& box) const {
    glm::ivec4 v = box.viewport();
    std::vector<uint8_t> pixels(size_t(v.z) * size_t(v.w) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.z, v.w, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
    return std::make_unique<Image>(v.z, v.w, std::move(pixels));
}

}  // namespace Engine
