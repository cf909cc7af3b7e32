/*
 * Cuts a posed body in two and turns the halves into physical objects. Slice only records the
 * request, with a snapshot of the pose and the frame number, and joins the slicing system;
 * CompleteBefore later takes due requests in order, runs Cut and reports to the callback. Cut has
 * MeshSlicer split the snapshot, and MakePiece builds an object from each side. The _pieces list
 * both tracks the results and marks the body as already cut.
 */
#include "engine/mesh/slicing/CharacterSlicer.h"

#include <algorithm>
#include <exception>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/slicing/SlicingSystem.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {

namespace {
// Bodies need a positive mass, whatever an open or flat piece encloses.
constexpr float kLeastMass = 0.01f;

// Copies the vertices from `first` up to `end` into a mesh of their own. Every triangle index must
// lie in that range, as it is lowered by `first`: with `first` 120, index 123 becomes 3.
std::unique_ptr<Mesh> MakeMesh(const MeshData& source, size_t first, size_t end, const std::vector<int>& triangles,
                               std::string name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->name(std::move(name));
    auto slice = [&](const auto& values) {
        using Values = std::decay_t<decltype(values)>;
        // An attribute array too short to cover the range, such as absent colours, gives an empty
        // one instead of a read past its end.
        return values.size() >= end ? Values(values.begin() + first, values.begin() + end) : Values{};
    };
    mesh->vertices(slice(source.vertices));
    mesh->normals(slice(source.normals));
    mesh->uv(slice(source.uv));
    mesh->colors(slice(source.colors));
    std::vector<int> shifted(triangles);
    for (int& index : shifted) index -= int(first);
    mesh->triangles(std::move(shifted));
    return mesh;
}

SceneObject* AddDrawn(SceneObject& object, std::unique_ptr<Mesh> mesh, Material* material) {
    object.AddComponent<MeshFilter>()->mesh(std::move(mesh));
    object.AddComponent<MeshRenderer>()->sharedMaterial(material);
    return &object;
}
}  // namespace

SkinnedMeshRenderer* CharacterSlicer::renderer() const {
    if (SkinnedMeshRenderer* chosen = _renderer.get()) return chosen;
    return GetComponentInChildren<SkinnedMeshRenderer>(true);
}

void CharacterSlicer::renderer(SkinnedMeshRenderer* value) { _renderer = value; }

Material* CharacterSlicer::capMaterial() const { return _capMaterial.get(); }

void CharacterSlicer::capMaterial(Material* value) { _capMaterial = value; }

std::vector<SceneObject*> CharacterSlicer::pieces() const {
    std::vector<SceneObject*> alive;
    for (const auto& piece : _pieces)
        if (piece) alive.push_back(piece.get());
    return alive;
}

void CharacterSlicer::Slice(const glm::vec3& point, const glm::vec3& normal, int sliceId, SliceCallback onComplete) {
    Request request{point, normal, sliceId, std::move(onComplete), world().time().frameCount, {}};
    SkinnedMeshRenderer* body = renderer();
    // The pose is taken now, so animation between the request and the cut does not move the cut.
    // With no body the request is still queued with empty data, so its callback runs with `cut`
    // false.
    if (body && body->sharedMesh()) request.posed = MeshData::Of(body->posedMesh());
    _requests.push_back(std::move(request));
    world().System<SlicingSystem>().Add(*this);
}

void CharacterSlicer::CompleteBefore(uint64_t frame) {
    // Held in a local because a callback may destroy this slicer, after which no member may be
    // touched.
    auto life = this->life();
    // Requests are appended in frame order, so once the front one is not due, none behind it is.
    while (!_requests.empty() && _requests.front().frame < frame) {
        Request request = std::move(_requests.front());
        // The request leaves the queue before its callback runs, so a callback may call Slice and
        // change the queue.
        _requests.erase(_requests.begin());
        CharacterSliceResult result = Cut(request);
        if (!request.onComplete) continue;
        try {
            // Exceptions stop here, so one failing callback does not keep the remaining requests
            // from completing.
            request.onComplete(result);
        } catch (const std::exception& error) {
            Log::Error(std::string("slice callback failed: ") + error.what());
        } catch (...) {
            Log::Error("slice callback failed");
        }
        if (!life->alive) return;  // the callback destroyed this slicer at once
    }
}

