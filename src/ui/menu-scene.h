/*
 * Declares the menu scene, which works through references to services owned elsewhere and opens
 * its buttons to presses once the platform calls didShow.
 */
#pragma once

#include "game/ambience-managers.h"
#include "game/navigator.h"
#include "platform/scenes.h"
#include "services/ads.h"
#include "services/analytics.h"
#include "services/sgs.h"
#include "vek/vek-utils.h"

namespace quorble {

// The main menu. It ignores presses until it has faded in.
class MenuScene final : public platform::Scene {
public:
    // The scene copies this struct, but its reference members still point at the caller's objects,
    // which must outlive the scene.
    struct Needs {
        EngineType engineType;
        const DeviceConfig& deviceConfig;
        const App& app;
        const Vek& vek;
        Datablock& datablock;
        MusicManager& musicManager;
        Navigator& navigator;
        Ads& ads;
        Analytics& analytics;
        Sgs& sgs;
    };

    explicit MenuScene(const Needs& needs) : needs_(needs) {}

    std::string_view name() const override { return "menu"; }
    void create(Group& view) override;
    void didShow() override { isBusy_ = false; }

private:
    void addTitle(Group& screen, const Sheet& sheet) const;
    void addPanel(Group& screen, const Sheet& sheet);
    Callback onRelease(std::string eventId, Callback action);
    void gameModeSelected(GameMode mode, Start start) const;

    const Needs needs_;
    // True from construction, so that presses during the transition do nothing. Only didShow
    // changes it, and it is not set again.
    bool isBusy_ = true;
};

} // namespace quorble
