/*
 * Imitates channels without sound: Play and Stop look the channel up through GetChannel, log the
 * call whether or not it exists, then change its state.
 */
#include "engine/audio/NullAudio.h"

namespace eng {

int NullAudio::CreateChannel(bool loop) {
    channels_.push_back(Channel{loop, false, {}});
    // The size after adding is the id, so ids start at 1 and GetChannel subtracts 1 for the index.
    return static_cast<int>(channels_.size());
}

bool NullAudio::Play(int channel, const std::string& assetPath) {
    Channel* c = const_cast<Channel*>(GetChannel(channel));
    calls_.push_back(Call{Call::Kind::Play, channel, assetPath, c != nullptr});
    if (!c) return false;
    c->playing = true;
    c->clip = assetPath;
    return true;
}

void NullAudio::Stop(int channel) {
    Channel* c = const_cast<Channel*>(GetChannel(channel));
    calls_.push_back(Call{Call::Kind::Stop, channel, {}, c != nullptr});
    if (c) c->playing = false;
}

bool NullAudio::IsPlaying(int channel) const {
    const Channel* c = GetChannel(channel);
    return c && c->playing;
}

const NullAudio::Channel* NullAudio::GetChannel(int channel) const {
    if (channel < 1 || channel > static_cast<int>(channels_.size())) return nullptr;
    // Points into the vector, so a later CreateChannel may invalidate it.
    return &channels_[static_cast<size_t>(channel - 1)];
}

} // namespace eng