CharacterSliceResult CharacterSlicer::Cut(Request& request) {
    CharacterSliceResult result;
    result.sliceId = request.sliceId;
    SkinnedMeshRenderer* body = renderer();
    // The list keeps its entries even after the pieces are destroyed, so a later request still
    // counts the body as cut.
    if (!body || !_pieces.empty()) return result;  // a body is cut once
    MeshSlice slice = MeshSlicer::Slice(request.posed, request.point, request.normal);
    request.posed = {};
    if (!slice.cut) return result;
    Material* material = body->sharedMaterial();
    result.cut = true;
    result.positive = MakePiece(slice.positive, "positive", material);
    result.negative = MakePiece(slice.negative, "negative", material);
    body->enabled(false);
    return result;
}

SceneObject* CharacterSlicer::MakePiece(SlicePiece& piece, const char* side, Material* material) {
    SceneObject* object = world().CreateObject(sceneObject().name() + " " + side);
    object->layer(_pieceLayer >= 0 ? _pieceLayer : sceneObject().layer());
    object->transform().position(piece.centroid);
    MeshData& data = piece.mesh;
    // The object stands at the centroid, so subtracting it makes the vertices local and leaves the
    // piece where the body was.
    for (auto& vertex : data.vertices) vertex -= piece.centroid;

    // The cap's vertices follow the surface's in the piece's arrays.
    size_t capStart = data.vertices.size();
    // The smallest cap index marks where the cap's vertices begin: with 120 surface and 12 cap
    // vertices it is 120. Without cap triangles it stays at the vertex count.
    for (int index : piece.capTriangles) capStart = std::min(capStart, size_t(index));
    Material* cap = capMaterial();
    if (cap && !piece.capTriangles.empty()) {
        AddDrawn(*object, MakeMesh(data, 0, capStart, data.triangles, object->name()), material);
        SceneObject* capObject = world().CreateObject("Cap", &object->transform());
        capObject->layer(object->layer());
        AddDrawn(*capObject, MakeMesh(data, capStart, data.vertices.size(), piece.capTriangles, object->name() + " cap"),
                 cap);
    } else {
        // With no separate cap material, surface and cap share one mesh, so their index lists are
        // joined and no shift is needed.
        std::vector<int> all = data.triangles;
        all.insert(all.end(), piece.capTriangles.begin(), piece.capTriangles.end());
        AddDrawn(*object, MakeMesh(data, 0, data.vertices.size(), all, object->name()), material);
    }
    auto* body = object->AddComponent<Rigidbody>();
    // The volume's sign is dropped, and a piece enclosing nothing still gets the least mass. At
    // density 1000 a volume of 0.03 weighs 30.
    body->mass(std::max(_density * float(std::abs(piece.volume)), kLeastMass));
    // Moving the vertices out must come after the meshes are made, since MakeMesh copies from the
    // same array.
    object->AddComponent<ConvexHullCollider>()->points(std::move(data.vertices));
    _pieces.emplace_back(object);
    return object;
}

// Waiting requests are dropped without running their callbacks, and pieces already destroyed
// elsewhere are skipped.
void CharacterSlicer::OnDestroy() {
    _requests.clear();
    for (const auto& piece : _pieces)
        if (piece) world().Destroy(piece.get());
    _pieces.clear();
}

void CharacterSlicer::Fields(FieldVisitor& v) {
    v("_renderer", _renderer);
    v("_capMaterial", _capMaterial);
    v("_density", _density);
    v("_pieceLayer", _pieceLayer);
}

}  // namespace Engine
