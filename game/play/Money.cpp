/*
 * Pays out a pickup after flying it to the currency counter. GoToCurrency parents it to the player
 * follower and starts the flight, Arrive adds the reward and puts the pickup back hidden under its
 * owner, and OnDestroy pays if the flight is cut short. The _flying flag joins these paths so that
 * one flight pays once. The parent and position must be remembered before the flight changes them,
 * by Start or by GoToCurrency, whichever comes first.
 */
#include "game/play/Money.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"
#include "game/settings/GameSettings.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"

#include <string>

namespace Game::Scripts::Play {

namespace {
using PlimsettGame::Managers::CurrencyType;

constexpr float FloatDuration = 0.85f;
const engine::Vector3 ArrivalEuler{0.0f, 135.0f, 315.0f};
// The Game scene's sound list: shot, hit, coin, ...
constexpr int CoinSound = 2;
} // namespace

void Money::Declare(engine::TypeBuilder<Money>& type) {
    type.Field("currencyType", &Money::currencyType)
        .Field("currencyModels", &Money::currencyModels)
        .Field("revenue", &Money::revenue)
        .Field("collectAnimateDuration", &Money::collectAnimateDuration)
        .Field("xCurve", &Money::xCurve)
        .Field("yCurve", &Money::yCurve)
        .Field("zCurve", &Money::zCurve)
        .Field("revenueText", &Money::revenueText)
        .Field("feedbackOffset", &Money::feedbackOffset)
        .Operation("GoToCurrency", &Money::GoToCurrency);
}

void Money::Start() {
    // If the pickup was collected before its start, it already hangs under the follower;
    // remembering now would record that as its home.
    if (!_remembered) {
        Remember();
    }
    for (size_t i = 0; i < currencyModels.size(); ++i) {
        if (engine::GameObject* model = currencyModels[i].Get()) {
            // The list is indexed by the currency's enum value, so the order of the models must
            // match the enum.
            model->SetActive(static_cast<int>(i) == static_cast<int>(currencyType));
        }
    }
}

void Money::Remember() {
    _remembered = true;
    engine::Transform& transform = GetTransform();
    _initialParent = transform.Parent();
    _initialPosition = transform.LocalPosition();
    // Only the Dollar currency shows the floating text, so only then is its resting place needed.
    if (currencyType == CurrencyType::Dollar) {
        if (engine::TextMesh* text = revenueText.Get()) {
            _moneyInitialPosition = text->GetTransform().LocalPosition();
        }
    }
}

void Money::OnDestroy() {
    // The flight's completion callback uses this object, so it is stopped before anything else.
    _flight.Kill();
    _float.Kill();
    if (!_flying) {
        return;
    }
    // Destroyed in flight (its level replaced under it): the reward is the player's all the same.
    // Only managers still alive are asked, so a scene being torn down creates nothing.
    _flying = false;
    engine::Runtime& runtime = engine::Runtime::Get();
    auto* currencies = runtime.FindObjectOfType<PlimsettGame::Managers::CurrencyManager>(true);
    if (currencies == nullptr || currencies->IsBeingDestroyed()) {
        return;
    }
    const auto* upgrades = runtime.FindObjectOfType<Gorvane::Incrementals::IncrementalManager>(true);
    // Without a live upgrade manager the reward is still paid, with an income step of 0, which
    // leaves the plain revenue.
    const bool liveUpgrades = upgrades != nullptr && !upgrades->IsBeingDestroyed();
    currencies->AddAmount(currencyType, Reward(liveUpgrades ? upgrades->incomeStep : 0));
}

int Money::Reward(int incomeStep) const {
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    // With no settings the multiplier is 0, so the upgrade step adds nothing.
    const float incomeMultiply = settings != nullptr ? settings->incomeMultiply : 0.0f;
    return Income(revenue, incomeMultiply, incomeStep);
}

// The sum is cut toward zero, not rounded: revenue 10, multiplier 0.5 and step 3 make 11.5, which
// pays 11.
int Money::Income(int revenue, float incomeMultiply, int incomeStep) {
    return static_cast<int>(static_cast<float>(revenue) + incomeMultiply * static_cast<float>(incomeStep));
}

void Money::GoToCurrency() {
    if (_flying) {
        return; // one reward per pickup: a second call during the flight would pay it twice
    }
    if (!_remembered) {
        Remember(); // hit in the frame it was made, before its start
    }
    const auto* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = levels->CurrentLevel();
    PlayerFollower* follower = level != nullptr ? level->PlayerFollower() : nullptr;
    if (follower == nullptr) {
        engine::Log::Warning(engine::TypeNameOf<Money>(),
                             "No player follower to fly to; the pickup pays at once");
        Arrive();
        return;
    }
    GetGameObject().SetActive(true); // a pickup kept hidden in its owner still shows its flight
    // Comes before the change of parent, while the text still has its place relative to the
    // pickup's owner.
    MoneyAnimate();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 point = CounterPoint(currencyType);
    transform.SetParent(&follower->GetTransform(), true);
    // Set only once a flight is certain; the branch that pays at once leaves it false, so
    // OnDestroy does not pay again.
    _flying = true;
    const float duration = collectAnimateDuration;
    // Each axis has its own tween so that it can have its own curve, which bends the path. All are
    // inserted at time 0 and share one duration, so they end together and Arrive runs once.
    _flight = engine::Tweens::CreateSequence()
                  .Insert(0.0f, engine::Tweens::LocalMoveX(transform, point.x, duration).SetEase(xCurve))
                  .Insert(0.0f, engine::Tweens::LocalMoveY(transform, point.y, duration).SetEase(yCurve))
                  .Insert(0.0f, engine::Tweens::LocalMoveZ(transform, point.z, duration).SetEase(zCurve))
                  .Insert(0.0f, engine::Tweens::LocalRotate(transform, ArrivalEuler, duration))
                  .SetTarget(GetGameObject())
                  .OnComplete([this] { Arrive(); });
}

void Money::Arrive() {
    // Cleared before paying, so a destruction from here on cannot pay a second time, and the
    // pickup can be collected again later.
    _flying = false;
    const int incomeStep = Gorvane::Incrementals::IncrementalManager::Instance()->incomeStep;
    PlimsettGame::Managers::CurrencyManager::Instance()->AddAmount(currencyType, Reward(incomeStep));
    PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(CoinSound);
    PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
        PlimsettGame::Managers::HapticType::LightImpact);

