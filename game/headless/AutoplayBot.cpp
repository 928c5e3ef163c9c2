#include "game/headless/AutoplayBot.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/managers/CurrencyManager.h"
#include "game/incrementals/IncrementalItem.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levels/LevelManager.h"
#include "game/play/RelativeFollower.h"
#include "game/settings/GameSettings.h"
#include "game/ui/SoldierButton.h"

#include <cmath>

namespace Game::Headless {

namespace {
using Scripts::LevelManagement::Level;
using Scripts::LevelManagement::LevelManager;

// Give the level a moment on screen before touching, as a person would.
constexpr float StartScreenSeconds = 0.75f;
// Between two button presses, so each press is seen and its result shown.
constexpr float PressGapSeconds = 0.3f;
// A finished level's panel slides in before its button can be pressed.
constexpr float PanelSeconds = 1.5f;
constexpr float MaxDragPerFrame = 40.0f; // pixels
constexpr int LookEveryFrames = 6;
constexpr int MaxStandTaps = 3;

// The screen point of a UI element's centre, when it is on screen.
bool ScreenCentre(const engine::GameObject& element, engine::Vector2& point) {
    const auto* rect = element.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || !element.ActiveInHierarchy()) {
        return false;
    }
    const auto corners = rect->WorldCorners();
    point = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    return true;
}

bool Shown(const engine::Ref<engine::GameObject>& overlay) {
    const engine::GameObject* shown = overlay.Get();
    return shown != nullptr && shown->ActiveInHierarchy();
}

// Where the finger goes down for the run: the lower middle of the screen, clear of the interface.
// On a tablet's shape the upgrade shop reaches higher, and a press on it is not the first touch.
engine::Vector2 RunPointer() {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    for (const float share : {0.35f, 0.25f, 0.45f, 0.15f, 0.55f}) {
        const engine::Vector2 point{width * 0.5f, height * share};
        if (events == nullptr || !events->IsPointerOverUI(point)) {
            return point;
        }
    }
    return {width * 0.5f, height * 0.35f};
}
} // namespace

const LevelManager* AutoplayBot::Manager() {
    if (!_manager) {
        _manager = engine::Runtime::Get().FindObjectOfType<LevelManager>();
    }
    return _manager.Get();
}

void AutoplayBot::Release() {
    if (_pressed) {
        engine::Input::FeedMouseButton(0, false);
        _pressed = false;
    }
}

void AutoplayBot::Tap(engine::Vector2 point) {
    Release();
    _pointer = point;
    engine::Input::FeedMousePosition(_pointer);
    engine::Input::FeedMouseButton(0, true);
    _pressed = true;
    _releaseNext = true;
    _waited = 0.0f;
}

void AutoplayBot::Apply(uint64_t /*frame*/, float deltaTime) {
    if (_releaseNext) {
        _releaseNext = false;
        Release();
        return;
    }
    const LevelManager* manager = Manager();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    if (level == nullptr) {
        return;
    }
    if (level != _level) {
        _level = level;
        _clock = 0.0f;
        _lane = 0.0f;
        _standTaps = 0;
        _lanes = LaneFinder();
        Release();
    }
    _clock += deltaTime;
    _waited += deltaTime;
    switch (level->state) {
    case Level::State::Loaded:
        if (_clock < StartScreenSeconds || _waited < PressGapSeconds || Shop()) {
            return;
        }
        // The first touch: the finger stays down for the run.
        _pointer = RunPointer();
        engine::Input::FeedMousePosition(_pointer);
        engine::Input::FeedMouseButton(0, true);
        _pressed = true;
        return;
    case Level::State::Started:
        if (!_pressed) {
            _pointer = RunPointer();
            engine::Input::FeedMousePosition(_pointer);
            engine::Input::FeedMouseButton(0, true);
            _pressed = true;
            return;
        }
        Steer(*level);
        _clock = 0.0f;
        return;
    default:
        Release();
        if (level->IsFinished() && _clock >= PanelSeconds && _waited >= PressGapSeconds) {
            PressPanelButton(*level);
        }
        return;
    }
}

