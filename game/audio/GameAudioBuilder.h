#pragma once
// Builds the two long-lived audio objects as the game's scenes hold them: the music player with a mixer
// of the groups "Music", "UI" and "Game" and a looping music source, and the sound manager with its two
// sources and the content's clip library. Build the music player first: the others route through its mixer.
class MusicPlayer;
class SoundManager;

class GameAudioBuilder
{
public:
    static MusicPlayer* BuildMusicPlayer();
    static SoundManager* BuildSoundManager();
};
