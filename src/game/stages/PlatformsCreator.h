#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Lays out a rectangular grid of floor tiles under its first child, the
// holder, from a tile template whose first four children are its border
// pieces (0 right, 1 left, 2 near, 3 far edge): only the grid's outer border
// keeps them. A level designer runs it through `spellpath-edit grid`; it
// takes no part in play. Works on live and on detached (being edited) trees.
class PlatformsCreator : public Engine::Component {
public:
    // Columns (x) and rows (y).
    struct Size {
        int x = 1;
        int y = 1;
        void Fields(Engine::FieldVisitor& v) {
            v("x", x);
            v("y", y);
        }
    };

    void Fields(Engine::FieldVisitor& v) override {
        v("_platformSize", _platformSize);
        v("_platformTemplate", _platformTemplate);
    }

    // Replaces the holder's children with a fresh grid. Throws
    // std::runtime_error when there is no holder, no template, or a tile
    // without a mesh or four children.
    void Generate();

    Engine::SceneObject* holder() const;
    Engine::SceneObject* platformTemplate() const { return _platformTemplate.get(); }
    void platformSize(Size value) { _platformSize = value; }
    void platformTemplate(Engine::SceneObject* value) { _platformTemplate = value; }

private:
    // A new tile at `position`, a child of the holder keeping its world
    // placement, with the border pieces the row rule leaves.
    Engine::SceneObject* MakeTile(Engine::SceneObject& holder, const glm::vec3& position, int row);

    Size _platformSize;
    Engine::Ref<Engine::SceneObject> _platformTemplate;
};