// The shop policy: on every start screen, while it can afford one, buy the cheapest open upgrade
// step (Rate before Range before Income at one price); then a Diamond soldier whenever the stand
// sells one. The shop shows from the second level on.
bool AutoplayBot::Shop() {
    using Scripts::Gorvane::Incrementals::IncrementalItem;
    using Scripts::Gorvane::Incrementals::IncrementalManager;
    const IncrementalManager* shop = IncrementalManager::Instance();
    auto* currencies = PlimsettGame::Managers::CurrencyManager::Instance();
    const engine::GameObject* holder = shop != nullptr ? shop->incrementalHolder.Get() : nullptr;
    if (currencies == nullptr || holder == nullptr || !holder->ActiveInHierarchy()) {
        return false;
    }
    const float dollars =
        static_cast<float>(currencies->GetAmount(PlimsettGame::Managers::CurrencyType::Dollar));
    const IncrementalItem* cheapest = nullptr;
    engine::Vector2 point;
    for (const auto& entry : shop->incrementalItems) {
        const IncrementalItem* item = entry.Get();
        engine::Vector2 centre;
        // What the button shows: closed or not affordable are covered by their overlays.
        if (item == nullptr || Shown(item->youDontPressButton) || Shown(item->unPurchasableButton) ||
            item->Price() > dollars || !ScreenCentre(item->GetGameObject(), centre)) {
            continue;
        }
        // The items are listed Rate, Range, Income: a strict comparison keeps that order on a tie.
        if (cheapest == nullptr || item->Price() < cheapest->Price()) {
            cheapest = item;
            point = centre;
        }
    }
    if (cheapest != nullptr) {
        Tap(point);
        return true;
    }
    return BuySoldier(*currencies);
}

// The Diamond stand on the track sells one permanent soldier a level: tapped in the world when the
// Diamonds cover its price.
bool AutoplayBot::BuySoldier(PlimsettGame::Managers::CurrencyManager& currencies) {
    const LevelManager* manager = Manager();
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    const auto* stand = level != nullptr ? _stand.First(level->GetGameObject()) : nullptr;
    if (stand == nullptr || camera == nullptr || stand->IsPurchased() ||
        stand->tapCollider.Get() == nullptr ||
        currencies.GetAmount(PlimsettGame::Managers::CurrencyType::Diamond) < stand->NeededDiamondAmount()) {
        return false;
    }
    const engine::Collider& target = *stand->tapCollider.Get();
    const engine::Vector3 centre = target.GetTransform().TransformPoint(target.Center());
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
        screen.x > static_cast<float>(engine::Screen::Width()) ||
        screen.y > static_cast<float>(engine::Screen::Height())) {
        return false;
    }
    if (_standTaps >= MaxStandTaps) {
        return false; // a stand that does not take the taps is left alone
    }
    ++_standTaps;
    Tap({screen.x, screen.y});
    return true;
}

// The finished level's panel: its next button after a win, its try-again button after a loss,
// known by the operation the button is bound to, as a player knows it by its label.
bool AutoplayBot::PressPanelButton(const Level& level) {
    const std::string_view wanted =
        level.state == Level::State::Failed ? "TryAgainButtonTapped" : "NextButtonTapped";
    _buttons.clear();
    engine::Runtime::Get().FindObjectsOfType<engine::ui::Button>(_buttons);
    for (const engine::ui::Button* button : _buttons) {
        if (!button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable()) {
            continue;
        }
        for (size_t i = 0; i < button->onClick.Count(); ++i) {
            const engine::OperationInfo* operation = button->onClick.EntryAt(i).operation;
            engine::Vector2 point;
            if (operation != nullptr && operation->name == wanted &&
                ScreenCentre(button->GetGameObject(), point)) {
                Tap(point);
                return true;
            }
        }
    }
    return false;
}

void AutoplayBot::Steer(const Level& level) {
    const auto* steering = _steering.First(level.GetGameObject());
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    if (steering == nullptr || settings == nullptr || settings->relativeSwipeSensibility == 0.0f) {
        return;
    }
    // Reading the level every few frames is as often as a player's eye moves.
    if (_frames++ % LookEveryFrames == 0) {
        _lane = _lanes.Choose(level);
    }
    const float wanted =
        engine::Mathf::Clamp(_lane, settings->playerTransformClamp.x, settings->playerTransformClamp.y);
    const float gap = wanted - steering->GetTransform().LocalPosition().x;
    // Drags inside the dead zone move nothing: a small gap is close enough.
    if (std::fabs(gap) < settings->relativeSwipeSensibility * settings->relativeSwipeDeadZone * 2.0f) {
        return;
    }
    const float drag =
        engine::Mathf::Clamp(gap / settings->relativeSwipeSensibility, -MaxDragPerFrame, MaxDragPerFrame);
    const float width = static_cast<float>(engine::Screen::Width());
    _pointer.x += drag;
    if (_pointer.x < width * 0.05f || _pointer.x > width * 0.95f) {
        // At the screen's edge a player lifts the finger and puts it down again in the middle.
        Release();
        return;
    }
    engine::Input::FeedMousePosition(_pointer);
}

} // namespace Game::Headless
