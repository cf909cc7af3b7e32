/*
 * Runs one endless routine: spawn a row, strike its members one by one, wait until they are gone,
 * begin again. _row and _methods run in parallel, so an enemy's place in the row selects the
 * method it is hit with.
 */
#include "game/enemies/DeathsShowroom.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/enemies/Enemy.h"

namespace Client::Enemies {

void DeathsShowroom::Start() {
    // With no methods the routine would find an empty row gone at once and loop without ever
    // yielding.
    if (_enemyTemplate && !_methods.empty()) StartRoutine(Show());
}

Engine::Routine DeathsShowroom::Show() {
    while (true) {
        SpawnRow();
        for (const Engine::Ref<Enemy>& enemy : _row) {
            co_await Engine::Seconds{_interval};
            // The element's address minus the start of the row gives its index, so _row must not
            // be resized during this loop. An enemy already gone is skipped, though its interval
            // is still waited.
            if (enemy) enemy->TakeDamage(1, _methods[&enemy - _row.data()]);
        }
        while (!RowGone()) co_await Engine::NextFrame{};
    }
}

void DeathsShowroom::SpawnRow() {
    _row.clear();
    // Centres the row on this object: three methods at spacing 1.2 stand at -1.2, 0 and 1.2.
    const float first = -0.5f * _spacing * float(_methods.size() - 1);
    for (size_t i = 0; i < _methods.size(); ++i) {
        const glm::vec3 local(first + _spacing * float(i), 0, 0);
        Engine::SceneObject* copy = world().Instantiate(*_enemyTemplate, transform().TransformPoint(local),
                                                        transform().rotation());
        _row.emplace_back(copy->GetComponent<Enemy>());
    }
}

bool DeathsShowroom::RowGone() const {
    for (const Engine::Ref<Enemy>& enemy : _row)
        if (enemy) return false;
    return true;
}

void DeathsShowroom::Fields(Engine::FieldVisitor& v) {
    v("_enemyTemplate", _enemyTemplate);
    v("_methods", _methods);
    v("_interval", _interval);
    v("_spacing", _spacing);
}

}  // namespace Client::Enemies
