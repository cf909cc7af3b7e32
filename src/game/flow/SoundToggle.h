#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "game/framework/ClickEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Client {

// A lobby button that flips one of the sound settings: the click its
// ClickAction raises is named after the setting's key ("settings.sound" or
// "settings.music"). Its label reads "<caption> ON" or "<caption> OFF" and
// its image takes the on or off colour.
class SoundToggle : public Engine::Component {
public:
    static constexpr int ClickOrder = 100;

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick(Quarn::ClickEvent& click, Quarn::CustomEvent::EventOptions& options);
    bool on() const;
    void Show();

    bool _music = false;  // which switch: music, else sound
    std::string _caption = "SOUND";
    Engine::Ref<Engine::Text> _label;
    Engine::Ref<Engine::ImageWidget> _image;
    glm::vec4 _onColor{0.2f, 0.65f, 0.75f, 1};
    glm::vec4 _offColor{0.35f, 0.35f, 0.4f, 1};
    Quarn::CustomEvent::OrderableEvent<Quarn::ClickEvent>* _clickEvent = nullptr;  // process-wide
};

}  // namespace Client
