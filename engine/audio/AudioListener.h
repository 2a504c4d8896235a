#pragma once
// What every source plays through: a global pause and a master volume.
namespace engine
{

class AudioListener
{
public:
    static bool pause();
    // While paused every voice holds where it is and new ones wait; un-pausing goes on from there.
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);
};

} // namespace engine
