/*
 * Builds a HUD counter for one currency and makes its icon react to the balance. Awake creates the
 * icon and label that were not assigned, so that Start has a label to hand to the currency
 * manager, which writes the text itself. Start also subscribes to balance changes, and OnDestroy
 * undoes that. Other code can look a counter up by currency with Find and ask IconScreenPoint
 * where its icon lies on screen.
 */
#include "game/ui/CurrencyCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "framework/managers/CurrencyManager.h"

#include <vector>

namespace Game::Scripts::UI {

namespace {
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;

constexpr engine::Color Backdrop{0.05f, 0.07f, 0.12f, 0.45f};
constexpr engine::Color CoinMark{0.55f, 0.33f, 0.02f, 1.0f};
constexpr float PunchScale = 1.35f;
constexpr float PunchTime = 0.3f;
} // namespace

void CurrencyCounter::Declare(engine::TypeBuilder<CurrencyCounter>& type) {
    type.Field("currencyType", &CurrencyCounter::currencyType)
        .Field("label", &CurrencyCounter::label)
        .Field("icon", &CurrencyCounter::icon);
}

void CurrencyCounter::Awake() {
    Build();
}

// A rounded-looking pill: a translucent backdrop, the icon at the left end and the balance in
// bold white beside it, all sized from this element's height so the HUD may make it any size.
void CurrencyCounter::Build() {
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        rect = GetGameObject().AddComponent<engine::ui::RectTransform>();
        rect->sizeDelta = {300.0f, 90.0f};
    }
    const float height = rect->sizeDelta.y > 0.0f ? rect->sizeDelta.y : 90.0f;
    engine::Transform& self = GetTransform();
    // The backdrop comes only when at least one part has to be built; a fully authored counter
    // gets none. As the first sibling it is drawn behind the rest.
    if (label.Get() == nullptr || icon.Get() == nullptr) {
        engine::ui::Image* backdrop = engine::ui::UiFactory::CreateImage("Backdrop", self, Backdrop);
        backdrop->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch({height * 0.35f, 0.0f},
                                                                                     {0.0f, 0.0f});
        backdrop->GetTransform().SetAsFirstSibling();
    }
    if (icon.Get() == nullptr) {
        const bool dollar = currencyType == CurrencyType::Dollar;
        engine::ui::Image* image = engine::ui::UiFactory::CreateImage("Icon", self);
        image->SetSprite(dollar ? "coin" : "diamond");
        image->preserveAspect = true;
        auto* iconRect = image->GetGameObject().GetComponent<engine::ui::RectTransform>();
        if (iconRect != nullptr) {
            iconRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            iconRect->pivot = {0.5f, 0.5f};
            // At a height of 90 the icon is 99 units square and centred 45 from the left edge, so
            // it sticks out by 4.5 at the left, top and bottom.
            iconRect->anchoredPosition = {height * 0.5f, 0.0f};
            iconRect->sizeDelta = {height * 1.1f, height * 1.1f};
        }
        if (dollar) {
            engine::ui::Label* mark = engine::ui::UiFactory::CreateLabel("Mark", image->GetTransform(), "$",
                                                                         height * 0.62f, CoinMark);
            if (auto* markRect = mark->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
                markRect->Stretch();
            }
        }
        icon = iconRect;
    }
    if (label.Get() == nullptr) {
        engine::ui::Label* text = engine::ui::UiFactory::CreateLabel(
            "Amount", self, "0", height * 0.55f, engine::Color::White(), engine::TextAnchor::MiddleLeft);
        // The left inset clears the icon: at a height of 90 the text starts at 103.5, while the
        // icon ends at 94.5.
        text->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch({height * 1.15f, 0.0f},
                                                                                 {height * 0.2f, 0.0f});
        label = text;
    }
}

void CurrencyCounter::Start() {
    CurrencyManager* manager = CurrencyManager::Instance();
    manager->SetCurrencyText(currencyType, label.Get());
    // Read before subscribing, so the first change is compared with the real balance and not with
    // 0.
    _lastAmount = manager->GetAmount(currencyType);
    _subscription = CurrencyManager::OnCurrencyChange.Add(
        [this](CurrencyType type, int amount) { OnCurrencyChange(type, amount); });
}

// The handler captures this, so it must be removed before the object goes; an id of 0 means there
// is no subscription.
void CurrencyCounter::OnDestroy() {
    if (_subscription != 0) {
        CurrencyManager::OnCurrencyChange.Remove(_subscription);
        _subscription = 0;
    }
    _punch.Kill();
}

// Only rises animate, but the last amount is stored on falls too: after 15, 12 and 13, the step
// from 12 to 13 counts as a rise.
void CurrencyCounter::OnCurrencyChange(CurrencyType type, int amount) {
    if (type != currencyType) {
        return;
    }
    const bool rose = amount > _lastAmount;
    _lastAmount = amount;
    engine::ui::RectTransform* iconRect = icon.Get();
    if (!rose || iconRect == nullptr) {
        return;
    }
    engine::Transform& transform = iconRect->GetTransform();
    // A rise during a running punch restarts it from 1.35 instead of stacking a second tween on
    // the same transform.
    _punch.Kill();
    transform.SetLocalScale({PunchScale, PunchScale, PunchScale});
    _punch = engine::Tweens::Scale(transform, 1.0f, PunchTime).SetEase(engine::Ease::OutBack).SetRealTime();
}

CurrencyCounter* CurrencyCounter::Find(CurrencyType type) {
    std::vector<CurrencyCounter*> counters;
    engine::Runtime::Get().FindObjectsOfType<CurrencyCounter>(counters, true);
    for (CurrencyCounter* counter : counters) {
        if (counter->currencyType == type) {
            return counter;
        }
    }
    return nullptr;
}

engine::Vector2 CurrencyCounter::IconScreenPoint() const {
    const engine::ui::RectTransform* target = icon.Get();
    // Without an icon the counter's own rectangle stands in; with neither, a default vector is
    // returned.
    if (target == nullptr) {
        target = GetGameObject().GetComponent<engine::ui::RectTransform>();
    }
    if (target == nullptr) {
        return {};
    }
    // The layout runs once a frame; a counter asked about earlier (or just shown) may lag.
    engine::ui::Canvas::ForceUpdateCanvases();
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 40) and (180,
    // 120) give (140, 80).
    const auto corners = target->WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

} // namespace Game::Scripts::UI
