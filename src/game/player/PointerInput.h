#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Client::Players {

// The full-screen pointer catcher of the level's interface: it tells
// whether a finger is down on it and where. Guns fire while it is pressed
// and aim through its point; the lobby starts the run on the first press.
// It sits on a raycast-target widget and is registered in the scene's link
// registry. Its press comes only from the interface event system, so a
// finger on a button on top neither fires nor aims.
class PointerInput : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IDragHandler {
public:
    bool isPressed() const { return _isPressed; }
    // Screen pixels (origin bottom left) of the press: where it went down,
    // then where the event system last moved it (once it is dragged); after
    // the up, where the finger left.
    glm::vec2 position() const { return _position; }

    // A press from before a disable is forgotten.
    void OnEnable() override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

private:
    bool _isPressed = false;
    glm::vec2 _position{0};
};

}  // namespace Client::Players
