#include "engine/render/gl/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"

namespace Engine {

GlRenderer::GlRenderer()
    : _mesh(std::make_unique<GlProgram>(GlShaders::MeshVertex, GlShaders::MeshFragment)),
      _sky(std::make_unique<GlProgram>(GlShaders::SkyVertex, GlShaders::SkyFragment)),
      _quad(std::make_unique<GlProgram>(GlShaders::QuadVertex, GlShaders::QuadFragment)),
      _meshes(std::make_unique<GlMeshCache>()),
      _textures(std::make_unique<GlTextureCache>()) {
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

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &_emptyArray);
    glDeleteVertexArrays(1, &_quadArray);
    glDeleteBuffers(1, &_quadBuffer);
}

void GlRenderer::Render(World& world, const Letterbox& box) {
    _drawCalls = 0;
    glm::ivec4 v = box.viewport();
    // The bars around the game screen.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, v.x * 2 + v.z, v.y * 2 + v.w);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);

    for (Camera* camera : Camera::allCameras(world)) RenderCamera(world, *camera, box);

    _overlay.Clear();
    for (IQuadSource* source : world.System<Graphics>().quadSources()) source->DrawQuads(_overlay, nullptr);
    if (!_overlay.empty()) {
        glViewport(v.x, v.y, v.z, v.w);
        glScissor(v.x, v.y, v.z, v.w);
        glDisable(GL_DEPTH_TEST);
        DrawQuads(_overlay, glm::orthoLH_NO(0.0f, float(v.z), 0.0f, float(v.w), -1.0f, 1.0f));
    }
    glDisable(GL_SCISSOR_TEST);
    world.System<Graphics>().drawCalls(_drawCalls);
}

void GlRenderer::RenderCamera(World& world, const Camera& camera, const Letterbox& box) {
    glm::ivec4 v = box.viewport();
    glm::vec4 r = camera.pixelRect();
    glm::ivec4 area(v.x + int(r.x), v.y + int(r.y), int(r.z), int(r.w));
    glViewport(area.x, area.y, area.z, area.w);
    glScissor(area.x, area.y, area.z, area.w);
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();

    glDepthMask(GL_TRUE);
    const glm::vec4& background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, background.a);
    switch (camera.clearFlags()) {
        case ClearFlags::Skybox:
        case ClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    if (camera.clearFlags() == ClearFlags::Skybox) DrawSky(world, viewProjection);

    _list.Build(world, camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind outward faces clockwise as seen through a left-handed view
    glDisable(GL_BLEND);
    DrawBatches(world, _list.opaque(), viewProjection);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(world, _list.transparent(), viewProjection);
    glDisable(GL_CULL_FACE);
    DrawQuads(_list.quads(), viewProjection);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawSky(World& world, const glm::mat4& viewProjection) {
    Material* sky = world.System<Graphics>().skybox();
    if (!sky) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _sky->Use();
    glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec4& horizon = sky->shading() == Shading::Sky ? sky->horizonColor() : sky->color();
    glUniformMatrix4fv(_sky->Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform4fv(_sky->Uniform("uZenith"), 1, glm::value_ptr(sky->color()));
    glUniform4fv(_sky->Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

void GlRenderer::DrawBatches(World& world, const std::vector<DrawList::Batch>& batches,
                             const glm::mat4& viewProjection) {
    if (batches.empty()) return;
    _mesh->Use();
    glUniformMatrix4fv(_mesh->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_mesh->Uniform("uTexture"), 0);
    Graphics& graphics = world.System<Graphics>();
    glUniform3fv(_mesh->Uniform("uAmbient"), 1, glm::value_ptr(glm::vec3(graphics.ambientLight())));
    Light* light = nullptr;
    for (Light* candidate : world.FindObjectsOfType<Light>())
        if (candidate->isActiveAndEnabled()) {
            light = candidate;
            break;
        }
    glm::vec3 lightColor = light ? glm::vec3(light->color()) * light->intensity() : glm::vec3(0);
    glm::vec3 lightDirection = light ? light->direction() : glm::vec3(0, -1, 0);
    glUniform3fv(_mesh->Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(_mesh->Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
    for (const auto& batch : batches) {
        const Material& material = *batch.material;
        glUniform4fv(_mesh->Uniform("uColor"), 1, glm::value_ptr(material.color()));
        glUniform1i(_mesh->Uniform("uLit"), material.shading() == Shading::Lit ? 1 : 0);
        _textures->Bind(material.image());
        GLsizei count = _meshes->Bind(*batch.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, _meshes->instanceBuffer());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.instances.size() * sizeof(glm::mat4)), batch.instances.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(batch.instances.size()));
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawQuads(const QuadBatch& quads, const glm::mat4& viewProjection) {
    if (quads.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _quad->Use();
    glUniformMatrix4fv(_quad->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_quad->Uniform("uTexture"), 0);
    glBindVertexArray(_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.vertices().size() * sizeof(QuadVertex)), quads.vertices().data(),
                 GL_STREAM_DRAW);
    for (const auto& run : quads.runs()) {
        _textures->Bind(run.texture);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

std::unique_ptr<Image> GlRenderer::ReadPixels(const Letterbox& box) const {
    glm::ivec4 v = box.viewport();
    std::vector<uint8_t> pixels(size_t(v.z) * size_t(v.w) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.z, v.w, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
    return std::make_unique<Image>(v.z, v.w, std::move(pixels));
}

}  // namespace Engine
