#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/EventChannelList.h"
#include "game/framework/IInjector.h"
#include "game/framework/LinkList.h"

// The injector of a scene object and its parts (a character shares one).
// External links are forwarded to Quarn::SceneLinkRegistrator; internal
// links and internal channels belong to this owner; external channels are
// one per record type for the whole process.
class SharedObject : public Engine::Component, public IInjector {
public:
    static constexpr int ExecutionOrder = -100;

    // Appends to this owner's internal links (owners add the parts that
    // their behaviours look up internally, before waking them).
    void AddInterLink(Quarn::SharedLink link) { _cachedRuntimeInternalLinks.Add(std::move(link)); }

protected:
    void* FindExternalLink(Quarn::LinkMatch match) override;
    void* FindExternalLink(Quarn::LinkMatch match, const std::string& name) override;
    void* FindInternalLink(const LinkQuery& query) override;
    Quarn::EventChannelList& externalEvents() override;
    Quarn::EventChannelList& internalEvents() override { return _cachedEvents; }

private:
    Quarn::LinkList _cachedRuntimeInternalLinks;
    std::vector<std::unique_ptr<Engine::Serializable>> _createdLinks;  // plain links made on request
    Quarn::EventChannelList _cachedEvents;
};
