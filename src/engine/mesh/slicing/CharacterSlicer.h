#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/mesh/MeshSlicer.h"

namespace Engine {

class Material;
class SkinnedMeshRenderer;

// What a finished cut hands to its callback. Both pieces are none when no
// cut was made.
struct CharacterSliceResult {
    int sliceId = 0;
    bool cut = false;
    SceneObject* positive = nullptr;  // the side the plane's normal points to
    SceneObject* negative = nullptr;
};
using SliceCallback = std::function<void(const CharacterSliceResult&)>;

// Cuts a character's skinned body in two by a plane, in the pose the body
// has when asked. The cut completes at the start of the next frame (a later
// one when more bodies wait than SlicingSystem cuts in a frame), on the
// main thread and never inside the call that asked for it. Each side then
// becomes a new root object (named after this object, " positive" or
// " negative") placed at the centre of its volume, with: its part of the
// body closed by a cap over the cut, drawn with the body's material (the cap
// with `_capMaterial` when set, on a child "Cap"); a convex-hull collider; a
// dynamic rigid body of mass `_density` × volume. The pieces take this
// object's layer, or `_pieceLayer` when that is 0 or more. The body's
// renderer is disabled.
//
// Without a cut (the plane misses the body or leaves one side empty, or the
// body was already cut) the callback runs all the same, with `cut` false,
// and the body is left as it was. A slicer destroyed before its cut
// completes runs no callback; destroying it later destroys its pieces.
//
// Authored: `_renderer` (none: the first skinned renderer at or below this
// object), `_capMaterial`, `_density`, `_pieceLayer`.
class CharacterSlicer : public Component {
public:
    SkinnedMeshRenderer* renderer() const;
    void renderer(SkinnedMeshRenderer* value);
    Material* capMaterial() const;
    void capMaterial(Material* value);
    float density() const { return _density; }
    void density(float value) { _density = value; }
    int pieceLayer() const { return _pieceLayer; }
    void pieceLayer(int value) { _pieceLayer = value; }

    // Asks for a cut by the plane through `point` with `normal` (world space).
    void Slice(const glm::vec3& point, const glm::vec3& normal, int sliceId, SliceCallback onComplete);
    // A cut asked for and not yet completed.
    bool pending() const { return !_requests.empty(); }
    // The pieces of the cut made, while they live.
    std::vector<SceneObject*> pieces() const;

    // Whether a cut asked for before frame `frame` waits.
    bool DueBefore(uint64_t frame) const { return !_requests.empty() && _requests.front().frame < frame; }
    // Runs the cuts asked for before frame `frame`; called by the slicing system.
    void CompleteBefore(uint64_t frame);

    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Request {
        glm::vec3 point, normal;
        int sliceId;
        SliceCallback onComplete;
        uint64_t frame;
        MeshData posed;  // world space, as the body stood when asked
    };

    CharacterSliceResult Cut(Request& request);
    SceneObject* MakePiece(SlicePiece& piece, const char* side, Material* material);

    Ref<SkinnedMeshRenderer> _renderer;
    Ref<Material> _capMaterial;
    float _density = 1000;
    int _pieceLayer = -1;
    std::vector<Request> _requests;
    std::vector<Ref<SceneObject>> _pieces;
};

}  // namespace Engine
