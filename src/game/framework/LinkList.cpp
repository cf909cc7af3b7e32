/*
 * Searches from the front, so the earliest match wins and Remove takes out one duplicate at a
 * time.
 */
#include "game/framework/LinkList.h"

#include <algorithm>

namespace Quarn {

void* LinkList::Find(LinkMatch match) const {
    for (const SharedLink& link : _links)
        if (void* found = match(link)) return found;
    return nullptr;
}

void LinkList::Remove(const SharedLink& link) {
    auto found = std::find(_links.begin(), _links.end(), link);
    if (found != _links.end()) _links.erase(found);
}

}  // namespace Quarn
