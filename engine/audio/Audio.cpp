/*
 * Holds the shared Audio in one static slot, which Main fills with a NullAudio whenever it is
 * empty.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"

namespace eng {

namespace {

std::shared_ptr<Audio>& MainSlot() {
    static std::shared_ptr<Audio> slot;
    return slot;
}

} // namespace

Audio& Audio::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_shared<NullAudio>();
    return *slot;
}

void Audio::SetMain(std::shared_ptr<Audio> audio) { MainSlot() = std::move(audio); }

} // namespace eng
