#pragma once
// A marker that lights up while the shop's free coins are waiting: at every fixed step its `notification`
// shows exactly when the free coins' countdown has ended, so it lights at that moment without any screen
// opening again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class ShopNotification : public engine::Component
{
public:
    engine::Ref<engine::Image> notification;

protected:
    void FixedUpdate() override;
};
