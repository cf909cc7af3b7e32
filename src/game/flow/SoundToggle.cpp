/*
 * Shows and flips one switch of SoundSettings, which holds the state; the toggle keeps no copy.
 * Awake resolves the click channel, OnEnable draws and subscribes, and a click named after the
 * chosen key flips the switch and redraws.
 */
#include "game/flow/SoundToggle.h"

#include "engine/core/FieldVisitor.h"
#include "game/flow/SoundSettings.h"
#include "game/framework/IInjector.h"

namespace Client {

using Quarn::CustomEvent::Bind;

void SoundToggle::Fields(Engine::FieldVisitor& v) {
    v("_music", _music);
    v("_caption", _caption);
    v("_label", _label);
    v("_image", _image);
    v("_onColor", _onColor);
    v("_offColor", _offColor);
}

void SoundToggle::Awake() { _clickEvent = &GetComponentInParent<IInjector>()->GetExternalEvent<Quarn::ClickEvent>(); }

void SoundToggle::OnEnable() {
    Show();
    _clickEvent->Add(Bind<&SoundToggle::OnClick>(this), ClickOrder);
}

// Del finds the handler by an equal binding under the same order key, so both must match those
// given to Add.
void SoundToggle::OnDisable() { _clickEvent->Del(Bind<&SoundToggle::OnClick>(this), ClickOrder); }

bool SoundToggle::on() const {
    const SoundSettings& settings = world().System<SoundSettings>();
    return _music ? settings.music() : settings.sound();
}

void SoundToggle::OnClick(Quarn::ClickEvent& click, Quarn::CustomEvent::EventOptions&) {
    // The channel is shared by other buttons, so clicks under other names are ignored.
    if (click.name != (_music ? SoundSettings::MusicKey : SoundSettings::SoundKey)) return;
    SoundSettings& settings = world().System<SoundSettings>();
    if (_music)
        settings.music(!settings.music());
    else
        settings.sound(!settings.sound());
    Show();
}

void SoundToggle::Show() {
    if (_label) _label->text(_caption + (on() ? " ON" : " OFF"));
    if (_image) _image->color(on() ? _onColor : _offColor);
}

}  // namespace Client
