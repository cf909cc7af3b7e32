/*
 * Answers link requests for one scene object. External requests are handed straight to the
 * registrator, while an internal one searches the owner's own list and makes the object only on a
 * miss.
 */
#include "game/framework/SharedObject.h"

#include <stdexcept>

#include "game/framework/SceneLinkRegistrator.h"

void* SharedObject::FindExternalLink(Quarn::LinkMatch match) { return Quarn::SceneLinkRegistrator::GetLink(match); }

void* SharedObject::FindExternalLink(Quarn::LinkMatch match, const std::string& name) {
    return Quarn::SceneLinkRegistrator::GetNamedLink(match, name);
}

void* SharedObject::FindInternalLink(const LinkQuery& query) {
    if (void* found = _cachedRuntimeInternalLinks.Find(query.match)) return found;
    // Engine objects are never made on demand: the owner adds them first.
    if (!query.create) throw std::runtime_error("SharedObject.GetInternalLink(NotFindLink " + query.typeName() + ")");
    // The unique_ptr ties the object's life to this owner, while the list gets the bare pointer,
    // so the next request for it finds this one instead of making another.
    Engine::Serializable* made = _createdLinks.emplace_back(query.create()).get();
    _cachedRuntimeInternalLinks.Add(made);
    return query.match(Quarn::SharedLink(made));
}

Quarn::EventChannelList& SharedObject::externalEvents() {
    static Quarn::EventChannelList cachedExternalEvents(12);
    return cachedExternalEvents;
}
