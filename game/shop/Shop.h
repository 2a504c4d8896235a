#pragma once
// The shop screen, scene "Shop" (the hub asks for "shop": scene names are one whatever their case), loaded
// over the hub, the garage or the dressing room. Its offer is the free coins (DailyFreeCoinShop). While it is
// open, `isActive` keeps the top bar's add-currency button from opening a second shop over it. It closes by
// its close button ("CloseShop") or the back key, behind the transition curtain, taking a still open
// confirmation popup with it.
#include "engine/core/Component.h"

#include <functional>
#include <vector>

class Shop : public engine::Component
{
public:
    static constexpr const char* shopScene = "Shop";

    // True from the shop's start until its object is destroyed.
    static inline bool isActive = false;
    // Raised when the shop starts, and when it has closed.
    static inline std::vector<std::function<void()>> shopOpened;
    static inline std::vector<std::function<void()>> shopClosed;

    void CloseShop();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FinishClosing();

    bool m_Closing = false;
};
