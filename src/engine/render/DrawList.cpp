/*
 * Turns a world and a camera into ordered lists of what to draw. Build first gathers candidates,
 * one batch per material and mesh, without testing them against the view; Keep then copies the
 * instances inside a frustum into the lists that are drawn. Sprites and the remaining particles
 * become quads, and quad sources fill a separate interface list. Casters runs Keep again on the
 * same opaque candidates with another frustum, so it needs a Build before it. The lists hold plain
 * pointers to meshes and materials, which must outlive their use.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SceneryScatter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {
// Tests activity and layer only. The frustum test is left to Keep, so an object outside the
// camera's view can still be a caster.
bool Visible(const Renderer& renderer, const Camera& camera) {
    return renderer.isActiveAndEnabled() && camera.cullingMask().Contains(renderer.sceneObject().layer());
}

// Signed distance along the camera's forward axis, negative behind the camera. It isn't the
// distance to the eye, so points on a plane parallel to the screen have equal depth.
float Depth(const Camera& camera, const glm::vec3& point) {
    return glm::dot(point - camera.transform().position(), camera.transform().forward());
}

// A quad from the particle back along its motion, turned about that line to face the camera.
std::array<glm::vec3, 4> StretchedCorners(const ParticleRenderer& look, const Particle& particle, const glm::vec3& centre,
                                          const glm::vec3& velocity, const Camera& camera) {
    const float speed = glm::length(velocity);
    // A particle at rest has no direction to normalize, so it stretches along the camera's up
    // axis.
    const glm::vec3 along = speed > 1e-6f ? velocity / speed : camera.transform().up();
    // Size 1 with length scale 2, speed 3, speed factor 1 and speed scale 0.5 gives 2 + 1.5 = 3.5
    // units.
    const float length = particle.size * look.lengthScale() + speed * particle.speedFactor * look.speedScale();
    // The cross product is perpendicular to both the motion and the line of sight, which turns the
    // quad's face to the camera. It vanishes when the particle moves straight along that line; the
    // camera's right axis then stands in.
    glm::vec3 across = glm::cross(along, centre - camera.transform().position());
    const float acrossLength = glm::length(across);
    across = acrossLength > 1e-6f ? across / acrossLength : camera.transform().right();
    // The head lies half a size ahead of the centre and the whole length is measured back from
    // there, so a longer quad grows only at its tail.
    const glm::vec3 head = centre + along * (particle.size * 0.5f), tail = head - along * length;
    const glm::vec3 w = across * (particle.size * 0.5f);
    return {tail - w, head - w, head + w, tail + w};
}

// Expects depth[i] to belong to batches[i]. Only the batches are reordered, so afterwards the two
// no longer match and the depths must not be used with them.
void SortByDepth(std::vector<DrawList::Batch>& batches, const std::vector<float>& depth, bool farFirst) {
    if (batches.size() < 2) return;
    std::vector<size_t> order(batches.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices leaves both arrays in place while they are compared; each batch is then
    // moved once, without copying its instances.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return farFirst ? depth[a] > depth[b] : depth[a] < depth[b]; });
    std::vector<DrawList::Batch> sorted;
    sorted.reserve(batches.size());
    for (size_t i : order) sorted.push_back(std::move(batches[i]));
    batches = std::move(sorted);
}

// The copies of each candidate batch that overlap a view, as batches; a batch
// none of whose copies is inside is left out. `depth` (where asked) gets each
// kept batch's nearest copy, or its farthest for blended ones.
template <class Candidates>
void Keep(const std::vector<Candidates>& candidates, const Frustum& view, std::vector<DrawList::Batch>& kept,
          const Camera* camera = nullptr, std::vector<float>* depth = nullptr, bool farthest = false) {
    // Counts the finished slots of `kept`. Batches from an earlier call are overwritten in place,
    // and clearing their instances keeps the allocated memory for reuse.
    size_t used = 0;
    if (depth) depth->clear();
    for (const Candidates& batch : candidates) {
        if (used == kept.size()) kept.emplace_back();
        DrawList::Batch& into = kept[used];
        into.mesh = batch.mesh;
        into.material = batch.material;
        into.closed = batch.closed;
        into.instances.clear();
        // Starts beyond any expected depth, on the side that lets the first visible copy replace
        // it.
        float nearest = farthest ? -1e30f : 1e30f;
        for (size_t i = 0; i < batch.instances.size(); ++i) {
            // Spheres and instances share an index, so both must be added together, as Gather
            // does.
            const glm::vec4& sphere = batch.spheres[i];
            if (!view.Overlaps(glm::vec3(sphere), sphere.w)) continue;
            into.instances.push_back(batch.instances[i]);
            if (camera) {
                const float d = Depth(*camera, glm::vec3(sphere));
                nearest = farthest ? std::max(nearest, d) : std::min(nearest, d);
            }
        }
        // Without advancing `used`, the next candidate overwrites this empty slot, and depths stay
        // aligned with the kept batches.
        if (into.instances.empty()) continue;
        if (depth) depth->push_back(nearest);
        ++used;
    }
    // Drops slots left over from a call that kept more batches, and a last slot that stayed empty.
    kept.resize(used);
}
}  // namespace

void DrawList::Build(World& world, const Camera& camera) {
    _quads.Clear();
    _interface.Clear();
    Gather(world, camera);
    // Opaque batches near to far (hidden pixels are skipped before shading),
    // blended ones far to near.
    const Frustum view(camera.projectionMatrix() * camera.worldToCameraMatrix());
    std::vector<float> depth;
    // The depth buffer serves both passes: Keep clears it first, and each sort must run before the
    // next Keep refills it.
    Keep(_opaqueCandidates, view, _opaque, &camera, &depth, false);
    SortByDepth(_opaque, depth, false);
    Keep(_transparentCandidates, view, _transparent, &camera, &depth, true);
    SortByDepth(_transparent, depth, true);

    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* renderer : world.FindObjectsOfType<SpriteRenderer>())
        if (renderer->sprite() && Visible(*renderer, camera)) sprites.push_back(renderer);
    // Sprites are ordered by their object's origin, not by their corners; ties keep the order they
    // were found in.
    std::stable_sort(sprites.begin(), sprites.end(), [&](SpriteRenderer* a, SpriteRenderer* b) {
        return Depth(camera, a->transform().position()) > Depth(camera, b->transform().position());
    });
    for (SpriteRenderer* renderer : sprites) {
        glm::vec4 tint = renderer->color();
        if (Material* material = renderer->sharedMaterial()) tint *= material->color();
        _quads.Add(renderer->sprite()->image(), renderer->WorldCorners(), renderer->sprite()->uvRect(), tint);
    }
    // Particle quads are added after all sprites, so depth sorts within each group but not between
    // a sprite and an effect.
    AddParticles(world, camera);
    for (IQuadSource* source : world.System<Graphics>().quadSources()) source->DrawQuads(_interface, &camera);
}

// Works on the candidates of the last Build, which already passed that camera's culling mask.
// Blended materials are absent. The returned list is overwritten by the next call.
const std::vector<DrawList::Batch>& DrawList::Casters(const glm::mat4& viewProjection) {
    Keep(_opaqueCandidates, Frustum(viewProjection), _casters);
    std::erase_if(_casters, [](const Batch& batch) { return batch.material->shading() == Shading::Sky; });
    return _casters;
}

void DrawList::Gather(World& world, const Camera& camera) {
    _opaqueCandidates.clear();
    _transparentCandidates.clear();
    // The maps hold positions rather than pointers, because the batch vectors may reallocate as
    // they grow. They last for one gathering only.
    std::map<std::pair<const Material*, const Mesh*>, size_t> opaqueIndex, transparentIndex;
    auto add = [&](const Material* material, const Mesh* mesh, const glm::mat4& placement, bool closed = false) {
        bool blended = material->transparent();
        auto& index = blended ? transparentIndex : opaqueIndex;
        auto& batches = blended ? _transparentCandidates : _opaqueCandidates;
        // The current size is the position a new batch will get; for a known pair try_emplace
        // keeps the old one. Three objects with the same material and mesh thus give one batch
        // with three instances. `closed` is taken from the first of them.
        auto [at, added] = index.try_emplace({material, mesh}, batches.size());
        if (added) batches.push_back({mesh, material, {}, {}, closed});
        batches[at->second].instances.push_back(placement);
        batches[at->second].spheres.push_back(Frustum::Sphere(mesh->bounds(), placement));
    };

    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        Mesh* mesh = renderer->mesh();
        Material* material = renderer->sharedMaterial();
        if (!mesh || !material || !Visible(*renderer, camera)) continue;
        add(material, mesh, renderer->transform().localToWorldMatrix());
    }
    for (SkinnedMeshRenderer* renderer : world.FindObjectsOfType<SkinnedMeshRenderer>()) {
        Material* material = renderer->sharedMaterial();
        if (!renderer->sharedMesh() || !material || !Visible(*renderer, camera)) continue;
        // The identity placement means the posed mesh's vertices are used as world positions;
        // applying the object's transform here would move them twice.
        add(material, &renderer->posedMesh(), glm::mat4(1), true);
    }
    for (SceneryScatter* scatter : world.FindObjectsOfType<SceneryScatter>()) {
        Mesh* mesh = scatter->mesh();
        Material* material = scatter->sharedMaterial();
        if (!mesh || !material || !Visible(*scatter, camera)) continue;
        glm::mat4 toWorld = scatter->transform().localToWorldMatrix();
        // Placements are relative to the scatter's object, so its transform is applied on the
        // left.
        for (const glm::mat4& placement : scatter->placements()) add(material, mesh, toWorld * placement);
    }
    // Mesh particles join the batches of their material and mesh.
    if (!world.System<Graphics>().particles()) return;
    for (ParticleSystem* effect : world.FindObjectsOfType<ParticleSystem>()) {
        auto* look = effect->GetComponent<ParticleRenderer>();
        // Only mesh-mode effects pass here, and AddParticles skips the same ones, so no effect is
        // drawn by both.
        if (!look || look->renderMode() != ParticleRenderMode::Mesh || effect->particles().empty()) continue;
        Mesh* mesh = look->mesh();
        Material* material = look->sharedMaterial();
        if (!mesh || !material || !Visible(*look, camera) || !effect->isActiveAndEnabled()) continue;
        for (const Particle& particle : effect->particles()) {
            const glm::vec3 centre = effect->WorldPosition(particle);
            add(material, mesh, look->MeshPlacement(particle, centre, effect->WorldVelocity(particle)));
        }
    }
}

// Draws the effects that Gather leaves out, as quads: effects are sorted by their origins, then
// particles within an effect where blending needs it. Overlapping effects are therefore not
// interleaved particle by particle.
void DrawList::AddParticles(World& world, const Camera& camera) {
    if (!world.System<Graphics>().particles()) return;
    struct Drawn {
        ParticleSystem* effect;
        const ParticleRenderer* look;
        const Material* material;
        float depth;
    };
    std::vector<Drawn> effects;
    for (ParticleSystem* effect : world.FindObjectsOfType<ParticleSystem>()) {
        if (!effect->isActiveAndEnabled() || effect->particles().empty()) continue;
        if (!camera.cullingMask().Contains(effect->sceneObject().layer())) continue;
        const Material* material = nullptr;
        const ParticleRenderer* look = effect->GetComponent<ParticleRenderer>();
        // An effect without a ParticleRenderer is still drawn: no texture, white tint, alpha
        // blending and the full image rect.
        if (look) {
            if (!look->enabled() || look->renderMode() == ParticleRenderMode::Mesh) continue;
            material = look->sharedMaterial();
        }
        effects.push_back({effect, look, material, Depth(camera, effect->transform().position())});
    }
    // Effects far to near; additive ones need no order, but keeping them in
    // the same order costs nothing.
    std::stable_sort(effects.begin(), effects.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });

    // Every unstretched quad shares the camera's axes, so it lies parallel to the screen plane
    // wherever it is in view.
    glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    std::vector<std::pair<float, const Particle*>> order;
    for (const Drawn& drawn : effects) {
        const Image* texture = drawn.material ? drawn.material->image() : nullptr;
        glm::vec4 tint = drawn.material ? drawn.material->color() : glm::vec4(1);
        BlendMode blend = drawn.material ? drawn.material->blend() : BlendMode::Alpha;
        ParticleSystem& effect = *drawn.effect;
        // The list is reused between effects; it points into the current effect's particles, which
        // must not change until its quads are added.
        order.clear();
        for (const Particle& particle : effect.particles())
            order.emplace_back(Depth(camera, effect.WorldPosition(particle)), &particle);
        // Alpha-blended particles (smoke) paint far to near within their effect.
        if (blend == BlendMode::Alpha)
            std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const bool stretched = drawn.look && drawn.look->renderMode() == ParticleRenderMode::Stretched;
        for (const auto& [depth, particle] : order) {
            glm::vec3 centre = effect.WorldPosition(*particle);
            const glm::vec4 rect = drawn.look ? drawn.look->SheetRect(*particle) : glm::vec4(0, 0, 1, 1);
            if (stretched) {
                _quads.Add(texture, StretchedCorners(*drawn.look, *particle, centre, effect.WorldVelocity(*particle), camera),
                           rect, tint * particle->color, blend);
                // Stretched quads take their direction from the velocity, so the particle's own
                // rotation has no effect on them.
                continue;
            }
            float half = particle->size * 0.5f;
            glm::vec3 r = right * half, u = up * half;
            if (particle->rotation != 0) {
                float c = std::cos(glm::radians(particle->rotation)), s = std::sin(glm::radians(particle->rotation));
                // Turns both axes counterclockwise on screen, by degrees: at 90 the quad's right
                // side points up and its top points left.
                r = (right * c + up * s) * half;
                u = (up * c - right * s) * half;
            }
            // Corners run bottom left, top left, top right, bottom right before rotation.
            // StretchedCorners keeps the same order with the tail as bottom, so the image rect
            // fits both.
            _quads.Add(texture, {centre - r - u, centre - r + u, centre + r + u, centre + r - u}, rect,
                       tint * particle->color, blend);
        }
    }
}

int DrawList::drawCalls() const {
    // A batch counts once however many instances it holds, and quads count by run. Casters are not
    // included.
    return int(_opaque.size() + _transparent.size() + _quads.runs().size() + _interface.runs().size());
}

}  // namespace Engine
