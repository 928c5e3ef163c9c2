/*
 * Runs a stand in the level that sells one more soldier for Diamonds. Initialize sets the price
 * and slot, and first finishes a purchase that was cut short; otherwise it shows the balance and
 * subscribes to currency changes, which move the mask and switch the completed look. Update turns
 * the header to the camera and sends a tap on the stand to Pressed, which buys the slot. A bought
 * stand only moves out of sight; the level start destroys it, and OnDestroy drops the subscription
 * and the delayed call.
 */
#include "game/ui/SoldierButton.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "framework/core/DefaultKeys.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/managers/UniversalInput.h"
#include "framework/utilities/NumberExtensions.h"
#include "framework/utilities/VectorExtensions.h"
#include "game/levels/LevelManager.h"
#include "game/squad/SoldierController.h"
#include "game/squad/TeamManagement.h"

#include <algorithm>

namespace Game::Scripts::UI {

using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;

namespace {

// Returns null when there is no level manager or no current level; both callers treat that as
// nothing to buy for.
Gorvane::TeamManagement* Team() {
    const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = levels != nullptr ? levels->CurrentLevel() : nullptr;
    return level != nullptr ? level->TeamManagement() : nullptr;
}

} // namespace

void SoldierButton::Declare(engine::TypeBuilder<SoldierButton>& type) {
    type.Field("diamondText", &SoldierButton::diamondText)
        .Field("header", &SoldierButton::header)
        .Field("mask", &SoldierButton::mask)
        .Field("maskRange", &SoldierButton::maskRange)
        .Field("soldiers", &SoldierButton::soldiers)
        .Field("unpurchaseObject", &SoldierButton::unpurchaseObject)
        .Field("completed", &SoldierButton::completed)
        .Field("tapCollider", &SoldierButton::tapCollider)
        .Field("purchaseSoundIndex", &SoldierButton::purchaseSoundIndex)
        .Operation("Pressed", &SoldierButton::Pressed)
        .Operation("OnLevelStart", &SoldierButton::OnLevelStart);
}

void SoldierButton::Start() {
    _cam = engine::Camera::Main();
}

void SoldierButton::Update() {
    engine::Transform* facing = header.Get();
    const engine::Camera* camera = _cam.Get();
    if (facing != nullptr && camera != nullptr) {
        // Taking over the camera's rotation keeps the header parallel to the screen, wherever the
        // stand is.
        facing->SetRotation(camera->GetTransform().Rotation());
    }
    if (TappedThisFrame()) {
        Pressed();
    }
}

bool SoldierButton::TappedThisFrame() const {
    const engine::Camera* camera = _cam.Get();
    const engine::Collider* own = tapCollider.Get();
    if (camera == nullptr || own == nullptr || PlimsettGame::Utilities::UniversalInput::touchCount() < 1) {
        return false;
    }
    const engine::Touch touch = PlimsettGame::Utilities::UniversalInput::GetTouch(0);
    // Only the first frame of a touch counts, so a finger held on the stand presses once.
    if (touch.phase != engine::TouchPhase::Began) {
        return false;
    }
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(touch.position);
    // The first collider the ray meets must be the stand's own, so an object in front of it blocks
    // the tap.
    return engine::Physics::Raycast(ray, hit, TapRayLength) && hit.collider.Get() == own;
}

void SoldierButton::OnDestroy() {
    // The delayed call and the currency handler both capture this object, so neither may outlive
    // it.
    _refresh.Kill();
    // An id of 0 means not subscribed, which is the case for a stand that Initialize found already
    // bought.
    if (_subscription != 0) {
        CurrencyManager::OnCurrencyChange.Remove(_subscription);
        _subscription = 0;
    }
}

void SoldierButton::Initialize(int neededDiamondAmount, int targetSoldierSlotIndex) {
    // 1.
    _neededDiamondAmount = neededDiamondAmount;
    _targetSoldierSlotIndex = targetSoldierSlotIndex;
    // Tried before anything is shown or subscribed: a stand bought in an earlier run needs no
    // preview, balance or currency events.
    if (CompleteInterruptedPurchase()) {
        return;
    }
    // 2. The preview of the stored soldier level; none beyond the array.
    const int level =
        engine::Services::Settings().GetInt(PlimsettGame::Utilities::DefaultKeys::SoldierLevelKey, 0);
    for (size_t k = 0; k < soldiers.size(); ++k) {
        if (engine::GameObject* preview = soldiers[k].Get()) {
            // A stored level of 2 shows only the third preview; with five previews, a level of 7
            // shows none.
            preview->SetActive(static_cast<int>(k) == level);
        }
    }
    // 3.
    const int balance = CurrencyManager::Instance()->GetAmount(CurrencyType::Diamond);
    ShowBalance(balance);
    // 4.
    if (_subscription == 0) {
        // Guarded by the id, so a second Initialize changes price and slot without adding a second
        // handler.
        _subscription = CurrencyManager::OnCurrencyChange.Add(
            [this](CurrencyType type, int amount) { CurrencyChange(type, amount); });
    }
    // 5. Real time, so a paused start screen still shows the balance.
    _refresh.Kill();
    // Only the balance text is set at once. The mask and the completed look wait for this call, or
    // for a currency change that comes sooner. An older pending call is killed first, so just one
    // is left.
    _refresh = engine::Tweens::DelayedCall(
                   FirstRefreshDelay,
                   [this] {
                       CurrencyChange(CurrencyType::Diamond,
                                      CurrencyManager::Instance()->GetAmount(CurrencyType::Diamond));
                   })
                   .SetRealTime()
                   .SetTarget(*this);
}

// Detects a purchase whose slot was saved but whose count was not, by comparing the two. No
// Diamonds are taken here, because Pressed saves the price together with the slot.
bool SoldierButton::CompleteInterruptedPurchase() {
    Gorvane::TeamManagement* team = Team();
    Gorvane::SoldierController* controller = team != nullptr ? team->soldierController.Get() : nullptr;
    if (controller == nullptr) {
        return false;
    }
    // Every stored main soldier but the first was bought.
    const int stored = static_cast<int>(team->soldierPointInfos.size()) - 1;
    // With 3 stored soldiers, 2 were bought: a count of 2 means nothing is open, while a count of
    // 1 means the last purchase still has to be counted.
    if (stored <= controller->RewardedSoldierCount()) {
        return false;
    }
    controller->RewardedSoldier();
    // Makes Pressed turn down further taps, just as after a normal purchase.
    _purchased = true;
    GetTransform().SetPosition(
        PlimsettGame::Utilities::Extensions::VectorExtensions::WithY(GetTransform().Position(), BoughtY));
    return true;
}

void SoldierButton::ShowBalance(int balance) {
    if (engine::TextMesh* text = diamondText.Get()) {
        text->SetText(std::to_string(balance) + "/" + std::to_string(_neededDiamondAmount));
    }
}

void SoldierButton::CurrencyChange(CurrencyType type, int amount) {
    // 1.
    if (type == CurrencyType::Dollar) {
        return;
    }
    // 2. The mask shows how far the balance has come; a price of 0 reads as reached.
    if (engine::Transform* shown = mask.Get()) {
        // The range may run upwards or downwards, but the clamp needs its bounds in order.
        const float low = std::min(maskRange.x, maskRange.y);
        const float high = std::max(maskRange.x, maskRange.y);
        // For a price of 50 and a range from -1 to 0, an amount of 20 gives -0.6, and 80 is held
        // at 0. A price of 0 skips the remap, whose source range would be empty.
        const float y =
            _neededDiamondAmount > 0
                ? std::clamp(PlimsettGame::Utilities::Extensions::NumberExtensions::Remap(
                                 static_cast<float>(amount), 0.0f, static_cast<float>(_neededDiamondAmount),
                                 maskRange.x, maskRange.y),
                             low, high)
                : maskRange.y;
        shown->SetLocalPosition(
            PlimsettGame::Utilities::Extensions::VectorExtensions::WithY(shown->LocalPosition(), y));
    }
    // 3.
    ShowBalance(CurrencyManager::Instance()->GetAmount(CurrencyType::Diamond));
    // 4.
    const bool reached = amount >= _neededDiamondAmount;
    if (engine::GameObject* done = completed.Get()) {
        // Having exactly the price counts as reached, the same limit that Pressed uses.
        done->SetActive(reached);
    }
    if (engine::GameObject* waiting = unpurchaseObject.Get()) {
        waiting->SetActive(!reached);
    }
}

void SoldierButton::Pressed() {
    // 1. Not enough Diamonds, or a second tap on a stand already bought.
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (_purchased || currencies->GetAmount(CurrencyType::Diamond) < _neededDiamondAmount) {
        return;
    }
    // The team and its controller are looked up before anything is spent, since the purchase needs
    // both.
    Gorvane::TeamManagement* team = Team();
    Gorvane::SoldierController* controller = team != nullptr ? team->soldierController.Get() : nullptr;
    if (controller == nullptr) {
        return;
    }
    // 2. The new slot and the price reach the save store in one write; the squad may refuse a
    // slot it cannot fill, and then nothing is spent.
    {
        // The batch lasts until the closing brace, so the count recorded after it is not part of
        // this write. That gap is what CompleteInterruptedPurchase closes.
        const engine::SaveStore::Batch purchase(engine::Services::Saves());
        const size_t before = team->soldierPointInfos.size();
        team->AddSoldier(_targetSoldierSlotIndex);
        // An unchanged number of soldiers is the sign of a refusal. Returning here leaves the
        // Diamonds untouched and the stand open for another try.
        if (team->soldierPointInfos.size() == before) {
            return;
        }
        currencies->RemoveAmount(CurrencyType::Diamond, _neededDiamondAmount);
    }
    // 3. Then the purchase count; a stop before it is completed at the next placement.
    controller->RewardedSoldier();
    // The stand stays alive until the level starts, so this flag is what stops a second purchase.
    _purchased = true;

    // 4. Seen, heard and felt; the stand drops out of sight until the level start removes it.
    GetTransform().SetPosition(
        PlimsettGame::Utilities::Extensions::VectorExtensions::WithY(GetTransform().Position(), BoughtY));
    PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
        PlimsettGame::Managers::HapticType::Success);
    // A negative index means that no sound is played.
    if (purchaseSoundIndex >= 0) {
        PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(purchaseSoundIndex);
    }
}

void SoldierButton::OnLevelStart() {
    // Bought or not, the stand goes when the level starts.
    engine::Object::Destroy(&GetGameObject());
}

} // namespace Game::Scripts::UI
