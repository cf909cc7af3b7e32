/*
 * Keeps two process-wide tables behind static functions and ties a scene's authored links to them.
 * Awake adds the links and records each one; OnDestroy removes just what was recorded. Lookups by
 * type walk the ordered list, lookups by name use the map.
 */
#include "game/framework/SceneLinkRegistrator.h"

#include <stdexcept>
#include <unordered_map>

namespace Quarn {

namespace {

// Built at the first call, so it is ready whatever the order of static initialisation; 16 is
// reserved capacity, not a limit.
LinkList& SharedDependencies() {
    static LinkList links(16);
    return links;
}

std::unordered_map<std::string, SharedLink>& SharedNamedLinks() {
    static std::unordered_map<std::string, SharedLink> links = [] {
        std::unordered_map<std::string, SharedLink> table;
        table.reserve(4);
        return table;
    }();
    return links;
}

}  // namespace

void SceneLinkRegistrator::Fields(Engine::FieldVisitor& v) {
    v("_typeLinks", _typeLinks);
    v("_namedLinks", _namedLinks);
}

void SceneLinkRegistrator::Awake() {
    for (const auto& link : _typeLinks) {
        if (!link) continue;  // an empty slot of the list
        _addedLinks.emplace_back(link.get());
        AddLink(_addedLinks.back());
    }
    // A duplicate name throws to the caller; the names after it stay unregistered.
    for (const NamedLink& named : _namedLinks) {
        AddNamedLink(named.name, SharedLink(named.link.get()));
        // Recorded only after AddNamedLink has returned: a duplicate throws first, so OnDestroy
        // does not erase the name's earlier holder.
        _addedNames.push_back(named.name);
    }
}

void SceneLinkRegistrator::OnDestroy() {
    // Each call removes one equal entry, so an object also registered elsewhere stays in the list.
    for (const SharedLink& link : _addedLinks) DelLink(link);
    for (const std::string& name : _addedNames) DelNamedLink(name);
    _addedLinks.clear();
    _addedNames.clear();
}

void* SceneLinkRegistrator::GetLink(LinkMatch match) { return SharedDependencies().Find(match); }

void SceneLinkRegistrator::AddLink(SharedLink link) { SharedDependencies().Add(std::move(link)); }

void SceneLinkRegistrator::DelLink(const SharedLink& link) { SharedDependencies().Remove(link); }

void* SceneLinkRegistrator::GetNamedLink(LinkMatch match, const std::string& name) {
    auto& table = SharedNamedLinks();
    auto found = table.find(name);
    if (found == table.end()) throw std::out_of_range("no link is registered under the name \"" + name + "\"");
    // A destroyed engine object still holds its name but gives null here, unlike an unknown name,
    // which throws.
    return match(found->second);
}

void SceneLinkRegistrator::AddNamedLink(const std::string& name, SharedLink link) {
    // try_emplace leaves an existing entry untouched, so the first holder keeps the name when this
    // throws.
    if (!SharedNamedLinks().try_emplace(name, std::move(link)).second)
        throw std::invalid_argument("a link is already registered under the name \"" + name + "\"");
}

void SceneLinkRegistrator::DelNamedLink(const std::string& name) { SharedNamedLinks().erase(name); }

void SceneLinkRegistrator::ClearForTests() {
    SharedDependencies().Clear();
    SharedNamedLinks().clear();
}

}  // namespace Quarn
