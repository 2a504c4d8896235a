#pragma once
// A scene of its own with a full-screen black panel that swallows every press and fades to half opacity over
// whatever is below it while the scene is loaded. Open loads it (synchronously); Close starts unloading it
// and clears isOpen at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class InputBlocker : public engine::Component
{
public:
    static constexpr float fadeTime = 0.4f;
    static constexpr float fadeValue = 0.5f;

    static inline bool isOpen = false;

    engine::Ref<engine::Image> blackPanel;
    engine::Tween fadeAnimation;

    static void Open();
    static void Close();

protected:
    void Start() override;
    void OnDisable() override;
};
