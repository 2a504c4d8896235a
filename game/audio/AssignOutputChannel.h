#pragma once
// Routes the audio source on its object to the music player's mixer group of the given name, when created.
// Create the music player before objects that carry this.
#include "engine/core/Component.h"

#include <string>
#include <utility>

class AssignOutputChannel : public engine::Component
{
public:
    // The group is read on waking, which can happen inside AddComponent: pass it here.
    explicit AssignOutputChannel(std::string group = {}) : mixerGroup(std::move(group)) {}

    std::string mixerGroup;

protected:
    void Awake() override;
};
