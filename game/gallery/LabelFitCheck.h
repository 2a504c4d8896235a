#pragma once
// Checks that every label of a shown screen fits its box: the text is drawn for a frame at the reference
// window size and each active label that shows text is measured as rasterized. A label fails when it breaks
// a word between letters, runs past its box (lines below it, or an unwrapped line beside it), or had to
// shrink below the size a child reads. Each problem names the screen, the language and the label's path.
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

class LabelFitCheck
{
public:
    // Canvas units (a 1080x1920 reference): smaller text is too small for a child.
    static constexpr int k_SmallestReadableSize = 22;
    // Canvas units a line may reach past its box (the font's descent under the last line).
    static constexpr float k_Slack = 2.0f;

    // Draws one frame (the caller's screen stays shown) and measures the labels under `screen`.
    static std::vector<std::string> Check(const std::string& name, const std::string& language,
                                          const engine::GameObject& screen);
};