    engine::Transform& transform = GetTransform();
    engine::Transform* owner = _initialParent.Get();
    if (owner == nullptr || owner->IsBeingDestroyed()) {
        // Its owner died during the flight: it has paid, and now simply leaves play.
        GetGameObject().SetActive(false);
        return;
    }
    transform.SetParent(owner, false);
    // The remembered position is relative to the owner, so it is written after the parent is
    // restored. Rotation and scale are not remembered; they go back to identity and one.
    transform.SetLocalPosition(_initialPosition);
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    GetGameObject().SetActive(false);
}

void Money::MoneyAnimate() {
    if (currencyType != CurrencyType::Dollar) {
        return;
    }
    engine::TextMesh* text = revenueText.Get();
    if (text == nullptr) {
        return;
    }
    engine::Transform& textTransform = text->GetTransform();
    text->GetGameObject().SetActive(true);
    // Back to the resting place first: a reused pickup would otherwise start its text where the
    // last float ended.
    textTransform.SetLocalPosition(_moneyInitialPosition);
    // Built in place: "$" + text makes GCC 12 warn falsely of overlapping copies.
    std::string label = std::to_string(revenue);
    // Revenue 25 reads "$25"; the label shows the base revenue, without the upgrade income added
    // in Reward.
    label.insert(label.begin(), '$');
    text->SetText(label);
    // An earlier float still running would pull at the same text and could hide it too soon.
    _float.Kill();
    // The callback holds a reference to the text object instead of this, and checks it because the
    // text may be gone by the time the float ends.
    const engine::Ref<engine::GameObject> shown(text->GetGameObject());
    _float =
        engine::Tweens::LocalMoveY(textTransform, _moneyInitialPosition.y + feedbackOffset, FloatDuration)
            .OnComplete([shown] {
                if (engine::GameObject* object = shown.Get()) {
                    object->SetActive(false);
                }
            });
}

// The result is used as a local position under the follower, so the fallback point moves along
// with the squad.
engine::Vector3 Money::CounterPoint(CurrencyType type) {
    UI::GamePanel* hud = PlimsettGame::Managers::MenuManager::Instance()->GamePanel();
    if (hud == nullptr) {
        // No HUD to aim at: rise above the squad, still visibly collected.
        return {0.0f, 6.0f, 4.0f};
    }
    return hud->GetCurrencyPoint(type);
}

} // namespace Game::Scripts::Play
