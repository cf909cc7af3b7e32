#pragma once
#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"

namespace Client::Players {

// The full-screen pointer catcher of the level's interface: it tells
// whether a finger is down on it. Guns fire while it is pressed and the
// lobby starts the run on the first press. It sits on a raycast-target
// widget and is registered in the scene's link registry.
class PointerInput : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler {
public:
    bool isPressed() const { return _isPressed; }

    // A press from before a disable is forgotten.
    void OnEnable() override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

private:
    bool _isPressed = false;
};

}  // namespace Client::Players
