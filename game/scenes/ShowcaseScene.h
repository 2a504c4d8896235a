#pragma once
// Builds the scene "Showcase": what the engine draws and plays, in one look. A lit, fogged three-lane road of
// coloured boxes under the toy sky, bending slowly; a toy car turning on a turntable with puffs from its
// exhaust; a greeting in several scripts; texts in the device's language; a button that plays the coin sound;
// the menu music. The music player and the sound manager are the long-lived ones the game builds at start-up.
#include <glm/glm.hpp>

#include <optional>

namespace engine
{
class Scene;
}

class ShowcaseScene
{
public:
    static constexpr const char* k_Name = "Showcase";
    static constexpr const char* k_Greeting =
        "<color=#FFD93D>Vroomly!</color> Привет Γειά Ciao Hallo ¡Hola! Salut Olá Halo";

    // The bend the next built showcase holds still; unset, it swings.
    static void PinBend(std::optional<glm::vec2> bend) { s_PinnedBend = bend; }
    static void Build(engine::Scene& scene);

private:
    static inline std::optional<glm::vec2> s_PinnedBend;
};
