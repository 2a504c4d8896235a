#pragma once
// Checks the screen layouts of the content without a window: reads the bundle "screens" (every widget path a
// controller names must lead to a widget of its kind), then shows each layout for a frame so its controller
// registers its handlers, and reports every button operation without a handler and every handler without a
// button. Each problem is one line naming the file, the asset and the field. Then it shows every layout in
// each of the eight languages at the reference window size and reports every label that does not fit its box
// (LabelFitCheck). It steps the engine's frames.
#include <string>
#include <vector>

class ScreenContentCheck
{
public:
    struct Report
    {
        int screens = 0;
        std::vector<std::string> problems;
    };

    static Report Run();
};
