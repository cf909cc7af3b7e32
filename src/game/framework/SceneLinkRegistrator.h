#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/framework/LinkList.h"

namespace Quarn {

// Owns the process-wide registry of shared objects: an ordered list found by
// type and a table found by name. Both live for the whole process and only
// explicit removals take entries out. Each scene carries one registrator
// whose authored links are registered in its creation step (before every
// other component of the scene) and removed when it is destroyed.
class SceneLinkRegistrator : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -10000;

    struct NamedLink {
        std::string name;
        Engine::Ref<Engine::Object> link;
        void Fields(Engine::FieldVisitor& v) {
            v("name", name);
            v("link", link);
        }
    };

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The first registered object that is a T (a derived class or an
    // implementer of the interface T), in registration order; null if none.
    template <class T>
    static T* GetLink() {
        return static_cast<T*>(GetLink(&MatchLink<T>));
    }
    static void* GetLink(LinkMatch match);
    // Appends to the registry; duplicates are not detected.
    static void AddLink(SharedLink link);
    // Removes the first equal entry; nothing if absent.
    static void DelLink(const SharedLink& link);

    // The object registered under the exact name if it is a T, else null.
    // Throws std::out_of_range when the name is not registered.
    template <class T>
    static T* GetNamedLink(const std::string& name) {
        return static_cast<T*>(GetNamedLink(&MatchLink<T>, name));
    }
    static void* GetNamedLink(LinkMatch match, const std::string& name);
    // Throws std::invalid_argument when the name is already registered.
    static void AddNamedLink(const std::string& name, SharedLink link);
    // Nothing if absent.
    static void DelNamedLink(const std::string& name);

    // Test support only: empties both registries so a test starts clean.
    static void ClearForTests();

private:
    std::vector<Engine::Ref<Engine::Object>> _typeLinks;
    std::vector<NamedLink> _namedLinks;
    // What this registrator actually added, so that its destruction removes
    // its own entries only: never a name another registrator holds (after a
    // duplicate), nor an entry it could not read back from a destroyed link.
    std::vector<SharedLink> _addedLinks;
    std::vector<std::string> _addedNames;
};

}  // namespace Quarn
