#pragma once
// A squash on click: the button's object scales to toScale and back to its own scale, 0.2 s each way, in
// real time; a click during a bounce starts it again from where the first one had got to. It listens to the
// button on its object from the moment it is created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h" // Button.h needs it whole

#include <glm/glm.hpp>

class ButtonBounce : public engine::Component
{
public:
    static constexpr glm::vec3 toScale{0.9f, 1.1f, 1.0f};
    static constexpr float timeScale = 0.2f;

    void Bounce();

    const glm::vec3& originScale() const { return m_OriginScale; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    glm::vec3 m_OriginScale{1.0f};
    engine::Ref<engine::Button> m_Button;
    engine::UiEvent<>::ListenerId m_Listener{};
    engine::Sequence m_Bounce;
};
