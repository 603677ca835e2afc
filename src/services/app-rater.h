#pragma once

#include "app/app.h"
#include "app/game-save.h"
#include "app/saved-tables.h"
#include "common/platform-names.h"
#include "platform/system.h"
#include "services/facebook.h"
#include "vek/timer.h"
#include "vek/vek-list.h"

#include <functional>
#include <optional>
#include <string>

namespace quorble {

struct RaterOption {
    int id = 0;
    // Its button's frame in the rating sheet.
    std::string frame;

    friend bool operator==(const RaterOption&, const RaterOption&) = default;
};

// `rebuild` refreshes the dialog's list, and may be called long after the dialog has gone.
using RaterChoice = std::function<void(int id, Callback rebuild)>;

// The prompt that offers the player ways to support the game, each until it has been taken.
class AppRater {
public:
    using OpenDialog = std::function<void(VEKList<RaterOption>, RaterChoice)>;

    static constexpr int REWARD_ID_LIKE_TOBRIK = 1;
    static constexpr int REWARD_ID_RATE_APP = 2;
    static constexpr int REWARD_ID_FOLLOW_TWITTER = 3;
    static constexpr int REWARD_ID_CONNECT_FB = 4;
    static constexpr int REWARD_ID_LIKE_APP = 5;

    AppRater(const App& app, platform::System& system, PlayerState& state, GameData& gameData,
             Facebook& facebook, VekTimer& vektimer, OpenDialog openDialog);

    VEKList<RaterOption> getAvailableOptions() const;
    // The options on offer, if there are any and the state's check count makes the prompt due.
    std::optional<VEKList<RaterOption>> checkOptions();
    // Without `options` it shows all that are on offer.
    void show(std::optional<VEKList<RaterOption>> options = std::nullopt);

private:
    void choose(int id, Callback rebuild);
    void openPageOf(int id);
    void share(Callback rebuild);
    void remember(StateFlag taken);

    const App& app_;
    platform::System& system_;
    PlayerState& state_;
    GameData& gameData_;
    Facebook& facebook_;
    VekTimer& vektimer_;
    OpenDialog openDialog_;
    Lifetime lifetime_;
};

} // namespace quorble
