#pragma once
// The purchase confirmation dialog. Pass fills it for a track and a price;
// Push carries the purchase out: the track's keys up by one, the credits
// taken, every purchase button written back and refreshed.
#include <string>

#include "common/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Text;
}

namespace vorlan {

class GarageConfirm : public engine::Component {
public:
    int index = 0;
    int cost = 0;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> costText;
    SaveData saveData;

    void Awake() override;
    void Pass(int indexy, int costy);
    void Push();
    // "Credits" minus cost, written back (committed by the buttons' Bosh).
    void Pay();

    // The dialog's own buttons: confirm (progress sound, Push, close) and
    // cancel (bad sound, close). Menu_Buttons' CONFIRMPURCHASE and
    // CANCELPURCHASE do the same from a button two levels down.
    void Confirm();
    void Cancel();

    bool pushed() const { return pushed_; }

private:
    bool pushed_ = false;  // a dialog buys once, however often confirm is hit
};

}  // namespace vorlan
